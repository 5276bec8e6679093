#include "files/FileRules.h"

#include "files/FileText.h"
#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"

namespace qv::files {

std::optional<FileAttr> FileAttrOfText(std::string_view name) { return FindKeyword(kAttributeWords, name); }

std::uint32_t ReadableAttributeBit(std::string_view name) {
  const std::optional<FileAttr> a = FileAttrOfText(name);
  if (!a) return 0;
  switch (*a) {
    case FileAttr::Hidden: return 0x02;
    case FileAttr::ReadOnly: return 0x01;
    case FileAttr::System: return 0x04;
    case FileAttr::Archive: return 0x20;
    case FileAttr::Directory: return 0x10;
    case FileAttr::SymLink: return 0x400;  // a reparse point: symbolic link or junction
  }
  return 0;
}

std::uint32_t ChangeableAttributeBit(std::string_view name) {
  const std::uint32_t bit = ReadableAttributeBit(name);
  return (bit == 0x10 || bit == 0x400) ? 0 : bit;
}

std::uint16_t ChangedAttributeWord(std::uint32_t word, std::string_view name, bool state) {
  const auto old = static_cast<std::uint16_t>(word & 0xFFFF);
  const std::uint32_t bit = ChangeableAttributeBit(name);
  return static_cast<std::uint16_t>(state ? (old | bit) : (old & ~bit));
}

std::string LinkFileName(std::string_view name) {
  if (SameTextAscii(FileExtension(name), ".lnk")) return std::string(name);
  std::string result(name);
  result += ".lnk";
  return result;
}

std::string ShellPathList(std::string_view path) {
  std::string list(path);
  list.push_back('\0');
  list.push_back('\0');
  return list;
}

bool AsksUndo(std::string_view word) { return FindKeyword(kUndoWords, word).value_or(false); }
bool AsksConfirmation(std::string_view word) { return FindKeyword(kConfirmWords, word).value_or(false); }

std::uint16_t DeleteFlags(bool undo, bool confirm) {
  constexpr std::uint16_t kSilent = 0x0004, kConfirmMouse = 0x0002, kNoConfirmation = 0x0010, kAllowUndo = 0x0040;
  std::uint16_t flags = kSilent;
  flags |= confirm ? kConfirmMouse : kNoConfirmation;
  if (undo) flags |= kAllowUndo;
  return flags;
}

const char* ShellVerbOfWord(std::string_view word) {
  return FindKeyword(kShellVerbWords, word) == ShellVerb::Edit ? "edit" : nullptr;
}

CacheEntries CacheEntriesOfWord(std::string_view word) {
  return FindKeyword(kCacheWords, word).value_or(CacheEntries::Content);
}

const char* CachePattern(CacheEntries entries) { return entries == CacheEntries::Cookies ? "cookie:" : nullptr; }

}  // namespace qv::files
