// qvGetExeNameByHandle: the program file of the process that owns a window.
#include "tests/wine/Session.h"
#include "tests/wine/windows_support.h"

namespace qvtest {
namespace {

// The full, long form of a path, for comparing two spellings of one file.
std::string LongPath(const std::string& path) {
  char full[MAX_PATH] = {}, longer[MAX_PATH] = {};
  GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  if (!GetLongPathNameA(full, longer, MAX_PATH)) return full;
  return longer;
}

TEST(ExeName, TheProgramOfAnotherProcessesWindow) {
  Session s;
  OwnerProcess other("qvOwnerClass", "Whose Window");
  ASSERT_TRUE(IsWindow(other.window()));
  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {other.Text(), "[exe]"}));
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, LongPath(s.host.GetVar("[exe]")).c_str(), -1,
                           LongPath(OwnerProcess::ProgramPath()).c_str(), -1),
            CSTR_EQUAL)
      << s.host.GetVar("[exe]") << " vs " << OwnerProcess::ProgramPath();
}

TEST(ExeName, TheHostsOwnWindowGivesTheHostsProgram) {
  Session s;
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {HandleText(s.window.Handle()), "[exe]"}));
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, s.host.GetVar("[exe]").c_str(), -1, self, -1),
            CSTR_EQUAL)
      << s.host.GetVar("[exe]") << " vs " << self;
}

TEST(ExeName, NoWindowGivesTheEmptyTextAndBadParametersWriteNothing) {
  Session s;
  std::string closed;
  {
    TestWindow w("Closed Soon");
    closed = w.Text();
  }
  s.host.SetVar("[exe]", "unset");
  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {closed, "[exe]"}));
  EXPECT_EQ(s.host.GetVar("[exe]"), "");

  s.host.SetVar("[exe]", "unset");
  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {"not a handle", "[exe]"}));
  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {"", "[exe]"}));
  EXPECT_EQ(s.host.GetVar("[exe]"), "unset");
  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {HandleText(s.window.Handle()), ""}));
  EXPECT_FALSE(s.host.HasVar(""));

  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {"0", "[exe]"}));
  EXPECT_EQ(s.host.GetVar("[exe]"), "");
}

}  // namespace
}  // namespace qvtest
