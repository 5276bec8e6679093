#include "files/SearchCriteria.h"

#include "frame/ScriptTexts.h"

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

bool IsLink(const DirEntry& entry) {
  // Tag 0 is reserved: no file system gives it to a reparse point. Where the system tells no tag
  // (Wine's listings), the entry is taken for a link, the safe side for a walk.
  return (entry.attributes & attr::kReparsePoint) && (entry.reparseTag == 0 || (entry.reparseTag & kNameSurrogateTag));
}

std::optional<ResolvedFolder> ParseTargetFolder(std::string_view entry, bool& recursive, std::uint16_t& minLevel,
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
  if (folder.empty()) return std::nullopt;
  std::optional<ResolvedFolder> full = resolver.FullPath(folder);
  if (!full || full->path.empty() || full->spelling.empty()) return std::nullopt;
  if (full->path.back() != u'\\') full->path += u'\\';
  full->spelling = WithTrailingBackslash(full->spelling);
  return full;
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

void FileCriteria::Assign(const FileCriteria& other) {
  SetFileName(other.fileName_);
  SetLocation(other.location_);
  SetSubfolders(other.subfolders_);
}

const TargetPaths& FileCriteria::Targets(const PathResolver& resolver) {
  if (targets_) return *targets_;
  auto targets = std::make_unique<TargetPaths>();

  // Masks are kept once by the rule they match by: "Отчёт*;отчёт*" keeps both.
  std::vector<std::string> masks = SplitList(fileName_, ';', MaskRules());
  if (masks.empty()) masks.emplace_back("*.*");

  for (const std::string& piece : SplitList(location_, ';')) {
    bool recursive = subfolders_;
    std::uint16_t min = 0, max = 0;
    std::optional<ResolvedFolder> folder = ParseTargetFolder(piece, recursive, min, max, resolver);
    if (!folder) continue;
    TargetPath* target = targets->Find(folder->spelling);
    if (!target) target = &targets->Append();
    target->folder = std::move(folder->spelling);
    target->path = std::move(folder->path);
    target->recursive = recursive;
    target->minLevel = min;
    target->maxLevel = max;
    for (const std::string& mask : masks) target->masks.Add(mask);
  }

  targets_ = std::move(targets);
  return *targets_;
}

}  // namespace qv::files
