#include "files/FileOperationsWin32.h"

#include <objbase.h>

#include "files/FileRules.h"
#include "frame/HostServices.h"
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

void ShellDeleteFolder(const std::string& path, bool undo, bool confirm) {
  // A path with wildcards is looked up like any other and, when one visible entry matches, goes
  // to the shell as it is: the shell deletes every match.
  if (path.empty()) return;
  constexpr DWORD kExcluded = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | 0x8 /* volume label */;
  WIN32_FIND_DATAA data;
  const UniqueFindHandle find(FindFirstFileA(path.c_str(), &data));
  if (!find) return;
  bool found = false;
  do {
    if (!(data.dwFileAttributes & kExcluded)) found = true;
  } while (!found && FindNextFileA(find.get(), &data));
  if (!found) return;

  // The shell keeps undo information, and so uses the recycle bin, only for fully qualified
  // paths: a relative one would be deleted for good. A path that cannot be qualified is not
  // deleted into the recycle bin at all.
  const std::optional<std::string> full = FullPath(path);
  if (!full && undo) return;
  const std::string list = ShellPathList(full ? *full : path);
  SHFILEOPSTRUCTA operation{};
  operation.hwnd = host::Window();
  operation.wFunc = FO_DELETE;
  operation.pFrom = list.c_str();
  operation.fFlags = DeleteFlags(undo, confirm);
  QV_IGNORED_CODE(SHFileOperationA(&operation), "the action answers true whatever the shell did; the user saw its dialogs");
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

std::optional<std::uint32_t> AttributeWord(const char* path) {
  const DWORD word = GetFileAttributesA(path);
  if (word == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return word;
}

void SetAttributeWord(const char* path, std::uint16_t word) {
  QV_IGNORED(SetFileAttributesA(path, word), "the file keeps its attributes; the action answers true");
}

std::intptr_t OpenWithShell(const char* file, const char* verb) {
  return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, file, nullptr, nullptr, SW_SHOWNORMAL));
}

}  // namespace qv::files
