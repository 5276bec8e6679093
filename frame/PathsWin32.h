// The border between the script's file names and the system's: a path text of the script (in
// the ANSI code page) becomes the wide path the plug-in's file calls take, and a wide name or
// path the system gives becomes a text for the script. Both directions are exact: a byte the
// code page does not define, or a character it cannot spell, is never replaced by a look-alike
// or by "?" (which the system would read as a wildcard). Every file action converts here and
// nowhere else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The script's text in UTF-16, exactly; nothing when a byte of it is no character of the code
// page (an empty text gives an empty one).
std::optional<std::wstring> WideOfAnsi(std::string_view text);

// The wide text in the code page, exactly; nothing when a character of it has no spelling there.
std::optional<std::string> AnsiOfWide(std::wstring_view text);

// The full path a script's path names, in the long form ("\\?\C:\…", "\\?\UNC\…") that every
// wide file call of the plug-in takes: converted exactly, a relative path completed against the
// current folder (read in wide form, so a folder the code page cannot spell stays that folder),
// "." and ".." resolved, trailing dots and spaces of names kept, wildcards left as written.
// Nothing when the text cannot be converted or completed.
std::optional<std::wstring> SystemPath(std::string_view scriptPath);

// The same full path in its plain form ("C:\…", "\\server\share\…"), for the shell, which does
// not take the long form.
std::optional<std::wstring> PlainSystemPath(std::string_view scriptPath);

// A path of the system (plain or long form) as the script may read it: the plain form, each
// name in the code page where it spells exactly and by its short (8.3) name where not. Nothing
// when a name that cannot be spelled has no short name that can, so no lossy spelling is ever
// handed out.
std::optional<std::string> ScriptPathOf(std::wstring_view systemPath);

// The attribute word of a script's path; nothing when it cannot be read.
std::optional<std::uint32_t> AttributesOf(std::string_view scriptPath);

// An existing file, not a folder.
bool IsExistingFile(std::string_view scriptPath);

}  // namespace qv
