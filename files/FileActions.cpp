// The files and folders group: folder sizes, deleting folders, opening files with their
// programs, shortcuts, attributes and the Internet cache.
#include "files/FileOperationsWin32.h"
#include "files/FileRules.h"
#include "files/FileText.h"
#include "files/SearchWin32.h"
#include "files/ShortcutWin32.h"
#include "frame/Action.h"
#include "frame/Cp1251.h"
#include "frame/HostServices.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

namespace qv::actions {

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
    files::ShellDeleteFolder(args.c_str(0), undo, confirm);
  } catch (...) {
  }
  return true;
}

bool qvOpenWithDefault(const ActionArgs& args) {
  const char* file = args.c_str(0);
  const DWORD attributes = GetFileAttributesA(file);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    host::SetLastError(cp1251<"Файл не найден!">);
    return false;
  }
  const char* verb = SameTextAscii(args[1], "Edit") ? "edit" : nullptr;
  const auto answer = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, file, nullptr, nullptr, SW_SHOWNORMAL));
  if (answer > 32) return true;
  host::SetLastError(std::to_string(answer));
  return false;
}

bool qvFileGetAtrribute(const ActionArgs& args) {
  const DWORD word = GetFileAttributesA(args.c_str(0));
  if (word == INVALID_FILE_ATTRIBUTES) {
    host::SetLastError(cp1251<"Ошибка получения атрибутов файла или папки!">);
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
    files::ClearUrlCache(files::CachePattern(args[0]) != nullptr);
  } catch (...) {
  }
  return true;
}

bool qvCreateLink(const ActionArgs& args) {
  try {
    files::win32::EnsureSystemRules();
    files::CreateShellLink(args.c_str(0), args.c_str(3), "", files::LinkFileName(args[1]), args.c_str(2), "", 0, 0);
  } catch (...) {
  }
  return true;
}

}  // namespace qv::actions
