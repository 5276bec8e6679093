// The find-files action's search component: one long-lived finder that also carries the output
// settings of the last "Find" command, collects results, and delivers them to the publication.
// Portable: host variables and script lines go through a HostSink, the feature's port.
#pragma once

#include "files/SearchEngine.h"
#include "frame/Catalogue.h"
#include "frame/Keywords.h"
#include "frame/Port.h"

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace qv::files {

// What the search speaks with: the search feature's port to the publication (frame/Port.h),
// which takes only what the feature's catalogue rows declare; the tests record it.
using SearchSpeaker = FeatureOf<lifecycle::Place::FileSearch>;
class HostSink {
 public:
  virtual ~HostSink() = default;
  virtual void Write(const ResultTarget& result, const std::string& value) = 0;  // the variable the Find named
  virtual void Write(DeclaredVariable<SearchSpeaker> variable, const std::string& value) = 0;
  virtual void Report(DeclaredError<SearchSpeaker> error) = 0;
  virtual void ReportKept(DeclaredError<SearchSpeaker> error, const std::string& text) = 0;
  virtual void PlayKept(DeclaredLine<SearchSpeaker> line, std::string text) = 0;
};

// The option words of the action's third parameter ("Async+SubFolders", blanks anywhere, any
// letter case).
struct FindOptions {
  bool async = false;
  bool subfolders = false;
  bool namesOnly = false;
  bool noExtension = false;
};
inline constexpr Keyword<bool FindOptions::*> kFindOptionWords[] = {
    {"Async", &FindOptions::async},
    {"SubFolders", &FindOptions::subfolders},
    {"NamesOnly", &FindOptions::namesOnly},
    {"NoExt", &FindOptions::noExtension},
};
FindOptions ParseFindOptions(std::string_view text);

enum class FindCommand { None, Find, Abort, Suspend, Resume };
inline constexpr Keyword<FindCommand> kFindCommandWords[] = {
    {"Find", FindCommand::Find},
    {"Abort", FindCommand::Abort},
    {"Suspend", FindCommand::Suspend},
    {"Resume", FindCommand::Resume},
};
FindCommand ParseFindCommand(std::string_view text);

// The result text of one found file: its full path, or with "NamesOnly" (and not "SubFolders")
// its name alone, without its extension (and the copies of it that end the name) when "NoExt"
// is also given.
std::string ResultText(std::string_view folder, std::string_view name, bool withSubfolders, bool namesOnly,
                       bool noExtension);

// Every text followed by a line break (CR LF).
std::string JoinLines(const std::vector<std::string>& lines);

class NeoFindFile : public FindFile {
 public:
  NeoFindFile(SearchPlatform& platform, HostSink& host);

  // A "Find" command: the settings of this command, then Execute (which starts nothing while a
  // search runs; the settings still apply to its delivery and its further results).
  // `subroutineCall` is the line that calls the subroutine, or empty.
  void Find(std::string_view fileNames, std::string_view folders, const FindOptions& options,
            std::string subroutineCall, ResultTarget result);

  const std::string& Subroutine() const { return subroutine_; }
  std::size_t PendingResults() const { return found_.size(); }

 private:
  void CollectResult(const FileDetails& details);
  void DeliverResults();
  void ReportError(const SearchError& error, bool threadedSearch);

  HostSink& host_;
  std::string subroutine_;      // owner's thread
  ResultTarget result_;         // owner's thread
  // Read by the searching thread for every result while a later "Find" may change them.
  std::atomic<bool> withSubfolders_{false};
  std::atomic<bool> namesOnly_{false};
  std::atomic<bool> noExtension_{false};
  // Results of the current search: appended by the searching thread, read by the owner's
  // thread only after the search has ended.
  std::vector<std::string> found_;
};

}  // namespace qv::files
