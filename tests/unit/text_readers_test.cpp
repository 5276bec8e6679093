// The readers every action applies to its parameter texts.
#include "frame/Cp1251.h"
#include "frame/ScriptTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qv {
namespace {

std::optional<std::int32_t> Int(const std::string& text) {
  std::int32_t value = 12345;
  if (!TryTextToInt(text, value)) {
    EXPECT_EQ(value, 12345) << "out-value touched for '" << text << "'";
    EXPECT_FALSE(IsIntegerText(text));
    return std::nullopt;
  }
  EXPECT_TRUE(IsIntegerText(text));
  return value;
}

TEST(IntegerText, ReadsDecimalAndHexadecimalForms) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12", 12},        {"  -12", -12},      {"+7", 7},           {"007", 7},
      {"-0", 0},         {"$1F", 31},         {"0x1f", 31},        {"0X1F", 31},
      {"x10", 16},       {"X10", 16},         {"-$10", -16},       {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},               {"-$FFFFFFFF", 1},   {"$000000001", 1},
      {"2147483647", INT32_MAX},              {"-2147483648", INT32_MIN},
      {"0", 0},          {"0000000000000000000001", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Int(c.text), c.value) << c.text;
}

TEST(IntegerText, RejectsEverythingElse) {
  for (const char* text : {"", " ", "12 ", "+", "-", "$", "x", "0x", "-0x", "1.0", "1e3", "2147483648",
                           "-2147483649", "99999999999", "$100000000", "0xG", "--1", "+-1", "1-", "\t1",
                           "12a", "$ 1", "0x-1", "１"}) {
    EXPECT_FALSE(Int(text).has_value()) << "'" << text << "'";
  }
}

// The boolean value of a text, checking that a failed read leaves the out-value alone and
// that TextToFlag agrees.
std::optional<bool> Bool(const std::string& text, char separator = '.') {
  bool fromTrue = true, fromFalse = false;
  const bool read = TryTextToBool(text, fromTrue, separator);
  EXPECT_EQ(TryTextToBool(text, fromFalse, separator), read);
  if (!read) {
    EXPECT_TRUE(fromTrue && !fromFalse) << "out-value touched for '" << text << "'";
    EXPECT_FALSE(TextToFlag(text, separator));
    return std::nullopt;
  }
  EXPECT_EQ(fromTrue, fromFalse);
  EXPECT_EQ(TextToFlag(text, separator), fromTrue);
  return fromTrue;
}

TEST(BooleanText, WordsAndNonIntegerNumbers) {
  const struct {
    const char* text;
    std::optional<bool> value;
  } cases[] = {
      {"True", true},     {"true", true},      {"TRUE", true},     {"False", false},   {"fALSE", false},
      {"1.5", true},      {"0.0", false},      {"2e3", true},      {"1 ", true},       {"0 ", false},
      {".", false},       {"-.", false},       {".5", true},       {"5.", true},       {"  -0.25e-2  ", true},
      {"1E+2", true},     {"0e999999", false}, {"1e4932", true},   {"1e-5000", false}, {"1.1897e4932", true},
      {"1", {}},          {"0", {}},           {"-1", {}},         {" 5", {}},         {"$1", {}},
      {"yes", {}},        {" True", {}},       {"True ", {}},      {"", {}},           {"1e", {}},
      {"e5", {}},         {"1,5", {}},         {"1e5000", {}},     {"1.19e4932", {}},  {"1 000.5", {}},
      {"12345678901234567890e4913", {}},       {"0.00000000000000000001e4952", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Bool(c.text), c.value) << "'" << c.text << "'";
}

TEST(BooleanText, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(Bool("1,5", ','), true);
  EXPECT_EQ(Bool("0,0", ','), false);
  EXPECT_EQ(Bool("1.5", ','), std::nullopt);
  EXPECT_EQ(Bool("1 ", ','), true);  // no separator needed
}

TEST(ListHasItem, SplitsExactlyAndFoldsOnlyAsciiCase) {
  const std::string bold = cp1251<"Жирный">, boldLower = cp1251<"жирный">;
  const struct {
    std::string list, separator, item;
    bool found;
  } cases[] = {
      {"Bold,Italic", ",", "italic", true},
      {"Bold,Italic", ",", "Bold,Italic", false},
      {"a,,b", ",", "", true},
      {"a,b,", ",", "", true},
      {"", ",", "", true},
      {"", ",", "a", false},
      {"a, b", ",", "b", false},  // nothing trimmed
      {"a, b", ",", " b", true},
      {"a,b", "", "a,b", true},   // an empty separator never splits
      {"a,b", "", "a", false},
      {"oneXYtwoXYthree", "XY", "THREE", true},
      {"oneXYtwo", "xy", "one", false},  // the separator is byte-exact
      {bold, ",", boldLower, false},
      {bold, ",", bold, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ListHasItem(c.list, c.separator, c.item), c.found)
        << "'" << c.list << "' / '" << c.separator << "' / '" << c.item << "'";
}

TEST(LinesHaveItem, OnlyCrLfSeparates) {
  EXPECT_TRUE(LinesHaveItem("OnMove\r\nOnClick", "onclick"));
  EXPECT_TRUE(LinesHaveItem("OnMove\r\n", ""));
  EXPECT_FALSE(LinesHaveItem("OnMove\nOnClick", "OnClick"));
  EXPECT_FALSE(LinesHaveItem("OnMove\rOnClick", "OnClick"));
}

TEST(BarsToLineBreaks, ReplacesEveryBar) {
  EXPECT_EQ(BarsToLineBreaks("a||b"), "a\r\n\r\nb");
  EXPECT_EQ(BarsToLineBreaks("|"), "\r\n");
  EXPECT_EQ(BarsToLineBreaks(""), "");
  EXPECT_EQ(BarsToLineBreaks("no bars"), "no bars");
}

TEST(HandleText, ReadsIntegerTextsAndUnsignedDecimals) {
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t value;
  } cases[] = {
      {"0", true, 0},
      {"65676", true, 65676},
      {"  +65676", true, 65676},
      {"$1008C", true, 0x1008C},
      {"0x1008c", true, 0x1008C},
      {"x10", true, 16},
      {"-1", true, 0xFFFFFFFF},  // a negative number stands for its 32-bit pattern
      {"$FFFFFFFF", true, 0xFFFFFFFF},
      {"2147483647", true, 2147483647},
      {"2147483648", true, 2147483648u},  // written by the finding actions, read back
      {"4294967295", true, 4294967295u},
      {"004294967295", true, 4294967295u},
      {"4294967296", false, 0},
      {"-2147483649", false, 0},
      {"-4294967295", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"+", false, 0},
      {"12 ", false, 0},
      {"1.0", false, 0},
      {"abc", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    std::uint32_t value = 777;
    EXPECT_EQ(TryTextToHandle(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 777u) << c.text;
  }
}

TEST(HandleText, WritesUnsignedDecimals) {
  EXPECT_EQ(HandleText(0), "0");
  EXPECT_EQ(HandleText(65676), "65676");
  EXPECT_EQ(HandleText(0x80000000u), "2147483648");
  EXPECT_EQ(HandleText(0xFFFFFFFFu), "4294967295");
  for (std::uint32_t h : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    std::uint32_t back = 0;
    ASSERT_TRUE(TryTextToHandle(HandleText(h), back));
    EXPECT_EQ(back, h);
  }
}

}  // namespace
}  // namespace qv
