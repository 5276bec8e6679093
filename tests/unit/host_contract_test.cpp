// The substitute host's contract: what an action reads and writes is held to its catalogue rows.
#include "host/Contract.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvhost {
namespace {

std::int32_t IdOf(const char* action) {
  for (const qv::CatalogueRow& row : qv::Catalogue())
    if (!row.IsGroup() && std::string_view(row.name) == action) return static_cast<std::int32_t>(row.id);
  ADD_FAILURE() << action;
  return 0;
}

TEST(Contract, AnActionReadsOnlyTheVariablesItsRowsDeclare) {
  const std::string longName(300, 'n');
  struct Case {
    const char* action;
    std::vector<const char*> params;
    std::string read;
    bool declared;
  };
  const Case cases[] = {
      {"qvShowIcon", {"True"}, "[AppTitle]", true},
      {"qvShowIcon", {"True"}, "[apptitle]", true},  // the host's names ignore the letter case
      {"qvShowIcon", {"True"}, "[PubLeft]", false},
      {"qvShowTaskBar", {"True"}, "[AppTitle]", false},
      {"qvSetCustomWindowPos", {"Help", "1", "2", "", "", "", ""}, "[PubTop]", true},
      {"qvShowCustomWindow", {"Help", "Show"}, "[Help.WinHandle]", true},
      {"qvShowCustomWindow", {"Help", "Show"}, "[Other.WinHandle]", false},
      {"qvShowCustomWindow", {"Help", "Show"}, "[Show.WinHandle]", false},  // filled from Name only
      {"qvShowCustomWindow", {longName.c_str(), "Show"}, "[" + longName.substr(0, 255) + ".WinHandle]", true},
      {"qvShowCustomWindow", {longName.c_str(), "Show"}, "[" + longName + ".WinHandle]", false},
      {"qvShowWindow", {"0", "Show"}, "[Help.WinHandle]", false},
  };
  for (const Case& c : cases) {
    Contract contract;
    contract.Enter(IdOf(c.action), c.params.data());
    contract.Read(c.read);
    contract.Leave();
    EXPECT_EQ(contract.Breaches().empty(), c.declared) << c.action << " " << c.read;
  }
}

// While an action runs, it plays only the lines its QV_PLAYS rows declare, fields filled in.
TEST(Contract, AnActionPlaysOnlyTheLinesItsRowsDeclare) {
  struct Case {
    const char* action;
    std::vector<const char*> params;
    const char* line;
    bool declared;
  };
  const Case cases[] = {
      {"qvSetCustomWindowMask", {"m.bmp", "Help"}, "AlertBox \"Error\" \"This feature requires NeoBook 5.0.0 or higher\"", true},
      {"qvSetCustomWindowMask", {"m.bmp", "Help"}, "AlertBox \"Error\" \"Something else\"", false},
      {"qvSetCustomWindowMask", {"m.bmp", "Help"}, "GoSub \"Help\"", false},
      {"qvSetMouseMonitor", {"Local", "OnMouse", "True"}, "SetVar \"[qvMouseCode]\" \"LBD\"", true},
      {"qvSetMouseMonitor", {"Local", "OnMouse", "True"}, "GoSub \"OnMouse\"", true},
      {"qvShowWindow", {"0", "Show"}, "GoSub \"OnMouse\"", false},
  };
  for (const Case& c : cases) {
    Contract contract;
    contract.Enter(IdOf(c.action), c.params.data());
    contract.Played(c.line);
    contract.Leave();
    EXPECT_EQ(contract.Breaches().empty(), c.declared) << c.action << " " << c.line;
  }
}

// After an action has returned, only a feature it started or armed (QV_STARTS, QV_ARMS) may still
// write and play what the action declares; what an action does only while it runs ends with it.
TEST(Contract, OnlyAFeatureAnActionStartedOrArmedActsAfterItReturns) {
  struct Case {
    const char* action;
    std::vector<const char*> params;
    const char* name;  // written after the action, or nullptr for a played line
    const char* value;
    bool declared;
  };
  const Case cases[] = {
      {"qvTrayIcon", {"", "tip", "OnLeft", "OnRight"}, nullptr, "GoSub \"OnLeft\"", true},
      {"qvTrayBalloon", {"t", "x", "Info", "OnClick", ""}, nullptr, "GoSub \"OnClick\"", true},  // arms the icon
      {"qvTrayIcon", {"", "tip", "OnLeft", "OnRight"}, nullptr, "SetVar \"[qvMouseCode]\" \"x\"", false},  // not its line
      {"qvSetCustomWindowMask", {"m.bmp", "Help"}, nullptr, "GoSub \"x\"", false},  // plays while it runs only
      {"qvSetCustomWindowMask", {"m.bmp", "Help"}, "[LastError]", qv::errors::kMaskPictureNotFound, false},
      {"qvFindFiles", {"*", "C:\\", "Async", "OnFind", "[r]", "Find"}, "[r]", "a.txt", true},
      {"qvFindFiles", {"*", "C:\\", "Async", "OnFind", "[r]", "Find"}, "[qvFindFilesCount]", "1", true},
      {"qvFindFiles", {"*", "C:\\", "Async", "OnFind", "[r]", "Find"}, "[other]", "1", false},
      {"qvGetFileHash", {"a.txt", "[h]", "MD5"}, "[h]", "00", false},
      {"qvSetMouseMonitor", {"Local", "OnMouse", "True"}, "[qvMouseX]", "10", true},
  };
  for (const Case& c : cases) {
    Contract contract;
    contract.Enter(IdOf(c.action), c.params.data());
    contract.Leave();
    if (c.name)
      contract.Wrote(c.name, c.value);
    else
      contract.Played(c.value);
    EXPECT_EQ(contract.Breaches().empty(), c.declared) << c.action << " " << (c.name ? c.name : c.value);
  }
}

TEST(Contract, AReadOutsideAnyActionIsABreach) {
  Contract contract;
  contract.Read("[AppTitle]");
  ASSERT_EQ(contract.Breaches().size(), 1u);
  EXPECT_NE(contract.Breaches()[0].find("outside any action"), std::string::npos);
}

}  // namespace
}  // namespace qvhost
