// Deleting a folder's tree exactly: whether the shell's delete can take the tree as it is, and,
// where it cannot, removing it entry by entry through the system's wide calls. Portable: the
// listings come from a DirectorySource and the removals go to a TreeRemover.
#pragma once

#include "files/SearchEngine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::files {

// The longest plain path the shell's file operation takes (MAX_PATH less its terminating zero).
inline constexpr std::size_t kShellPathLimit = 259;

// A name the plain form of a path would read otherwise, so that the shell would act on another
// entry or none: one that ends in a dot or a space, or a device name ("CON", "nul.txt",
// "COM1"…). "." and ".." are not names here.
bool ShellMisreadsName(std::u16string_view name);

// Whether the shell's delete of the entry at `path` (a full path of the system, long or plain
// form, without a trailing backslash; a folder when `attributes` say so) meets only paths it
// takes: every path of its tree, in the plain form, at most kShellPathLimit long, and no name it
// would misread. Links inside the tree are entries of their own: the shell removes the link,
// not what it leads to.
bool ShellTakesTree(DirectorySource& source, std::u16string_view path, std::uint32_t attributes,
                    std::uint32_t reparseTag = 0);

// Where the removals of a tree go.
class TreeRemover {
 public:
  virtual ~TreeRemover() = default;
  // A file, or a link to a file (`attributes` as listed). False when it stays.
  virtual bool RemoveFile(const std::u16string& path, std::uint32_t attributes) = 0;
  // An empty folder, or a link to a folder (`attributes` as listed).
  virtual bool RemoveFolder(const std::u16string& path, std::uint32_t attributes) = 0;
};

// Removes the entry at `path` (as for ShellTakesTree) with its whole tree, deepest entries
// first; links are removed themselves, never followed, also when `path` is one. A folder that keeps an entry that could
// not be removed stays too. A loop, not recursion: a deep tree cannot exhaust the stack. False
// when anything stayed.
bool RemoveTree(DirectorySource& source, TreeRemover& remover, std::u16string_view path, std::uint32_t attributes,
                std::uint32_t reparseTag);

}  // namespace qv::files
