// Name masks of the file search.
#include "files/Masks.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::files {
namespace {

struct MaskCase {
  const char* name;
  const char* mask;
  bool matches;
};

TEST(NameMasks, MatchTable) {
  const MaskCase cases[] = {
      {"a.txt", "*.txt", true},
      {"A.TXT", "*.txt", true},
      {"a.txtx", "*.txt", false},      // what the system finds through the short name is rejected here
      {"readme", "*.*", false},        // "*.*" wants a "."
      {"a.b", "*.*", true},
      {".profile", "*.*", true},
      {"readme", "*", true},
      {"", "*", true},
      {"", "", true},
      {"a", "", false},
      {"ab", "a*?b", true},            // "*?" is "*": the two letters alone match
      {"axyb", "a*?b", true},
      {"ab", "a*??b", true},           // every "?" right after a "*" is dropped
      {"a", "a*?b", false},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"a", "a?", false},              // "?" takes exactly one character
      {"abc", "ABC", true},
      {"d.txt", "[!a-c]*", true},
      {"b.txt", "[!a-c]*", false},
      {"c", "[c-a]", true},            // a backwards range adds nothing; the "c" stays
      {"b", "[c-a]", false},
      {"B.txt", "[!a-c]*", false},
      {"Cat", "[!a-c]*", false},
      {"dog", "[!A-C]*", true},
      {"d", "[a-c-e]", true},          // after a range the "-" ranges again from its start
      {"x1", "x[0-9]", true},
      {"xa", "x[0-9]", false},
      {"x", "x[!0-9]", false},         // a set never matches the end of the name
      {"file.tar.gz", "*.gz", true},
      {"file.tar.gz", "*.tar", false},
      {"aXbXc", "*x*x*", true},
      {"report.txt", "*.tx?", true},
      {"report.tx", "*.tx?", false},
      {"\xC4\xE5\xEB\xEE.txt", "\xE4*", false},   // Cyrillic letters are compared exactly (cp1251 Д vs д)
      {"\xE4\xE5\xEB\xEE.txt", "\xE4*", true},
  };
  for (const MaskCase& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << "'" << c.name << "' ~ '" << c.mask << "'";
}

// Masks whose matches the system's own wildcard search finds too: literals, "*" and "?" only.
TEST(NameMasks, SystemSearchCoversPlainWildcards) {
  for (const char* mask : {"*.txt", "*", "*.*", "a?c", "?*", "report.doc", "a*b*c", "\xC0\xE1*"})
    EXPECT_TRUE(SystemSearchCoversMask(mask)) << mask;
  for (const char* mask : {"", "[ab]*", "*[!a-c]", "a*?", "x\\*.txt", "c:*", "a/b", "<*", "*\"x"})
    EXPECT_FALSE(SystemSearchCoversMask(mask)) << mask;
}

TEST(NameMasks, InvalidMasksNameThePosition) {
  const std::pair<const char*, int> cases[] = {
      {"[-a]", 2},   // "-" with nothing before it
      {"[abc", 5},   // no "]": found at the end
      {"a[", 3},
      {"[]", 2},     // empty set
      {"[!]", 3},
      {"[a-", 4},
  };
  for (const auto& [mask, position] : cases) {
    MaskError error;
    EXPECT_FALSE(NameMask::Compile(mask, &error)) << mask;
    EXPECT_EQ(error.position, position) << mask;
    EXPECT_EQ(error.mask, mask);
  }
  try {
    MatchesMask("x", "[abc");
    FAIL() << "no error";
  } catch (const InvalidMask& e) {
    EXPECT_STREQ(e.what(), "'[abc' is an invalid mask at (5)");
  }
}

TEST(NameMasks, AtMostThirtyStarStates) {
  std::string mask;
  for (int i = 0; i < 30; ++i) mask += "*a";
  EXPECT_TRUE(NameMask::Compile(mask));
  EXPECT_TRUE(MatchesMask(std::string(30, 'a'), mask));
  MaskError error;
  EXPECT_FALSE(NameMask::Compile(mask + "*", &error));  // the end state is the 31st
  EXPECT_EQ(error.position, static_cast<int>(mask.size()) + 2);
  EXPECT_FALSE(NameMask::Compile(mask + "*b", &error));
  EXPECT_EQ(error.position, static_cast<int>(mask.size()) + 2);
  EXPECT_FALSE(NameMask::Compile(mask + "***b"));  // several "*" in a row count once, but once too many
  EXPECT_TRUE(MatchesMask(std::string_view("abc\0def", 7), "abc"));  // texts end at a zero byte
}

TEST(NameMasks, BacktrackingStaysPolynomial) {
  // Would take years with plain backtracking.
  std::string mask;
  for (int i = 0; i < 14; ++i) mask += "*a";
  mask += "*b";
  EXPECT_FALSE(MatchesMask(std::string(250, 'a'), mask));
  EXPECT_TRUE(MatchesMask(std::string(250, 'a') + "b", mask));
}

TEST(NameMasks, DoubleByteCharactersAreOneState) {
  CodePageRules rules = CodePageRules::Ascii();
  rules.lead[0x81] = true;  // as in a double-byte code page
  // The pair 0x81 'a' must match exactly: no ASCII folding of its second byte.
  EXPECT_TRUE(NameMask::Compile("\x81" "a*", nullptr, rules)->Matches("\x81" "a.txt"));
  EXPECT_FALSE(NameMask::Compile("\x81" "a*", nullptr, rules)->Matches("\x81" "A.txt"));
  EXPECT_TRUE(NameMask::Compile("*\x81" "a", nullptr, rules)->Matches("xy\x81" "a"));
  // A set skips double-byte characters; a lone lead byte at the end is a literal.
  EXPECT_FALSE(NameMask::Compile("[\x81" "a]", nullptr, rules));
  MaskError error;
  EXPECT_FALSE(NameMask::Compile("[\x81", &error, rules));  // a lead byte without its second byte
  EXPECT_EQ(error.position, 3);
  EXPECT_TRUE(NameMask::Compile("x\x81", nullptr, rules)->Matches("x\x81"));
}

}  // namespace
}  // namespace qv::files
