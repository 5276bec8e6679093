// qvGetExeNameByHandle: the program file of the process that owns a window: real processes
// started from folders and files with hostile names (made here through the wide calls), and the
// answers Windows gives for elevated and 64-bit programs fed through the import slots.
#include "tests/support/byte_literal.h"
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/files_support.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/wide_names.h"
#include "tests/wine/windows_support.h"

#include <vector>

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

// The rights each OpenProcess of the plug-in asked for. Windows refuses a standard program
// PROCESS_QUERY_INFORMATION and PROCESS_VM_READ on an elevated one, and grants only
// PROCESS_QUERY_LIMITED_INFORMATION (Microsoft, "Process Security and Access Rights"): the
// stand-in answers so for every process.
std::vector<DWORD> g_asked;
ImportPatch* g_openPatch = nullptr;
HANDLE WINAPI OpenAsAnElevatedProcess(DWORD access, BOOL inherit, DWORD processId) {
  g_asked.push_back(access);
  if (access & ~DWORD(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return g_openPatch->Original<decltype(&OpenProcess)>()(access, inherit, processId);
}

TEST(ExeName, AnElevatedProgramGivesItsFullPathToTheLimitedQuery) {
  Session s;
  OwnerProcess other("qvElevatedClass", "Elevated Window");
  ASSERT_TRUE(IsWindow(other.window()));
  ImportPatch patch(s.plugin->Module(), "kernel32.dll", "OpenProcess", reinterpret_cast<void*>(&OpenAsAnElevatedProcess));
  g_openPatch = &patch;
  g_asked.clear();
  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {other.Text(), "[exe]"}));
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, LongPath(s.host.GetVar("[exe]")).c_str(), -1,
                           LongPath(OwnerProcess::ProgramPath()).c_str(), -1),
            CSTR_EQUAL)
      << s.host.GetVar("[exe]");
  EXPECT_EQ(g_asked, std::vector<DWORD>{PROCESS_QUERY_LIMITED_INFORMATION});  // never PROCESS_VM_READ
  g_openPatch = nullptr;
}

// What QueryFullProcessImageNameW answers: a path of the test's choosing, or a refusal.
struct ImageAnswer {
  bool granted;
  std::wstring path;
};
ImageAnswer g_image;
BOOL WINAPI AnswerImageName(HANDLE, DWORD flags, LPWSTR name, PDWORD size) {
  EXPECT_EQ(flags, 0u);  // the Win32 form, not the device form
  if (!g_image.granted) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (*size <= g_image.path.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(g_image.path.begin(), g_image.path.end(), name);
  name[g_image.path.size()] = L'\0';
  *size = DWORD(g_image.path.size());
  return TRUE;
}

// The path the system names: written as the code page spells it, in full; where it cannot be
// spelled and has no short name, or is refused, the name the process snapshot records.
TEST(ExeName, TheSystemsPathInFullOrTheSnapshotsName) {
  Session s;
  OwnerProcess other("qvImageClass", "Image Window");
  ASSERT_TRUE(IsWindow(other.window()));
  ImportPatch patch(s.plugin->Module(), "kernel32.dll", "QueryFullProcessImageNameW",
                    reinterpret_cast<void*>(&AnswerImageName));
  std::wstring deep = L"D:\\Projects";
  while (deep.size() < 300) deep += L"\\a folder of the build tree";
  struct Case {
    ImageAnswer answer;
    std::string written;  // UTF-8
  } cases[] = {
      {{true, L"C:\\Program Files\\Vendor\\Tool64.exe"}, "C:\\Program Files\\Vendor\\Tool64.exe"},  // a 64-bit program
      {{true, L"C:\\Windows\\System32\\Taskmgr.exe"}, "C:\\Windows\\System32\\Taskmgr.exe"},        // elevated
      {{true, L"C:\\Программы\\Редактор.exe"}, "C:\\Программы\\Редактор.exe"},
      {{true, deep + L"\\tool.exe"}, files::Utf8OfWide(deep) + "\\tool.exe"},
      // Chinese names on a path that does not exist, so that it has no short names either.
      {{true, L"C:\\\u7A0B\u5E8F\\app.exe"}, "window_owner.exe"},
      {{false, L""}, "window_owner.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    g_image = c.answer;
    if (!c.answer.granted || c.answer.path.find(L'\u7A0B') != std::wstring::npos) {
      ExpectSystemFailure(c.answer.granted ? "GetShortPathNameW" : "QueryFullProcessImageNameW");
    }
    s.host.SetVar("[exe]", "unset");
    EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {other.Text(), "[exe]"}));
    EXPECT_EQ(FromCp1251(s.host.GetVar("[exe]")), c.written);
  }
}

// A program started from a folder whose name the code page cannot spell: the folder is written
// by its short name, which names the very program file.
TEST(ExeName, ANameTheCodePageCannotSpellIsWrittenAsItsShortName) {
  files::TempTree t;
  const std::wstring program = files::LongPathIn(t, "程序 🚀/Владелец окна.exe");
  files::MakeWideFolders(t, "程序 🚀");
  ASSERT_TRUE(CopyFileW(files::WideOfUtf8(OwnerProcess::ProgramPath()).c_str(), program.c_str(), FALSE));
  Session s;
  OwnerProcess other("qvShortNameClass", "Short Name Window", program.substr(4));
  ASSERT_TRUE(IsWindow(other.window()));
  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {other.Text(), "[exe]"}));
  const std::string written = s.host.GetVar("[exe]");
  EXPECT_EQ(written.find('?'), std::string::npos) << Literal(written);
  EXPECT_TRUE(written.ends_with(ToCp1251("\\Владелец окна.exe"))) << Literal(written);
  // The text names the program file itself.
  auto identity = [](HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
           std::to_string(info.nFileIndexLow);
  };
  HANDLE byText = CreateFileA(written.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(byText, INVALID_HANDLE_VALUE) << Literal(written);
  HANDLE byName = CreateFileW(program.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(byName, INVALID_HANDLE_VALUE);
  EXPECT_EQ(identity(byText), identity(byName));
}

// A program file whose own name the code page cannot spell, where the system refuses the path:
// the snapshot's name has no spelling either, and nothing is written in a lossy one.
TEST(ExeName, ASnapshotNameTheCodePageCannotSpellGivesTheEmptyText) {
  files::TempTree t;
  const std::wstring program = files::LongPathIn(t, "窗口.exe");
  ASSERT_TRUE(CopyFileW(files::WideOfUtf8(OwnerProcess::ProgramPath()).c_str(), program.c_str(), FALSE));
  Session s;
  OwnerProcess other("qvChineseClass", "Chinese Window", program.substr(4));
  ASSERT_TRUE(IsWindow(other.window()));
  ImportPatch patch(s.plugin->Module(), "kernel32.dll", "QueryFullProcessImageNameW",
                    reinterpret_cast<void*>(&AnswerImageName));
  g_image = {false, L""};
  ExpectSystemFailure("QueryFullProcessImageNameW");
  s.host.SetVar("[exe]", "unset");
  EXPECT_TRUE(s.Run("qvGetExeNameByHandle", {other.Text(), "[exe]"}));
  EXPECT_EQ(s.host.GetVar("[exe]"), "");
}

}  // namespace
}  // namespace qvtest
