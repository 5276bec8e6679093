// Search criteria: list splitting, target folders with their prefixes.
#include "files/SearchCriteria.h"
#include "tests/unit/files_fake_system.h"

#include <gtest/gtest.h>

namespace qv::files {
namespace {

using Strings = std::vector<std::string>;

// Code page 1251's letter case for the Cyrillic letters.
CodePageRules Cp1251Rules() {
  // The ASCII rules stay underneath, so Latin letters keep folding as before. The loop adds the
  // contiguous block, 0xE0 to 0xC0 up to 0xFF to 0xDF. 0xB8 lies outside that block and its
  // capital is 0x10 below it rather than 0x20, hence a line of its own.
  CodePageRules rules = CodePageRules::Ascii();
  for (int b = 0xE0; b <= 0xFF; ++b) rules.upper[b] = static_cast<unsigned char>(b - 0x20);
  rules.upper[0xB8] = 0xA8;  // ё
  return rules;
}

TEST(SplitList, TrimsDropsEmptyAndRepeatedPieces) {
  // Spaces, tabs and the carriage return are trimmed before pieces are compared, so " *.TXT"
  // counts as a repeat of "*.txt". The first spelling is the one kept.
  EXPECT_EQ(SplitList(" *.txt ; *.TXT;;\t a \r", ';'), (Strings{"*.txt", "a"}));
  EXPECT_EQ(SplitList("", ';'), Strings{});
  EXPECT_EQ(SplitList(" ; ;", ';'), Strings{});
  // Pieces stay in the order of their first appearance; nothing is sorted.
  EXPECT_EQ(SplitList("b;a;B", ';'), (Strings{"b", "a"}));
  // Letters of the code page count as the same in either case.
  EXPECT_EQ(SplitList("\xF4\xE0\xE9\xEB;\xD4\xC0\xC9\xCB", ';', Cp1251Rules()), Strings{"\xF4\xE0\xE9\xEB"});
  // Under ASCII rules bytes above 0x7F have no case partner, so the same two spellings remain two
  // pieces.
  EXPECT_EQ(SplitList("\xF4\xE0\xE9\xEB;\xD4\xC0\xC9\xCB", ';', CodePageRules::Ascii()).size(), 2u);
}

// Masks are kept once by the rule they match by: the code page's own letters exactly, so
// "Отчёт*;отчёт*" stays two masks; Latin letters in either case, so "*.TXT" joins "*.txt".
TEST(SplitList, MasksKeptOnceByTheRuleTheyMatchBy) {
  const CodePageRules masks = MaskRules(Cp1251Rules());
  // The first two masks differ only in their first byte, 0xCE against 0xEE. The full code page
  // rules would fold 0xEE to 0xCE and lose the second mask.
  EXPECT_EQ(SplitList("\xCE\xF2\xF7\xB8\xF2*;\xEE\xF2\xF7\xB8\xF2*;*.TXT;*.txt", ';', masks),
            (Strings{"\xCE\xF2\xF7\xB8\xF2*", "\xEE\xF2\xF7\xB8\xF2*", "*.TXT"}));
  EXPECT_EQ(masks.lead, Cp1251Rules().lead);
  // Without rules given, Add folds Latin letters only and returns false for a text it already
  // holds.
  UniqueTexts kept;
  EXPECT_TRUE(kept.Add("a*"));
  EXPECT_FALSE(kept.Add("A*"));
  EXPECT_TRUE(kept.Add("\xEE*"));  // о
  EXPECT_TRUE(kept.Add("\xCE*"));  // О
  EXPECT_EQ(kept.Items(), (Strings{"a*", "\xEE*", "\xCE*"}));
}

// One row holds the settings that go in with an entry and those expected back. An empty folder
// means that no folder comes out.
struct PrefixCase {
  const char* entry;
  bool recursive;  // in and out
  int min, max;    // in
  const char* folder;
  bool outRecursive;
  int outMin, outMax;
};

TEST(ParseTargetFolder, PrefixesAndFolders) {
  qvtest::FakeSystem system;
  system.mappedDrives['N'] = "\\\\server\\share";
  // A lone number sets the maximum and puts the minimum to 0, while an empty or unreadable side of
  // a dash keeps that side's value. Levels wrap to 16 bits, so 70000 comes out as 4464. The two
  // levels are not put in order: "-1>" with a minimum of 4 gives 4 and 1.
  const PrefixCase cases[] = {
      {"C:\\Data", true, 0, 0, "C:\\Data\\", true, 0, 0},
      {"C:\\Data", false, 1, 9, "C:\\Data\\", false, 1, 9},       // all from the criteria
      {">C:\\Data", false, 0, 0, "C:\\Data\\", true, 0, 0},
      {"<C:\\Data", true, 0, 0, "C:\\Data\\", false, 0, 0},
      {"3>C:\\Data", false, 5, 0, "C:\\Data\\", true, 0, 3},      // max 3, min 0
      {"2-3>C:\\Data", false, 0, 0, "C:\\Data\\", true, 2, 3},
      {"2-x>C:\\Data", false, 0, 7, "C:\\Data\\", true, 2, 7},    // keeps the criteria's max
      {"x>C:\\Data", false, 4, 7, "C:\\Data\\", true, 0, 7},      // min 0, max kept
      {"-1>C:\\Data", false, 4, 0, "C:\\Data\\", true, 4, 1},     // min kept, max 1
      {" 2 - 3 > C:\\Data ", false, 0, 0, "C:\\Data\\", true, 2, 3},
      {"70000>C:\\x", false, 0, 0, "C:\\x\\", true, 0, 70000 & 0xFFFF},
      {"$10>C:\\x", false, 0, 0, "C:\\x\\", true, 0, 16},
      {"C:\\Data\\", true, 0, 0, "C:\\Data\\", true, 0, 0},
      {"rel\\sub", true, 0, 0, "C:\\cwd\\rel\\sub\\", true, 0, 0},
      {"N:\\docs", true, 0, 0, "\\\\server\\share\\docs\\", true, 0, 0},
      {"2<C:\\a>b", false, 3, 4, "C:\\cwd\\b\\", true, 0, 4},   // ">" wins: "2<C:\a" is no number
      {">", false, 1, 2, "", true, 1, 2},                          // no folder at all
      {"<  ", true, 1, 2, "", false, 1, 2},
  };
  for (const PrefixCase& c : cases) {
    // The parser changes these three in place, so each row needs fresh copies.
    bool recursive = c.recursive;
    std::uint16_t min = static_cast<std::uint16_t>(c.min), max = static_cast<std::uint16_t>(c.max);
    const std::optional<ResolvedFolder> folder = ParseTargetFolder(c.entry, recursive, min, max, system);
    EXPECT_EQ(folder ? folder->spelling : "", c.folder) << c.entry;
    if (folder) EXPECT_EQ(folder->path, qvtest::Widen(c.folder)) << c.entry;
    // Checked even when no folder came out: a bare ">" or "<" still sets the recursion.
    EXPECT_EQ(recursive, c.outRecursive) << c.entry;
    EXPECT_EQ(min, c.outMin) << c.entry;
    EXPECT_EQ(max, c.outMax) << c.entry;
  }
}

TEST(TargetPaths, MasksOnceAndNoTargetWithoutLocation) {
  qvtest::FakeSystem system;
  FileCriteria files;
  files.SetFileName(" *.txt ; *.TXT ");
  EXPECT_EQ(files.Targets(system).size(), 0u);
  files.SetLocation("C:\\a");
  const TargetPaths& targets = files.Targets(system);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].masks.Items(), Strings{"*.txt"});
  files.SetFileName("");
  EXPECT_EQ(files.Targets(system)[0].masks.Items(), Strings{"*.*"});
}

TEST(TargetPaths, SameFolderTwiceIsOneTargetWithTheLaterSettings) {
  qvtest::FakeSystem system;
  FileCriteria files;
  files.SetFileName("*.txt;*.doc");
  // The fake's FullPath leaves letter case alone and its tree is empty here, so the first two
  // entries can be joined only by comparing paths without case. The merged target keeps the first
  // one's place but takes the spelling, recursion and levels of the second.
  files.SetLocation("<C:\\DATA;3>c:\\data\\;C:\\other");
  const TargetPaths& targets = files.Targets(system);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].folder, "c:\\data\\");
  EXPECT_TRUE(targets[0].recursive);
  EXPECT_EQ(targets[0].maxLevel, 3);
  // Merging must not add the masks a second time.
  EXPECT_EQ(targets[0].masks.Items(), (Strings{"*.txt", "*.doc"}));
  EXPECT_EQ(targets[1].folder, "C:\\other\\");
}

TEST(FileCriteria, TargetsAreRebuiltOnlyAfterAChange) {
  qvtest::FakeSystem system;
  FileCriteria files;
  files.SetLocation("C:\\x");
  files.Targets(system);
  EXPECT_TRUE(files.HasBuiltTargets());
  files.SetLocation("C:\\x");  // the same text
  EXPECT_TRUE(files.HasBuiltTargets());
  files.SetLocation("c:\\x");  // compared with letter case
  EXPECT_FALSE(files.HasBuiltTargets());
  // Built again so that the next check sees the effect of SetSubfolders, not what the location
  // change left behind.
  files.Targets(system);
  files.SetSubfolders(false);
  EXPECT_FALSE(files.HasBuiltTargets());
}

TEST(FileCriteria, Assign) {
  FileCriteria a;
  a.SetFileName("*.a");
  a.SetLocation("C:\\a");
  a.SetSubfolders(false);
  FileCriteria b;
  b.Assign(a);
  EXPECT_EQ(b.FileName(), "*.a");
  EXPECT_EQ(b.Location(), "C:\\a");
  EXPECT_FALSE(b.Subfolders());
}

}  // namespace
}  // namespace qv::files
