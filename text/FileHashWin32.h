// Digests of files on this system: each engine reads the file through a handle opened with the
// sharing it asks for.
#pragma once

#include "text/FileDigests.h"  // HashReadError

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A reader of the file at `path` (a system path, frame/PathsWin32.h) as the digests open it:
// shared with other readers and writers, or `exclusive` (opening fails while another program
// has the file open). Throws HashReadError when the file cannot be opened.
std::unique_ptr<TFileReader> OpenForDigest(const std::wstring& path, bool exclusive);

// The read layout the digests use on this machine, chosen once from its level-2 cache, and
// where that size came from ("system", "CPUID" or "none").
TReadLayout DigestReadLayout();
std::string DigestReadLayoutSource();

// The digest text of the file a script's path names (opened through its system path, so long
// paths and names that end in a dot or a space are read like any other), in the mode the word
// names ("MD5", "CRC", "CRC32", "SHA1", in any letter case); nothing for another word. Throws
// HashReadError when the file cannot be opened or a read fails (a range another program has
// locked, an online-only file the system cannot fetch).
std::optional<std::string> FileHash(std::string_view scriptPath, std::string_view mode);

}  // namespace qv
