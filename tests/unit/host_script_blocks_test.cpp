// The decisions and loops of the substitute host's scripts: how block lines are linked, the
// faults of a malformed block with their line numbers, and the comparisons of If and While.
#include "host/ScriptBlocks.h"

#include <gtest/gtest.h>

namespace {

using qvhost::BlockError;
using qvhost::BlockLink;
using qvhost::BlockWord;
using qvhost::BlockWordOf;
using qvhost::Compare;
using qvhost::LinkBlocks;
using W = BlockWord;

// The links of a list whose lines are numbered 1, 2, 3, …
std::vector<BlockLink> Links(const std::vector<BlockWord>& words) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < words.size(); ++i) numbers.push_back(static_cast<int>(i) + 1);
  return LinkBlocks(words, numbers);
}

std::string FaultOf(const std::vector<BlockWord>& words) {
  try {
    Links(words);
  } catch (const BlockError& e) {
    return e.what();
  }
  return "";
}

TEST(HostScriptBlocks, WordsInAnyCase) {
  EXPECT_EQ(BlockWordOf("if"), W::If);
  EXPECT_EQ(BlockWordOf("ENDIF"), W::EndIf);
  EXPECT_EQ(BlockWordOf("ExitLoop"), W::ExitLoop);
  EXPECT_EQ(BlockWordOf("Endif "), W::None);
  EXPECT_EQ(BlockWordOf("GoSub"), W::None);
}

TEST(HostScriptBlocks, LinesLeadWhereTheirBlockGoes) {
  //                                 0      1        2         3       4          5        6
  const std::vector<BlockWord> words{W::If, W::None, W::Else, W::Loop, W::ExitLoop, W::EndLoop, W::EndIf};
  const std::vector<BlockLink> links = Links(words);
  EXPECT_EQ(links[0].partner, 2);  // If: its Else
  EXPECT_EQ(links[0].end, 6);      // and its EndIf
  EXPECT_EQ(links[2].end, 6);      // Else: the EndIf
  EXPECT_EQ(links[3].end, 5);      // Loop: its EndLoop
  EXPECT_EQ(links[5].partner, 3);  // EndLoop: its Loop
  EXPECT_EQ(links[4].end, 5);      // ExitLoop: past the innermost loop
  EXPECT_EQ(links[6].partner, 0);
  // An ExitLoop inside an If inside a While leaves the While; a loop before it does not count.
  const std::vector<BlockLink> nested =
      Links({W::Loop, W::EndLoop, W::While, W::If, W::ExitLoop, W::EndIf, W::EndWhile});
  EXPECT_EQ(nested[4].end, 6);
  EXPECT_EQ(Links({W::If, W::None, W::EndIf})[0].partner, -1);
}

TEST(HostScriptBlocks, AMalformedBlockNamesItsLine) {
  const struct {
    std::vector<BlockWord> words;
    const char* fault;
  } cases[] = {
      {{W::None, W::EndIf}, "line 2: EndIf without If"},
      {{W::Else}, "line 1: Else without If"},
      {{W::Loop, W::Else, W::EndLoop}, "line 2: Else without If"},
      {{W::If, W::Else, W::Else, W::EndIf}, "line 3: Else twice in the If of line 1"},
      {{W::None, W::If, W::None}, "line 2: If without EndIf"},
      {{W::While, W::Loop, W::EndLoop}, "line 1: While without EndWhile"},
      {{W::Loop, W::EndWhile}, "line 2: EndWhile closes the Loop of line 1"},
      {{W::If, W::Loop, W::EndIf, W::EndLoop}, "line 3: EndIf closes the Loop of line 2"},
      {{W::EndLoop}, "line 1: EndLoop without Loop"},
      {{W::If, W::ExitLoop, W::EndIf}, "line 2: ExitLoop outside a loop"},
      {{W::Loop, W::EndLoop, W::ExitLoop}, "line 3: ExitLoop outside a loop"},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.words), c.fault);
}

TEST(HostScriptBlocks, NumbersAsNumbersOtherwiseTexts) {
  const struct {
    const char* left;
    const char* op;
    const char* right;
    bool result;
  } cases[] = {
      {"10", ">", "9", true},        {"2.50", "=", "2.5", true},  {" 3 ", "=", "3", true},
      {"-1", "<", "0", true},        {"+4", ">=", "4", true},     {"007", "=", "7", true},
      {"10", "<", "9a", true},       // "9a" is no number: texts, and "1" < "9"
      {"abc", "<", "abd", true},     {"Abc", "=", "abc", false},  {"Abc", "<>", "abc", true},
      {"", "=", "", true},           {"", "<", "0", true},        {"", "=", "0", false},
      {"True", "=", "True", true},   {"b", "<=", "a", false},     {"\xC0", ">", "z", true},  // А after z
      {"1.2.3", "=", "1.2.3", true}, {".5", "<", "1", true},      {"-", "=", "-", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Compare(c.left, c.op, c.right), c.result) << c.left << c.op << c.right;
  try {
    Compare("1", "==", "1");
    ADD_FAILURE();
  } catch (const BlockError& e) {
    EXPECT_STREQ(e.what(), "compares with =, <>, <, >, <= or >=, not ==");
  }
}

}  // namespace
