// qvFindFiles on real trees, compared with find's listing of the same tree on the Linux side:
// masks, hidden and system entries, level prefixes, short-name matches, links, deep trees,
// options, background searches that are suspended, resumed and aborted, errors, and unload.
#include "tests/wine/Session.h"
#include "tests/wine/files_support.h"
#include "tests/wine/FailureRecord.h"
#include "tests/wine/import_patch.h"

#include <atomic>
#include <set>

namespace qvtest {
namespace {

using files::RunUnix;
using files::SplitLines;
using files::TempTree;
using Lines = std::vector<std::string>;

const std::string kPublication =
    ":Done\nSetVar \"[done]\" \"[done]x\"\nReturn\n"
    ":Again\nqvFindFiles \"b*.txt\" \"[again]\" \"\" \"\" \"[second]\" \"Find\"\nReturn\n"
    // Marks its start and its return in [log]; the first time it starts a background search
    // and waits in its own subroutine for the search's end, later times nothing.
    ":Nested\nSetVar \"[log]\" \"[log]<\"\nGoSub \"[next]\"\nSetVar \"[log]\" \"[log]>\"\nReturn\n"
    ":SearchOnce\nSetVar \"[next]\" \"Nothing\"\nqvFindFiles \"b*.txt\" \"[again]\" \"Async\" \"Nested\" \"[second]\" \"Find\"\nPump \"500\"\nReturn\n"
    ":Nothing\nReturn\n";

// The results of the last delivery, as a sorted list.
Lines Results(Session& s, const std::string& variable = "[found]") {
  const std::string text = s.host.GetVar(variable);
  EXPECT_TRUE(text.empty() || (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n"));
  Lines lines = SplitLines(text);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// find's answer as Windows paths in the ANSI code page, sorted.
Lines Find(const std::string& arguments) {
  Lines lines;
  for (const std::string& line : SplitLines(RunUnix("find " + arguments))) lines.push_back(ToCp1251(files::UnixToWindows(line)));
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The files a default search for "*.txt" reports: no dot-names (the fixture makes them hidden,
// as Wine shows them anyway; hidden folders are not entered), not the two files given hidden and
// system attributes.
std::string TxtFiles(const TempTree& t, const std::string& depth = "") {
  return "'" + t.Unix() + "' " + depth + " -type f -iname '*.txt' ! -path '*/.*' ! -name hid.txt ! -name sys.txt";
}

bool PumpUntil(Session& s, const std::string& variable, unsigned limit = 60000) {
  for (unsigned waited = 0; waited < limit && !s.host.HasVar(variable); waited += 20) qvhost::Script::PumpMessages(20);
  return s.host.HasVar(variable);
}

class FindFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.txt", "B.TXT", "c.doc", "noext", "a.txtx", "[abc"}) t.File(name, 1);
    t.File("hid.txt", 1, FILE_ATTRIBUTE_HIDDEN);
    t.File("sys.txt", 1, FILE_ATTRIBUTE_SYSTEM);
    // Dot-names hidden by their attribute: Windows hides nothing for a leading dot.
    t.File(".dot.txt", 1, FILE_ATTRIBUTE_HIDDEN);
    t.File(".hdir\\inside.txt", 1);
    t.File(".hdir\\.deeper\\more.txt", 1);
    for (const char* folder : {".hdir\\.deeper", ".hdir"})
      EXPECT_TRUE(SetFileAttributesA((t / folder).c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) << folder;
    t.Dir("dir.txt");
    for (int d = 1; d <= 4; ++d)
      for (int f = 0; f < 6; ++f) {
        t.File("sub" + std::to_string(d) + "\\f" + std::to_string(f) + ".txt", 1);
        t.File("sub" + std::to_string(d) + "\\g" + std::to_string(f) + ".log", 1);
      }
    std::string chain = "sub1";
    for (int depth = 0; depth < 6; ++depth) {
      chain += "\\level" + std::to_string(depth + 3);
      t.File(chain + "\\x" + std::to_string(depth) + ".txt", 1);
    }
  }

  Lines Search(const std::string& names, const std::string& folders, const std::string& options = "SubFolders") {
    s.host.SetVar("[found]", "unset");
    EXPECT_TRUE(s.Run("qvFindFiles", {names, folders, options, "", "[found]", "Find"}));
    return Results(s);
  }

  TempTree t;
  Session s{{.script = kPublication}};
};

TEST_F(FindFiles, ResultsEqualAnIndependentListing) {
  const Lines expected = Find(TxtFiles(t));
  ASSERT_EQ(expected.size(), 1u + 1 + 4 * 6 + 6);  // a, B, the sub folders, the chain
  EXPECT_EQ(Search("*.txt", t.Root()), expected);
  EXPECT_EQ(s.host.GetVar("[qvFindFilesCount]"), std::to_string(expected.size()));
  // The same through other spellings of the folder: trailing backslash, relative to the current folder.
  EXPECT_EQ(Search("*.txt", t.Root() + "\\"), expected);
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  SetCurrentDirectoryA((t.Root() + "\\sub2").c_str());
  EXPECT_EQ(Search("*.TXT", ".."), expected);
  SetCurrentDirectoryA(before);
}

TEST_F(FindFiles, LevelPrefixesMatchFindDepths) {
  const std::pair<std::string, std::string> cases[] = {
      {"1>", "-maxdepth 1"}, {"2>", "-maxdepth 2"}, {"2-3>", "-mindepth 2 -maxdepth 3"},
      {"4-0>", "-mindepth 4"}, {"<", "-maxdepth 1"}, {">", ""}, {" 3 > ", "-maxdepth 3"}};
  for (const auto& [prefix, depth] : cases)
    EXPECT_EQ(Search("*.txt", prefix + t.Root(), "NoSubfolders"), Find(TxtFiles(t, depth))) << prefix;
  // Without a prefix the option decides.
  EXPECT_EQ(Search("*.txt", t.Root(), ""), Find(TxtFiles(t, "-maxdepth 1")));
}

// Where the volume keeps short names (Wine always makes them; Windows 8 and later only on some
// volumes), the system's "*.txt" also matches "a.txtx" through its short name: never a result.
TEST_F(FindFiles, WhatTheSystemMatchesOnlyByShortNameIsNoResult) {
  const Lines results = Search("*.txt", t.Root(), "");
  EXPECT_EQ(std::count(results.begin(), results.end(), t / "a.txtx"), 0);
  EXPECT_EQ(Search("*.txtx", t.Root(), ""), Lines{t / "a.txtx"});
}

TEST_F(FindFiles, HiddenAndSystemEntries) {
  // A hidden target is searched, a hidden subfolder below it is not entered.
  EXPECT_EQ(Search("*.txt", t / ".hdir"), Find("'" + t.Unix() + "/.hdir' -maxdepth 1 -name '*.txt'"));
  const Lines all = Search("*", t.Root());
  for (const char* name : {"hid.txt", "sys.txt", ".dot.txt", ".hdir\\inside.txt", "dir.txt", "sub1"})
    EXPECT_EQ(std::count(all.begin(), all.end(), t / name), 0) << name;
}

// Linked folders are entered, unless they lead back onto the path being walked: the same rule
// as find -L, which skips a link to a folder it is already inside as a loop.
TEST_F(FindFiles, LinkedFoldersAreEnteredButNeverInACircle) {
  std::string chain;
  for (int depth = 0; depth < 45; ++depth) chain += "d\\";
  t.File(chain + "bottom.txt", 1);
  TempTree other;
  other.File("x.txt", 1);
  other.File("inner\\y.txt", 1);
  t.File("p\\one.txt", 1);
  t.File("q\\two.txt", 1);
  const std::string u = "'" + t.Unix();
  RunUnix("ln -s '" + other.Unix() + "' " + u + "/sub2/out'"           // a folder elsewhere
          " && ln -s .. " + u + "/sub3/loop' && ln -s '" + t.Unix() + "' " + u + "/sub4/root'"  // to ancestors
          " && ln -s ../q " + u + "/p/toq' && ln -s ../p " + u + "/q/top'");  // to each other
  const Lines expected = Find("-L " + TxtFiles(t) + " 2>/dev/null");
  EXPECT_EQ(Search("*.txt", t.Root()), expected);
  for (const char* through : {"sub2\\out\\x.txt", "sub2\\out\\inner\\y.txt", "p\\toq\\two.txt", "q\\top\\one.txt"})
    EXPECT_EQ(std::count(expected.begin(), expected.end(), t / through), 1) << through;
  EXPECT_EQ(std::count(expected.begin(), expected.end(), t / (chain + "bottom.txt")), 1);
  // Files below a link have the levels of their place below it.
  EXPECT_EQ(Search("*.txt", "3-3>" + t.Root()), Find("-L " + TxtFiles(t, "-mindepth 3 -maxdepth 3") + " 2>/dev/null"));
}

TEST_F(FindFiles, OptionsInAnyCaseStartABackgroundSearchOfBareNames) {
  EXPECT_TRUE(s.Run("qvFindFiles", {"*.txt", t.Root(), " async + namesonly ", "Done", "[found]", "FIND"}));
  EXPECT_FALSE(s.host.HasVar("[qvFindFilesCount]"));  // nothing delivered before the end message
  ASSERT_TRUE(PumpUntil(s, "[qvFindFilesCount]"));
  Lines expected;
  for (const std::string& line : SplitLines(RunUnix("find '" + t.Unix() + "' -maxdepth 1 -type f -iname '*.txt' ! -name '.*' ! -name hid.txt ! -name sys.txt -printf '%f\\n'")))
    expected.push_back(ToCp1251(line));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Results(s), expected);
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"Done\""});
  EXPECT_EQ(s.host.GetVar("[done]"), "x");

  EXPECT_TRUE(s.Run("qvFindFiles", {"*.txt", t.Root(), "NamesOnly+NoExt", "Missing", "[found]", "find"}));
  EXPECT_EQ(Results(s), (Lines{"B", "a"}));
  EXPECT_EQ(s.host.transcript.size(), 1u);  // no such subroutine: nothing played
}

TEST_F(FindFiles, EmptyFoldersAndCommandsWithoutASearch) {
  for (const char* command : {"Abort", "suspend", "RESUME", "Bogus", ""})
    EXPECT_TRUE(s.Run("qvFindFiles", {"*.txt", t.Root(), "", "Done", "[found]", command})) << command;
  EXPECT_FALSE(s.host.HasVar("[qvFindFilesCount]"));
  EXPECT_TRUE(s.Run("qvFindFiles", {"*.txt", "", "", "Done", "[found]", "Find"}));
  EXPECT_EQ(s.host.GetVar("[found]"), "");
  EXPECT_EQ(s.host.GetVar("[qvFindFilesCount]"), "0");
  s.host.SetVar("[qvFindFilesCount]", "unset");
  EXPECT_TRUE(s.Run("qvFindFiles", {"*.txt", "", "Async", "Done", "[found]", "Find"}));
  for (int i = 0; i < 3000 && s.host.GetVar("[qvFindFilesCount]") == "unset"; ++i) qvhost::Script::PumpMessages(20);
  EXPECT_EQ(s.host.GetVar("[qvFindFilesCount]"), "0");
  EXPECT_EQ(s.host.transcript, (Lines{"GoSub \"Done\"", "GoSub \"Done\""}));
}

TEST_F(FindFiles, AnInvalidMaskEndsTheSearchWithItsMessage) {
  // "[abc" is a file: the system finds it, the mask is invalid.
  EXPECT_TRUE(s.Run("qvFindFiles", {"a.txt;[abc", t.Root(), "", "Done", "[found]", "Find"}));
  EXPECT_EQ(s.host.GetVar("[LastError]"), "'[abc' is an invalid mask at (5)");
  EXPECT_EQ(Results(s), Lines{t / "a.txt"});
  EXPECT_EQ(s.host.GetVar("[qvFindFilesCount]"), "1");
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"Done\""});

  s.host.SetVar("[LastError]", "");
  s.host.SetVar("[found]", "");
  EXPECT_TRUE(s.Run("qvFindFiles", {"a.txt;[abc", t.Root(), "async", "Done", "[found]", "Find"}));
  for (int i = 0; i < 3000 && s.host.transcript.size() < 2; ++i) qvhost::Script::PumpMessages(20);
  EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), "Ошибка потока");
  EXPECT_EQ(Results(s), Lines{t / "a.txt"});
}

// The system refuses a post while the thread's message queue is full (10,000 messages). The
// end message of a background search, refused here through the plug-in's import slot.
std::atomic<int> g_refusedEnds{0};
decltype(&PostMessageA) g_post = nullptr;
BOOL WINAPI RefuseSearchEnd(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_USER + 1 && g_refusedEnds > 0) {
    --g_refusedEnds;
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
  }
  return g_post(window, message, w, l);
}

TEST_F(FindFiles, ARefusedEndMessageLosesNoSearch) {
  qvtest::ExpectSystemFailure("PostMessageA");  // each refusal, with the system's code
  ImportPatch patch(s.plugin->Module(), "user32.dll", "PostMessageA", reinterpret_cast<void*>(&RefuseSearchEnd));
  g_post = patch.Original<decltype(&PostMessageA)>();

  // Refused once: the worker asks again, and the search ends as usual.
  g_refusedEnds = 1;
  EXPECT_TRUE(s.Run("qvFindFiles", {"a.txt", t.Root(), "Async", "Done", "[first]", "Find"}));
  ASSERT_TRUE(PumpUntil(s, "[first]"));
  EXPECT_EQ(Results(s, "[first]"), Lines{t / "a.txt"});
  EXPECT_EQ(g_refusedEnds, 0);

  // Refused for good: the worker gives up asking, and the next Find delivers that search before
  // it runs its own.
  constexpr int kForGood = 1000000;
  g_refusedEnds = kForGood;
  EXPECT_TRUE(s.Run("qvFindFiles", {"B.TXT", t.Root(), "Async", "Done", "[second]", "Find"}));
  for (int i = 0; i < 1500 && g_refusedEnds > kForGood - 100; ++i) qvhost::Script::PumpMessages(20);
  ASSERT_LE(g_refusedEnds, kForGood - 100);  // it asked a hundred times
  qvhost::Script::PumpMessages(100);
  EXPECT_FALSE(s.host.HasVar("[second]"));
  g_refusedEnds = 0;
  EXPECT_TRUE(s.Run("qvFindFiles", {"c.doc", t.Root(), "Async", "Done", "[third]", "Find"}));
  EXPECT_EQ(Results(s, "[second]"), Lines{t / "B.TXT"});  // delivered by the Find itself
  ASSERT_TRUE(PumpUntil(s, "[third]"));
  EXPECT_EQ(Results(s, "[third]"), Lines{t / "c.doc"});
  EXPECT_EQ(s.host.transcript, (Lines{"GoSub \"Done\"", "GoSub \"Done\"", "GoSub \"Done\""}));
}

TEST_F(FindFiles, TheSubroutineMayStartTheNextSearch) {
  s.host.SetVar("[again]", t.Root());
  EXPECT_TRUE(s.Run("qvFindFiles", {"a.txt", t.Root(), "", "Again", "[found]", "Find"}));
  EXPECT_EQ(Results(s), Lines{t / "a.txt"});
  EXPECT_EQ(Results(s, "[second]"), Lines{t / "B.TXT"});
}

// The subroutine never runs inside itself: the end of the background search it started comes
// while it waits, and is delivered once it has returned, after a search in the foreground as
// after one in the background.
TEST_F(FindFiles, TheEndOfASearchTheSubroutineStartedIsDeliveredAfterItReturns) {
  for (const char* options : {"", "Async"}) {
    s.host.SetVar("[again]", t.Root());
    s.host.SetVar("[next]", "SearchOnce");
    s.host.SetVar("[log]", "");
    s.host.transcript.clear();
    EXPECT_TRUE(s.Run("qvFindFiles", {"a.txt", t.Root(), options, "Nested", "[found]", "Find"}));
    for (unsigned waited = 0; waited < 60000 && s.host.GetVar("[log]").size() < 4; waited += 20)
      qvhost::Script::PumpMessages(20);
    qvhost::Script::PumpMessages(100);
    EXPECT_EQ(s.host.GetVar("[log]"), "<><>") << options;
    EXPECT_EQ(s.host.transcript, (Lines(2, "GoSub \"Nested\""))) << options;
    EXPECT_EQ(Results(s), Lines{t / "a.txt"});
    EXPECT_EQ(Results(s, "[second]"), Lines{t / "B.TXT"});
  }
}

// --- Background searches over a larger tree -----------------------------------------------------

class BigTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tree = new TempTree;
    RunUnix("cd '" + tree->Unix() + "' && for d in $(seq 1 60); do mkdir -p d$d/e; for f in $(seq 1 50); do : > d$d/f$f.txt; : > d$d/e/g$f.txt; done; done");
    total = 60 * 100;
  }
  static void TearDownTestSuite() {
    delete tree;
    tree = nullptr;
  }
  static void Start(Session& session) {
    ASSERT_TRUE(session.Run("qvFindFiles", {"*.txt", tree->Root(), "Async+SubFolders", "Done", "[found]", "Find"}));
  }
  void Start() { Start(s); }
  static TempTree* tree;
  static std::size_t total;
  std::unique_ptr<Session> owned = std::make_unique<Session>(SessionOptions{.script = kPublication});
  Session& s = *owned;
};
TempTree* BigTree::tree = nullptr;
std::size_t BigTree::total = 0;

TEST_F(BigTree, SuspendedSearchDeliversOnlyAfterResume) {
  Start();
  EXPECT_TRUE(s.Run("qvFindFiles", {"", "", "", "", "", "Suspend"}));
  qvhost::Script::PumpMessages(500);
  EXPECT_FALSE(s.host.HasVar("[qvFindFilesCount]"));  // paused: no end
  EXPECT_TRUE(s.Run("qvFindFiles", {"", "", "", "", "", "resume"}));
  ASSERT_TRUE(PumpUntil(s, "[qvFindFilesCount]"));
  EXPECT_EQ(s.host.GetVar("[qvFindFilesCount]"), std::to_string(total));
  EXPECT_EQ(Results(s).size(), total);
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"Done\""});
}

TEST_F(BigTree, PausesNestAndAbortDeliversWhatWasFound) {
  Start();
  s.Run("qvFindFiles", {"", "", "", "", "", "Suspend"});
  s.Run("qvFindFiles", {"", "", "", "", "", "Suspend"});
  s.Run("qvFindFiles", {"", "", "", "", "", "Resume"});
  qvhost::Script::PumpMessages(500);
  EXPECT_FALSE(s.host.HasVar("[qvFindFilesCount]"));  // one Resume leaves it paused
  // A "Find" now starts nothing but takes over the delivery.
  EXPECT_TRUE(s.Run("qvFindFiles", {"*.none", "", "Async", "Done", "[other]", "Find"}));
  EXPECT_TRUE(s.Run("qvFindFiles", {"", "", "", "", "", "Abort"}));  // removes the last pause, stops it
  ASSERT_TRUE(PumpUntil(s, "[qvFindFilesCount]"));
  const std::size_t found = std::stoul(s.host.GetVar("[qvFindFilesCount]"));
  EXPECT_LT(found, total);
  EXPECT_EQ(Results(s, "[other]").size(), found);
  EXPECT_FALSE(s.host.HasVar("[found]"));
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"Done\""});
}

BOOL CALLBACK CountMessageWindow(HWND window, LPARAM counter) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == "TPUtilWindow") ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

// Windows of the plug-in's message class on this thread.
int MessageWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountMessageWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(BigTree, UnloadWaitsForARunningOrPausedSearch) {
  owned.reset();  // the plug-in is loaded once at a time here, so that Unload really unloads it
  {
    // Warm up: the system's thread pool and libraries stay after the first search.
    Session warm{{.script = kPublication}};
    Start(warm);
    ASSERT_TRUE(PumpUntil(warm, "[qvFindFilesCount]"));
  }
  // Loading and unloading alone costs the process some handles under Wine; searches that are
  // cut short by the unload must not add to that.
  auto rounds = [&](bool search) {
    const int before = files::ProcessHandleCount();
    for (int round = 0; round < 6; ++round) {
      auto session = std::make_unique<Session>(SessionOptions{.script = kPublication});
      if (search) {
        Start(*session);
        if (round % 3 == 1) session->Run("qvFindFiles", {"", "", "", "", "", "Suspend"});
        if (round % 3 == 2) qvhost::Script::PumpMessages(0);  // the end may already be waiting
        EXPECT_GE(MessageWindows(), 1);
      }
      session->plugin->Unload();  // must wait for the worker, then remove its window
      EXPECT_EQ(MessageWindows(), 0) << round;
      qvhost::Script::PumpMessages(50);  // nothing of the plug-in may still receive messages
      EXPECT_FALSE(session->host.HasVar("[qvFindFilesCount]"));
    }
    return files::ProcessHandleCount() - before;
  };
  const int withoutSearch = rounds(false);
  const int withSearch = rounds(true);
  EXPECT_LE(withSearch, withoutSearch + 2);
}

TEST_F(BigTree, RepeatedBackgroundSearchesLeaveNothingBehind) {
  Start();
  ASSERT_TRUE(PumpUntil(s, "[qvFindFilesCount]"));
  const int before = files::ProcessHandleCount();
  ASSERT_GT(before, 0);
  for (int i = 0; i < 10; ++i) {
    s.host.SetVar("[qvFindFilesCount]", "");
    ASSERT_TRUE(s.Run("qvFindFiles", {"f1.txt", tree->Root(), "Async+SubFolders", "", "[found]", "Find"}));
    for (int k = 0; k < 3000 && s.host.GetVar("[qvFindFilesCount]").empty(); ++k) qvhost::Script::PumpMessages(10);
    EXPECT_EQ(s.host.GetVar("[qvFindFilesCount]"), "60");
  }
  EXPECT_LE(files::ProcessHandleCount(), before + 2);
}

}  // namespace
}  // namespace qvtest
