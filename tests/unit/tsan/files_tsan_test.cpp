// The threaded file search under ThreadSanitizer: many background searches over an in-memory
// tree while the owner's thread suspends, resumes, aborts, changes the next search's settings
// and destroys finders, with the end message carried back to the owner. Any data race, lock
// order problem or leak of a thread makes this program fail.
#include "files/FindFilesComponent.h"
#include "tests/unit/files_fake_system.h"
#include "tests/unit/tsan/TsanCheck.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using qv::files::FileDetails;
using qv::files::FindFile;
using qvtest::FakeSystem;

qv::ResultTarget Into(std::string name) { return {qv::NameUse::AsGiven, std::move(name)}; }

void BuildTree(FakeSystem& fs) {
  for (int d = 0; d < 20; ++d)
    for (int f = 0; f < 40; ++f) fs.AddFile("C:\\t\\d" + std::to_string(d) + "\\f" + std::to_string(f) + ".txt", 1);
  fs.AddFile("C:\\t\\x[");  // for an invalid mask that meets a candidate
}

// Background searches with pause, resume and abort from the owner while the worker runs.
void PauseResumeAbort(std::mt19937& random) {
  FakeSystem fs;
  BuildTree(fs);
  FindFile finder(fs);
  finder.threaded = true;
  finder.Criteria().files.SetFileName("*.txt");
  finder.Criteria().files.SetLocation("C:\\t");
  std::size_t found = 0;  // touched by the worker during the search, by the owner after it
  int finishes = 0;
  finder.OnFileMatch = [&](FindFile&, const FileDetails&) { ++found; };
  finder.OnSearchFinish = [&](FindFile&) { ++finishes; };
  for (int round = 0; round < 40; ++round) {
    found = 0;
    finder.Execute();
    const int steps = static_cast<int>(random() % 6);
    for (int i = 0; i < steps; ++i) {
      switch (random() % 4) {
        case 0: finder.Suspend(); break;
        case 1: finder.Resume(); break;
        case 2: std::this_thread::yield(); break;
        case 3: finder.Criteria().files.SetLocation(random() % 2 ? "C:\\t" : "C:\\t\\d1"); break;
      }
    }
    const bool abort = random() % 3 == 0;
    if (abort) finder.Abort();
    while (finder.PauseLevel() > 0) finder.Resume();
    CHECK(fs.DeliverEndMessage(finder));
    CHECK(!finder.Busy());
    CHECK(finishes == round + 1);
    if (!abort) CHECK(found == 800 || found == 40);
  }
}

// The find-files component: option changes by a "Find" during a running search, errors carried
// to the owner, deliveries on the owner's thread.
void ComponentRaces() {
  struct Sink : qv::files::HostSink {
    void Write(const qv::ResultTarget& result, const std::string& value) override {
      if (const auto name = result.VariableName()) SetVar(*name, value);
    }
    void Write(qv::DeclaredVariable<qv::files::SearchSpeaker> variable, const std::string& value) override {
      SetVar(qv::NameOf(variable.Get()), value);
    }
    void Report(qv::DeclaredError<qv::files::SearchSpeaker> error) override {
      SetVar(qv::vars::kLastError, qv::TextOf(error.Get()));
    }
    void ReportKept(qv::DeclaredError<qv::files::SearchSpeaker>, const std::string& text) override {
      SetVar(qv::vars::kLastError, text);
    }
    void PlayKept(qv::DeclaredLine<qv::files::SearchSpeaker>, std::string) override { ++plays; }
    void SetVar(const std::string& name, const std::string& value) {
      CHECK(std::this_thread::get_id() == owner);
      vars[name] = value;
    }
    std::thread::id owner = std::this_thread::get_id();
    std::map<std::string, std::string> vars;
    int plays = 0;
  } sink;
  FakeSystem fs;
  BuildTree(fs);
  qv::files::NeoFindFile finder(fs, sink);
  for (int round = 0; round < 30; ++round) {
    const bool invalid = round % 5 == 4;
    finder.Find(invalid ? "*.txt;*[" : "*.txt", "C:\\t", qv::files::ParseFindOptions("Async+SubFolders"), "GoSub \"x\"",
                Into("[r]"));
    finder.Find("*.doc", "C:\\t", qv::files::ParseFindOptions(round % 2 ? "Async+NamesOnly+NoExt" : "Async"),
                "GoSub \"x\"", Into("[r]"));  // starts nothing; changes the output of the running search
    CHECK(fs.DeliverEndMessage(finder));
    CHECK(sink.plays == round + 1);
    CHECK(!sink.vars["[qvFindFilesCount]"].empty());
    if (invalid) CHECK(!sink.vars["[LastError]"].empty());
  }
}

// Finders destroyed while their worker runs or is paused.
void DestroyDuringSearch() {
  FakeSystem fs;
  BuildTree(fs);
  for (int round = 0; round < 40; ++round) {
    auto finder = std::make_unique<FindFile>(fs);
    finder->threaded = true;
    finder->Criteria().files.SetLocation("C:\\t");
    std::atomic<int> matches{0};
    finder->OnFileMatch = [&](FindFile&, const FileDetails&) { ++matches; };
    finder->Execute();
    if (round % 2) finder->Suspend();
    if (round % 4 == 3) finder->Suspend();
    finder.reset();
    CHECK(matches.load() <= 800);
  }
}

}  // namespace

int main() {
  std::mt19937 random(12345);
  PauseResumeAbort(random);
  ComponentRaces();
  DestroyDuringSearch();
  return qvtest::Finish("threaded search: all checks passed");
}
