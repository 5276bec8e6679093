// What the file system says of a path, for the actions that must tell a missing file from one
// they cannot use before they start.
#pragma once

namespace qv {

// An existing file, not a folder.
bool IsExistingFile(const char* path);

}  // namespace qv
