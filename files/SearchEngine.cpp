#include "files/SearchEngine.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace qv::files {
namespace {

// Entries with any of these attributes are not results.
constexpr std::uint32_t kNotResult = attr::kHidden | attr::kSystem | attr::kDirectory;
// Subfolders with any of these attributes are not entered.
constexpr std::uint32_t kNotEntered = attr::kHidden | attr::kSystem;

bool IsDots(std::u16string_view name) { return name == u"." || name == u".."; }

// A folder's entries read once, handed out again as a listing: all of them for each mask, the
// folders among them for the walk below.
struct ListedEntry {
  std::u16string wideName;
  std::string name;
  std::string maskName;
  std::uint32_t attributes = 0;
  std::uint32_t reparseTag = 0;
  std::uint64_t size = 0;

  explicit ListedEntry(const DirEntry& entry)
      : wideName(entry.wideName),
        name(entry.name),
        maskName(entry.maskName),
        attributes(entry.attributes),
        reparseTag(entry.reparseTag),
        size(entry.size) {}
  void Fill(DirEntry& entry) const {
    entry.wideName = wideName;
    entry.name = name;
    entry.maskName = maskName;
    entry.attributes = attributes;
    entry.reparseTag = reparseTag;
    entry.size = size;
  }
};

// Hands on the entries of a listing and keeps a copy of each.
class RecordingListing final : public DirectoryListing {
 public:
  RecordingListing(DirectoryListing& listing, std::vector<ListedEntry>& kept) : listing_(listing), kept_(kept) {}

  bool Next(DirEntry& entry) override {
    if (!listing_.Next(entry)) return false;
    kept_.emplace_back(entry);
    return true;
  }

 private:
  DirectoryListing& listing_;
  std::vector<ListedEntry>& kept_;
};

class StoredListing final : public DirectoryListing {
 public:
  StoredListing(std::shared_ptr<const std::vector<ListedEntry>> entries, bool foldersOnly)
      : entries_(std::move(entries)), foldersOnly_(foldersOnly) {}

  bool Next(DirEntry& entry) override {
    while (next_ < entries_->size()) {
      const ListedEntry& listed = (*entries_)[next_++];
      if (foldersOnly_ && !(listed.attributes & attr::kDirectory)) continue;
      listed.Fill(entry);
      return true;
    }
    return false;
  }

 private:
  std::shared_ptr<const std::vector<ListedEntry>> entries_;
  bool foldersOnly_;
  std::size_t next_ = 0;
};

}  // namespace

// A folder of the walk: its path as the system names it and as the script reads it, both ending
// in a backslash.
struct FindFile::Place {
  std::u16string path;
  std::string spelling;
};

// The running search: its own copy of the criteria, their targets, and the name masks compiled
// on first use.
struct FindFile::ActiveSearch {
  SearchCriteria criteria;
  const TargetPaths* targets = nullptr;
  std::vector<std::vector<std::optional<NameMask>>> masks;  // [target][mask]
  bool threaded = false;

  const NameMask* Mask(std::size_t target, std::size_t index, std::optional<SearchError>& error) {
    std::optional<NameMask>& slot = masks[target][index];
    if (!slot) {
      MaskError problem;
      slot = NameMask::Compile(targets->Items()[target].masks.Items()[index], &problem);
      if (!slot) {
        error = SearchError{problem.Message()};
        return nullptr;
      }
    }
    return &*slot;
  }
};

FindFile::FindFile(SearchPlatform& platform) : platform_(platform) {}

FindFile::~FindFile() { StopWorker(); }

std::optional<SearchError> FindFile::SearchAllCaught() {
  try {
    return SearchAll();
  } catch (const std::exception& e) {
    return SearchError{e.what()};
  } catch (...) {
    return SearchError{"search failed"};
  }
}

void FindFile::Execute() {
  if (busy_) return;
  SearchBegin();
  if (!threaded) {
    const std::optional<SearchError> error = SearchAllCaught();
    if (error) ReportError(*error, false);
    SearchEnd();
    return;
  }

  active_->threaded = true;
  ReleasePauses();
  workerError_.reset();
  workerDone_ = false;
  endLost_ = false;
  worker_ = platform_.StartWorker([this] { WorkerBody(); });
  if (!worker_) {
    ReportError(SearchError{"the search thread could not be started"}, true);
    SearchEnd();
  }
}

void FindFile::Abort() {
  // The flag first: a worker let go by the gate must already see it at its next test. However
  // many pauses were stacked, an abort lets the worker go: left behind a closed gate it would
  // keep the search busy for good, and every later Find would start nothing.
  if (busy_) aborted_ = true;
  if (worker_ && pauseLevel_ > 0) ReleasePauses();
}

void FindFile::ReleasePauses() {
  pauseLevel_ = 0;
  paused_ = false;
  platform_.Gate().Open();
}

void FindFile::Suspend() {
  if (!busy_ || !worker_) return;
  if (pauseLevel_++ == 0) {
    platform_.Gate().Close();
    paused_ = true;
  }
}

void FindFile::Resume() {
  if (!busy_ || !worker_ || pauseLevel_ == 0) return;
  if (--pauseLevel_ == 0) {
    paused_ = false;
    platform_.Gate().Open();
  }
}

void FindFile::CollectLostEnd() {
  if (endLost_.load()) HandleSearchDone();
}

void FindFile::HandleSearchDone() {
  // An end message of a worker that was stopped without one is stale.
  if (!worker_ || !workerDone_.load()) return;
  endLost_ = false;
  worker_->Finish();
  worker_.reset();
  ReleasePauses();
  std::optional<SearchError> error = std::move(workerError_);
  workerError_.reset();
  if (error) ReportError(*error, true);
  SearchEnd();
}

void FindFile::StopWorker() {
  if (!worker_) return;
  aborted_ = true;
  ReleasePauses();
  worker_->Finish();
  worker_.reset();
  workerError_.reset();
  active_.reset();
  busy_ = false;
}

void FindFile::DoSearchFinish() {
  if (OnSearchFinish) OnSearchFinish(*this);
}

void FindFile::DoFileMatch(const std::string& folder, const DirEntry& entry) {
  // An entry the code page cannot spell, even by a short name, is left out: any spelling of it
  // would name another file or none.
  if (aborted_ || !OnFileMatch || entry.name.empty()) return;
  const FileDetails details{folder, std::string(entry.name)};
  OnFileMatch(*this, details);
}

bool FindFile::IsAcceptable(const DirEntry& entry) {
  if (aborted_) return false;
  return !(entry.attributes & kNotResult);
}

void FindFile::SearchBegin() {
  busy_ = true;
  aborted_ = false;
  active_ = std::make_unique<ActiveSearch>();
  active_->criteria.Assign(criteria_);
  // The targets are built here, on the owner's thread, so that the worker never needs the
  // system's path and network services.
  active_->targets = &active_->criteria.files.Targets(platform_);
  active_->masks.resize(active_->targets->size());
  for (std::size_t i = 0; i < active_->targets->size(); ++i)
    active_->masks[i].resize((*active_->targets)[i].masks.Items().size());
}

void FindFile::SearchEnd() {
  active_.reset();
  busy_ = false;
  DoSearchFinish();
}

void FindFile::ReportError(const SearchError& error, bool threadedSearch) {
  if (OnSearchError) OnSearchError(*this, error, threadedSearch);
}

void FindFile::WorkerBody() {
  workerError_ = SearchAllCaught();
  workerDone_ = true;
  if (!platform_.PostSearchDone()) endLost_ = true;
}

bool FindFile::TestAborted() {
  while (paused_.load() && !aborted_.load()) platform_.Gate().WaitOpen();
  return aborted_.load();
}

std::optional<SearchError> FindFile::SearchAll() {
  std::optional<SearchError> error;
  for (std::size_t i = 0; i < active_->targets->size(); ++i) {
    if (TestAborted()) break;
    level_ = 0;
    if (SearchTarget(i, error) == Outcome::Failed) return error;
  }
  return std::nullopt;
}

FindFile::Outcome FindFile::SearchFiles(const Place& folder, std::size_t targetIndex,
                                        std::optional<SearchError>& error) {
  const TargetPath& target = (*active_->targets)[targetIndex];
  const std::vector<std::string>& masks = target.masks.Items();
  for (std::size_t m = 0; m < masks.size(); ++m) {
    const std::unique_ptr<DirectoryListing> listing = platform_.Open(folder.path, masks[m]);
    if (!listing) continue;
    const Outcome outcome = MatchFiles(folder, targetIndex, m, *listing, error);
    if (outcome != Outcome::Done) return outcome;
  }
  return Outcome::Done;
}

FindFile::Outcome FindFile::MatchFiles(const Place& folder, std::size_t targetIndex, std::size_t maskIndex,
                                       DirectoryListing& entries, std::optional<SearchError>& error) {
  DirEntry entry;
  while (entries.Next(entry)) {
    if (TestAborted()) return Outcome::Stopped;
    if ((entry.attributes & attr::kDirectory) && IsDots(entry.wideName)) continue;
    if (!IsAcceptable(entry)) continue;
    const NameMask* mask = active_->Mask(targetIndex, maskIndex, error);
    if (!mask) return Outcome::Failed;
    if (mask->MatchesListed(entry.maskName)) DoFileMatch(folder.spelling, entry);
  }
  return Outcome::Done;
}

// One target's walk. The folders being searched, innermost last, each with its open listing of
// subfolders: a loop rather than recursion, so that a deep tree cannot exhaust the thread's
// stack.
struct FindFile::TargetWalk {
  struct Frame {
    Place folder;
    std::unique_ptr<DirectoryListing> subfolders;
    std::optional<FolderIdentity> identity;  // asked for only once a link is met below it
  };

  TargetWalk(const TargetPath& target, std::size_t targetIndex, std::optional<SearchError>& error)
      : target(target),
        targetIndex(targetIndex),
        oneListing(std::all_of(target.masks.Items().begin(), target.masks.Items().end(), SystemSearchCoversMask)),
        error(error) {}

  const TargetPath& target;
  const std::size_t targetIndex;
  const bool oneListing;  // see ListFolderOnce
  std::optional<SearchError>& error;
  std::vector<Frame> open;
};

// Enters the target folder, then walks its subfolders depth first. A failure ends the walk at
// once, with the level back at 0.
FindFile::Outcome FindFile::SearchTarget(std::size_t targetIndex, std::optional<SearchError>& error) {
  TargetWalk walk((*active_->targets)[targetIndex], targetIndex, error);
  if (EnterFolder(walk, Place{walk.target.path, walk.target.folder}) == Outcome::Failed || WalkSubfolders(walk) == Outcome::Failed) {
    level_ = 0;
    return Outcome::Failed;
  }
  return aborted_ ? Outcome::Stopped : Outcome::Done;
}

// Searches the folder's own files and, when its subfolders are to be searched, leaves it open
// as the walk's innermost folder, one level down.
FindFile::Outcome FindFile::EnterFolder(TargetWalk& walk, Place folder) {
  if (TestAborted()) return Outcome::Stopped;
  ++level_;
  const TargetPath& target = walk.target;
  const bool files = level_ >= target.minLevel;
  const bool subfolders = target.recursive && (target.maxLevel == 0 || target.maxLevel > level_);
  if (files && subfolders && walk.oneListing) {
    const std::size_t depth = walk.open.size();
    const Outcome outcome = ListFolderOnce(walk, folder);
    if (outcome != Outcome::Done || walk.open.size() == depth) --level_;
    return outcome;
  }
  if (files) {
    const Outcome outcome = SearchFiles(folder, walk.targetIndex, walk.error);
    if (outcome != Outcome::Done) {
      --level_;
      return outcome;
    }
  }
  if (subfolders) {
    std::unique_ptr<DirectoryListing> listing = platform_.Open(folder.path, "*.*");
    if (listing) {
      walk.open.push_back(TargetWalk::Frame{std::move(folder), std::move(listing), {}});
      return Outcome::Done;
    }
  }
  --level_;
  return Outcome::Done;
}

// A folder whose files and subfolders are both wanted is listed once when the system's search
// for each mask would find no name the mask matches beyond the whole listing: its files are
// then tested against each mask in turn, and the same entries give its subfolders. Under Wine
// every listing reads the whole directory whatever its mask, so this halves the reading of a
// one-mask search; the results and their order are those of a search per mask.
//
// The first mask is tested as the entries come, so that results, pauses and an abort come as
// soon as with a listing per mask; the entries are kept for the other masks and the walk.
FindFile::Outcome FindFile::ListFolderOnce(TargetWalk& walk, Place& folder) {
  const std::unique_ptr<DirectoryListing> listing = platform_.Open(folder.path, "*.*");
  if (!listing) return Outcome::Done;
  auto entries = std::make_shared<std::vector<ListedEntry>>();
  RecordingListing recording(*listing, *entries);
  Outcome outcome = MatchFiles(folder, walk.targetIndex, 0, recording, walk.error);
  const std::size_t maskCount = walk.target.masks.Items().size();
  for (std::size_t m = 1; m < maskCount && outcome == Outcome::Done; ++m) {
    StoredListing files(entries, false);
    outcome = MatchFiles(folder, walk.targetIndex, m, files, walk.error);
  }
  if (outcome == Outcome::Done)
    walk.open.push_back(
        TargetWalk::Frame{std::move(folder), std::make_unique<StoredListing>(std::move(entries), true), {}});
  return outcome;
}

// Takes the next subfolder of the innermost open folder until every open folder is done: each
// that the walk may enter is entered, and a folder closes when its listing ends or the search
// is stopped. Only a failure ends the walk early.
FindFile::Outcome FindFile::WalkSubfolders(TargetWalk& walk) {
  DirEntry entry;
  Place subfolder;
  while (!walk.open.empty()) {
    if (TestAborted() || !walk.open.back().subfolders->Next(entry)) {
      walk.open.pop_back();  // closes the listing
      --level_;
      continue;
    }
    if (!MayEnter(walk, entry, subfolder)) continue;
    if (EnterFolder(walk, subfolder) == Outcome::Failed) return Outcome::Failed;
  }
  return Outcome::Done;
}

// Whether `entry` of the innermost open folder is a subfolder the walk enters; its path, with
// the backslash, is left in `subfolder`. Dots, hidden and system folders are not entered, nor
// a folder the code page cannot spell, even by its short name: nothing found below it could be
// handed out.
bool FindFile::MayEnter(TargetWalk& walk, const DirEntry& entry, Place& subfolder) {
  const std::uint32_t a = entry.attributes;
  if (!(a & attr::kDirectory) || (a & kNotEntered) || IsDots(entry.wideName) || entry.name.empty()) return false;
  const Place& parent = walk.open.back().folder;
  subfolder.path.assign(parent.path).append(entry.wideName).push_back(u'\\');
  subfolder.spelling.assign(parent.spelling).append(entry.name).push_back('\\');
  return !(IsLink(entry) && LeadsOnToThePath(walk, subfolder.path));
}

// A linked folder (junction, symbolic link, mounted volume) is entered unless it opens a folder
// that is already on the current path, where the walk would go round for ever. The identities
// of the folders on the path are asked for only when a link is met, so a tree without links
// costs nothing more; a link whose target the system cannot identify is not entered.
bool FindFile::LeadsOnToThePath(TargetWalk& walk, const std::u16string& link) {
  const std::optional<FolderIdentity> target = platform_.Identity(link);
  if (!target) return true;
  for (TargetWalk::Frame& frame : walk.open) {
    if (!frame.identity) frame.identity = platform_.Identity(frame.folder.path);
    if (frame.identity == target) return true;
  }
  return false;
}

void AddFolderSize(DirectorySource& source, std::u16string_view folder, std::uint64_t& total) {
  struct Frame {
    std::u16string folder;  // with its backslash
    std::unique_ptr<DirectoryListing> entries;
  };
  std::vector<Frame> open;
  auto enter = [&](std::u16string path) {
    if (path.empty()) return;
    if (path.back() != u'\\') path.push_back(u'\\');
    std::unique_ptr<DirectoryListing> entries = source.Open(path, "*.*");
    if (entries) open.push_back(Frame{std::move(path), std::move(entries)});
  };
  enter(std::u16string(folder));
  DirEntry entry;
  while (!open.empty()) {
    if (!open.back().entries->Next(entry)) {
      open.pop_back();
      continue;
    }
    if (IsDots(entry.wideName)) continue;
    if (entry.attributes & attr::kDirectory) {
      if (!IsLink(entry)) enter(open.back().folder + std::u16string(entry.wideName));
    } else {
      total += entry.size;
    }
  }
}

}  // namespace qv::files
