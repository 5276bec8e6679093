// Names the code page cannot spell, placeholders and links, and exact tree deletion, over the
// in-memory tree (whose code page is Latin-1: "中" has no spelling, "é" has one).
#include "files/SearchEngine.h"
#include "files/TreeDeletion.h"
#include "frame/LongPaths.h"
#include "tests/unit/files_fake_system.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::files {
namespace {

using Strings = std::vector<std::string>;
using qvtest::FakeSystem;
using qvtest::Widen;

constexpr std::uint32_t kCloudTag = 0x9000601A;  // a cloud files placeholder: no name surrogate
constexpr std::uint32_t kSymlinkTag = 0xA000000C;

class UnspellableNames : public ::testing::Test {
 protected:
  void SetUp() override {
    fs.AddFile(u"C:\\n\\x\u4E2D.txt", 1, attr::kArchive, "XF00~1.TXT");  // short name spelled
    fs.AddFile(u"C:\\n\\\u4E2D\u6587.txt", 2);                        // no short name at all
    fs.AddFile("C:\\n\\caf\xE9.txt", 4);
    fs.AddFile("C:\\n\\cafe.txt", 8);
    fs.AddDir(u"C:\\n\\\u03A9\u03BC", 0, "OM~1");                       // a folder by its short name
    fs.AddFile(u"C:\\n\\\u03A9\u03BC\\in.txt", 16);
    fs.AddDir(u"C:\\n\\\U0001F600");                                    // no short name: not entered
    fs.AddFile(u"C:\\n\\\U0001F600\\lost.txt", 32);
  }

  Strings Find(const std::string& names, const std::string& location) {
    FindFile finder(fs);
    Strings found;
    finder.OnFileMatch = [&](FindFile&, const FileDetails& d) { found.push_back(d.folder + d.name); };
    finder.Criteria().files.SetFileName(names);
    finder.Criteria().files.SetLocation(location);
    finder.Execute();
    std::sort(found.begin(), found.end());
    return found;
  }

  FakeSystem fs;
};

// Every result names the very file it was listed for: the long name where the code page spells
// it, the short name where not, nothing where neither; the masks see the long name, with the
// unspellable characters taken only by wildcards.
TEST_F(UnspellableNames, ResultsAreExactSpellingsOrLeftOut) {
  EXPECT_EQ(Find("*.txt", "C:\\n"), (Strings{"C:\\n\\OM~1\\in.txt", "C:\\n\\XF00~1.TXT", "C:\\n\\cafe.txt",
                                            "C:\\n\\caf\xE9.txt"}));
  EXPECT_EQ(Find("x?.txt", "C:\\n"), Strings{"C:\\n\\XF00~1.TXT"});
  EXPECT_EQ(Find("x[a-z].txt;x.txt", "C:\\n"), Strings{});
  EXPECT_EQ(Find("caf?.txt", "C:\\n"), (Strings{"C:\\n\\cafe.txt", "C:\\n\\caf\xE9.txt"}));
}

// Folder size counts every file, whatever its name and whether or not it has a short name.
TEST_F(UnspellableNames, FolderSizeCountsEveryName) {
  std::uint64_t total = 0;
  AddFolderSize(fs, u"C:\\n", total);
  EXPECT_EQ(total, 63u);
}

// A reparse point is a link only when its tag names another place: a cloud placeholder is an
// ordinary folder, measured and searched; a symbolic link is not measured.
TEST_F(UnspellableNames, PlaceholdersAreEnteredLinksAreNot) {
  FakeSystem::Node& cloud = fs.AddDir("C:\\od\\Documents", attr::kReparsePoint);
  cloud.reparseTag = kCloudTag;
  fs.AddFile("C:\\od\\Documents\\a.txt", 100, attr::kArchive | attr::kReparsePoint);
  fs.AddFile("C:\\elsewhere\\big.bin", 1000);
  FakeSystem::Node& link = fs.AddJunction("C:\\od\\link", "C:\\elsewhere");
  link.reparseTag = kSymlinkTag;
  std::uint64_t total = 0;
  AddFolderSize(fs, u"C:\\od", total);
  EXPECT_EQ(total, 100u);
  EXPECT_EQ(Find("*.txt", "C:\\od"), Strings{"C:\\od\\Documents\\a.txt"});

  DirEntry entry;
  entry.attributes = attr::kReparsePoint;
  for (const auto& [tag, isLink] : {std::pair{kCloudTag, false}, {0x9000001Au, false}, {0x80000017u, false},
                                   {kSymlinkTag, true}, {0xA0000003u, true}, {0u, true}}) {
    entry.reparseTag = tag;
    EXPECT_EQ(IsLink(entry), isLink) << std::hex << tag;
  }
}

TEST(LongPaths, CompletedPaths) {
  struct Case {
    std::u16string_view path, folder;
    std::optional<std::u16string_view> full;
  };
  const Case cases[] = {
      {u"sub", u"C:\\Caf\u00E9", u"C:\\Caf\u00E9\\sub"},
      {u"a/b\\\\c", u"C:\\x\\", u"C:\\x\\a\\b\\c"},
      {u"..\\y\\.\\z", u"C:\\x\\w", u"C:\\x\\y\\z"},
      {u"trail. ", u"C:\\x", u"C:\\x\\trail. "},  // names keep their dots and spaces
      {u"sub\\", u"C:\\x", u"C:\\x\\sub\\"},
      {u"*.txt", u"C:\\x", u"C:\\x\\*.txt"},
      {u"D:\\a\\..\\b", u"C:\\x", u"D:\\b"},
      {u"\\\\srv\\share\\d\\..\\e", u"C:\\x", u"\\\\srv\\share\\e"},
      {u"..\\..", u"C:\\x", std::nullopt},  // above the root
      {u"C:rel", u"C:\\x", std::nullopt},   // the system completes those
      {u"\\rooted", u"C:\\x", std::nullopt},
      {u"\\\\\\.\\dev", u"C:\\x", std::nullopt},  // no server: never the device path "\\.\dev"
      {u"\\\\?\\C:\\as\\is.", u"C:\\x", u"\\\\?\\C:\\as\\is."},
  };
  for (const Case& c : cases) {
    const std::optional<std::u16string> full = CompletedPath(c.path, c.folder);
    ASSERT_EQ(full.has_value(), c.full.has_value()) << qvtest::NarrowForMasks(c.path);
    if (full) EXPECT_EQ(*full, *c.full) << qvtest::NarrowForMasks(c.path);
  }
  // No path longer than the system takes.
  const std::u16string longest(kLongestPath - 9, u'n');  // \\?\C:\x\ and the name
  EXPECT_TRUE(CompletedPath(longest, u"C:\\x"));
  EXPECT_FALSE(CompletedPath(longest + u"n", u"C:\\x"));
  EXPECT_FALSE(CompletedPath(u"C:\\" + longest + longest, u"C:\\x"));
  EXPECT_EQ(LongForm(u"C:\\x"), u"\\\\?\\C:\\x");
  EXPECT_EQ(LongForm(u"\\\\srv\\share\\x"), u"\\\\?\\UNC\\srv\\share\\x");
  EXPECT_EQ(PlainForm(u"\\\\?\\UNC\\srv\\share\\x"), u"\\\\srv\\share\\x");
  EXPECT_EQ(PlainForm(u"\\\\?\\C:\\x"), u"C:\\x");
  EXPECT_EQ(RootLength(u"C:\\x\\y"), 3u);
  EXPECT_EQ(RootLength(u"\\\\srv\\share\\x"), 12u);
}

// --- Deleting a tree -------------------------------------------------------------------------

class Recorder final : public TreeRemover {
 public:
  bool RemoveFile(const std::u16string& path, std::uint32_t) override { return Take(path); }
  bool RemoveFolder(const std::u16string& path, std::uint32_t) override { return Take(path); }
  std::vector<std::string> removed;
  std::u16string refuse;  // this one stays

 private:
  bool Take(const std::u16string& path) {
    if (path == refuse) return false;
    removed.push_back(qvtest::NarrowForMasks(path));
    return true;
  }
};

TEST(TreeDeletion, TheShellTakesOnlyTreesItCanWalk) {
  FakeSystem fs;
  fs.AddFile("C:\\ok\\a\\b.txt");
  fs.AddFile("C:\\dot\\sub\\trail.");
  fs.AddFile("C:\\dev\\nul.txt");
  fs.AddFile("C:\\space\\name ");
  std::u16string deep = u"C:\\deep";
  while (deep.size() < 300) deep += u"\\level";
  fs.AddFile(deep + u"\\f.txt");
  for (const auto& [folder, takes] : {std::pair{u"C:\\ok", true}, {u"C:\\dot", false}, {u"C:\\dev", false},
                                      {u"C:\\space", false}, {u"C:\\deep", false}})
    EXPECT_EQ(ShellTakesTree(fs, folder, attr::kDirectory), takes) << qvtest::NarrowForMasks(folder);
  EXPECT_TRUE(ShellTakesTree(fs, u"\\\\?\\C:\\ok", attr::kDirectory));  // plain length counts
  EXPECT_FALSE(ShellTakesTree(fs, u"C:\\ok\\trail.", 0));
  EXPECT_TRUE(ShellMisreadsName(u"COM7"));
  EXPECT_FALSE(ShellMisreadsName(u"COM0"));
  EXPECT_FALSE(ShellMisreadsName(u"console"));
  EXPECT_FALSE(ShellMisreadsName(u".."));
}

// Deepest entries first; a link is removed, never followed; what could not be removed keeps
// its folders.
TEST(TreeDeletion, RemovesTheTreeDeepestFirstAndNeverFollowsLinks) {
  FakeSystem fs;
  fs.AddFile("C:\\t\\a.txt");
  fs.AddFile("C:\\t\\s\\b.txt");
  fs.AddFile("C:\\keep\\precious.txt");
  fs.AddJunction("C:\\t\\s\\link", "C:\\keep");
  Recorder recorder;
  EXPECT_TRUE(RemoveTree(fs, recorder, u"C:\\t", attr::kDirectory, 0));
  EXPECT_EQ(recorder.removed, (Strings{"C:\\t\\a.txt", "C:\\t\\s\\b.txt", "C:\\t\\s\\link", "C:\\t\\s", "C:\\t"}));

  Recorder refusing;
  refusing.refuse = u"C:\\t\\s\\b.txt";
  EXPECT_FALSE(RemoveTree(fs, refusing, u"C:\\t", attr::kDirectory, 0));
  EXPECT_EQ(refusing.removed, (Strings{"C:\\t\\a.txt", "C:\\t\\s\\link"}));

  Recorder file;
  EXPECT_TRUE(RemoveTree(fs, file, u"C:\\t\\a.txt", 0, 0));
  EXPECT_EQ(file.removed, Strings{"C:\\t\\a.txt"});
}

}  // namespace
}  // namespace qv::files
