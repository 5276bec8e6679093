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

// After an action has returned, only a feature running now (as the plug-in says: the test
// builds' lifecycle::Running) may still write and play: what its rows declare and the result
// variables of the action that started or armed it. What an action does only while it runs
// ends with it, and a feature that did not start, or stopped, says nothing more.
TEST(Contract, OnlyAFeatureRunningNowActsAfterItsActionReturns) {
  struct Case {
    const char* action;
    std::vector<const char*> params;
    const char* running;  // what the plug-in says runs once the action has returned
    const char* name;     // written after the action, or nullptr for a played line
    const char* value;
    bool declared;
  };
  const std::vector<const char*> find = {"*", "C:\\", "Async", "OnFind", "[r]", "Find"};
  const std::vector<const char*> mouse = {"Local", "OnMouse", "True"};
  const Case cases[] = {
      {"qvTrayIcon", {"", "tip", "OnLeft", "OnRight"}, "TrayIcon:1", nullptr, "GoSub \"OnLeft\"", true},
      {"qvTrayBalloon", {"t", "x", "Info", "OnClick", ""}, "TrayIcon:1", nullptr, "GoSub \"OnClick\"", true},
      {"qvTrayIcon", {"", "tip", "OnLeft", "OnRight"}, "TrayIcon:1", nullptr, "SetVar \"[qvMouseCode]\" \"x\"", false},
      {"qvTrayIcon", {"", "tip", "OnLeft", "OnRight"}, "", nullptr, "GoSub \"OnLeft\"", false},  // no icon runs
      {"qvSetCustomWindowMask", {"m.bmp", "Help"}, "", nullptr, "GoSub \"x\"", false},  // plays while it runs only
      {"qvSetCustomWindowMask", {"m.bmp", "Help"}, "", "[LastError]", qv::errors::kMaskPictureNotFound, false},
      {"qvFindFiles", find, "FileSearch:1", "[r]", "a.txt", true},
      {"qvFindFiles", find, "FileSearch:1", "[qvFindFilesCount]", "1", true},
      {"qvFindFiles", find, "FileSearch:1", "[LastError]", qv::errors::kSearchThreadFailed, true},
      {"qvFindFiles", find, "FileSearch:1", "[other]", "1", false},
      {"qvGetFileHash", {"a.txt", "[h]", "MD5"}, "", "[h]", "00", false},
      {"qvSetMouseMonitor", mouse, "MouseMonitor:1", "[qvMouseX]", "10", true},
      {"qvSetMouseMonitor", mouse, "MouseMonitor:1", nullptr, "SetVar \"[qvMouseCode]\" \"qvLBD\"", true},
      {"qvSetMouseMonitor", mouse, "MouseMonitor:1", "[qvMouseMonitorID]", "10", false},  // the action's, not the monitor's
      {"qvSetMouseMonitor", mouse, "", "[qvMouseX]", "10", false},            // the hook was refused
      {"qvSetMouseMonitor", mouse, "TrayIcon:1", "[qvMouseX]", "10", false},  // another feature runs
      {"qvClipboardMonitor", {"True", "OnCopy"}, "ClipboardMonitor:1", "[qvClipboardMonitorID]", "", true},
  };
  for (const Case& c : cases) {
    Contract contract;
    std::string running;
    contract.runningFeatures = [&] { return running; };
    contract.Enter(IdOf(c.action), c.params.data());
    running = c.running;
    contract.Leave();
    if (c.name)
      contract.Wrote(c.name, c.value);
    else
      contract.Played(c.value);
    EXPECT_EQ(contract.Breaches().empty(), c.declared) << c.action << " " << (c.name ? c.name : c.value);
  }
}

// A feature that has stopped says nothing more, whatever else runs; one started anew takes the
// result variables of the action that started it anew, not those of the earlier start.
TEST(Contract, AFeatureThatStoppedOrStartedAnewIsHeldToWhatRunsNow) {
  Contract contract;
  std::string running;
  contract.runningFeatures = [&] { return running; };
  const auto run = [&](const char* action, std::vector<const char*> params, const char* after) {
    contract.Enter(IdOf(action), params.data());
    running = after;
    contract.Leave();
  };
  run("qvSetMouseMonitor", {"Local", "OnMouse", "True"}, "MouseMonitor:1");
  contract.Wrote("[qvMouseX]", "1");
  run("qvDelMouseMonitor", {}, "");
  run("qvTrayIcon", {"", "tip", "OnLeft", "OnRight"}, "TrayIcon:2");
  EXPECT_TRUE(contract.Breaches().empty());
  contract.Wrote("[qvMouseX]", "1");
  contract.Played("SetVar \"[qvMouseCode]\" \"qvLBD\"");
  ASSERT_EQ(contract.Breaches().size(), 2u);
  EXPECT_NE(contract.Breaches()[0].find("TrayIcon running"), std::string::npos) << contract.Breaches()[0];

  Contract search;
  search.runningFeatures = [&] { return running; };
  const std::vector<const char*> first = {"*", "C:\\", "Async", "", "[first]", "Find"};
  const std::vector<const char*> second = {"*", "C:\\", "Async", "", "[second]", "Find"};
  search.Enter(IdOf("qvFindFiles"), first.data());
  running = "FileSearch:3";
  search.Leave();
  search.Enter(IdOf("qvFindFiles"), second.data());  // the running search takes the new variable too
  search.Leave();
  search.Wrote("[first]", "a");
  search.Wrote("[second]", "a");
  EXPECT_TRUE(search.Breaches().empty());
  running = "FileSearch:4";  // started anew outside these actions: neither variable is its own
  search.Wrote("[first]", "a");
  EXPECT_EQ(search.Breaches().size(), 1u);
}

TEST(Contract, AReadOutsideAnyActionIsABreach) {
  Contract contract;
  contract.Read("[AppTitle]");
  ASSERT_EQ(contract.Breaches().size(), 1u);
  EXPECT_NE(contract.Breaches()[0].find("outside any action"), std::string::npos);
}

}  // namespace
}  // namespace qvhost
