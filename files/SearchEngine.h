// The file search engine: walks every target folder of its criteria depth first, tests each
// directory entry and reports results through events, on the calling thread or on a worker.
// Hidden and system files and all folders are never results; hidden and system subfolders are
// not entered (a target folder is searched whatever its attributes).
//
// Threads. Execute, Abort, Suspend, Resume and HandleSearchDone run on the owner's thread, and
// OnSearchError and OnSearchFinish are raised there. In a threaded search the walk, and so
// OnFileMatch, run on the worker. The worker touches nothing of the owner's but its own copy of
// the criteria (built, targets included, before it starts), the abort flag and the pause gate;
// it ends by asking the platform to post the end message, and the owner learns of the end only
// from that message. The owner waits for the worker only after it has posted, or when the
// finder is destroyed (after asking it to stop).
//
// Portable: the system's directory search, full paths, the worker thread, the pause gate and
// the end message come from a SearchPlatform.
#pragma once

#include "files/Masks.h"
#include "files/SearchCriteria.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qv::files {

// The entries of one directory search, in the order the system returns them.
class DirectoryListing {
 public:
  virtual ~DirectoryListing() = default;
  // The next entry (the first on the first call); false at the end.
  virtual bool Next(DirEntry& entry) = 0;
};

// Which folder a path opens, through any link on the way: two paths that open the same folder
// have the same identity (the volume's serial number and the folder's index on it).
struct FolderIdentity {
  std::uint32_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// The system's directory search: the entries of a folder (a full path of the system, with its
// trailing backslash) whose names match a mask of the script (in the system's own wildcard
// rules). Null when the search cannot be opened (missing folder, no access, nothing matches, a
// mask the system's names cannot carry).
class DirectorySource {
 public:
  virtual ~DirectorySource() = default;
  virtual std::unique_ptr<DirectoryListing> Open(const std::u16string& folder, std::string_view mask) = 0;
  // The identity of the folder `folder` (with its trailing backslash) opens; nothing when the
  // system cannot tell.
  virtual std::optional<FolderIdentity> Identity(const std::u16string& folder) = 0;
};

// A started worker thread.
class SearchWorker {
 public:
  // Must not wait: Finish comes first.
  virtual ~SearchWorker() = default;
  // Waits until the body has returned; a body that has not started yet never starts.
  virtual void Finish() = 0;
};

// Where a paused worker waits.
class PauseGate {
 public:
  virtual ~PauseGate() = default;
  virtual void Close() = 0;
  virtual void Open() = 0;
  virtual void WaitOpen() = 0;  // returns at once when open
};

class SearchPlatform : public DirectorySource, public PathResolver {
 public:
  // Starts `body` on a new thread; null when no thread could be started.
  virtual std::unique_ptr<SearchWorker> StartWorker(std::function<void()> body) = 0;
  // Called on the worker as its last step: bring the end of the search to the owner's thread,
  // which then calls HandleSearchDone. Posted, never waited for. False when the system refused
  // the post for good: the owner then collects the ended worker itself (CollectLostEnd).
  virtual bool PostSearchDone() = 0;
  virtual PauseGate& Gate() = 0;
};

// A result as the script reads it (see DirEntry::name).
struct FileDetails {
  std::string folder;  // ends in a backslash
  std::string name;
};

struct SearchError {
  std::string message;
};

class FindFile {
 public:
  explicit FindFile(SearchPlatform& platform);
  // Asks a running worker to stop and waits for it; raises no finish event.
  virtual ~FindFile();
  FindFile(const FindFile&) = delete;
  FindFile& operator=(const FindFile&) = delete;

  SearchCriteria& Criteria() { return criteria_; }

  bool threaded = false;

  bool Aborted() const { return aborted_.load(); }
  bool Busy() const { return busy_; }
  bool HasWorker() const { return worker_ != nullptr; }
  int PauseLevel() const { return pauseLevel_; }
  std::uint16_t Level() const { return level_; }  // the searching thread's

  std::function<void(FindFile&, const FileDetails&)> OnFileMatch;
  std::function<void(FindFile&)> OnSearchFinish;
  // An error that ended a search (an invalid name mask, a worker that could not start), on the
  // owner's thread, before the finish event. `threadedSearch` tells which kind of search failed.
  std::function<void(FindFile&, const SearchError&, bool threadedSearch)> OnSearchError;

  // Starts a search with the current criteria; does nothing while one runs.
  void Execute();
  // Makes every loop of the search stop at its next test; a paused worker continues by one
  // level. The search then ends the normal way, with its finish event.
  void Abort();
  void Suspend();  // pauses the worker by one more level
  void Resume();   // removes one pause level

  // The end message of the worker arrived (owner's thread).
  void HandleSearchDone();
  // A worker whose end message the system refused ends here as if it had arrived (owner's
  // thread); nothing happens while the worker runs or its message is on its way.
  void CollectLostEnd();

  // Stops a running worker and waits until it has left the search; no events are raised.
  void StopWorker();

 private:
  struct ActiveSearch;
  enum class Outcome { Done, Stopped, Failed };

  void SearchBegin();
  void SearchEnd();
  void DoSearchFinish();
  void DoFileMatch(const std::string& folder, const DirEntry& entry);
  bool IsAcceptable(const DirEntry& entry);
  std::optional<SearchError> SearchAll();
  std::optional<SearchError> SearchAllCaught();  // SearchAll, with any exception as its error
  Outcome SearchTarget(std::size_t targetIndex, std::optional<SearchError>& error);
  // The steps of SearchTarget, over the state of one target's walk.
  struct TargetWalk;
  struct Place;  // a folder as the system and as the script name it
  Outcome EnterFolder(TargetWalk& walk, Place folder);
  Outcome ListFolderOnce(TargetWalk& walk, Place& folder);
  Outcome WalkSubfolders(TargetWalk& walk);
  bool MayEnter(TargetWalk& walk, const DirEntry& entry, Place& subfolder);
  bool LeadsOnToThePath(TargetWalk& walk, const std::u16string& link);
  Outcome SearchFiles(const Place& folder, std::size_t targetIndex, std::optional<SearchError>& error);
  Outcome MatchFiles(const Place& folder, std::size_t targetIndex, std::size_t maskIndex,
                     DirectoryListing& entries, std::optional<SearchError>& error);
  bool TestAborted();  // a test point: waits while paused, answers Aborted
  void WorkerBody();
  void ReportError(const SearchError& error, bool threadedSearch);

  SearchPlatform& platform_;
  SearchCriteria criteria_;
  std::unique_ptr<ActiveSearch> active_;
  std::atomic<bool> aborted_{false};
  std::atomic<bool> paused_{false};
  bool busy_ = false;
  int pauseLevel_ = 0;  // owner's thread
  void ReleasePauses();  // every pause level at once: the gate opens
  std::uint16_t level_ = 0;
  std::unique_ptr<SearchWorker> worker_;
  std::optional<SearchError> workerError_;  // written by the worker, read after it ended
  std::atomic<bool> workerDone_{false};     // the worker has left the search
  std::atomic<bool> endLost_{false};        // ... and its end message was refused
};

// Adds to `total` the sizes of all files below `folder` (a full path of the system),
// recursively, whatever their names. Links (junctions, symbolic links, mounted volumes: IsLink)
// are not followed, as `du` and Explorer's folder properties do not follow them: the size is
// that of the folder's own tree. Other reparse points (cloud placeholders) are ordinary files
// and folders.
void AddFolderSize(DirectorySource& source, std::u16string_view folder, std::uint64_t& total);

}  // namespace qv::files
