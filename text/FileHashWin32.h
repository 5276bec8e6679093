// Digests of files on this system: each engine reads the file through a handle opened with the
// sharing it asks for.
#pragma once

#include "text/FileDigests.h"  // THashReadError

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// An existing file, not a folder.
bool IsExistingFile(const char* path);

// The digest text of a file in the mode the word names ("MD5", "CRC", "CRC32", "SHA1", in any
// letter case); nothing for another word. Throws THashReadError when the file cannot be hashed.
std::optional<std::string> FileHash(const char* path, std::string_view mode);

}  // namespace qv
