// The modes of the string conversion on a Russian system (ANSI Windows-1251, OEM 866).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/byte_literal.h"
#include "tests/support/system_colors_stub.h"
#include "text/StringConversions.h"

namespace {

using namespace std::string_literals;

using qvtest::StubSystemColors;

// The first table is the ANSI side and the second the OEM side. Swapping them would reverse
// WinToDos and DosToWin and break the UTF-8 cases.
const qv::TableCodePages kRussian(qv::kWindows1251, qv::kDos866);
const StubSystemColors kColors;

// Two kinds of failure stay apart in the result: an unknown mode word gives no value, while text
// that the chosen mode can't read gives an empty string.
std::optional<std::string> Convert(const std::string& mode, const std::string& text) {
  return qv::ConvertString(mode, text, kRussian, kColors);
}

using qvtest::Literal;

// `text` and `expected` are std::string so that they can hold zero bytes; a plain literal would
// end at the first one, hence the `s` suffix on such a case.
struct ModeCase {
  const char* mode;
  std::string text;
  std::string expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.mode << '(' << Literal(c.text) << ')';
}

class ConversionModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ConversionModeTest, WritesExpectedResult) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(Convert(c.mode, c.text), c.expected) << c.mode << " of \"" << c.text << '"';
}

// AsciiToStr splits at "#", skips fields that are no integer and keeps the low byte of the rest:
// 321 is 256 + 65, so it gives "A", and -1 gives 0xFF. Leading blanks, a plus sign and hex
// prefixes are accepted. A trailing blank is not, which is why "#65 #66" loses its first code. A
// number beyond 32 bits is skipped, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    ByteCodes, ConversionModeTest,
    testing::Values(ModeCase{"StrToAscii", "Hi", "#72#105"},
                    ModeCase{"StrToAscii", "\xE0\x01", "#224#1"},
                    ModeCase{"AsciiToStr", "#72#105", "Hi"},
                    ModeCase{"AsciiToStr", "72#105", "Hi"},
                    ModeCase{"AsciiToStr", "#72##105#", "Hi"},
                    ModeCase{"AsciiToStr", "#65#x#66", "AB"},
                    ModeCase{"AsciiToStr", "#65#$42", "AB"},
                    ModeCase{"AsciiToStr", "#65 #66", "B"},
                    ModeCase{"AsciiToStr", "#  65#+66#0x43", "ABC"},
                    ModeCase{"AsciiToStr", "#65#0#66", "A\0B"s},  // the host receives "A"
                    ModeCase{"AsciiToStr", "#321", "A"},
                    ModeCase{"AsciiToStr", "#-1", "\xFF"},
                    ModeCase{"AsciiToStr", "#2147483648#65", "A"},
                    ModeCase{"AsciiToStr", "###", ""}));

// Only Russian letters move, so the mapping can't be undone for other bytes: in WinToKoi both 0xA8
// (Ё) and 0xB3 (і) end up as 0xB3, and KoiToWin turns that into 0xA8.
INSTANTIATE_TEST_SUITE_P(
    Koi, ConversionModeTest,
    testing::Values(ModeCase{"WinToKoi", "Latin 123, !?", "Latin 123, !?"},
                    ModeCase{"WinToKoi", "\xB8\xA8\xE0\xC0\xFF\xDF", "\xA3\xB3\xC1\xE1\xD1\xF1"},
                    ModeCase{"KoiToWin", "\xA3\xB3\xC1\xE1\xD1\xF1", "\xB8\xA8\xE0\xC0\xFF\xDF"},
                    ModeCase{"WinToKoi", "\xB9\xB3\x98", "\xB9\xB3\x98"},  // №, і and 0x98 stay
                    ModeCase{"KoiToWin", "\xB9\x80", "\xB9\x80"}));

// Malformed input empties the whole result, so "ab" before a cut-off lead byte is lost too. A
// well-formed character missing from the code page costs just one "?". The overlong C1 81 gives 1
// * 64 + 1 = 0x41, "A".
INSTANTIATE_TEST_SUITE_P(
    Utf8, ConversionModeTest,
    testing::Values(ModeCase{"AnsiToUtf8", "a\xE0", "a\xD0\xB0"},
                    ModeCase{"AnsiToUtf8", "\xB9\x88", "\xE2\x84\x96\xE2\x82\xAC"},  // № €
                    ModeCase{"Utf8ToAnsi", "a\xD0\xB0", "a\xE0"},
                    ModeCase{"Utf8ToAnsi", "ab\xD0", ""},            // cut short
                    ModeCase{"Utf8ToAnsi", "\xE2\x84", ""},          // cut short
                    ModeCase{"Utf8ToAnsi", "\xD0\x41", ""},          // follower out of range
                    ModeCase{"Utf8ToAnsi", "\xD0\xC0\x80", ""},      // follower out of range
                    ModeCase{"Utf8ToAnsi", "\xC3\xA9", "?"},         // é: not in the code page
                    ModeCase{"Utf8ToAnsi", "x\xF0\x9F\x98\x80y", "x?y"},  // one character, one "?"
                    ModeCase{"Utf8ToAnsi", "\xF0\x9F\x98", ""},      // cut short
                    ModeCase{"Utf8ToAnsi", "\xC1\x81", "A"}));       // overlong forms are read

// A character absent from the target page becomes "?", and the text keeps its length.
INSTANTIATE_TEST_SUITE_P(
    Dos, ConversionModeTest,
    testing::Values(ModeCase{"WinToDos", "Ab \xC0\xE0\xF0\xA8\xB8", "Ab \x80\xA0\xE0\xF0\xF1"},
                    ModeCase{"DosToWin", "Ab \x80\xA0\xE0\xF0\xF1", "Ab \xC0\xE0\xF0\xA8\xB8"},
                    ModeCase{"WinToDos", "\xAB", "?"},  // « is not in code page 866
                    ModeCase{"DosToWin", "\xC4", "?"}));  // neither is ─ in 1251

// The input may be in any of the three colour forms, whatever the mode; the mode picks the output
// form. An unreadable colour gives "", not a missing result.
INSTANTIATE_TEST_SUITE_P(
    Colors, ConversionModeTest,
    testing::Values(ModeCase{"ColorToHTML", "Red", "#FF0000"},
                    ModeCase{"ColorToRGB", "Red", "255,0,0"},
                    ModeCase{"ColorToNeo", "255,0,0", "Red"},
                    ModeCase{"ColorToNeo", "#FF8000", "255,128,0"},
                    ModeCase{"ColorToNeo", "btnface", "BtnFace"},
                    ModeCase{"ColorToRGB", "BtnFace", "63,32,16"},
                    ModeCase{"ColorToHTML", "BtnFace", "#3F2010"},
                    ModeCase{"ColorToNeo", "no colour", ""},
                    ModeCase{"ColorToHTML", "#GG0000", ""}));

// Mode words are matched without regard to case.
INSTANTIATE_TEST_SUITE_P(
    ModeWords, ConversionModeTest,
    testing::Values(ModeCase{"asciitostr", "#72#105", "Hi"},
                    ModeCase{"STRTOASCII", "Hi", "#72#105"},
                    ModeCase{"colortohtml", "Red", "#FF0000"}));

// Apart from case the match is exact: a blank at either end or an extra character selects no mode.
TEST(ConversionModeWords, OtherWordsSelectNothing) {
  for (const char* word : {"", "Foo", "AnsiToUtf8 ", " WinToKoi", "ColorToRGB2", "Utf8"})
    EXPECT_EQ(Convert(word, "text"), std::nullopt) << '"' << word << '"';
}

TEST(ConversionModeWords, EveryModeHasItsWord) {
  // The order must follow the ConversionMode values, because the index is cast to the enum. A new
  // mode needs its word here and a higher count both in this loop and in the empty-text test
  // below.
  const char* words[] = {"AnsiToUtf8", "Utf8ToAnsi", "WinToKoi",   "KoiToWin",
                         "StrToAscii", "AsciiToStr", "WinToDos",   "DosToWin",
                         "ColorToNeo", "ColorToRGB", "ColorToHTML"};
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(qv::ConversionModeOfWord(words[i]), static_cast<qv::ConversionMode>(i)) << words[i];
}

// This includes the colour modes, even though the empty text is not a readable colour.
TEST(ConversionEmptyText, GivesEmptyResultInEveryMode) {
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(qv::ConvertText(static_cast<qv::ConversionMode>(i), "", kRussian, kColors), "") << i;
}

// Zero is included, so neither direction may treat it as the end of the text.
TEST(ConversionByteCodes, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  EXPECT_EQ(qv::ByteCodesToText(qv::TextToByteCodes(all)), all);
}

// One pair serves both directions: the first test below turns `wide` into `utf8`, the second turns
// `utf8` into `wide`.
struct WideCase {
  std::u16string wide;
  std::string utf8;
};

TEST(ConversionUtf8, SurrogatesAreWrittenAsCharacters) {
  // U+1F600 is stored as the pair D83D DE00 and must come out as one four-byte character. Each
  // unpaired half becomes its own U+FFFD, written EF BF BD. The last case sits on the limits
  // between two and three bytes.
  const WideCase cases[] = {
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\xD83D", "\xEF\xBF\xBD"},            // lone high surrogate
      {u"\xDE00x", "\xEF\xBF\xBD" "x"},       // lone low surrogate
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // pair in the wrong order
      {u"\x07FF\x0800\xFFFF", "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
  };
  for (const WideCase& c : cases) EXPECT_EQ(qv::WideToUtf8(c.wide), c.utf8);
}

TEST(ConversionUtf8, LenientForms) {
  // The payload bits are joined with few checks: A0 81 81 gives 0, 1 and 1, so 1 * 64 + 1 = 0x41.
  // Four-byte forms are stricter: F4 90 80 80 is 0x110000 and F0 8F BF BF is 0xFFFF, both outside
  // U+10000..U+10FFFF, so each becomes U+FFFD. ED A0 80 yields the lone surrogate D800, which
  // WideToUtf8 would not write back as the same bytes.
  const WideCase cases[] = {
      {u"\xFFFD", "\xF4\x90\x80\x80"},  // beyond U+10FFFF
      {u"\xFFFD", "\xF0\x8F\xBF\xBF"},  // overlong four-byte form
      {u"\x0041", "\xA0\x81\x81"},      // a lead with bit 5 set starts three bytes
      {u"\x0001", "\x80\x81"},          // any other high byte starts two
      {u"\xD800", "\xED\xA0\x80"},      // a surrogate written alone is passed on
  };
  for (const WideCase& c : cases) EXPECT_EQ(qv::Utf8ToWide(c.utf8), c.wide) << c.utf8;
}

}  // namespace
