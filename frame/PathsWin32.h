// What the file system says of a path, for the actions that must tell a missing file from one
// they cannot use before they start.
#pragma once

#include <optional>
#include <string>

namespace qv {

// The fully qualified form of a path, a relative one taken from the current folder (as the
// system resolves it); wildcards stay. Nothing when the system cannot make it.
std::optional<std::string> FullPath(const std::string& path);

// An existing file, not a folder.
bool IsExistingFile(const char* path);

}  // namespace qv
