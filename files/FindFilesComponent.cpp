#include "files/FindFilesComponent.h"
#include "frame/Effects.h"

#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"

namespace qv::files {

FindOptions ParseFindOptions(std::string_view text) { return ReadOptionWords<FindOptions>(text, kFindOptionWords); }

FindCommand ParseFindCommand(std::string_view text) {
  return FindKeyword(kFindCommandWords, text).value_or(FindCommand::None);
}

std::string ResultText(std::string_view folder, std::string_view name, bool withSubfolders, bool namesOnly,
                       bool noExtension) {
  std::string full(folder);
  full += name;
  if (withSubfolders || !namesOnly) return full;
  if (!noExtension) return std::string(name);
  // The extension goes from the end of the name, repeated copies there too ("a.txt.txt" gives
  // "a"); a copy inside the name stays ("app.config.c" gives "app.config").
  const std::string_view extension = FileExtension(full);
  if (extension.empty()) return std::string(name);
  while (name.ends_with(extension)) name.remove_suffix(extension.size());
  return std::string(name);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

NeoFindFile::NeoFindFile(SearchPlatform& platform, HostSink& host) : FindFile(platform), host_(host) {
  OnFileMatch = [this](FindFile&, const FileDetails& details) { CollectResult(details); };
  OnSearchFinish = [this](FindFile&) { DeliverResults(); };
  OnSearchError = [this](FindFile&, const SearchError& error, bool threadedSearch) { ReportError(error, threadedSearch); };
}

void NeoFindFile::Find(std::string_view fileNames, std::string_view folders, const FindOptions& options,
                       std::string subroutineCall, ResultTarget result) {
  // A background search whose end message the system refused is delivered now, to its own
  // variable and subroutine, before this one starts.
  CollectLostEnd();
  subroutine_ = std::move(subroutineCall);
  result_ = std::move(result);
  threaded = options.async;
  namesOnly_ = options.namesOnly;
  noExtension_ = options.noExtension;
  withSubfolders_ = options.subfolders;
  FileCriteria& files = Criteria().files;
  files.SetFileName(fileNames);
  files.SetLocation(folders);
  files.SetSubfolders(options.subfolders);
  Execute();
}

void NeoFindFile::CollectResult(const FileDetails& details) {
  found_.push_back(ResultText(details.folder, details.name, withSubfolders_, namesOnly_, noExtension_));
}

void NeoFindFile::DeliverResults() {
  host_.Write(result_, JoinLines(found_));
  host_.Write(Variable::FindFilesCount, DecimalText(static_cast<std::int64_t>(found_.size())));
  found_.clear();
  found_.shrink_to_fit();
  if (!subroutine_.empty()) host_.PlayKept(Line::SubroutineCall, subroutine_);  // a copy: the subroutine may start the next search
}

void NeoFindFile::ReportError(const SearchError& error, bool threadedSearch) {
  // A background search reports the thread's failure; a search in the foreground the error's
  // own message (for an invalid mask: "'<mask>' is an invalid mask at (<position>)").
  if (threadedSearch)
    host_.Report(Error::SearchThreadFailed);
  else
    host_.ReportKept(Error::InvalidMask, error.message);
}

}  // namespace qv::files
