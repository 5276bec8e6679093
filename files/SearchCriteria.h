// What a file search looks for: names and places (FileCriteria, held by SearchCriteria), and the
// list of target folders built from them (TargetPaths). Portable: full paths come from a
// PathResolver the platform supplies.
#pragma once

#include "files/FileText.h"

#include <cstdint>
#include <memory>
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

// One directory entry as the system's directory search reports it. The name is valid until the
// listing moves on.
struct DirEntry {
  std::string_view name;  // long name
  std::uint32_t attributes = 0;
  std::uint64_t size = 0;
};

// Turns a folder text into a full path: a relative path is taken from the current folder, and a
// path on a mapped network drive letter is given in its network form. No trailing backslash is
// added here.
class PathResolver {
 public:
  virtual ~PathResolver() = default;
  virtual std::string FullPath(std::string_view path) const = 0;
};

// One folder to search.
struct TargetPath {
  std::string folder;  // full path ending in a backslash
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
// part is empty names no folder: the answer is empty.
std::string ParseTargetFolder(std::string_view entry, bool& recursive, std::uint16_t& minLevel,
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
