// The session-end words of qvExitWindows and the requests they make, through a recording
// system: no test ends a session.
#include "desktop/SessionEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks which words ask for the end of a session and which flag number each request carries.
// EndSessionByWord gets a RecordingSystem, whose overrides only write each call down as text, and
// the table test compares that list with the one expected text or with an empty list. The second
// test asks ExitFlagsOf directly and pins the numeric constants, so the two tests together tie a
// word to a number.
class RecordingSystem final : public qv::desktop::SessionEndSystem {
 public:
  std::vector<std::string> calls;
  bool ExitSession(std::uint32_t flags) override {
    calls.push_back("exit " + std::to_string(flags));
    return false;  // refused: nothing depends on it
  }
  void OpenShutDownDialog() override { calls.push_back("dialog"); }
};

struct WordCase {
  const char* word;
  const char* call;  // nullptr: nothing happens
};

TEST(SessionEnd, EachWordMakesItsRequestAndOtherTextsNone) {
  const WordCase cases[] = {
      {"LogOff", "exit 4"},          {"logoff", "exit 4"},        {"Force", "exit 4"},
      {"Reboot", "exit 6"},          {"ShutDown", "exit 5"},      {"shutdown", "exit 5"},
      {"SHUTDOWN", "exit 5"},        {"PowerOff", "exit 12"},     {"ForceIfhung", "exit 20"},
      {"FORCEIFHUNG", "exit 20"},    {"ExitDialog", "dialog"},    {"exitdialog", "dialog"},
      {"", nullptr},                 {"Sleep", nullptr},          {" LogOff", nullptr},
      {"LogOff ", nullptr},          {"Log Off", nullptr},        {"0", nullptr},
      {"ForceIfHungX", nullptr},     {"\xCB\xEE\xE3\xCE\xF4\xF4", nullptr},  // cp1251 letters
  };
  for (const WordCase& c : cases) {
    // A fresh system for each word, so that a request recorded for one row cannot count for the
    // next.
    RecordingSystem system;
    qv::desktop::EndSessionByWord(c.word, system);
    // Whole lists are compared, so a word that makes its request twice fails too.
    const std::vector<std::string> expected = c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{};
    EXPECT_EQ(system.calls, expected) << '"' << c.word << '"';
  }
}

TEST(SessionEnd, FlagsAreTheSystemsSessionEndFlags) {
  using namespace qv::desktop::exitflags;
  // LogOff adds no bit of its own: "exit 4" is the force bit alone, the same request as for the
  // word Force.
  EXPECT_EQ(*qv::desktop::ExitFlagsOf(qv::desktop::TExitStyles::LogOff), kLogOff | kForce);
  EXPECT_EQ(*qv::desktop::ExitFlagsOf(qv::desktop::TExitStyles::Reboot), kReboot | kForce);
  EXPECT_EQ(*qv::desktop::ExitFlagsOf(qv::desktop::TExitStyles::ShutDown), kShutDown | kForce);
  EXPECT_EQ(*qv::desktop::ExitFlagsOf(qv::desktop::TExitStyles::PowerOff), kPowerOff | kForce);
  EXPECT_EQ(*qv::desktop::ExitFlagsOf(qv::desktop::TExitStyles::ForceIfhung), kForce | kForceIfHung);
  // ExitDialog has no flags because it opens the dialog and does not call ExitSession.
  EXPECT_FALSE(qv::desktop::ExitFlagsOf(qv::desktop::TExitStyles::ExitDialog));
  // The values the system defines (EWX_LOGOFF 0, SHUTDOWN 1, REBOOT 2, FORCE 4, POWEROFF 8,
  // FORCEIFHUNG 0x10).
  EXPECT_EQ(kShutDown, 1u);
  EXPECT_EQ(kReboot, 2u);
  EXPECT_EQ(kForce, 4u);
  EXPECT_EQ(kPowerOff, 8u);
  EXPECT_EQ(kForceIfHung, 0x10u);
}

}  // namespace
