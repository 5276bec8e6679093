#include "frame/PathsWin32.h"

#include "frame/LongPaths.h"
#include "frame/SystemCalls.h"

#include <windows.h>

#include <climits>
#include <vector>

namespace qv {
namespace {

std::u16string_view Units(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}
std::wstring Wide(std::u16string_view text) { return {reinterpret_cast<const wchar_t*>(text.data()), text.size()}; }

// A call that fills a wide buffer and answers the length it wrote, or the size it needs.
template <typename Fill>
std::optional<std::wstring> Filled(Fill fill) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 3; ++attempt) {  // what is asked for may change between the calls
    const DWORD length = fill(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.assign(length + 1, L'\0');
  }
  return std::nullopt;
}

std::optional<std::wstring> CurrentFolder() {
  return Filled([](wchar_t* buffer, DWORD size) { return QV_CHECKED_COUNT(GetCurrentDirectoryW(size, buffer)); });
}

// The full plain path of an exact wide path.
std::optional<std::wstring> FullOf(const std::wstring& wide) {
  const PathKind kind = KindOfPath(Units(wide));
  if (kind == PathKind::Long) return Wide(PlainForm(Units(wide)));
  if (kind == PathKind::Other) {
    // "C:name" and "\name" depend on the system's per-drive folders: it completes them.
    return Filled([&](wchar_t* buffer, DWORD size) {
      return QV_CHECKED_COUNT(GetFullPathNameW(wide.c_str(), size, buffer, nullptr));
    });
  }
  std::wstring folder;
  if (kind == PathKind::Relative) {
    const std::optional<std::wstring> current = CurrentFolder();
    if (!current) return std::nullopt;
    folder = *current;
  }
  const std::optional<std::u16string> full = CompletedPath(Units(wide), Units(folder));
  if (!full) return std::nullopt;
  return Wide(*full);
}

}  // namespace

std::optional<std::wstring> WideOfAnsi(std::string_view text) {
  if (text.empty()) return std::wstring();
  if (text.size() > INT_MAX) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int units = QV_CHECKED(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0));
  if (units <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  if (QV_CHECKED(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), units)) != units)
    return std::nullopt;
  return wide;
}

std::optional<std::string> AnsiOfWide(std::wstring_view text) {
  if (text.empty()) return std::string();
  if (text.size() > INT_MAX / 4) return std::nullopt;
  const int size = static_cast<int>(text.size());
  // UTF-8 as the ANSI code page spells every character and takes neither flag.
  const bool utf8 = GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL lossy = FALSE;
  BOOL* used = utf8 ? nullptr : &lossy;
  // A name converts on the stack (a listing converts one per entry): no character takes more
  // than four bytes, so the buffer holds the answer; a longer path is measured first.
  char small[4 * MAX_PATH];
  std::string ansi;
  if (text.size() <= MAX_PATH) {
    const int bytes = QV_CHECKED(WideCharToMultiByte(CP_ACP, flags, text.data(), size, small, sizeof small, nullptr, used));
    if (bytes <= 0) return std::nullopt;
    ansi.assign(small, static_cast<std::size_t>(bytes));
  } else {
    const int bytes = QV_CHECKED(WideCharToMultiByte(CP_ACP, flags, text.data(), size, nullptr, 0, nullptr, used));
    if (bytes <= 0 || lossy) return std::nullopt;
    ansi.assign(static_cast<std::size_t>(bytes), '\0');
    if (QV_CHECKED(WideCharToMultiByte(CP_ACP, flags, text.data(), size, ansi.data(), bytes, nullptr, used)) != bytes)
      return std::nullopt;
  }
  if (lossy) return std::nullopt;
  // A code page may also map a character it lacks to a byte without saying so (best fit is off,
  // but a table may still fold it): the way back must give the same character.
  if (!utf8) {
    // No byte gives more than one unit: the buffer holds the answer for a name.
    wchar_t back[MAX_PATH];
    if (ansi.size() <= MAX_PATH) {
      const int units = QV_CHECKED(
          MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), static_cast<int>(ansi.size()), back, MAX_PATH));
      if (units <= 0 || std::wstring_view(back, static_cast<std::size_t>(units)) != text) return std::nullopt;
    } else {
      const std::optional<std::wstring> again = WideOfAnsi(ansi);
      if (!again || *again != text) return std::nullopt;
    }
  }
  return ansi;
}

std::optional<std::wstring> PlainSystemPath(std::string_view scriptPath) {
  // A text longer than any path the system takes names nothing: it is not even converted.
  if (scriptPath.empty() || scriptPath.size() > kLongestPath) return std::nullopt;
  const std::optional<std::wstring> wide = WideOfAnsi(scriptPath);
  if (!wide) return std::nullopt;
  return FullOf(*wide);
}

std::optional<std::wstring> SystemPath(std::string_view scriptPath) {
  const std::optional<std::wstring> plain = PlainSystemPath(scriptPath);
  if (!plain) return std::nullopt;
  std::wstring longForm = Wide(LongForm(Units(*plain)));
  if (longForm.size() > kLongestPath) return std::nullopt;
  return longForm;
}

std::optional<std::string> ScriptPathOf(std::wstring_view systemPath) {
  const std::wstring plain = Wide(PlainForm(Units(systemPath)));
  if (std::optional<std::string> exact = AnsiOfWide(plain)) return exact;
  // Some name cannot be spelled: the short form names each name by its short name where it has
  // one, name for name, and the spelling takes those only where the long one fails.
  const std::wstring longForm = Wide(LongForm(Units(plain)));
  const std::optional<std::wstring> shortForm = Filled([&](wchar_t* buffer, DWORD size) {
    return QV_CHECKED_COUNT(GetShortPathNameW(longForm.c_str(), buffer, size));
  });
  if (!shortForm) return std::nullopt;
  const std::wstring shortPlain = Wide(PlainForm(Units(*shortForm)));
  const std::size_t root = RootLength(Units(plain));
  if (root == 0 || RootLength(Units(shortPlain)) != root) return std::nullopt;
  std::optional<std::string> spelled = AnsiOfWide(std::wstring_view(plain).substr(0, root));
  if (!spelled) return std::nullopt;
  // The names after the root, long and short side by side.
  auto split = [](std::wstring_view path) {
    std::vector<std::wstring_view> names;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i)
      if (i == path.size() || path[i] == L'\\') {
        names.push_back(path.substr(start, i - start));
        start = i + 1;
      }
    return names;
  };
  const std::vector<std::wstring_view> longNames = split(std::wstring_view(plain).substr(root));
  const std::vector<std::wstring_view> shortNames = split(std::wstring_view(shortPlain).substr(root));
  if (longNames.size() != shortNames.size()) return std::nullopt;
  for (std::size_t i = 0; i < longNames.size(); ++i) {
    if (i) *spelled += '\\';
    std::optional<std::string> name = AnsiOfWide(longNames[i]);
    if (!name) name = AnsiOfWide(shortNames[i]);
    if (!name) return std::nullopt;
    *spelled += *name;
  }
  return spelled;
}

std::optional<std::uint32_t> AttributesOf(std::string_view scriptPath) {
  const std::optional<std::wstring> path = SystemPath(scriptPath);
  if (!path) return std::nullopt;
  const DWORD attributes = QV_CHECKED_LOOKUP(GetFileAttributesW(path->c_str()));
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool IsExistingFile(std::string_view scriptPath) {
  const std::optional<std::uint32_t> attributes = AttributesOf(scriptPath);
  return attributes && !(*attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace qv
