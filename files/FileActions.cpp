// The files and folders group: folder sizes, deleting folders, opening files with their
// programs, shortcuts, attributes and the Internet cache.
#include "files/FileOperationsWin32.h"
#include "files/FileRules.h"
#include "files/FileText.h"
#include "files/SearchWin32.h"
#include "files/ShortcutWin32.h"
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/PathsWin32.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv::actions {

bool qvFolderSize(const ActionArgs<params::qvFolderSize>& args) {
  using enum params::qvFolderSize;
  if (args[Folder].empty() || !args.Wanted(Result)) return true;
  files::Win32Directory directory(files::Win32Directory::Names::Unused);
  std::uint64_t total = 0;
  if (const std::optional<std::wstring> folder = SystemPath(args[Folder]))
    files::AddFolderSize(directory, {reinterpret_cast<const char16_t*>(folder->data()), folder->size()}, total);
  args.Write(Result, files::DecimalText(static_cast<std::int64_t>(total)));
  return true;
}

bool qvDeleteFolder(const ActionArgs<params::qvDeleteFolder>& args) {
  using enum params::qvDeleteFolder;
  files::ShellDeleteFolder(args.c_str(Path), files::AsksUndo(args[Undo]), files::AsksConfirmation(args[Confirm]));
  return true;
}

bool qvOpenWithDefault(const ActionArgs<params::qvOpenWithDefault>& args) {
  using enum params::qvOpenWithDefault;
  const char* file = args.c_str(File);
  if (!IsExistingFile(file)) {
    args.Report(Error::FileNotFound);
    return false;
  }
  const std::intptr_t answer = files::OpenWithShell(file, files::ShellVerbOfWord(args[Mode]));
  if (answer > 32) return true;
  args.Report(Error::SystemCode, {std::to_string(answer)});
  return false;
}

bool qvFileGetAtrribute(const ActionArgs<params::qvFileGetAtrribute>& args) {
  using enum params::qvFileGetAtrribute;
  const std::optional<std::uint32_t> word = files::AttributeWord(args.c_str(Path));
  if (!word) {
    args.Report(Error::AttributesFailed);
    return true;
  }
  // The reparse-point bit alone does not make a link (a cloud placeholder carries it too): the
  // entry's tag tells.
  const bool set = files::FileAttrOfText(args[Attribute]) == files::FileAttr::SymLink
                       ? files::IsLinkPath(args.c_str(Path))
                       : (*word & files::ReadableAttributeBit(args[Attribute])) != 0;
  args.WriteFlag(Result, set);
  return true;
}

bool qvFileSetAtrribute(const ActionArgs<params::qvFileSetAtrribute>& args) {
  using enum params::qvFileSetAtrribute;
  const std::optional<bool> state = args.Flag(State);
  if (!state) return false;
  const char* path = args.c_str(Path);
  const std::optional<std::uint32_t> word = files::AttributeWord(path);
  // A word that could not be read is not written back changed: it would put every attribute on
  // the file.
  if (!word) return true;
  const auto old = static_cast<std::uint16_t>(*word & 0xFFFF);
  const std::uint16_t changed = files::ChangedAttributeWord(*word, args[Attribute], *state);
  if (changed != old) files::SetAttributeWord(path, changed);
  return true;
}

bool qvClearIECache(const ActionArgs<params::qvClearIECache>& args) {
  using enum params::qvClearIECache;
  files::ClearUrlCache(files::CacheEntriesOfWord(args[What]));
  return true;
}

bool qvCreateLink(const ActionArgs<params::qvCreateLink>& args) {
  using enum params::qvCreateLink;
  files::CreateShellLink(args.c_str(Target), args.c_str(Arguments), "", files::LinkFileName(args[LinkFile]),
                         args.c_str(Description), "", 0, 0);
  return true;
}

}  // namespace qv::actions
