#include "files/FileOperationsWin32.h"

#include <objbase.h>

#include "files/FileRules.h"
#include "files/SearchWin32.h"
#include "files/TreeDeletion.h"
#include "frame/HostServices.h"
#include "frame/LongPaths.h"
#include "frame/PathsWin32.h"
#include "frame/Resources.h"
#include "frame/SystemCalls.h"

#include <shellapi.h>
#include <wininet.h>

#include <cstdint>
#include <vector>

namespace qv::files {
namespace {

// An entry record of exactly the size the library asks for, with the size stored in it.
struct CacheRecord {
  std::vector<std::uint64_t> storage;  // 8-byte aligned
  explicit CacheRecord(DWORD size) : storage((size + 7) / 8 + 1) {
    if (size) Info()->dwStructSize = size;
  }
  INTERNET_CACHE_ENTRY_INFOA* Info() { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(storage.data()); }
};

}  // namespace

namespace {

std::wstring Wide(std::u16string_view text) { return {reinterpret_cast<const wchar_t*>(text.data()), text.size()}; }
std::u16string_view Units(std::wstring_view text) { return {reinterpret_cast<const char16_t*>(text.data()), text.size()}; }

// The entry a path names (its first match, for wildcards): found and not hidden, system or a
// volume label.
struct NamedEntry {
  std::uint32_t attributes = 0;
  std::uint32_t reparseTag = 0;
};
std::optional<NamedEntry> VisibleEntry(const std::wstring& path) {
  constexpr DWORD kExcluded = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | 0x8 /* volume label */;
  WIN32_FIND_DATAW data;
  const UniqueFindHandle find(
      QV_CHECKED_LOOKUP(FindFirstFileExW(path.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0)));
  if (!find) return std::nullopt;
  do {
    if (!(data.dwFileAttributes & kExcluded)) {
      const bool reparse = data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
      return NamedEntry{data.dwFileAttributes, reparse ? data.dwReserved0 : 0};
    }
  } while (QV_CHECKED_LOOKUP(FindNextFileW(find.get(), &data)));
  return std::nullopt;
}

// Removals through the wide calls; a read-only entry is made writable first, as the shell's
// delete removes it too.
class WideRemover final : public TreeRemover {
 public:
  bool RemoveFile(const std::u16string& path, std::uint32_t attributes) override {
    const std::wstring wide = Writable(path, attributes);
    return QV_CHECKED(DeleteFileW(wide.c_str())) != FALSE;
  }
  bool RemoveFolder(const std::u16string& path, std::uint32_t attributes) override {
    const std::wstring wide = Writable(path, attributes);
    return QV_CHECKED(RemoveDirectoryW(wide.c_str())) != FALSE;
  }

 private:
  static std::wstring Writable(const std::u16string& path, std::uint32_t attributes) {
    std::wstring wide = Wide(path);
    if (attributes & FILE_ATTRIBUTE_READONLY)
      QV_IGNORED(SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY & 0xFFFF),
                 "the removal then fails and says so");
    return wide;
  }
};

}  // namespace

void ShellDeleteFolder(const std::string& path, bool undo, bool confirm) {
  // A path with wildcards is looked up like any other and, when one visible entry matches, goes
  // to the shell as it is: the shell deletes every match.
  const std::optional<std::wstring> target = SystemPath(path);
  if (!target) return;
  const std::optional<NamedEntry> entry = VisibleEntry(*target);
  if (!entry) return;

  // The shell walks the tree by plain paths: one it cannot take (a path past its limit, a name
  // the plain form reads otherwise) it would delete only in part, or elsewhere. For wildcards
  // the shell may look for matches anywhere below the folder: the whole folder must pass.
  Win32Directory directory;
  const bool wildcards = path.find_first_of("*?") != std::string::npos;
  bool shellTakes = false;
  if (wildcards) {
    const std::size_t slash = target->rfind(L'\\');
    const std::wstring folder = target->substr(0, slash);
    const std::optional<std::uint32_t> folderAttributes = AttributesOf(path.substr(0, path.find_last_of('\\') + 1));
    shellTakes = slash != std::wstring::npos &&
                 ShellTakesTree(directory, Units(folder), folderAttributes.value_or(FILE_ATTRIBUTE_DIRECTORY));
  } else {
    shellTakes = ShellTakesTree(directory, Units(*target), entry->attributes, entry->reparseTag);
  }
  if (shellTakes) {
    // The plain, fully qualified path: the shell keeps undo information, and so uses the recycle
    // bin, only for those.
    std::wstring list = Wide(PlainForm(Units(*target)));
    list.append(2, L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = host::Window();
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = DeleteFlags(undo, confirm);
    QV_IGNORED_CODE(SHFileOperationW(&operation), "the action answers true whatever the shell did; the user saw its dialogs");
    return;
  }
  // Past the shell, only the plain delete of one named entry: the recycle bin takes no such
  // paths either, there is no shell to ask the question, and the shell's wildcard rules are its
  // own. Nothing is deleted then.
  if (undo || confirm || wildcards) return;
  WideRemover remover;
  QV_IGNORED(RemoveTree(directory, remover, Units(*target), entry->attributes, entry->reparseTag),
             "what stayed is the system's to refuse (in use, no rights); the action answers true");
}

void ClearUrlCache(CacheEntries entries) {
  const bool cookiesOnly = entries == CacheEntries::Cookies;
  const char* pattern = CachePattern(entries);
  DWORD size = 0;
  const UniqueUrlCacheFind probe(FindFirstUrlCacheEntryA(pattern, nullptr, &size));  // only asks for the size
  if (size == 0) return;  // nothing to enumerate
  CacheRecord record(size);
  const UniqueUrlCacheFind find(FindFirstUrlCacheEntryA(pattern, record.Info(), &size));
  // Without a pattern the library enumerates the content entries. Some implementations (Wine)
  // list the cookies and the history there too; they are not content and stay.
  constexpr DWORD kNotContent = COOKIE_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY;
  while (find) {
    const INTERNET_CACHE_ENTRY_INFOA* entry = record.Info();
    if (entry->lpszSourceUrlName && (cookiesOnly || !(entry->CacheEntryType & kNotContent)))
      QV_IGNORED(DeleteUrlCacheEntryA(entry->lpszSourceUrlName), "an entry in use stays; the walk goes on");
    size = 0;
    QV_IGNORED_VALUE(FindNextUrlCacheEntryA(find.get(), nullptr, &size), "only asks for the size, which tells");
    if (size == 0) break;
    record = CacheRecord(size);
    if (!FindNextUrlCacheEntryA(find.get(), record.Info(), &size)) break;  // the end of the list
  }
}

std::optional<std::uint32_t> AttributeWord(const char* path) { return AttributesOf(path); }

bool IsLinkPath(const char* path) {
  const std::optional<std::wstring> wide = SystemPath(path);
  if (!wide) return false;
  WIN32_FIND_DATAW data;
  const UniqueFindHandle find(
      QV_CHECKED_LOOKUP(FindFirstFileExW(wide->c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0)));
  if (!find) return false;
  DirEntry entry;
  entry.attributes = data.dwFileAttributes;
  entry.reparseTag = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? data.dwReserved0 : 0;
  return IsLink(entry);
}

void SetAttributeWord(const char* path, std::uint16_t word) {
  const std::optional<std::wstring> wide = SystemPath(path);
  if (!wide) return;
  QV_IGNORED(SetFileAttributesW(wide->c_str(), word), "the file keeps its attributes; the action answers true");
}

std::intptr_t OpenWithShell(const char* file, const char* verb) {
  // The shell takes the plain form; a verb is a word of the plug-in's own, in ASCII.
  const std::optional<std::wstring> wide = PlainSystemPath(file);
  if (!wide) return SE_ERR_FNF;
  const std::optional<std::wstring> wideVerb = verb ? WideOfAnsi(verb) : std::nullopt;
  return reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, wideVerb ? wideVerb->c_str() : nullptr, wide->c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

}  // namespace qv::files
