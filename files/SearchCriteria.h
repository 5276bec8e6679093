// What a file search looks for: names and places (FileCriteria), attributes
// (AttributesCriteria), both together (SearchCriteria), and the list of target folders built
// from them (TargetPaths). Portable: full paths come from a PathResolver the platform supplies.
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

enum class AttributeStatus { Ignore, Set, Unset, AnySet, AnyUnset };

class AttributesCriteria {
 public:
  // Defaults: hidden files, system files and folders are not results.
  static constexpr std::uint32_t kDefaultUnsetMask = attr::kHidden | attr::kSystem | attr::kDirectory;

  AttributeStatus Get(std::uint32_t bit) const;
  void Set(std::uint32_t bit, AttributeStatus status);

  std::uint32_t setMask = 0;        // all must be set
  std::uint32_t unsetMask = kDefaultUnsetMask;  // all must be clear
  std::uint32_t anySetMask = 0;     // at least one set
  std::uint32_t anyUnsetMask = 0;   // at least one clear

  void Assign(const AttributesCriteria& other) { *this = other; }
  void Clear() { setMask = unsetMask = anySetMask = anyUnsetMask = 0; }
  bool Matches(std::uint32_t attributes) const;
};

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
  std::uint16_t MinLevel() const { return minLevel_; }
  void SetMinLevel(std::uint16_t value);
  std::uint16_t MaxLevel() const { return maxLevel_; }
  void SetMaxLevel(std::uint16_t value);

  // Extra targets: full paths whose last part is a name mask, with the optional prefix.
  const std::vector<std::string>& Paths() const { return paths_.Items(); }
  void AddPath(std::string_view path);
  void SetPaths(const std::vector<std::string>& paths);
  // Include (">pattern") and exclude ("<pattern" or "pattern") patterns on full paths.
  const std::vector<std::string>& Filters() const { return filters_.Items(); }
  void AddFilter(std::string_view filter);
  void SetFilters(const std::vector<std::string>& filters);

  void Assign(const FileCriteria& other);
  void Clear();

  // The target list, built on the first request after a change.
  const TargetPaths& Targets(const PathResolver& resolver);
  bool HasBuiltTargets() const { return targets_ != nullptr; }

  // The filter test of a candidate `name` found in `folder` (which ends in a backslash).
  bool Accepts(std::string_view folder, std::string_view name) const;

 private:
  void Changed() { targets_.reset(); }
  // Sets a field, and forgets the targets when its value changes.
  template <typename Field, typename Value>
  void Update(Field& field, const Value& value);

  std::string fileName_;
  std::string location_;
  UniqueTexts paths_;
  bool subfolders_ = true;
  std::uint16_t minLevel_ = 0;
  std::uint16_t maxLevel_ = 0;
  UniqueTexts filters_;
  std::unique_ptr<TargetPaths> targets_;
};

class SearchCriteria {
 public:
  FileCriteria files;
  AttributesCriteria attributes;

  void Assign(const SearchCriteria& other) {
    files.Assign(other.files);
    attributes.Assign(other.attributes);
  }
  void Clear() {
    files.Clear();
    attributes.Clear();
  }
  // The attribute test, then the filters (the name mask is the engine's business).
  bool Matches(std::string_view folder, const DirEntry& entry) const {
    return attributes.Matches(entry.attributes) && files.Accepts(folder, entry.name);
  }
};

}  // namespace qv::files
