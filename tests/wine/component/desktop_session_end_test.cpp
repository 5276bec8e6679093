// qvExitWindows through the session-end seam: each word reaches the system as its request,
// and no test ends the session (the real call ends every process of the Wine prefix).
#include "desktop/SessionEndWin32.h"
#include "frame/Action.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace qv::desktop {
namespace {

class Recorder final : public SessionEndSystem {
 public:
  std::vector<std::string> calls;
  bool ExitSession(std::uint32_t flags) override {
    calls.push_back("ExitWindowsEx " + std::to_string(flags));
    return false;
  }
  void OpenShutDownDialog() override { calls.push_back("close Program Manager"); }
};

class SessionEndSeam : public ::testing::Test {
 protected:
  void SetUp() override { desktop::UseSessionEndSystem(&recorder); }
  void TearDown() override { desktop::UseSessionEndSystem(nullptr); }

  bool Run(const char* word) {
    const char* texts[] = {word};
    return actions::qvExitWindows(ActionArgs<params::qvExitWindows>(texts));
  }
  Recorder recorder;
};

TEST_F(SessionEndSeam, EachWordIsOneRequestWithItsFlags) {
  const std::pair<const char*, const char*> cases[] = {
      {"LogOff", "ExitWindowsEx 4"},     {"Force", "ExitWindowsEx 4"},       {"Reboot", "ExitWindowsEx 6"},
      {"shutdown", "ExitWindowsEx 5"},   {"SHUTDOWN", "ExitWindowsEx 5"},    {"ShutDown", "ExitWindowsEx 5"},
      {"PowerOff", "ExitWindowsEx 12"},  {"forceifhung", "ExitWindowsEx 20"}, {"ExitDialog", "close Program Manager"},
  };
  for (const auto& [word, call] : cases) {
    recorder.calls.clear();
    EXPECT_TRUE(Run(word)) << word;
    EXPECT_EQ(recorder.calls, std::vector<std::string>{call}) << word;
  }
}

TEST_F(SessionEndSeam, OtherTextsDoNothingAndAnswerTrue) {
  for (const char* word : {"", "Sleep", "Hibernate", " LogOff", "LogOff ", "1", "True"}) EXPECT_TRUE(Run(word)) << word;
  const char* none[] = {nullptr};  // a missing text reads as empty
  EXPECT_TRUE(actions::qvExitWindows(ActionArgs<params::qvExitWindows>(none)));
  EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace qv::desktop
