// The shell's delete operation for folders, and the Internet library's cache.
#pragma once

#include <string>

namespace qv::files {

// Hands the path to the shell's delete operation when the lookup finds it as a folder or an
// ordinary file (not hidden, system or a volume label). The shell's list is sized to the path;
// a path with wildcards whose lookup finds a visible entry goes to the shell as it is, and the
// shell deletes every match.
void ShellDeleteFolder(const std::string& path, bool undo, bool confirm);

// Deletes the content entries of the cache, or only its cookies.
void ClearUrlCache(bool cookiesOnly);

}  // namespace qv::files
