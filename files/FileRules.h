// Rules of the file actions that need no system: attribute names, the shortcut file name, the
// shell's list of paths, the options of the folder deletion and the cache clearing.
#pragma once

#include "frame/Keywords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::files {

// The attribute names of qvFileGetAtrribute / qvFileSetAtrribute (any ASCII letter case).
enum class FileAttr { Hidden, ReadOnly, System, Archive, Directory, SymLink };
inline constexpr Keyword<FileAttr> kAttributeWords[] = {
    {"Hidden", FileAttr::Hidden},       {"ReadOnly", FileAttr::ReadOnly},   {"System", FileAttr::System},
    {"Archive", FileAttr::Archive},     {"Directory", FileAttr::Directory}, {"SymLink", FileAttr::SymLink},
};
std::optional<FileAttr> FileAttrOfText(std::string_view name);

// The bit a name reads: SymLink reads the reparse-point bit (0x400) that symbolic links and
// junctions carry; 0 for unknown names (which always read "False").
std::uint32_t ReadableAttributeBit(std::string_view name);
// The bit a name may change; 0 for Directory, SymLink and unknown names.
std::uint32_t ChangeableAttributeBit(std::string_view name);

// The attribute word after setting or clearing the named attribute in the low 16 bits of `word`.
std::uint16_t ChangedAttributeWord(std::uint32_t word, std::string_view name, bool state);

// The shortcut file name: unchanged when its extension is ".lnk" (any ASCII letter case),
// otherwise with ".lnk" appended to the whole text.
std::string LinkFileName(std::string_view name);

// A single path in the shell's list format: the path, then two zero bytes.
std::string ShellPathList(std::string_view path);

// The words of the folder deletion's Undo and Confirm parameters: the word asks for it, any other
// text does not.
inline constexpr Keyword<bool> kUndoWords[] = {{"Undo", true}};
inline constexpr Keyword<bool> kConfirmWords[] = {{"Confirm", true}};
bool AsksUndo(std::string_view word);
bool AsksConfirmation(std::string_view word);

// The flag word of the shell's delete operation.
std::uint16_t DeleteFlags(bool undo, bool confirm);

// The command qvOpenWithDefault asks the shell for: "edit" for the word Edit, none (the type's
// default command) for any other text.
enum class ShellVerb { Default, Edit };
inline constexpr Keyword<ShellVerb> kShellVerbWords[] = {{"Edit", ShellVerb::Edit}};
const char* ShellVerbOfWord(std::string_view word);

// What the cache clearing deletes: the cookies for the word Cookie, the content for any other
// text.
enum class CacheEntries { Content, Cookies };
inline constexpr Keyword<CacheEntries> kCacheWords[] = {{"Cookie", CacheEntries::Cookies}};
CacheEntries CacheEntriesOfWord(std::string_view word);

// The search pattern of the cache clearing: "cookie:" for the cookies, none for the content.
const char* CachePattern(CacheEntries entries);

}  // namespace qv::files
