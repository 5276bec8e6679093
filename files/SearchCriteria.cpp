#include "files/SearchCriteria.h"

#include "files/Masks.h"
#include "frame/QvUtils.h"

namespace qv::files {
namespace {

bool SameAscii(std::string_view a, std::string_view b) { return SameTextAscii(a, b); }

// Reads an integer text into a 16-bit level (its low 16 bits); unchanged when it is none.
void ReadLevel(std::string_view text, std::uint16_t& level) {
  std::int32_t value = 0;
  if (TryTextToInt(Trim(text), value)) level = static_cast<std::uint16_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

TargetPath* TargetPaths::Find(std::string_view folder) {
  for (TargetPath& target : items_)
    if (SameAscii(target.folder, folder)) return &target;
  return nullptr;
}

TargetPath& TargetPaths::Append() { return items_.emplace_back(); }

std::string ParseTargetFolder(std::string_view entry, bool& recursive, std::uint16_t& minLevel,
                              std::uint16_t& maxLevel, const PathResolver& resolver) {
  std::string_view rest = entry;
  if (const std::size_t gt = entry.find('>'); gt != std::string_view::npos) {
    recursive = true;
    const std::string_view levels = Trim(entry.substr(0, gt));
    if (!levels.empty()) {
      if (const std::size_t dash = levels.find('-'); dash != std::string_view::npos) {
        ReadLevel(levels.substr(0, dash), minLevel);
        ReadLevel(levels.substr(dash + 1), maxLevel);
      } else {
        ReadLevel(levels, maxLevel);
        minLevel = 0;
      }
    }
    rest = entry.substr(gt + 1);
  } else if (const std::size_t lt = entry.find('<'); lt != std::string_view::npos) {
    recursive = false;
    rest = entry.substr(lt + 1);
  }
  const std::string_view folder = Trim(rest);
  if (folder.empty()) return {};
  const std::string full = resolver.FullPath(folder);
  if (full.empty()) return {};
  return WithTrailingBackslash(full);
}

AttributeStatus AttributesCriteria::Get(std::uint32_t bit) const {
  if (setMask & bit) return AttributeStatus::Set;
  if (unsetMask & bit) return AttributeStatus::Unset;
  if (anySetMask & bit) return AttributeStatus::AnySet;
  if (anyUnsetMask & bit) return AttributeStatus::AnyUnset;
  return AttributeStatus::Ignore;
}

void AttributesCriteria::Set(std::uint32_t bit, AttributeStatus status) {
  setMask &= ~bit;
  unsetMask &= ~bit;
  anySetMask &= ~bit;
  anyUnsetMask &= ~bit;
  switch (status) {
    case AttributeStatus::Set: setMask |= bit; break;
    case AttributeStatus::Unset: unsetMask |= bit; break;
    case AttributeStatus::AnySet: anySetMask |= bit; break;
    case AttributeStatus::AnyUnset: anyUnsetMask |= bit; break;
    case AttributeStatus::Ignore: break;
  }
}

bool AttributesCriteria::Matches(std::uint32_t a) const {
  return (a & setMask) == setMask && (a & unsetMask) == 0 && (anySetMask == 0 || (a & anySetMask) != 0) &&
         (anyUnsetMask == 0 || (~a & anyUnsetMask) != 0);
}

template <typename Field, typename Value>
void FileCriteria::Update(Field& field, const Value& value) {
  if (field == value) return;
  field = value;
  Changed();  // the targets are built anew on the next request
}

void FileCriteria::SetFileName(std::string_view value) { Update(fileName_, value); }
void FileCriteria::SetLocation(std::string_view value) { Update(location_, value); }
void FileCriteria::SetSubfolders(bool value) { Update(subfolders_, value); }
void FileCriteria::SetMinLevel(std::uint16_t value) { Update(minLevel_, value); }
void FileCriteria::SetMaxLevel(std::uint16_t value) { Update(maxLevel_, value); }

void FileCriteria::AddPath(std::string_view path) {
  if (paths_.Add(path)) Changed();
}

void FileCriteria::SetPaths(const std::vector<std::string>& paths) {
  UniqueTexts next;
  for (const std::string& path : paths) next.Add(path);
  if (next == paths_) return;
  paths_ = std::move(next);
  Changed();
}

void FileCriteria::AddFilter(std::string_view filter) { filters_.Add(filter); }

void FileCriteria::SetFilters(const std::vector<std::string>& filters) {
  filters_.Clear();
  for (const std::string& filter : filters) filters_.Add(filter);
}

void FileCriteria::Assign(const FileCriteria& other) {
  SetFileName(other.fileName_);
  SetLocation(other.location_);
  SetPaths(other.paths_.Items());
  SetFilters(other.filters_.Items());
  SetSubfolders(other.subfolders_);
  SetMinLevel(other.minLevel_);
  SetMaxLevel(other.maxLevel_);
}

void FileCriteria::Clear() {
  SetFileName("");
  SetLocation("");
  SetPaths({});
  SetSubfolders(true);
  SetMinLevel(0);
  SetMaxLevel(0);
  filters_.Clear();
}

const TargetPaths& FileCriteria::Targets(const PathResolver& resolver) {
  if (targets_) return *targets_;
  auto targets = std::make_unique<TargetPaths>();

  std::vector<std::string> masks = SplitList(fileName_, ';');
  if (masks.empty()) masks.emplace_back("*.*");

  auto place = [&](const std::string& folder, bool recursive, std::uint16_t min, std::uint16_t max) -> TargetPath& {
    TargetPath* target = targets->Find(folder);
    if (!target) target = &targets->Append();
    target->folder = folder;
    target->recursive = recursive;
    target->minLevel = min;
    target->maxLevel = max;
    return *target;
  };

  for (const std::string& piece : SplitList(location_, ';')) {
    bool recursive = subfolders_;
    std::uint16_t min = minLevel_, max = maxLevel_;
    const std::string folder = ParseTargetFolder(piece, recursive, min, max, resolver);
    if (folder.empty()) continue;
    TargetPath& target = place(folder, recursive, min, max);
    for (const std::string& mask : masks) target.masks.Add(mask);
  }

  for (const std::string& entry : paths_.Items()) {
    const std::string_view path = Trim(entry);
    if (path.empty()) continue;
    const std::size_t cut = LastDelimiter(path, "\\:");
    const std::string_view folderPart = cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut + 1);
    const std::string_view namePart = cut == std::string_view::npos ? path : path.substr(cut + 1);
    bool recursive = subfolders_;
    std::uint16_t min = minLevel_, max = maxLevel_;
    const std::string folder = ParseTargetFolder(folderPart, recursive, min, max, resolver);
    if (folder.empty()) continue;
    TargetPath& target = place(folder, recursive, min, max);
    target.masks.Add(namePart.empty() ? std::string_view("*.*") : namePart);
  }

  targets_ = std::move(targets);
  return *targets_;
}

bool FileCriteria::Accepts(std::string_view folder, std::string_view name) const {
  if (filters_.Items().empty()) return true;
  std::string tested(folder);
  tested += name;
  if (FileExtension(name).empty()) tested += '.';
  for (const std::string& filter : filters_.Items()) {
    bool include = false;
    std::string_view pattern = filter;
    if (!pattern.empty() && pattern[0] == '>') {
      include = true;
      pattern.remove_prefix(1);
    } else if (!pattern.empty() && pattern[0] == '<') {
      pattern.remove_prefix(1);
    }
    if (WildMatch(tested, pattern)) return include;
  }
  return true;
}

}  // namespace qv::files
