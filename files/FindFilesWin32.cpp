#include "files/FindFilesWin32.h"

#include "files/SearchWin32.h"
#include "frame/Deliveries.h"
#include "frame/Feature.h"
#include "frame/Port.h"

#include <memory>

namespace qv::files {
namespace {

// The search's port to the publication.
class HostVariables final : public HostSink {
 public:
  void Write(const ResultTarget& result, const std::string& value) override { port_.Write(result, value); }
  void Write(DeclaredVariable<SearchSpeaker> variable, const std::string& value) override { port_.Write(variable, value); }
  void Report(DeclaredError<SearchSpeaker> error) override { port_.Report(error); }
  void ReportKept(DeclaredError<SearchSpeaker> error, const std::string& text) override { port_.ReportKept(error, text); }
  void PlayKept(DeclaredLine<SearchSpeaker> line, std::string text) override { port_.PlayKept(line, std::move(text)); }

 private:
  Port<SearchSpeaker> port_;
};

// FindFilesFinder with its platform (hidden window, worker pool) and the host it reports to.
// The end of a background search that comes while the subroutine of an earlier delivery runs
// (the subroutine started the next search and pumps messages) is delivered once it returned.
struct FindFilesFinder {
  HostVariables host;
  Deliveries deliveries;
  Win32SearchPlatform platform{[this] {
    deliveries.Deliver([this] {
      if (finder) finder->HandleSearchDone();  // a stale end message does nothing
    });
  }};
  std::unique_ptr<NeoFindFile> finder = std::make_unique<NeoFindFile>(platform, host);
};

// The feature: the finder, made by the first search.
class FindFilesFeature final : public lifecycle::Feature {
 public:
  FindFilesFeature() : Feature(lifecycle::Place::FileSearch) {}

  // A background search is asked to stop and waited for before the code goes. When the process
  // is exiting the system has already ended the worker's thread: nothing is waited for and
  // nothing is freed.
  void Unload(bool processExiting) override {
    if (processExiting) {
      [[maybe_unused]] FindFilesFinder* abandoned = component.release();
      return;
    }
    if (!component) return;
    component->finder->StopWorker();
    component->finder.reset();
    component.reset();
    lifecycle::Running(lifecycle::Place::FileSearch, false);
  }

  FindFilesFinder& Component() {
    if (!component) {
      component = std::make_unique<FindFilesFinder>();
      lifecycle::Running(lifecycle::Place::FileSearch, true);
    }
    return *component;
  }

  std::unique_ptr<FindFilesFinder> component;
} g_findFiles;

}  // namespace

void FindFiles(std::string_view fileNames, std::string_view folders, FindOptions options, std::string call,
               ResultTarget result) {
  FindFilesFinder& component = g_findFiles.Component();
  if (!component.platform.HasWindow()) options.async = false;
  // A search in the foreground delivers before the action returns; the end of a background
  // search that its subroutine started waits for that delivery.
  component.deliveries.Now(
      [&] { component.finder->Find(fileNames, folders, options, std::move(call), std::move(result)); });
}

void AbortFindFiles() {
  if (g_findFiles.component) g_findFiles.component->finder->Abort();
}

void SuspendFindFiles() {
  if (g_findFiles.component) g_findFiles.component->finder->Suspend();
}

void ResumeFindFiles() {
  if (g_findFiles.component) g_findFiles.component->finder->Resume();
}

}  // namespace qv::files
