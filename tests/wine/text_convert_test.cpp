// qvConvertString through the exports under Wine (ANSI code page 1251, OEM 866), checked
// against iconv's tables, made on the Linux side at configure time (QV_ORACLE_DIR).
#include "tests/wine/Session.h"

#include <fstream>
#include <iterator>

namespace qvtest {
namespace {

std::string ReadOracle(const std::string& name) {
  std::ifstream in(std::string(QV_ORACLE_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

class ConvertString : public ::testing::Test {
 protected:
  // The variable's value after the conversion, or "<unchanged>" when nothing was written.
  std::string Convert(const std::string& mode, const std::string& text) {
    s.host.SetVar("[out]", "<unchanged>");
    EXPECT_TRUE(s.Run("qvConvertString", {mode, text, "[out]"}));
    return s.host.GetVar("[out]");
  }
  Session s;
};

TEST_F(ConvertString, Cases) {
  const struct {
    const char* mode;
    std::string text, expected;
  } cases[] = {
      {"StrToAscii", "Hi", "#72#105"},
      {"AsciiToStr", "#72#105", "Hi"},
      {"AsciiToStr", "72#105", "Hi"},
      {"AsciiToStr", "#72##105", "Hi"},
      {"AsciiToStr", "#65#x#66", "AB"},
      {"AsciiToStr", "#65#$42", "AB"},
      {"AsciiToStr", "#65 #66", "B"},
      {"AsciiToStr", "#65#0#66", "A"},  // the zero byte ends the text the host receives
      {"AsciiToStr", "#321", "A"},
      {"AsciiToStr", "#-1", "\xFF"},
      {"asciitostr", "#72#105", "Hi"},
      {"WinToKoi", "Az09!\xB8\xA8\xB9", "Az09!\xA3\xB3\xB9"},
      {"KoiToWin", "Az09!\xA3\xB3\xB9", "Az09!\xB8\xA8\xB9"},
      {"AnsiToUtf8", "\xE0", "\xD0\xB0"},
      {"Utf8ToAnsi", "\xD0\xB0", "\xE0"},
      {"Utf8ToAnsi", "ab\xD0", ""},
      {"UTF8TOANSI", "x\xD0x", ""},
      {"ColorToHTML", "Red", "#FF0000"},
      {"ColorToRGB", "Red", "255,0,0"},
      {"ColorToNeo", "255,0,0", "Red"},
      {"ColorToNeo", "no colour", ""},
      {"StrToAscii", "", ""},  // the empty result is written too
      {"NoSuchMode", "Hi", "<unchanged>"},
      {"", "Hi", "<unchanged>"},
      {"StrToAscii ", "Hi", "<unchanged>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(c.mode, c.text), c.expected) << c.mode << " '" << c.text << "'";
}

TEST_F(ConvertString, AnsiAndUtf8MatchIconvForEveryByte) {
  const std::string all = ReadOracle("cp1251.bin"), utf8 = ReadOracle("cp1251.utf8");
  EXPECT_EQ(Convert("AnsiToUtf8", all), utf8);
  EXPECT_EQ(Convert("Utf8ToAnsi", utf8), all);
}

// A character outside the Basic Multilingual Plane (four UTF-8 bytes, a surrogate pair in
// UTF-16) becomes one "?" of the ANSI code page in the system's own conversion, and the text
// around it is kept.
TEST_F(ConvertString, AnEmojiInsideTextBecomesOneQuestionMark) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  EXPECT_EQ(Convert("Utf8ToAnsi", "x" + emoji + "y"), "x?y");
  EXPECT_EQ(Convert("Utf8ToAnsi", "Привет " + emoji + emoji + " мир"), ToCp1251("Привет ?? мир"));
  EXPECT_EQ(Convert("Utf8ToAnsi", emoji), "?");
}

TEST_F(ConvertString, KoiMatchesIconvForTheLetters) {
  const std::string letters = ReadOracle("letters.cp1251"), koi = ReadOracle("letters.koi8r");
  EXPECT_EQ(Convert("WinToKoi", letters), koi);
  EXPECT_EQ(Convert("KoiToWin", koi), letters);
}

TEST_F(ConvertString, DosMatchesIconvForTheLetters) {
  const std::string letters = ReadOracle("letters.cp1251"), dos = ReadOracle("letters.cp866");
  EXPECT_EQ(Convert("WinToDos", letters), dos);
  EXPECT_EQ(Convert("DosToWin", dos), letters);
}

}  // namespace
}  // namespace qvtest
