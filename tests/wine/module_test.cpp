// The library file as the host sees it: export directory, imports, version resource.
#include "tests/wine/Session.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace qvtest {
namespace {

class Module : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(PluginPath().c_str());
    ASSERT_NE(module_, nullptr);
    base_ = reinterpret_cast<const BYTE*>(module_);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base_);
    nt_ = reinterpret_cast<const IMAGE_NT_HEADERS*>(base_ + dos->e_lfanew);
  }
  void TearDown() override { FreeLibrary(module_); }

  const IMAGE_DATA_DIRECTORY& Directory(int index) const { return nt_->OptionalHeader.DataDirectory[index]; }
  const char* Text(DWORD rva) const { return reinterpret_cast<const char*>(base_ + rva); }

  HMODULE module_ = nullptr;
  const BYTE* base_ = nullptr;
  const IMAGE_NT_HEADERS* nt_ = nullptr;  // of this build's width
};

TEST_F(Module, IsOfTheBuildsWidthAndExportsExactlyTheSevenEntryPoints) {
  EXPECT_EQ(nt_->FileHeader.Machine, sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386);
  ASSERT_NE(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress, 0u);
  const auto* exports =
      reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base_ + Directory(IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress);
  EXPECT_STREQ(Text(exports->Name), "zoVerudoduz.nbr");
  EXPECT_EQ(exports->NumberOfFunctions, 7u);
  ASSERT_EQ(exports->NumberOfNames, 7u);

  std::map<std::string, DWORD> ordinals;
  const auto* names = reinterpret_cast<const DWORD*>(base_ + exports->AddressOfNames);
  const auto* indexes = reinterpret_cast<const WORD*>(base_ + exports->AddressOfNameOrdinals);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) ordinals[Text(names[i])] = exports->Base + indexes[i];
  const std::map<std::string, DWORD> expected = {
      {"nbMessage", 1},        {"nbRegisterStreamAccess", 2}, {"nbRegisterInterfaceAccess", 3},
      {"nbRegisterScriptProcessor", 4}, {"nbRegisterPlugIn", 5}, {"nbInitPlugIn", 6},
      {"nbExecAction", 7},
  };
  EXPECT_EQ(ordinals, expected);
  for (const auto& [name, ordinal] : expected)
    EXPECT_EQ(GetProcAddress(module_, name.c_str()), GetProcAddress(module_, MAKEINTRESOURCEA(ordinal))) << name;
}

TEST_F(Module, ImportsOnlySystemLibraries) {
  const std::set<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll",  "advapi32.dll", "shell32.dll",
                                        "ole32.dll",    "oleaut32.dll", "comdlg32.dll", "msvcrt.dll", "wininet.dll",
                                        "mpr.dll",      "comctl32.dll", "version.dll", "shlwapi.dll"};
  const auto& dir = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  ASSERT_NE(dir.VirtualAddress, 0u);
  int count = 0;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base_ + dir.VirtualAddress); d->Name; ++d) {
    std::string name = Text(d->Name);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    EXPECT_TRUE(system.count(name)) << "imports " << name;
    ++count;
  }
  EXPECT_GT(count, 0);
}

TEST(ModuleFile, CarriesTitleAndDescriptionInItsVersionResource) {
  const std::string path = PluginPath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::string data(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data.data()));
  auto value = [&](const char* key) -> std::string {
    char* text = nullptr;
    UINT length = 0;
    const std::string query = std::string("\\StringFileInfo\\041904E3\\") + key;
    if (!VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&text), &length)) return "<missing>";
    return text;
  };
  EXPECT_EQ(value("ProductName"), "zoVerudoduz 1.0b");
  EXPECT_EQ(FromCp1251(value("FileDescription")), "Некоторые простые функции.");
}

}  // namespace
}  // namespace qvtest

namespace qvtest {
namespace {

// A process that ends while the plug-in is still loaded, without the host's closing notice,
// with hooks, the clipboard viewer, timers and a background search (paused) still running:
// the library is detached at process end and must neither hang nor crash it. The test runs
// itself again as the child that does this.
constexpr char kExitChild[] = "QV_PROCESS_EXIT_CHILD";

TEST(ProcessExit, WithEveryFeatureRunningEndsPromptly) {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command = std::string("\"") + program + "\" --gtest_filter=ProcessExit.ChildStartsFeaturesAndExits";
  SetEnvironmentVariableA(kExitChild, "1");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
  SetEnvironmentVariableA(kExitChild, nullptr);
  ASSERT_TRUE(started);
  const DWORD waited = WaitForSingleObject(child.hProcess, 120000);
  if (waited != WAIT_OBJECT_0) TerminateProcess(child.hProcess, 99);
  DWORD code = 0;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  ASSERT_EQ(waited, WAIT_OBJECT_0) << "the process did not end with the plug-in loaded";
  EXPECT_EQ(code, 7u) << "the process did not end as it asked to";
}

TEST(ProcessExit, ChildStartsFeaturesAndExits) {
  if (!GetEnvironmentVariableA(kExitChild, nullptr, 0)) GTEST_SKIP() << "runs only as the child of the test above";
  auto* s = new Session;  // never destroyed: the process ends with the plug-in loaded
  EXPECT_TRUE(s->Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  EXPECT_TRUE(s->Run("qvSetMouseMonitor", {"Global", "OnMouse", "False"}));
  EXPECT_TRUE(s->Run("qvClipboardMonitor", {"True", "OnClip"}));
  EXPECT_TRUE(s->Run("qvSetOnMoveSize", {"OnMove"}));
  EXPECT_TRUE(s->Run("qvTrayIcon", {"", "tip", "", ""}));
  EXPECT_TRUE(s->Run("qvFindFiles", {"*", "C:\\windows", "Async+SubFolders", "Done", "[found]", "Find"}));
  EXPECT_TRUE(s->Run("qvFindFiles", {"", "", "", "", "", "Suspend"}));
  qvhost::Script::PumpMessages(200);
  std::fflush(nullptr);
  ExitProcess(7);
}

}  // namespace
}  // namespace qvtest
