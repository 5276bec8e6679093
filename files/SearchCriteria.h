// What a file search looks for: names and places (FileCriteria, held by SearchCriteria), and the
// list of target folders built from them (TargetPaths). Portable: full paths come from a
// PathResolver the platform supplies.
#pragma once

#include "files/FileText.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::files {

// File attribute bits of the system's attribute word.
namespace attr {
inline constexpr std::uint32_t kReadOnly = 0x00001;
inline constexpr std::uint32_t kHidden = 0x00002;
inline constexpr std::uint32_t kSystem = 0x00004;
inline constexpr std::uint32_t kVolumeLabel = 0x00008;
inline constexpr std::uint32_t kDirectory = 0x00010;
inline constexpr std::uint32_t kArchive = 0x00020;
inline constexpr std::uint32_t kDevice = 0x00040;
inline constexpr std::uint32_t kNormal = 0x00080;
inline constexpr std::uint32_t kTemporary = 0x00100;
inline constexpr std::uint32_t kSparseFile = 0x00200;
inline constexpr std::uint32_t kReparsePoint = 0x00400;
inline constexpr std::uint32_t kCompressed = 0x00800;
inline constexpr std::uint32_t kOffline = 0x01000;
inline constexpr std::uint32_t kNotContentIndexed = 0x02000;
inline constexpr std::uint32_t kEncrypted = 0x04000;
inline constexpr std::uint32_t kVirtual = 0x10000;
}  // namespace attr

// Reparse tags that name another place (symbolic links, junctions, mount points) carry this
// bit; cloud placeholders and the other reparse points do not.
inline constexpr std::uint32_t kNameSurrogateTag = 0x20000000;

// One directory entry as the system's directory search reports it. The texts are valid until
// the listing moves on.
struct DirEntry {
  std::u16string_view wideName;  // the long name, as the file system keeps it
  // The name for the script: the long name where the ANSI code page spells it exactly, else the
  // short name where that does; empty when neither (such an entry is never handed out).
  std::string_view name;
  // The long name in the code page for the name masks: a zero byte stands for each character
  // the code page cannot spell, which only wildcards match.
  std::string_view maskName;
  std::uint32_t attributes = 0;
  std::uint32_t reparseTag = 0;  // with the reparse-point attribute
  std::uint64_t size = 0;
};

// A link: a reparse point whose tag names another place, or whose tag the system does not
// tell (0, a reserved value). Its tree is not the folder's own.
bool IsLink(const DirEntry& entry);

// A full folder path of the system (ending in a backslash) and the same folder as the script
// reads it (empty when the code page cannot spell it even by short names).
struct ResolvedFolder {
  std::u16string path;
  std::string spelling;
};

// Turns a folder text into a full path: a relative path is taken from the current folder, and a
// path on a mapped network drive letter is given in its network form. No trailing backslash is
// added here. Nothing when the text names no folder the system can reach.
class PathResolver {
 public:
  virtual ~PathResolver() = default;
  virtual std::optional<ResolvedFolder> FullPath(std::string_view path) const = 0;
};

// One folder to search.
struct TargetPath {
  std::string folder;  // full path ending in a backslash, as the script reads it
  std::u16string path;  // the same folder as the system names it
  UniqueTexts masks;   // name masks, each once
  bool recursive = true;
  std::uint16_t minLevel = 0;
  std::uint16_t maxLevel = 0;
};

class TargetPaths {
 public:
  // The first target whose folder equals `folder` without regard to ASCII letter case.
  TargetPath* Find(std::string_view folder);
  TargetPath& Append();
  const std::vector<TargetPath>& Items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  const TargetPath& operator[](std::size_t i) const { return items_[i]; }

 private:
  std::vector<TargetPath> items_;
};

// Reads the optional recursion and level prefix of a folder entry (">" recursive with optional
// "max" or "min-max" before it, "<" not recursive) into recursion, min and max, and answers the
// folder after it, trimmed and made a full path with a trailing backslash. An entry whose folder
// part is empty names no folder: the answer is nothing.
std::optional<ResolvedFolder> ParseTargetFolder(std::string_view entry, bool& recursive, std::uint16_t& minLevel,
                              std::uint16_t& maxLevel, const PathResolver& resolver);

class FileCriteria {
 public:
  FileCriteria() = default;
  FileCriteria(const FileCriteria& other) { Assign(other); }
  FileCriteria& operator=(const FileCriteria& other) {
    if (this != &other) Assign(other);
    return *this;
  }

  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string_view value);
  const std::string& Location() const { return location_; }
  void SetLocation(std::string_view value);
  bool Subfolders() const { return subfolders_; }
  void SetSubfolders(bool value);

  void Assign(const FileCriteria& other);

  // The target list, built on the first request after a change.
  const TargetPaths& Targets(const PathResolver& resolver);
  bool HasBuiltTargets() const { return targets_ != nullptr; }

 private:
  void Changed() { targets_.reset(); }
  // Sets a field, and forgets the targets when its value changes.
  template <typename Field, typename Value>
  void Update(Field& field, const Value& value);

  std::string fileName_;
  std::string location_;
  bool subfolders_ = true;
  std::unique_ptr<TargetPaths> targets_;
};

class SearchCriteria {
 public:
  FileCriteria files;

  void Assign(const SearchCriteria& other) { files.Assign(other.files); }
};

}  // namespace qv::files
