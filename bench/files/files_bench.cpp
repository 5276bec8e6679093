// The file search and the folder size against their floor and a user's alternative, side by side
// under the same Wine: over a tree of 100,000 files in 5,000 folders,
//   - a bare walk with the wide calls in long form (FindFirstFileExW, as the plug-in lists, with
//     short names; FindNextFileW) that only counts entries (the floor);
//   - qvFolderSize;
//   - qvFindFiles with one mask ("*.txt", half of the files), results delivered to a variable;
//   - cmd /c dir /s /b (the whole listing into a file), what a user would run instead.
// After a warm-up walk the first three run in turn, round after round (so that a busy machine
// slows all of them alike), and the best time of each counts; the dir listing, far slower, runs
// once.
//
//   tools/wine-run.sh build/win32/wineprefix build/win32/bench/files/files_bench.exe [PLUGIN] [TREE] [TOP_FOLDERS]
// A tree is made once and kept (TREE\tree.complete marks it); TOP_FOLDERS sets the size of a new one.
#include "host/Host.h"
#include "host/MainWindow.h"
#include "host/Plugin.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

// By default 50 top folders: 5,000 folders, 100,000 files.
int g_topFolders = 50;
constexpr int kSubFolders = 100, kFilesPerFolder = 20;
constexpr int kRounds = 5;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void MakeTree(const std::string& root) {
  if (Exists(root + "\\tree.complete")) return;
  std::printf("making the tree in %s ...\n", root.c_str());
  CreateDirectoryA(root.c_str(), nullptr);
  for (int top = 0; top < g_topFolders; ++top) {
    const std::string a = root + "\\top" + std::to_string(top);
    CreateDirectoryA(a.c_str(), nullptr);
    for (int sub = 0; sub < kSubFolders; ++sub) {
      const std::string b = a + "\\folder" + std::to_string(sub);
      CreateDirectoryA(b.c_str(), nullptr);
      for (int f = 0; f < kFilesPerFolder; ++f) {
        const std::string file = b + "\\file" + std::to_string(f) + (f % 2 ? ".txt" : ".dat");
        HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) continue;
        DWORD written = 0;
        WriteFile(h, "0123456789", static_cast<DWORD>(f % 11), &written, nullptr);
        CloseHandle(h);
      }
    }
  }
  CloseHandle(CreateFileA((root + "\\tree.complete").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

// The floor: every entry of every folder, counted.
void BareWalk(const std::wstring& folder, std::uint64_t& entries) {
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoStandard, &data, FindExSearchNameMatch,
                                       nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    ++entries;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::wcscmp(data.cFileName, L".") != 0 &&
        std::wcscmp(data.cFileName, L"..") != 0)
      BareWalk(folder + L"\\" + data.cFileName, entries);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

std::wstring LongFormOf(const std::string& path) {
  std::wstring wide(path.size() + 1, L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), wide.data(), int(wide.size())));
  return L"\\\\?\\" + wide;
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunCommand(std::string command) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
    std::printf("cannot run: %s\n", command.c_str());
    return;
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

}  // namespace

int main(int argc, char** argv) {
  std::string plugin = argc > 1 ? argv[1] : QV_PLUGIN_PATH;
  for (char& c : plugin)
    if (c == '/') c = '\\';
  if (plugin.rfind("Z:", 0) != 0 && plugin.size() > 1 && plugin[0] == '\\') plugin = "Z:" + plugin;
  const std::string root = argc > 2 ? argv[2] : "Z:\\tmp\\qv-files-bench";
  if (argc > 3) g_topFolders = std::max(1, std::atoi(argv[3]));
  MakeTree(root);

  qvhost::Host host;
  qvhost::MainWindow window;
  qvhost::Plugin nbr(plugin);
  nbr.Start(host, window.Handle());
  auto id = [&](const char* name) {
    for (const auto& a : host.catalogue)
      if (a.name == name) return a.id;
    return 0;
  };
  const std::int32_t folderSize = id("qvFolderSize"), findFiles = id("qvFindFiles");

  const std::wstring wideRoot = LongFormOf(root);
  std::uint64_t entries = 0;
  BareWalk(wideRoot, entries);  // warm-up
  double floor = 1e30, size = 1e30, find = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    floor = std::min(floor, Seconds([&] {
      entries = 0;
      BareWalk(wideRoot, entries);
    }));
    size = std::min(size, Seconds([&] { nbr.Exec(folderSize, {root, "[size]"}); }));
    find = std::min(find, Seconds([&] { nbr.Exec(findFiles, {"*.txt", root, "SubFolders", "", "[found]", "Find"}); }));
  }
  const std::string listing = root + ".dir.txt";
  const double dir = Seconds([&] { RunCommand("cmd.exe /c dir /s /b \"" + root + "\" > \"" + listing + "\""); });
  DeleteFileA(listing.c_str());

  std::printf("\nTree: %s, %llu entries (%d folders, %d files)\n", root.c_str(),
              static_cast<unsigned long long>(entries), g_topFolders * kSubFolders + g_topFolders,
              g_topFolders * kSubFolders * kFilesPerFolder);
  std::printf("qvFolderSize = %s bytes, qvFindFiles *.txt = %s results\n\n", host.GetVar("[size]").c_str(),
              host.GetVar("[qvFindFilesCount]").c_str());
  std::printf("%-44s %10s %10s %8s\n", "", "seconds", "x floor", "target");
  std::printf("%-44s %10.3f %10.2f %8s\n", "FindFirstFileExW/FindNextFileW walk (floor)", floor, 1.0, "");
  std::printf("%-44s %10.3f %10.2f %8s\n", "qvFolderSize", size, size / floor, "<= 1.05");
  std::printf("%-44s %10.3f %10.2f %8s\n", "qvFindFiles \"*.txt\" SubFolders", find, find / floor, "<= 1.15");
  std::printf("%-44s %10.3f %10.2f %8s\n", "cmd /c dir /s /b > file", dir, dir / floor, "");
  return 0;
}
