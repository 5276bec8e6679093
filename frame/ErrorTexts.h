// Texts the actions write into "[LastError]" that more than one group uses, in code page 1251.
#pragma once

#include "frame/Cp1251.h"

namespace qv::errors {

// The path names no file: nothing is there, or a folder is.
inline constexpr const char* kFileNotFound = cp1251<"Файл не найден!">;

}  // namespace qv::errors
