// The actions of the "Файлы и папки" group (folder size and deletion, opening with the default
// program, attributes, the Internet cache) and the find-files action.
#include "files/FileRules.h"
#include "files/FileSearch.h"
#include "files/FileText.h"
#include "files/NeoFindFile.h"
#include "files/Win32Search.h"
#include "frame/Action.h"
#include "frame/Cp1251.h"
#include "frame/HostServices.h"
#include "frame/Resources.h"
#include "frame/Subroutines.h"

#include <windows.h>
#include <shellapi.h>
#include <wininet.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr const char* kLastError = "[LastError]";

void SetLastErrorText(const char* text) { host::SetVar(kLastError, text); }

// --- Folder deletion ------------------------------------------------------------------------

// Hands the path to the shell's delete operation when the lookup finds it as a folder or an
// ordinary file (not hidden, system or a volume label). A path with wildcard characters names
// no single item and is left alone; the shell's list is sized to the path.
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

  const std::string list = files::ShellPathList(path);
  SHFILEOPSTRUCTA operation{};
  operation.hwnd = host::Window();
  operation.wFunc = FO_DELETE;
  operation.pFrom = list.c_str();
  operation.fFlags = files::DeleteFlags(undo, confirm);
  SHFileOperationA(&operation);  // its answer is not examined
}

// --- Internet cache ---------------------------------------------------------------------------

// An entry record of exactly the size the library asks for, with the size stored in it.
struct CacheRecord {
  std::vector<std::uint64_t> storage;  // 8-byte aligned
  explicit CacheRecord(DWORD size) : storage((size + 7) / 8 + 1) {
    if (size) Info()->dwStructSize = size;
  }
  INTERNET_CACHE_ENTRY_INFOA* Info() { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(storage.data()); }
};

void ClearUrlCache(bool cookiesOnly) {
  const char* pattern = cookiesOnly ? files::CachePattern("Cookie") : nullptr;
  DWORD size = 0;
  HANDLE probe = FindFirstUrlCacheEntryA(pattern, nullptr, &size);
  if (probe) FindCloseUrlCache(probe);
  if (size == 0) return;  // nothing to enumerate
  CacheRecord record(size);
  HANDLE find = FindFirstUrlCacheEntryA(pattern, record.Info(), &size);
  // Without a pattern the library enumerates the content entries. Some implementations (Wine)
  // list the cookies and the history there too; they are not content and stay.
  constexpr DWORD kNotContent = COOKIE_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY;
  while (find) {
    const INTERNET_CACHE_ENTRY_INFOA* entry = record.Info();
    if (entry->lpszSourceUrlName && (cookiesOnly || !(entry->CacheEntryType & kNotContent)))
      DeleteUrlCacheEntryA(entry->lpszSourceUrlName);
    size = 0;
    FindNextUrlCacheEntryA(find, nullptr, &size);
    if (size == 0) break;
    record = CacheRecord(size);
    if (!FindNextUrlCacheEntryA(find, record.Info(), &size)) break;
  }
  if (find) FindCloseUrlCache(find);
}

// --- File search ------------------------------------------------------------------------------

class HostVariables final : public files::HostSink {
 public:
  void SetVar(const std::string& name, const std::string& value) override {
    if (host::Services().setVar) host::SetVar(name, value);
  }
  void PlayAction(const std::string& line) override {
    if (host::Services().playAction) host::PlayAction(line.c_str());
  }
};

// FindFilesFinder with its hidden window and its results, created by the first "Find" on the
// host's thread and kept until unload.
struct FindFilesComponent {
  HostVariables host;
  files::win32::Win32SearchPlatform platform{[this] {
    if (finder) finder->HandleSearchDone();
  }};
  std::unique_ptr<files::NeoFindFile> finder = std::make_unique<files::NeoFindFile>(platform, host);
};

FindFilesComponent* g_findFiles = nullptr;

FindFilesComponent& FindFiles() {
  if (!g_findFiles) g_findFiles = new FindFilesComponent;
  return *g_findFiles;
}

}  // namespace

namespace files {

void UnloadFileSearch(bool processExiting) {
  FindFilesComponent* component = std::exchange(g_findFiles, nullptr);
  if (!component || processExiting) return;
  component->finder->StopWorker();
  component->finder.reset();
  delete component;
}

}  // namespace files

namespace actions {

bool qvFolderSize(const ActionArgs& args) {
  if (args[0].empty() || args[1].empty()) return true;
  try {
    files::win32::EnsureSystemRules();
    files::win32::Win32Directory directory;
    std::uint64_t total = 0;
    files::AddFolderSize(directory, args[0], total);
    host::SetVar(args.c_str(1), files::DecimalText(static_cast<std::int64_t>(total)).c_str());
  } catch (...) {
    // the variable stays unwritten
  }
  return true;
}

bool qvDeleteFolder(const ActionArgs& args) {
  const bool undo = SameTextAscii(args[1], "Undo");
  const bool confirm = SameTextAscii(args[2], "Confirm");
  try {
    files::win32::EnsureSystemRules();
    ShellDeleteFolder(args.c_str(0), undo, confirm);
  } catch (...) {
  }
  return true;
}

bool qvOpenWithDefault(const ActionArgs& args) {
  const char* file = args.c_str(0);
  const DWORD attributes = GetFileAttributesA(file);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastErrorText(cp1251<"Файл не найден!">);
    return false;
  }
  const char* verb = SameTextAscii(args[1], "Edit") ? "edit" : nullptr;
  const auto answer = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, file, nullptr, nullptr, SW_SHOWNORMAL));
  if (answer > 32) return true;
  SetLastErrorText(std::to_string(answer).c_str());
  return false;
}

bool qvFileGetAtrribute(const ActionArgs& args) {
  const DWORD word = GetFileAttributesA(args.c_str(0));
  if (word == INVALID_FILE_ATTRIBUTES) {
    SetLastErrorText(cp1251<"Ошибка получения атрибутов файла или папки!">);
    return true;
  }
  const std::uint32_t bit = files::ReadableAttributeBit(args[1]);
  host::SetVar(args.c_str(2), (bit != 0 && (word & bit) != 0) ? "True" : "False");
  return true;
}

bool qvFileSetAtrribute(const ActionArgs& args) {
  bool state = false;
  if (!TryTextToBool(args[2], state)) return false;
  const char* path = args.c_str(0);
  const DWORD word = GetFileAttributesA(path);
  // A word that could not be read is not written back changed: it would put every attribute on
  // the file.
  if (word == INVALID_FILE_ATTRIBUTES) return true;
  const auto old = static_cast<std::uint16_t>(word & 0xFFFF);
  const std::uint16_t changed = files::ChangedAttributeWord(word, args[1], state);
  if (changed != old) SetFileAttributesA(path, changed);
  return true;
}

bool qvClearIECache(const ActionArgs& args) {
  try {
    ClearUrlCache(files::CachePattern(args[0]) != nullptr);
  } catch (...) {
  }
  return true;
}

bool qvFindFiles(const ActionArgs& args) {
  try {
    switch (files::ParseFindCommand(args[5])) {
      case files::FindCommand::Find: {
        files::FindOptions options = files::ParseFindOptions(args[2]);
        std::string call = SubroutineCall(args[3]);
        files::win32::EnsureSystemRules();
        FindFilesComponent& component = FindFiles();
        // Without its window a background search could never announce its end.
        if (!component.platform.HasWindow()) options.async = false;
        component.finder->Find(args[0], args[1], options, std::move(call), std::string(args[4]));
        break;
      }
      case files::FindCommand::Abort:
        if (g_findFiles) g_findFiles->finder->Abort();
        break;
      case files::FindCommand::Suspend:
        if (g_findFiles) g_findFiles->finder->Suspend();
        break;
      case files::FindCommand::Resume:
        if (g_findFiles) g_findFiles->finder->Resume();
        break;
      case files::FindCommand::None:
        break;
    }
  } catch (...) {
  }
  return true;
}

}  // namespace actions
}  // namespace qv
