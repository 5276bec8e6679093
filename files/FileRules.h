// Rules of the file actions that need no system: attribute names, the shortcut file name, the
// shell's list of paths, the options of the folder deletion and the cache clearing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::files {

// The attribute names of qvFileGetAtrribute / qvFileSetAtrribute (any ASCII letter case).
enum class FileAttr { Hidden, ReadOnly, System, Archive, Directory, SymLink };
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

// The flag word of the shell's delete operation.
std::uint16_t DeleteFlags(bool undo, bool confirm);

// The search pattern of the cache clearing: "cookie:" for the cookies, none for the content.
const char* CachePattern(std::string_view parameter);

}  // namespace qv::files
