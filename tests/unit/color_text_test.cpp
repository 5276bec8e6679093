// Colour values and their text forms: names, "R,G,B" and "#RRGGBB".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/byte_literal.h"
#include "tests/support/system_colors_stub.h"
#include "text/ColorText.h"

namespace {

using qv::ColorValue;

using qvtest::StubSystemColors;
// The results further down show that this object answers a system colour index with 0x102030 plus
// that index: 0x0F gives 0x10203F and 0xFF gives 0x10212F. The expected texts for BtnFace are
// derived from that sum and change if the stub does.
const StubSystemColors kColors;

// The top bit makes this negative as a ColorValue, which marks it as a system colour; the low
// byte, 0x0F, is the index to look up.
constexpr ColorValue kBtnFace = ColorValue(0xFF00000F);

using qvtest::Literal;

// An empty `expected` means the text is no colour at all, which differs from 0, the value of
// black.
struct ReadCase {
  std::string text;
  std::optional<ColorValue> expected;
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stay beside ReadCase.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << Literal(c.text); }

class ColorFromTextTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ColorFromTextTest, Reads) {
  EXPECT_EQ(qv::ColorFromText(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Names match in any case but not with a blank on either side. Red sits in the low byte, so "red"
// is 0x0000FF. A system colour name gives the marked value itself; looking up the real colour is
// left to ResolveSystemColor.
INSTANTIATE_TEST_SUITE_P(
    Names, ColorFromTextTest,
    testing::Values(ReadCase{"red", 0x0000FF}, ReadCase{"RED", 0x0000FF}, ReadCase{"Red", 0x0000FF},
                    ReadCase{" Red", std::nullopt}, ReadCase{"Red ", std::nullopt},
                    ReadCase{"btnface", kBtnFace}, ReadCase{"3ddkshadow", ColorValue(0xFF000015)},
                    ReadCase{"Default", qv::kColorDefault}, ReadCase{"none", qv::kColorNone}));

// Each field is read as an integer after its spaces are dropped, then limited to 0..255:
// "300,-5,0" becomes 255,0,0, or 0x0000FF. The first three fields must all be readable, while
// anything after the third is ignored. "$", "0x" and "X" introduce hexadecimal, so "$10,0x20,X30"
// is 16,32,48, or 0x302010. A text of spaces alone is black, yet the empty text is unreadable.
INSTANTIATE_TEST_SUITE_P(
    Rgb, ColorFromTextTest,
    testing::Values(ReadCase{" 255 , 128 , 0 ", 0x0080FF}, ReadCase{"300,-5,0", 0x0000FF},
                    ReadCase{"255,0", std::nullopt}, ReadCase{"255", std::nullopt},
                    ReadCase{"1,2,3,4", 0x030201}, ReadCase{"1,2,3,", 0x030201},
                    ReadCase{"1,2,3,x", 0x030201}, ReadCase{"   ", 0}, ReadCase{"", std::nullopt},
                    ReadCase{"1,,3", std::nullopt}, ReadCase{"1,2,", std::nullopt},
                    ReadCase{"1\t,2,3", std::nullopt},  // only spaces are blanks
                    ReadCase{"$10,0x20,X30", 0x302010}, ReadCase{"2 5 5,0,0", 0x0000FF},
                    ReadCase{"-2147483648,2147483647,0", 0x00FF00}, ReadCase{"1.0,2,3", std::nullopt}));

// The digits run red, green, blue while the value keeps red lowest, so "#123456" reads as
// 0x563412. The "#" and exactly six hex digits are required, with no blank in front.
INSTANTIATE_TEST_SUITE_P(
    Html, ColorFromTextTest,
    testing::Values(ReadCase{"#FF8000", 0x0080FF}, ReadCase{"#ff8000", 0x0080FF},
                    ReadCase{"#FF800", std::nullopt}, ReadCase{"FF8000", std::nullopt},
                    ReadCase{"#GG0000", std::nullopt}, ReadCase{"#FF80000", std::nullopt},
                    ReadCase{" #FF8000", std::nullopt}, ReadCase{"#123456", 0x563412}));

// Looking up both ways also proves the table has no duplicates: if two names shared a value,
// FindColorName could return just one of them and the loop would fail on the other.
TEST(ColorNames, EveryNameAndValueFindEachOther) {
  EXPECT_EQ(qv::kColorNames.size(), 52u);
  for (const qv::ColorName& entry : qv::kColorNames) {
    EXPECT_EQ(qv::FindColorName(entry.value), entry.word);
    EXPECT_EQ(qv::FindColorByName(entry.word), entry.value);
  }
  EXPECT_EQ(qv::FindColorName(0x123456), std::nullopt);
  EXPECT_EQ(qv::FindColorByName("Grey"), std::nullopt);
}

// The three texts expected for one value: its name form, its decimal form and its HTML form.
struct WriteCase {
  ColorValue value;
  std::string name, rgb, html;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << "0x" << std::hex << c.value; }

class ColorToTextTest : public testing::TestWithParam<WriteCase> {};

// ColorInForm must agree with the direct writers, so each text is checked through both routes. The
// name form falls back to "R,G,B" when the value has no name, as 0x0080FF shows.
TEST_P(ColorToTextTest, WritesEveryForm) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(qv::ColorToText(c.value, true, kColors), c.name);
  EXPECT_EQ(qv::ColorToText(c.value, false, kColors), c.rgb);
  EXPECT_EQ(qv::ColorToHtml(c.value, kColors), c.html);
  EXPECT_EQ(qv::ColorInForm(c.value, qv::ColorForm::Name, kColors), c.name);
  EXPECT_EQ(qv::ColorInForm(c.value, qv::ColorForm::Rgb, kColors), c.rgb);
  EXPECT_EQ(qv::ColorInForm(c.value, qv::ColorForm::Html, kColors), c.html);
}

INSTANTIATE_TEST_SUITE_P(
    All, ColorToTextTest,
    testing::Values(WriteCase{0x0000FF, "Red", "255,0,0", "#FF0000"},
                    WriteCase{0x0080FF, "255,128,0", "255,128,0", "#FF8000"},
                    WriteCase{0x123456, "86,52,18", "86,52,18", "#563412"},
                    WriteCase{0x000001, "1,0,0", "1,0,0", "#010000"},
                    WriteCase{0x000000, "Black", "0,0,0", "#000000"},
                    WriteCase{kBtnFace, "BtnFace", "63,32,16", "#3F2010"},
                    WriteCase{qv::kColorDefault, "Default", "0,0,0", "#002000"},
                    WriteCase{qv::kColorNone, "None", "255,255,255", "#1001EFF"}));

// Default and 0x123456 come back unchanged because they are not negative.
TEST(ColorResolve, OnlyNegativeValuesAreSystemColors) {
  EXPECT_EQ(qv::ResolveSystemColor(kBtnFace, kColors), 0x10203F);
  EXPECT_EQ(qv::ResolveSystemColor(ColorValue(0x800000FF), kColors), 0x10212F);  // index 0xFF
  EXPECT_EQ(qv::ResolveSystemColor(qv::kColorDefault, kColors), qv::kColorDefault);
  EXPECT_EQ(qv::ResolveSystemColor(0x123456, kColors), 0x123456);
}

// Fields are numbered from 1. A field past the end and an empty field both give "", so a caller
// can't tell "a,b" from "a,b," by asking for field 3.
TEST(ColorTextField, SplitsAtSeparators) {
  struct Case {
    const char* text;
    int n;
    const char* field;
  } const cases[] = {{"a,b", 1, "a"},  {"a,b", 2, "b"},   {"a,b", 3, ""},   {"a,b,", 2, "b"},
                     {"a,b,", 3, ""},  {",", 1, ""},      {",", 2, ""},     {"abc", 1, "abc"},
                     {"abc", 2, ""},   {"a,,c", 3, "c"},  {"a,,c", 2, ""}};
  for (const Case& c : cases) EXPECT_EQ(qv::TextField(',', c.text, c.n), c.field) << c.text << ' ' << c.n;
}

// The last colour is used when the text can't be read. Three spaces do read, as black, so they
// give 0 and not `last`.
TEST(ColorDialogStart, ReadsNamesResolvedElseTheLastColour) {
  constexpr ColorValue last = 0x0A0B0C;
  EXPECT_EQ(qv::InitialDialogColor("btnface", last, kColors), 0x10203F);
  EXPECT_EQ(qv::InitialDialogColor("Red", last, kColors), 0x0000FF);
  EXPECT_EQ(qv::InitialDialogColor("1,2,3", last, kColors), 0x030201);
  EXPECT_EQ(qv::InitialDialogColor("#010203", last, kColors), 0x030201);
  EXPECT_EQ(qv::InitialDialogColor("   ", last, kColors), 0);
  EXPECT_EQ(qv::InitialDialogColor("", last, kColors), last);
  EXPECT_EQ(qv::InitialDialogColor("nonsense", last, kColors), last);
}

// The two results differ in bit 0x0002 alone, which is set when the colour is not among the basic
// ones.
TEST(ColorDialogStart, OpensInFullOnlyForColoursOutsideTheBasicOnes) {
  EXPECT_EQ(qv::ColorDialogFlags(0x0000FF), 0x0111u);  // Red
  EXPECT_EQ(qv::ColorDialogFlags(0x004080), 0x0111u);  // 128,64,0
  EXPECT_EQ(qv::ColorDialogFlags(0xFFC0A0), 0x0111u);  // 160,192,255
  EXPECT_EQ(qv::ColorDialogFlags(0x000064), 0x0113u);  // 100,0,0
  EXPECT_EQ(qv::ColorDialogFlags(0x010000), 0x0113u);  // 0,0,1
}

// Case is ignored but blanks count, and any unknown word falls back to the name form instead of
// failing.
TEST(ColorDialogForm, ReadsTheFormWord) {
  EXPECT_EQ(qv::ColorFormOfWord("R,G,B"), qv::ColorForm::Rgb);
  EXPECT_EQ(qv::ColorFormOfWord("r,g,b"), qv::ColorForm::Rgb);
  EXPECT_EQ(qv::ColorFormOfWord("html"), qv::ColorForm::Html);
  EXPECT_EQ(qv::ColorFormOfWord("HTML"), qv::ColorForm::Html);
  for (const char* word : {"", "R, G, B", "Name", "HTML "})
    EXPECT_EQ(qv::ColorFormOfWord(word), qv::ColorForm::Name) << word;
}

}  // namespace
