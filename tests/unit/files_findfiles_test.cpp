// The find-files component (options, result texts, delivery) and the small rules of the file
// actions.
#include "files/FileRules.h"
#include "files/FindFilesComponent.h"
#include "frame/Cp1251.h"
#include "tests/unit/files_fake_system.h"

#include <gtest/gtest.h>

#include <thread>

namespace qv::files {
namespace {

using Strings = std::vector<std::string>;

// A result variable named as given.
ResultTarget Into(std::string name) { return {NameUse::AsGiven, std::move(name)}; }

TEST(FindOptions, WordsInAnyCaseWithBlanksAnywhere) {
  // Blanks are dropped even inside a word, so "names only" counts as NamesOnly; "+" is what
  // separates the words.
  FindOptions o = ParseFindOptions(" async + names only ");
  EXPECT_TRUE(o.async);
  EXPECT_TRUE(o.namesOnly);
  EXPECT_FALSE(o.subfolders);
  EXPECT_FALSE(o.noExtension);
  // A second parse starts from cleared options, so the async set above is gone. The unknown word
  // is skipped and its neighbours still count.
  o = ParseFindOptions("SUBFOLDERS+noext+Bogus");
  EXPECT_TRUE(o.subfolders);
  EXPECT_TRUE(o.noExtension);
  EXPECT_FALSE(o.async);
  o = ParseFindOptions("Async,NamesOnly");  // not separated by "+": one unknown word
  EXPECT_FALSE(o.async);
  EXPECT_FALSE(o.namesOnly);
}

TEST(FindOptions, Commands) {
  EXPECT_EQ(ParseFindCommand("find"), FindCommand::Find);
  EXPECT_EQ(ParseFindCommand("ABORT"), FindCommand::Abort);
  EXPECT_EQ(ParseFindCommand("Suspend"), FindCommand::Suspend);
  EXPECT_EQ(ParseFindCommand("resume"), FindCommand::Resume);
  // Unlike option words, a command keeps its blanks in the comparison: one leading space gives
  // None, just as empty text does.
  EXPECT_EQ(ParseFindCommand(" Find"), FindCommand::None);
  EXPECT_EQ(ParseFindCommand(""), FindCommand::None);
}

TEST(FindResults, TextOfOneResult) {
  struct Case {
    const char* name;
    bool sub, namesOnly, noExt;
    const char* text;
  } cases[] = {
      {"a.txt", false, false, false, "C:\\d\\a.txt"},
      {"a.txt", false, false, true, "C:\\d\\a.txt"},      // NoExt needs NamesOnly
      {"a.txt", false, true, false, "a.txt"},
      {"a.txt", true, true, true, "C:\\d\\a.txt"},         // SubFolders: full paths with extensions
      {"a.txt", false, true, true, "a"},
      {"a.txt.txt", false, true, true, "a"},               // repeated at the end: all go
      {"x.txtmore.txt", false, true, true, "x.txtmore"},   // a copy inside the name stays
      {"app.config.c", false, true, true, "app.config"},
      {"x.helper.h", false, true, true, "x.helper"},
      {"a.txt.txt.bak", false, true, true, "a.txt.txt"},
      {"README.TXT", false, true, true, "README"},         // the extension of that very name
      {"readme", false, true, true, "readme"},
      {"a.b.c", false, true, true, "a.b"},
  };
  // All rows share one folder. SubFolders outranks NamesOnly, and NoExt has an effect only where
  // the bare name is returned.
  for (const Case& c : cases)
    EXPECT_EQ(ResultText("C:\\d\\", c.name, c.sub, c.namesOnly, c.noExt), c.text) << c.name;
  // Every line gets its "\r\n", the last one too, so an empty list gives empty text and not a lone
  // line break.
  EXPECT_EQ(JoinLines({"a", "b"}), "a\r\nb\r\n");
  EXPECT_EQ(JoinLines({}), "");
}

TEST(FileRules, AttributeNames) {
  EXPECT_EQ(ReadableAttributeBit("hidden"), 0x02u);
  EXPECT_EQ(ReadableAttributeBit("READONLY"), 0x01u);
  EXPECT_EQ(ReadableAttributeBit("System"), 0x04u);
  EXPECT_EQ(ReadableAttributeBit("archive"), 0x20u);
  EXPECT_EQ(ReadableAttributeBit("Directory"), 0x10u);
  EXPECT_EQ(ReadableAttributeBit("symlink"), 0x400u);
  // The same name reads as 0x400 but has no changeable bit: some attributes can be asked for and
  // not set.
  EXPECT_EQ(ChangeableAttributeBit("SymLink"), 0u);
  EXPECT_EQ(ReadableAttributeBit("Hidden "), 0u);
  EXPECT_EQ(ChangeableAttributeBit("Directory"), 0u);
  // Setting adds the bit, 0x20 | 0x01 = 0x21, and clearing takes it out again. A name without a
  // changeable bit leaves the word as it was.
  EXPECT_EQ(ChangedAttributeWord(0x20, "readonly", true), 0x21);
  EXPECT_EQ(ChangedAttributeWord(0x21, "ReadOnly", false), 0x20);
  EXPECT_EQ(ChangedAttributeWord(0x10, "Directory", false), 0x10);
  EXPECT_EQ(ChangedAttributeWord(0x12, "unknown", false), 0x12);
  EXPECT_EQ(ChangedAttributeWord(0x410, "SymLink", false), 0x410);
  // Traced: 0x80021 cut to 16 bits is 0x0021, and without the 0x01 of ReadOnly it is 0x20.
  EXPECT_EQ(ChangedAttributeWord(0x80021, "ReadOnly", false), 0x20);  // only the low 16 bits go back
}

TEST(FileRules, LinkNamesFlagsAndLists) {
  EXPECT_EQ(LinkFileName("C:\\x\\app.LNK"), "C:\\x\\app.LNK");
  EXPECT_EQ(LinkFileName("C:\\x\\app.exe"), "C:\\x\\app.exe.lnk");
  EXPECT_EQ(LinkFileName("C:\\x.d\\app"), "C:\\x.d\\app.lnk");
  // Only the very end of the name counts, in any case; a ".lnk" further inside does not stop
  // another from being added.
  EXPECT_EQ(LinkFileName("app.lnk.txt"), "app.lnk.txt.lnk");
  // 0x04 is in all four results. The first argument adds 0x40, the second swaps 0x10 for 0x02.
  EXPECT_EQ(DeleteFlags(false, false), 0x14);
  EXPECT_EQ(DeleteFlags(true, false), 0x54);
  EXPECT_EQ(DeleteFlags(false, true), 0x06);
  EXPECT_EQ(DeleteFlags(true, true), 0x46);
  const std::string path(300, 'x');
  const std::string list = ShellPathList(path);
  // An assertion that stops the test, because substr(300) below throws on a list shorter than
  // that.
  ASSERT_EQ(list.size(), 302u);  // sized to the path, whatever its length
  // The explicit length 2 is needed: built from the literal alone, the expected string would end
  // at its first zero byte and be empty.
  EXPECT_EQ(list.substr(300), std::string("\0\0", 2));
  EXPECT_STREQ(CachePattern(CacheEntriesOfWord("cookie")), "cookie:");
  EXPECT_EQ(CachePattern(CacheEntriesOfWord("Cookies")), nullptr);
  EXPECT_EQ(CachePattern(CacheEntriesOfWord("")), nullptr);
}

// --- The component ----------------------------------------------------------------------------

// What the component writes and plays through its port, as the host would see it.
class Recorder : public HostSink {
 public:
  void Write(const ResultTarget& result, const std::string& value) override {
    // A target without a variable name leaves no trace at all, neither an event nor a value.
    if (const auto name = result.VariableName()) SetVar(*name, value);
  }
  void Write(DeclaredVariable<SearchSpeaker> variable, const std::string& value) override {
    SetVar(NameOf(variable.Get()), value);
  }
  // Both kinds of report end in the same variable, so a test sees an error as one more "set"
  // event, in order with the results.
  void Report(DeclaredError<SearchSpeaker> error) override { SetVar(vars::kLastError, TextOf(error.Get())); }
  void ReportKept(DeclaredError<SearchSpeaker>, const std::string& text) override { SetVar(vars::kLastError, text); }
  // The hook runs after the event is recorded and on the caller's stack, so a Find made from it
  // re-enters the component during a delivery.
  void PlayKept(DeclaredLine<SearchSpeaker>, std::string line) override {
    events.push_back("play " + line);
    if (onPlay) onPlay();
  }
  // Every variable write passes through here. The events keep order and repeats, while the map
  // keeps only the last value of each name.
  void SetVar(const std::string& name, const std::string& value) {
    events.push_back("set " + name + "=" + value);
    threads.push_back(std::this_thread::get_id());
    vars[name] = value;
  }
  Strings events;
  // One id for each variable write; PlayKept adds none, so this list can be shorter than the
  // events.
  std::vector<std::thread::id> threads;
  std::map<std::string, std::string> vars;
  std::function<void()> onPlay;
};

class Component : public ::testing::Test {
 protected:
  void SetUp() override {
    fs.AddFile("C:\\d\\a.txt");
    fs.AddFile("C:\\d\\b.TXT");
    fs.AddFile("C:\\d\\noext");
    fs.AddFile("C:\\d\\sub\\c.txt");
    fs.AddFile("C:\\d\\[b");  // the system takes "[" literally
  }
  qvtest::FakeSystem fs;
  Recorder host;
  // Declared after the two objects it is built from: members are destroyed in reverse order, so
  // both outlive the finder.
  NeoFindFile finder{fs, host};
};

TEST_F(Component, DeliversTextCountThenCallsTheSubroutine) {
  finder.Find("*.txt", "C:\\d", ParseFindOptions("SubFolders"), "GoSub \"Done\"", Into("[r]"));
  // The order is part of the contract: the text and the count are set before the subroutine plays,
  // so it can read both.
  EXPECT_EQ(host.events, (Strings{"set [r]=C:\\d\\a.txt\r\nC:\\d\\b.TXT\r\nC:\\d\\sub\\c.txt\r\n",
                                  "set [qvFindFilesCount]=3", "play GoSub \"Done\""}));
  EXPECT_EQ(finder.PendingResults(), 0u);
}

TEST_F(Component, NamesOnlyWithoutSubfoldersAndNoExt) {
  finder.Find("", "C:\\d", ParseFindOptions("namesonly+NOEXT"), "", Into("[r]"));
  // The empty mask acts as "*.*", which leaves out "noext" and "[b". Both remaining names lose
  // their own extension, whether ".txt" or ".TXT".
  EXPECT_EQ(host.vars["[r]"], "a\r\nb\r\n");  // "*.*" reports only names with a "."
  EXPECT_EQ(host.vars["[qvFindFilesCount]"], "2");
  EXPECT_EQ(host.events.size(), 2u);  // no subroutine
}

TEST_F(Component, EmptyFoldersDeliverNothing) {
  finder.Find("*.txt", "", {}, "", Into("[r]"));
  EXPECT_EQ(host.vars["[r]"], "");
  EXPECT_EQ(host.vars["[qvFindFilesCount]"], "0");
}

TEST_F(Component, TheSameFileThroughTwoTargetsCountsTwice) {
  // The first target reaches the file by walking down from C:\d, the second starts in its folder.
  // The two hits are not merged.
  finder.Find("c.txt", "C:\\d;C:\\d\\sub", ParseFindOptions("SubFolders"), "", Into("[r]"));
  EXPECT_EQ(host.vars["[r]"], "C:\\d\\sub\\c.txt\r\nC:\\d\\sub\\c.txt\r\n");
  EXPECT_EQ(host.vars["[qvFindFilesCount]"], "2");
}

TEST_F(Component, InvalidMaskInTheForegroundReportsItsMessageAndDelivers) {
  finder.Find("a*;[b", "C:\\d", {}, "GoSub \"Done\"", Into("[r]"));
  // The error comes first because results are held until the search ends; what "a*" found before
  // the bad mask is still delivered.
  EXPECT_EQ(host.events, (Strings{"set [LastError]='[b' is an invalid mask at (3)", "set [r]=C:\\d\\a.txt\r\n",
                                  "set [qvFindFilesCount]=1", "play GoSub \"Done\""}));
}

TEST_F(Component, BackgroundFailureReportsThreadErrorOnTheOwnersThread) {
  finder.Find("a*;[b", "C:\\d", ParseFindOptions("Async"), "", Into("[r]"));
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  // A background search reports this general text in place of the mask's own message, and again
  // ahead of the results.
  EXPECT_EQ(host.events.front(), std::string("set [LastError]=") + cp1251<"Ошибка потока">);
  EXPECT_EQ(host.vars["[r]"], "C:\\d\\a.txt\r\n");
  for (const auto& id : host.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(Component, AFindDuringABackgroundSearchChangesItsDelivery) {
  std::mutex m;
  std::condition_variable cv;
  bool reached = false, released = false;
  // The hook holds the worker at a.txt and uses locals of this test by reference, so the search
  // must end before the test returns.
  fs.onEntry = [&](std::u16string_view name) {
    if (name != u"a.txt") return;
    std::unique_lock lock(m);
    reached = true;
    cv.notify_all();
    // The condition is tested under the lock, so neither a release that comes first nor a spurious
    // wake-up breaks the wait.
    cv.wait(lock, [&] { return released; });
  };
  finder.Find("*.txt", "C:\\d", ParseFindOptions("Async"), "GoSub \"First\"", Into("[first]"));
  {
    std::unique_lock lock(m);
    // Without this wait the second Find could come before the worker has reached its first file.
    cv.wait(lock, [&] { return reached; });
  }
  // Starts nothing; its subroutine, variable and output options apply to the running search.
  finder.Find("x", "C:\\elsewhere", ParseFindOptions("Async+NamesOnly"), "GoSub \"Second\"", Into("[second]"));
  {
    std::lock_guard lock(m);
    released = true;
    cv.notify_all();
  }
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  // Asked with count, since the [] operator would create the entry it looks for.
  EXPECT_EQ(host.vars.count("[first]"), 0u);
  // The files come from the first call's mask and folder; the bare names come from the second
  // call's NamesOnly.
  EXPECT_EQ(host.vars["[second]"], "a.txt\r\nb.TXT\r\n");
  EXPECT_EQ(host.events.back(), "play GoSub \"Second\"");
}

// The system refused the end message of a background search (a full message queue): the next
// Find delivers that search to its own variable and subroutine, then runs; a late message of
// the collected worker is stale.
TEST_F(Component, AnEndMessageLostForGoodIsCollectedByTheNextFind) {
  fs.refuseEndMessages = true;
  finder.Find("a*", "C:\\d", ParseFindOptions("Async"), "GoSub \"First\"", Into("[first]"));
  ASSERT_TRUE(fs.WaitForRefusedEndMessage());
  // The worker is done, but the finder stays busy until somebody collects its results.
  EXPECT_TRUE(finder.Busy());
  EXPECT_TRUE(host.events.empty());
  // Must come before the next Find, whose own end message would otherwise be refused as well.
  fs.refuseEndMessages = false;
  finder.Find("b*", "C:\\d", ParseFindOptions("Async"), "GoSub \"Second\"", Into("[second]"));
  ASSERT_TRUE(fs.DeliverEndMessage(finder));
  // The first three events are written inside the second Find, the last three when its end message
  // is delivered.
  EXPECT_EQ(host.events, (Strings{"set [first]=C:\\d\\a.txt\r\n", "set [qvFindFilesCount]=1", "play GoSub \"First\"",
                                  "set [second]=C:\\d\\b.TXT\r\n", "set [qvFindFilesCount]=1",
                                  "play GoSub \"Second\""}));
  EXPECT_FALSE(finder.Busy());
  finder.HandleSearchDone();  // a stale message changes nothing
  EXPECT_EQ(host.events.size(), 6u);
}

TEST_F(Component, TheSubroutineMayStartTheNextSearch) {
  int calls = 0;
  host.onPlay = [&] {
    // The nested search plays its own line and so calls this hook again; the counter stops the
    // chain at two calls.
    if (++calls == 1) finder.Find("c.txt", "C:\\d\\sub", {}, "GoSub \"Again\"", Into("[r2]"));
  };
  // The finder has to be free before it plays the line; if it were still busy, the nested Find
  // would start no search and [r2] would stay unset.
  finder.Find("a.txt", "C:\\d", {}, "GoSub \"Once\"", Into("[r1]"));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(host.vars["[r1]"], "C:\\d\\a.txt\r\n");
  EXPECT_EQ(host.vars["[r2]"], "C:\\d\\sub\\c.txt\r\n");
  EXPECT_FALSE(finder.Busy());
}

}  // namespace
}  // namespace qv::files
