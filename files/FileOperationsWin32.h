// File attributes, the shell's open and delete operations, and the Internet library's cache:
// the layer under the files group's actions.
#pragma once

#include "files/FileRules.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv::files {

// Deletes the path when the lookup finds it as a folder or an ordinary file (not hidden, system
// or a volume label). The shell gets the fully qualified path (a relative one taken from the
// current folder in wide form), in a list sized to it, when it can take the whole tree
// (ShellTakesTree); a path with wildcards whose lookup finds a visible entry goes to the shell
// with its wildcards, and the shell deletes every match (on Windows in the subfolders too). A
// tree the shell cannot take is removed exactly through the wide calls when the script asked to
// delete for good without a question and named no wildcard; otherwise nothing is deleted.
void ShellDeleteFolder(const std::string& path, bool undo, bool confirm);

// Deletes the content entries of the cache, or only its cookies.
void ClearUrlCache(CacheEntries entries);

// The attribute word of a file or folder; nothing when it cannot be read.
std::optional<std::uint32_t> AttributeWord(const char* path);

// Whether the path is a link (a reparse point whose tag names another place: symbolic links,
// junctions, mount points); cloud placeholders are not.
bool IsLinkPath(const char* path);

// Writes the low 16 bits of a file's or folder's attribute word; a failure changes nothing.
void SetAttributeWord(const char* path, std::uint16_t word);

// Opens a file with the program the shell associates with it, for the verb ("edit"; null: the
// default one). Answers the shell's code: above 32 when the program was started.
std::intptr_t OpenWithShell(const char* file, const char* verb);

}  // namespace qv::files
