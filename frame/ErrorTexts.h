// Every text the actions write into "[LastError]", in code page 1251, in one table. The
// numbers some actions write instead (the system's error code, the shell's answer) are
// written where they arise.
#pragma once

#include "frame/Cp1251.h"

namespace qv::errors {

// The path names no file: nothing is there, or a folder is.
inline constexpr const char* kFileNotFound = cp1251<"Файл не найден!">;
// A custom window's mask: neither the host's embedded picture nor a file on disk of that name.
inline constexpr const char* kMaskPictureNotFound = cp1251<"Файл не найден">;
// A file exists but cannot be hashed (locked, unreadable).
inline constexpr const char* kFileReadFailed = cp1251<"Ошибка чтения файла!">;
// The attributes of a file or folder cannot be read.
inline constexpr const char* kAttributesFailed = cp1251<"Ошибка получения атрибутов файла или папки!">;
// A keyboard layout number that is no number.
inline constexpr const char* kLayoutNotANumber = cp1251<"Ошибочка вышла.">;
// The foreground window's keyboard layout is none the library knows.
inline constexpr const char* kLayoutUnknown = cp1251<"Неизвестно...">;
// The host did not answer for a publication object's window.
inline constexpr const char* kNoObjectWindow = cp1251<"Не удалось запросить у программы окно объекта публикации">;
// A background search failed (a search in the foreground reports its own message).
inline constexpr const char* kSearchThreadFailed = cp1251<"Ошибка потока">;

}  // namespace qv::errors
