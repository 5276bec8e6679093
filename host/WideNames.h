// The names of the MakeFile and MakeFolder lines: a script is code page 1251, but the names it
// makes can hold any character, written as escapes, and any length the file system takes.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qvhost {

class NameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The UTF-16 name a text stands for: its bytes are code page 1251, except that `\uXXXX` (four
// hexadecimal digits, either case) is the UTF-16 unit XXXX; a character beyond U+FFFF is its
// surrogate pair, written as two escapes, high first (`\uD83D\uDE00`). Every other backslash
// is itself, so `Отчёты\\u4E2D` is the folder 中 in Отчёты, and `C:\users` needs no doubling;
// a name that itself starts with u and four hexadecimal digits follows a `/` instead
// (LongPathOf reads it as `\`). Throws NameError for half a surrogate pair, `\u0000` and the
// byte 0x98, which the code page leaves unassigned.
std::u16string WideNameOf(std::string_view text);

// The path the wide calls take for `path` (as WideNameOf gives it) from the folder `current`
// (a full path such as `Z:\work`): `/` read as `\`, made absolute (a relative path from
// `current`, a path that starts with one `\` from its drive), `.` and `..` steps resolved, empty
// steps dropped, and then `\\?\` in front (`\\?\UNC\` for `\\server\share\…`), so that its
// length is not limited to MAX_PATH and a name ending in a dot or a space is kept. A path that
// already starts with `\\?\` is kept as written. Throws NameError for an empty path, a path
// relative to a drive's own current folder (`C:name`) and a `..` above the root.
std::u16string LongPathOf(std::u16string_view path, std::u16string_view current);

}  // namespace qvhost
