// The search engine over an in-memory tree: walk order, levels, attributes, links, errors, and
// the worker with its pause, resume, abort and end message.
#include "files/SearchEngine.h"
#include "tests/unit/files_fake_system.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace qv::files {
namespace {

using Strings = std::vector<std::string>;
using qvtest::FakeSystem;

// Holds a thread at one point until the test lets it go.
struct Latch {
  std::mutex m;
  std::condition_variable cv;
  bool reached = false, released = false;
  void ArriveAndWait() {
    std::unique_lock lock(m);
    reached = true;
    cv.notify_all();
    cv.wait(lock, [&] { return released; });
  }
  void WaitReached() {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return reached; });
  }
  void Release() {
    std::lock_guard lock(m);
    released = true;
    cv.notify_all();
  }
};

class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    fs.AddFile("C:\\data\\a.txt", 1);
    fs.AddFile("C:\\data\\b.doc", 2);
    fs.AddFile("C:\\data\\hidden.txt", 3, attr::kHidden);
    fs.AddFile("C:\\data\\sys.txt", 4, attr::kSystem);
    fs.AddFile("C:\\data\\report.txtx", 5, attr::kArchive, "REPORT~1.TXT");  // "*.txt" finds it by its short name
    fs.AddFile("C:\\data\\sub\\c.txt", 6);
    fs.AddFile("C:\\data\\sub\\deep\\d.txt", 7);
    fs.AddDir("C:\\data\\secret", attr::kHidden);
    fs.AddFile("C:\\data\\secret\\e.txt", 8);
    fs.AddFile("C:\\data\\z.txt", 9);
    finder.OnFileMatch = [this](FindFile& f, const FileDetails& d) {
      found.push_back(d.folder + d.name);
      levels.push_back(f.Level());
    };
    finder.OnSearchFinish = [this](FindFile& f) {
      ++finishes;
      EXPECT_FALSE(f.Busy());
    };
  }

  Strings Find(const std::string& names, const std::string& location) {
    found.clear();
    finder.Criteria().files.SetFileName(names);
    finder.Criteria().files.SetLocation(location);
    finder.Execute();
    return found;
  }

  FakeSystem fs;
  FindFile finder{fs};
  Strings found;
  std::vector<int> levels;
  int finishes = 0;
};

TEST_F(Search, DepthFirstFolderResultsThenSubfolders) {
  EXPECT_EQ(Find("*.txt", "C:\\data"),
            (Strings{"C:\\data\\a.txt", "C:\\data\\z.txt", "C:\\data\\sub\\c.txt", "C:\\data\\sub\\deep\\d.txt"}));
  EXPECT_EQ(levels, (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(finder.Busy());
  // Mask by mask within a folder.
  EXPECT_EQ(Find("*.doc;a*", "<C:\\data"), (Strings{"C:\\data\\b.doc", "C:\\data\\a.txt"}));
}

// Masks the system's own search fully covers are answered from one listing per folder; a "["
// set mask keeps the search per mask. Both give the same results in the same order, a file
// that two masks match twice, and the one listing reads each folder once.
TEST_F(Search, OneListingPerFolderFindsWhatASearchPerMaskFinds) {
  fs.AddFile("C:\\data\\sub\\a.doc", 10);
  for (const char* location : {"C:\\data", "2>C:\\data", "2-0>C:\\data", "<C:\\data"}) {
    fs.openCount = 0;
    const Strings once = Find("*.txt;a*;?.doc", location);
    const int onceOpens = fs.openCount;
    fs.openCount = 0;
    const Strings perMask = Find("*.txt;a*;?.doc;[*]", location);  // "[*]" matches no name here
    EXPECT_EQ(once, perMask) << location;
    EXPECT_LT(onceOpens, fs.openCount.load()) << location;
  }
  fs.openCount = 0;
  const Strings once = Find("*.txt;a*", "C:\\data");
  EXPECT_EQ(std::count(once.begin(), once.end(), "C:\\data\\a.txt"), 2);
  EXPECT_EQ(fs.openCount.load(), 3) << "data, sub and deep, each listed once";
}

TEST_F(Search, LevelsLimitTheWalk) {
  EXPECT_EQ(Find("*.txt", "1>C:\\data"), (Strings{"C:\\data\\a.txt", "C:\\data\\z.txt"}));
  EXPECT_EQ(Find("*.txt", "2>C:\\data"), (Strings{"C:\\data\\a.txt", "C:\\data\\z.txt", "C:\\data\\sub\\c.txt"}));
  EXPECT_EQ(Find("*.txt", "2-0>C:\\data"), (Strings{"C:\\data\\sub\\c.txt", "C:\\data\\sub\\deep\\d.txt"}));
}

TEST_F(Search, HiddenTargetIsSearchedHiddenSubfolderIsNot) {
  EXPECT_EQ(Find("*.txt", "C:\\data\\secret"), Strings{"C:\\data\\secret\\e.txt"});
  const Strings all = Find("*", "C:\\data");
  EXPECT_EQ(std::count(all.begin(), all.end(), "C:\\data\\secret\\e.txt"), 0);
}

TEST_F(Search, ShortNameMatchesAreRejectedByTheLongName) {
  const Strings all = Find("*.txt", "<C:\\data");
  EXPECT_EQ(std::count(all.begin(), all.end(), "C:\\data\\report.txtx"), 0);
  EXPECT_EQ(Find("*.txtx", "<C:\\data"), Strings{"C:\\data\\report.txtx"});
}

// Folders, hidden files and system files are never results, whatever their names.
TEST_F(Search, FoldersHiddenAndSystemFilesAreNotResults) {
  EXPECT_EQ(Find("s*", "<C:\\data"), Strings{});  // "sub", "secret" and "sys.txt"
  EXPECT_EQ(Find("hidden.txt;sys.txt;sub", "<C:\\data"), Strings{});
}

// A linked folder is searched like any other, its files at their level below the link.
TEST_F(Search, LinkedFoldersAreEntered) {
  fs.AddFile("C:\\elsewhere\\x.txt", 10);
  fs.AddFile("C:\\elsewhere\\inner\\y.txt", 11);
  fs.AddJunction("C:\\data\\sub\\link", "C:\\elsewhere");
  levels.clear();
  EXPECT_EQ(Find("x.txt;y.txt", "C:\\data"),
            (Strings{"C:\\data\\sub\\link\\x.txt", "C:\\data\\sub\\link\\inner\\y.txt"}));
  EXPECT_EQ(levels, (std::vector<int>{3, 4}));
}

// Links that lead back onto the path being walked end there: to an ancestor, to the folder
// itself, and two folders that link to each other. No folder is entered twice along one path.
TEST_F(Search, LinksBackOntoThePathAreNotEntered) {
  fs.AddJunction("C:\\data\\sub\\up", "C:\\data");
  fs.AddJunction("C:\\data\\sub\\self", "C:\\data\\sub");
  fs.AddFile("C:\\data\\p\\one.txt");
  fs.AddFile("C:\\data\\q\\two.txt");
  fs.AddJunction("C:\\data\\p\\toq", "C:\\data\\q");
  fs.AddJunction("C:\\data\\q\\top", "C:\\data\\p");
  // Every folder entered is listed whole once ("*.txt" needs no listing of its own).
  std::vector<std::string> entered;
  fs.onOpen = [&](const std::string& pattern) {
    if (pattern.ends_with("\\*.*")) entered.push_back(pattern.substr(0, pattern.size() - 3));
  };
  EXPECT_EQ(Find("*.txt", "C:\\data"),
            (Strings{"C:\\data\\a.txt", "C:\\data\\z.txt", "C:\\data\\sub\\c.txt", "C:\\data\\sub\\deep\\d.txt",
                     "C:\\data\\p\\one.txt", "C:\\data\\p\\toq\\two.txt", "C:\\data\\q\\two.txt",
                     "C:\\data\\q\\top\\one.txt"}));
  for (const std::string& folder : entered) {
    // Along each path, every folder it names is a different folder.
    std::vector<const void*> seen;
    for (std::size_t at = folder.find('\\'); at != std::string::npos; at = folder.find('\\', at + 1)) {
      const auto id = fs.Identity(folder.substr(0, at + 1));
      ASSERT_TRUE(id) << folder;
      EXPECT_EQ(std::count(seen.begin(), seen.end(), reinterpret_cast<const void*>(id->index)), 0) << folder;
      seen.push_back(reinterpret_cast<const void*>(id->index));
    }
  }
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "C:\\data\\"), 1);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "C:\\data\\p\\toq\\"), 1);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "C:\\data\\p\\toq\\top\\"), 0);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "C:\\data\\sub\\up\\"), 0);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "C:\\data\\sub\\self\\"), 0);
}

// Where the system cannot tell which folder a link opens, the link is not entered; a tree
// without links never asks.
TEST_F(Search, LinksWithoutAnIdentityAreNotEntered) {
  EXPECT_EQ(Find("*.txt", "C:\\data").size(), 4u);
  EXPECT_EQ(fs.identityCount, 0);
  fs.AddFile("C:\\elsewhere\\x.txt");
  fs.AddJunction("C:\\data\\link", "C:\\elsewhere");
  fs.unidentifiable = true;
  EXPECT_EQ(Find("x.txt", "C:\\data"), Strings{});
}

// Folder size counts the folder's own tree: links are not followed.
TEST_F(Search, FolderSizeDoesNotFollowLinks) {
  fs.AddFile("C:\\elsewhere\\big.bin", 1000);
  fs.AddJunction("C:\\data\\sub\\link", "C:\\elsewhere");
  fs.AddJunction("C:\\data\\sub\\loop", "C:\\data");
  std::uint64_t total = 0;
  AddFolderSize(fs, u"C:\\data", total);
  EXPECT_EQ(total, 1u + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9);
}

TEST_F(Search, InvalidMaskEndsTheSearchAfterItsResultsSoFar) {
  fs.AddFile("C:\\data\\[x");  // the system's search takes "[" literally and finds this
  std::vector<std::pair<std::string, bool>> errors;
  finder.OnSearchError = [&](FindFile& f, const SearchError& e, bool threaded) {
    EXPECT_EQ(finishes, 0);  // before the finish event
    EXPECT_TRUE(f.Busy());
    errors.emplace_back(e.message, threaded);
  };
  EXPECT_EQ(Find("a*;[x", "C:\\data"), Strings{"C:\\data\\a.txt"});
  EXPECT_EQ(errors, (std::vector<std::pair<std::string, bool>>{{"'[x' is an invalid mask at (3)", false}}));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(finder.Level(), 0);

  // An invalid mask that meets no candidate raises nothing.
  errors.clear();
  EXPECT_EQ(Find("[x", "C:\\nowhere"), Strings{});
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(finishes, 2);
  EXPECT_FALSE(finder.Busy());
}

TEST_F(Search, ExecuteWhileBusyStartsNothing) {
  int nested = 0;
  finder.OnFileMatch = [&](FindFile& f, const FileDetails& d) {
    found.push_back(d.name);
    f.Criteria().files.SetLocation("C:\\elsewhere");
    f.Execute();  // ignored: the running search keeps its own copy of the criteria
    ++nested;
  };
  EXPECT_EQ(Find("*.txt", "<C:\\data"), (Strings{"a.txt", "z.txt"}));
  EXPECT_EQ(finishes, 1);
}

TEST_F(Search, AbortWhileIdleDoesNothing) {
  finder.Abort();
  EXPECT_FALSE(finder.Aborted());
  finder.Suspend();
  finder.Resume();
  EXPECT_EQ(finder.PauseLevel(), 0);
}

TEST_F(Search, FolderSizeCountsEveryFileWithItsFullSize) {
  fs.AddFile("C:\\big\\huge.bin", 5ull << 32);
  fs.AddFile("C:\\big\\h\\x.bin", 7, attr::kHidden | attr::kSystem);
  fs.AddDir("C:\\big\\hid", attr::kHidden);
  fs.AddFile("C:\\big\\hid\\y.bin", 11);
  fs.AddDir("C:\\empty");
  const std::pair<const char*, std::uint64_t> cases[] = {
      {"C:\\big", (5ull << 32) + 18}, {"C:\\big\\", (5ull << 32) + 18}, {"C:\\empty", 0}, {"C:\\missing", 0}};
  for (const auto& [folder, size] : cases) {
    std::uint64_t total = 0;
    AddFolderSize(fs, qvtest::Widen(folder), total);
    EXPECT_EQ(total, size) << folder;
  }
}

// --- The worker -----------------------------------------------------------------------------

class Background : public Search {
 protected:
  void SetUp() override {
    Search::SetUp();
    for (int i = 0; i < 50; ++i) fs.AddFile("C:\\many\\f" + std::to_string(i) + ".txt", 1);
    finder.threaded = true;
    finder.Criteria().files.SetFileName("*.txt");
    finder.Criteria().files.SetLocation("C:\\many");
  }
};

TEST_F(Background, EndMessageDeliversOnTheOwnersThread) {
  const auto owner = std::this_thread::get_id();
  std::thread::id matchThread, finishThread;
  finder.OnFileMatch = [&](FindFile&, const FileDetails& d) {
    matchThread = std::this_thread::get_id();
    found.push_back(d.name);
  };
  finder.OnSearchFinish = [&](FindFile& f) {
    finishThread = std::this_thread::get_id();
    EXPECT_FALSE(f.Busy());
    ++finishes;
  };
  finder.Execute();
  EXPECT_TRUE(finder.Busy());
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  EXPECT_EQ(found.size(), 50u);
  EXPECT_EQ(finishes, 1);
  EXPECT_NE(matchThread, owner);
  EXPECT_EQ(finishThread, owner);
  EXPECT_FALSE(finder.HasWorker());
}

TEST_F(Background, SuspendResumeAndAbortNest) {
  Latch latch;
  fs.onEntry = [&](std::u16string_view name) {
    if (name == u"f10.txt") latch.ArriveAndWait();
  };
  finder.Execute();
  latch.WaitReached();
  finder.Suspend();
  finder.Suspend();
  EXPECT_EQ(finder.PauseLevel(), 2);
  latch.Release();
  ASSERT_TRUE(fs.WaitForPausedWorker());  // stopped at its next test
  finder.Resume();
  EXPECT_EQ(finder.PauseLevel(), 1);
  EXPECT_FALSE(fs.GateOpen());  // one Resume leaves it paused
  finder.Abort();               // removes the second level and stops it
  EXPECT_EQ(finder.PauseLevel(), 0);
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(finder.Aborted());
  EXPECT_LT(found.size(), 50u);
  EXPECT_GE(found.size(), 10u);
}

TEST_F(Background, AbortEndsASearchPausedAtAnyDepth) {
  Latch latch;
  fs.onEntry = [&](std::u16string_view name) {
    if (name == u"f10.txt") latch.ArriveAndWait();
  };
  finder.Execute();
  latch.WaitReached();
  for (int i = 0; i < 3; ++i) finder.Suspend();
  latch.Release();
  ASSERT_TRUE(fs.WaitForPausedWorker());
  finder.Abort();  // no Resume at all
  EXPECT_EQ(finder.PauseLevel(), 0);
  EXPECT_TRUE(fs.GateOpen());
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(finder.Busy());
  // The finder is free again: the next search runs to its end.
  finder.Execute();
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  EXPECT_EQ(finishes, 2);
}

TEST_F(Background, AbortWithoutPauseStillFinishes) {
  Latch latch;
  fs.onEntry = [&](std::u16string_view name) {
    if (name == u"f3.txt") latch.ArriveAndWait();
  };
  finder.Execute();
  latch.WaitReached();
  finder.Abort();
  latch.Release();
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(found.size(), 3u);  // f0..f2; f3 was taken after the abort
}

TEST_F(Background, ARunningSearchKeepsItsCriteria) {
  Latch latch;
  fs.onEntry = [&](std::u16string_view name) {
    if (name == u"f0.txt") latch.ArriveAndWait();
  };
  finder.Execute();
  latch.WaitReached();
  finder.Criteria().files.SetLocation("C:\\data");
  finder.Execute();  // starts nothing
  latch.Release();
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  EXPECT_EQ(found.size(), 50u);
  EXPECT_EQ(fs.PendingMessages(), 0);
  // The next search uses the new criteria.
  finder.Execute();
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  EXPECT_EQ(found.size(), 54u);
}

TEST_F(Background, ErrorsReachTheOwnerWithTheEndMessage) {
  const auto owner = std::this_thread::get_id();
  std::vector<std::string> errors;
  finder.OnSearchError = [&](FindFile&, const SearchError& e, bool threaded) {
    EXPECT_TRUE(threaded);
    EXPECT_EQ(std::this_thread::get_id(), owner);
    errors.push_back(e.message);
  };
  fs.AddFile("C:\\many\\x[");
  finder.Criteria().files.SetFileName("f1*;*[");
  finder.Execute();
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  EXPECT_EQ(errors, Strings{"'*[' is an invalid mask at (3)"});
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(found.size(), 11u);  // f1 and f10..f19 came first

  fs.failWorkers = true;
  errors.clear();
  finder.Execute();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(finishes, 2);
  EXPECT_FALSE(finder.Busy());
}

TEST_F(Background, DestroyingTheFinderWaitsForAPausedWorker) {
  auto local = std::make_unique<FindFile>(fs);
  local->threaded = true;
  local->Criteria().files.SetLocation("C:\\many");
  std::atomic<int> matches{0};
  int localFinishes = 0;
  local->OnFileMatch = [&](FindFile&, const FileDetails&) { ++matches; };
  local->OnSearchFinish = [&](FindFile&) { ++localFinishes; };
  Latch latch;
  fs.onEntry = [&](std::u16string_view name) {
    if (name == u"f5.txt") latch.ArriveAndWait();
  };
  local->Execute();
  latch.WaitReached();
  local->Suspend();
  latch.Release();
  ASSERT_TRUE(fs.WaitForPausedWorker());
  local.reset();  // asks it to stop, lets it go, waits
  const int after = matches.load();
  EXPECT_LT(after, 50);
  EXPECT_EQ(localFinishes, 0);  // no finish event while being destroyed
}

}  // namespace
}  // namespace qv::files
