// Files and folders with any name, made through the system's wide calls in the long form
// ("\\?\Z:\…"), so that names the code page cannot spell, names that end in a dot or a space
// and paths past 260 characters reach the disk as written; and what the Linux side sees of
// them (names in UTF-8), as the independent witness.
#pragma once

#include "tests/wine/Session.h"
#include "tests/wine/files_support.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace qvtest::files {

inline std::wstring WideOfUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(std::size_t(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(), units);
  return wide;
}

inline std::string Utf8OfWide(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(std::size_t(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

// `utf8Relative` ('/' between the names) below the tree, in the long form.
inline std::wstring LongPathIn(const TempTree& t, std::string utf8Relative) {
  std::replace(utf8Relative.begin(), utf8Relative.end(), '/', '\\');
  return L"\\\\?\\" + WideOfUtf8(t.Root()) + L"\\" + WideOfUtf8(utf8Relative);
}

// The script's text (code page 1251) for a path below the tree whose names that code page spells.
inline std::string ScriptPathIn(const TempTree& t, std::string utf8Relative) {
  std::replace(utf8Relative.begin(), utf8Relative.end(), '/', '\\');
  return t.Root() + "\\" + ToCp1251(utf8Relative);
}

// The script's text for a path below the tree whose names the code page does not all spell:
// the system's short form of the whole path (the names in 8.3 form where they have one), as
// the file actions hand such a path to the script; empty when it cannot be spelled either.
inline std::string ShortScriptPathIn(const TempTree& t, const std::string& utf8Relative) {
  const std::wstring path = LongPathIn(t, utf8Relative);
  std::wstring shortPath(32768, L'\0');
  shortPath.resize(GetShortPathNameW(path.c_str(), shortPath.data(), DWORD(shortPath.size())));
  if (shortPath.rfind(L"\\\\?\\", 0) == 0) shortPath.erase(0, 4);
  BOOL lossy = FALSE;
  std::string text(shortPath.size() * 2, '\0');
  text.resize(std::size_t(WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, shortPath.data(), int(shortPath.size()),
                                              text.data(), int(text.size()), nullptr, &lossy)));
  EXPECT_FALSE(text.empty() || lossy) << utf8Relative << " has no short form the code page spells";
  return lossy ? std::string() : text;
}

// Makes the folder and those on the way, through the wide calls; answers its long path.
inline std::wstring MakeWideFolders(const TempTree& t, const std::string& utf8Relative) {
  std::wstring path = LongPathIn(t, utf8Relative) + L"\\";
  for (std::size_t at = path.find(L'\\', 4 + 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
    CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
  path.pop_back();
  return path;
}

// Makes the folders on the way and the file with `content`, through the wide calls; answers
// its long path.
inline std::wstring MakeWideFile(const TempTree& t, const std::string& utf8Relative, const std::string& content) {
  const std::wstring path = LongPathIn(t, utf8Relative);
  if (const std::size_t slash = utf8Relative.rfind('/'); slash != std::string::npos)
    MakeWideFolders(t, utf8Relative.substr(0, slash));
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE) << utf8Relative << " error " << GetLastError();
  if (h != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    if (!content.empty()) WriteFile(h, content.data(), DWORD(content.size()), &written, nullptr);
    EXPECT_EQ(written, content.size()) << utf8Relative;
    CloseHandle(h);
  }
  return path;
}

// The digests the Linux side computes of every file below the tree, by its path below the
// tree in UTF-8 ('/' between the names): coreutils' md5sum and sha1sum and zlib's crc32, in
// upper-case hexadecimal.
struct LinuxDigests {
  std::string md5, sha1, crc32;
};
inline std::map<std::string, LinuxDigests> DigestsOnLinux(const TempTree& t) {
  const std::string listing = RunUnix(
      "cd '" + t.Unix() + "' && find . -type f | while IFS= read -r f; do "
      "printf '%s\\t%s\\t%s\\t%s\\n' \"${f#./}\" $(md5sum < \"$f\" | cut -c1-32) $(sha1sum < \"$f\" | cut -c1-40) "
      "$(python3 -c 'import sys, zlib; print(\"%08x\" % zlib.crc32(sys.stdin.buffer.read()))' < \"$f\"); done");
  std::map<std::string, LinuxDigests> digests;
  for (const std::string& line : SplitLines(listing)) {
    const std::size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
    if (c == std::string::npos) {
      ADD_FAILURE() << "not a digest line: " << line;
      continue;
    }
    auto upper = [](std::string x) {
      for (char& ch : x) ch = char(std::toupper(static_cast<unsigned char>(ch)));
      return x;
    };
    digests[line.substr(0, a)] = {upper(line.substr(a + 1, b - a - 1)), upper(line.substr(b + 1, c - b - 1)),
                                  upper(line.substr(c + 1))};
  }
  return digests;
}

}  // namespace qvtest::files
