// The shortcut writer's COM set-up on threads that already belong to an apartment.
#include "files/ShortcutWin32.h"
#include "frame/Sync.h"

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>

namespace qv::files {
namespace {

std::string TempLink(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".lnk";
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(ShellLink, AThreadInTheMultithreadedApartmentKeepsItsCom) {
  const std::string link = TempLink("mta");
  qv::Thread([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CreateShellLink("C:\\windows\\notepad.exe", "", "", link, "", "", 0, 0);  // its own set-up fails here
    // Still initialised by this thread's own call: another one only counts up.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    CoUninitialize();
    CoUninitialize();
  }).join();
  EXPECT_TRUE(Exists(link));  // the multithreaded apartment serves the link object as well
  DeleteFileA(link.c_str());
}

TEST(ShellLink, OnAThreadWithoutComItLeavesNoneBehind) {
  const std::string link = TempLink("sta");
  qv::Thread([&] {
    CreateShellLink("C:\\windows\\notepad.exe", "-x", "", link, "d", "", 0, 0);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);  // a fresh start: balanced
    CoUninitialize();
  }).join();
  EXPECT_TRUE(Exists(link));
  DeleteFileA(link.c_str());
}

}  // namespace
}  // namespace qv::files
