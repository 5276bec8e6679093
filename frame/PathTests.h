// What the file system says of a path, for the actions that must tell a missing file from one
// they cannot use before they start.
#pragma once

#include <windows.h>

namespace qv {

// An existing file, not a folder.
inline bool IsExistingFile(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace qv
