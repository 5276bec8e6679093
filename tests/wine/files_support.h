// Real folders and files for the file tests under Wine, and the Linux side's own view of them.
//
// Trees live under Z:\tmp (the Linux /tmp), so that Linux tools (find, lnkinfo, python) can be
// asked about the same files as independent witnesses. Linux programs are started through
// Wine's CreateProcess, which runs them natively; their output comes back through a file.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qvtest::files {

inline std::string UnixToWindows(const std::string& unix) {
  std::string path = "Z:" + unix;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

inline bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a shell script on the Linux side and answers what it printed. Waits up to a minute for
// it to finish (Wine gives no process handle for a Linux program, so the script's output file
// appearing is the sign).
inline std::string RunUnix(const std::string& script) {
  static int counter = 0;
  const std::string out = "/tmp/qvf-run-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  // The command line is split by the Windows rules: only double quotes need escaping (scripts
  // here use single quotes and no backslash before a quote).
  std::string escaped;
  for (char c : script) {
    if (c == '"') escaped += '\\';
    escaped += c;
  }
  std::string command = "/bin/sh -c \"(" + escaped + ") > " + out + ".part 2>&1; mv " + out + ".part " + out + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "cannot start /bin/sh";
    return {};
  }
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  const std::string windowsOut = UnixToWindows(out);
  for (int i = 0; i < 3000 && !Exists(windowsOut); ++i) Sleep(20);
  if (!Exists(windowsOut)) {
    ADD_FAILURE() << "no answer from: " << script;
    return {};
  }
  std::string text = ReadAll(windowsOut);
  DeleteFileA(windowsOut.c_str());
  return text;
}

// How many handles this process holds, from the system's handle table (GetProcessHandleCount
// answers 0 under Wine).
inline int ProcessHandleCount() {
  struct Entry {
    USHORT process, creator;
    UCHAR type, flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
  };
  using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  std::vector<char> buffer(1 << 22);
  ULONG length = 0;
  if (!query || query(16 /* SystemHandleInformation */, buffer.data(), ULONG(buffer.size()), &length) != 0) return -1;
  struct Table {
    ULONG count;
    Entry entries[1];  // aligned for the pointer inside: at 4 on 32-bit, at 8 on 64-bit
  };
  const auto* table = reinterpret_cast<const Table*>(buffer.data());
  const ULONG count = table->count;
  const Entry* entries = table->entries;
  int mine = 0;
  for (ULONG i = 0; i < count; ++i)
    if (entries[i].process == static_cast<USHORT>(GetCurrentProcessId())) ++mine;
  return mine;
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A fresh folder under /tmp, removed with everything in it afterwards.
class TempTree {
 public:
  TempTree() {
    static int counter = 0;
    unix_ = "/tmp/qvf-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) + "-" +
            std::to_string(++counter);
    root_ = UnixToWindows(unix_);
    CreateDirectoryA(root_.c_str(), nullptr);
  }
  ~TempTree() { RunUnix("chmod -R u+rwx '" + unix_ + "' 2>/dev/null; rm -rf '" + unix_ + "'"); }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& Root() const { return root_; }   // Windows path, no trailing backslash
  const std::string& Unix() const { return unix_; }   // Linux path
  std::string operator/(const std::string& relative) const { return root_ + "\\" + relative; }

  // Makes the folders on the way and the file with `bytes` bytes of content.
  std::string File(const std::string& relative, std::size_t bytes = 0, DWORD attributes = 0) const {
    const std::string path = *this / relative;
    MakeParents(path);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << path << " error " << GetLastError();
    if (h != INVALID_HANDLE_VALUE) {
      const std::string content(bytes, 'x');
      DWORD written = 0;
      if (bytes) WriteFile(h, content.data(), static_cast<DWORD>(bytes), &written, nullptr);
      CloseHandle(h);
    }
    if (attributes) {
      EXPECT_TRUE(SetFileAttributesA(path.c_str(), attributes)) << path;
    }
    return path;
  }
  // A file of `size` bytes that occupies almost nothing (its end set far out).
  std::string SparseFile(const std::string& relative, std::uint64_t size) const {
    const std::string path = *this / relative;
    MakeParents(path);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(SetFilePointerEx(h, at, nullptr, FILE_BEGIN));
    EXPECT_TRUE(SetEndOfFile(h));
    CloseHandle(h);
    return path;
  }
  std::string Dir(const std::string& relative) const {
    const std::string path = *this / relative;
    MakeParents(path + "\\x");
    return path;
  }

 private:
  static void MakeParents(const std::string& path) {
    for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
      CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }

  std::string unix_;
  std::string root_;
};

// A file type of the test's own: its default verb writes "<file>.opened", it has no edit verb.
class OwnFileType {
 public:
  OwnFileType() {
    Set(".qvtest", "qvtestfile");
    Set("qvtestfile\\shell\\open\\command", "cmd.exe /c echo opened> \"%1.opened\"");
  }
  ~OwnFileType() {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "qvtestfile");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ".qvtest");
  }

 private:
  static void Set(const char* key, const std::string& value) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
    RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), DWORD(value.size() + 1));
    RegCloseKey(k);
  }
};

}  // namespace qvtest::files
