// The lexical forms of a wide file path that the plug-in hands the system: a relative path
// completed against a folder, "." and ".." resolved, and the long form ("\\?\C:\…",
// "\\?\UNC\server\share\…") in which the system takes a path as written: past 260 characters,
// and with names that end in a dot or a space. Portable: no system is asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The longest path the system takes, in UTF-16 units, its long-form prefix included: a longer one
// names nothing (the system answers ERROR_FILENAME_EXCED_RANGE, where it does not fail worse).
inline constexpr std::size_t kLongestPath = 32767;

// How a path names its place.
enum class PathKind {
  DriveAbsolute,  // C:\dir
  Unc,            // \\server\share\dir
  Long,           // \\?\… or \\.\… : taken as written
  Relative,       // dir\name: from the current folder
  Other,          // C:dir (from that drive's current folder), \dir (from the current drive's root)
};
PathKind KindOfPath(std::u16string_view path);

// `path` (any kind but Other) with "/" read as "\", repeated separators made one, "." and ".."
// components resolved and a Relative path taken from `folder` (a DriveAbsolute or Unc path).
// Names keep their trailing dots and spaces. Nothing when ".." climbs above the root, for an
// Other path (the system completes those), and for a path whose long form would be longer than
// kLongestPath.
std::optional<std::u16string> CompletedPath(std::u16string_view path, std::u16string_view folder);

// The long form of a DriveAbsolute or Unc path; a Long path unchanged.
std::u16string LongForm(std::u16string_view fullPath);

// The plain form of a path given in the long form ("\\?\C:\x" → "C:\x", "\\?\UNC\s\x" →
// "\\s\x"); other paths unchanged.
std::u16string PlainForm(std::u16string_view path);

// The length of the root of a full plain path: "C:\" (3), "\\server\share\" (to its backslash,
// or the whole path); 0 for other paths.
std::size_t RootLength(std::u16string_view fullPath);

}  // namespace qv
