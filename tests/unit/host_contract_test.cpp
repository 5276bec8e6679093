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

TEST(Contract, AReadOutsideAnyActionIsABreach) {
  Contract contract;
  contract.Read("[AppTitle]");
  ASSERT_EQ(contract.Breaches().size(), 1u);
  EXPECT_NE(contract.Breaches()[0].find("outside any action"), std::string::npos);
}

}  // namespace
}  // namespace qvhost
