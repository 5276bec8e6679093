// The code-page tables and the UTF-8 and KOI8-R conversions checked against iconv, byte for
// byte over all 256 codes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "text/CodePages.h"
#include "text/StringConversions.h"

namespace {

using qv::ByteTable;

// The output of `iconv -f from -t to` for the given bytes, or nothing when iconv fails.
std::optional<std::string> Iconv(const std::string& from, const std::string& to, const std::string& input) {
  // mkstemp replaces the six X characters in place, so the array must be writable; afterwards it
  // holds the real path used by the command and by unlink.
  char path[] = "/tmp/qv_iconv_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return std::nullopt;
  const bool written = write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size());
  close(fd);
  std::optional<std::string> output;
  if (written) {
    // Error output is discarded because some callers expect the conversion to fail. The encoding
    // names go into the shell command as they are, so callers pass plain names.
    const std::string command = "iconv -f " + from + " -t " + to + " " + path + " 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::string bytes;
      char buffer[4096];
      // Appending by count keeps zero bytes, which UTF-16 output is full of.
      for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.append(buffer, n);
      // The exit status is known only after the pipe is drained, so output from a failed
      // conversion is dropped here instead of being returned in part.
      if (pclose(pipe) == 0) output = bytes;
    }
  }
  unlink(path);
  return output;
}

// The low byte comes first: 0x10 0x04 becomes U+0410. Going through unsigned char stops bytes from
// 0x80 up from being sign-extended into the other half, and an odd last byte is ignored.
std::u16string FromUtf16le(const std::string& bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    units += char16_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  return units;
}

// The UTF-16 unit of every byte of a single-byte code page as iconv knows it; nothing for the
// bytes iconv leaves unassigned (checked to fail on their own).
std::array<std::optional<char16_t>, 256> IconvTable(const std::string& codePage,
                                                    const std::vector<int>& unassigned = {}) {
  // One iconv run converts the whole page, and position i of the input is matched with unit i of
  // the output. Unassigned bytes are left out first, since a single one would make the entire run
  // fail.
  std::array<std::optional<char16_t>, 256> table;
  std::string input;
  for (int b = 0; b < 256; ++b)
    if (std::find(unassigned.begin(), unassigned.end(), b) == unassigned.end()) input += char(b);
  const auto output = Iconv(codePage, "UTF-16LE", input);
  if (!output) {
    // ADD_FAILURE is used because the ASSERT macros return without a value and so don't compile in
    // a function that returns a table.
    ADD_FAILURE() << "iconv cannot read " << codePage;
    return table;
  }
  const std::u16string units = FromUtf16le(*output);
  EXPECT_EQ(units.size(), input.size()) << codePage;
  // The size check above doesn't stop the function, so the loop is bounded by both lengths.
  for (std::size_t i = 0; i < input.size() && i < units.size(); ++i)
    table[static_cast<unsigned char>(input[i])] = units[i];
  // Each byte declared unassigned is tried alone, so a wrong entry in that list is reported
  // instead of silently shrinking the coverage.
  for (const int b : unassigned)
    EXPECT_FALSE(Iconv(codePage, "UTF-16LE", std::string(1, char(b)))) << codePage << " byte " << b;
  return table;
}

// The static makes iconv run once, on first use; the tests that loop over 256 bytes would
// otherwise start it again for each lookup.
const auto& Iconv1251() {
  static const auto table = IconvTable("CP1251", {0x98});
  return table;
}
const auto& Iconv866() {
  static const auto table = IconvTable("CP866");
  return table;
}
const auto& IconvKoi8r() {
  static const auto table = IconvTable("KOI8-R");
  return table;
}

// The byte of `unit` in an iconv table, if the code page has it.
std::optional<unsigned char> ByteOf(const std::array<std::optional<char16_t>, 256>& table, char16_t unit) {
  // Entries without a character never equal `unit`, so unassigned bytes can't match.
  for (int b = 0; b < 256; ++b)
    if (table[b] == unit) return static_cast<unsigned char>(b);
  return std::nullopt;
}

// Zero is left out as well, because the loop starts at 1.
std::string AllBytesExcept(std::initializer_list<int> left_out) {
  std::string text;
  for (int b = 1; b < 256; ++b)
    if (std::find(left_out.begin(), left_out.end(), b) == left_out.end()) text += char(b);
  return text;
}

// `name` becomes part of the test's name, where GoogleTest allows no hyphen, so it is kept apart
// from `codePage` ("KOI8-R"). `oracle` is a function so that iconv starts when the test runs and
// not while the cases are being built.
struct TableCase {
  const char* name;
  const char* codePage;
  const ByteTable* table;
  const std::array<std::optional<char16_t>, 256>& (*oracle)();
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.codePage; }

class CodePageTableTest : public testing::TestWithParam<TableCase> {};

// Bytes that iconv leaves unassigned are skipped, which for these pages means 0x98 of 1251; the
// next test covers it.
TEST_P(CodePageTableTest, EveryByteMatchesIconv) {
  const TableCase& c = GetParam();
  const auto& oracle = c.oracle();
  for (int b = 0; b < 256; ++b)
    if (oracle[b]) EXPECT_EQ(int((*c.table)[b]), int(*oracle[b])) << c.codePage << " byte " << b;
}

INSTANTIATE_TEST_SUITE_P(All, CodePageTableTest,
                         testing::Values(TableCase{"Windows1251", "CP1251", &qv::kWindows1251, Iconv1251},
                                         TableCase{"Dos866", "CP866", &qv::kDos866, Iconv866},
                                         TableCase{"Koi8r", "KOI8-R", &qv::kKoi8r, IconvKoi8r}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodePageTable, UnassignedByteOf1251PassesThroughAsC1Control) {
  EXPECT_EQ(int(qv::kWindows1251[0x98]), 0x98);
}

// U+0410 to U+044F are 64 letters, and U+0401 and U+0451 add Ё and ё, making 66. Other Cyrillic
// letters, such as the Ukrainian і, are not counted and must stay unconverted.
bool IsCyrillicLetter(std::optional<char16_t> unit) {
  return unit && ((*unit >= 0x0410 && *unit <= 0x044F) || *unit == 0x0401 || *unit == 0x0451);
}

// A letter of the table (by what iconv says the byte is) goes to the byte iconv gives for the
// same letter in the other code page; every other byte stays.
TEST(KoiLetters, WinToKoiOverAllBytesMatchesIconv) {
  int letters = 0;
  for (int w = 0; w < 256; ++w) {
    unsigned char expected = static_cast<unsigned char>(w);
    if (IsCyrillicLetter(Iconv1251()[w])) {
      ++letters;
      const auto k = ByteOf(IconvKoi8r(), *Iconv1251()[w]);
      ASSERT_TRUE(k) << w;
      expected = *k;
    }
    EXPECT_EQ(int(qv::WinToKoiByte(static_cast<unsigned char>(w))), int(expected)) << "byte " << w;
  }
  // This also guards the test itself: with an empty iconv table no byte would count as a letter,
  // and the comparisons above would prove little.
  EXPECT_EQ(letters, 66);
}

// The same check with the two tables swapped.
TEST(KoiLetters, KoiToWinOverAllBytesMatchesIconv) {
  for (int k = 0; k < 256; ++k) {
    unsigned char expected = static_cast<unsigned char>(k);
    if (IsCyrillicLetter(IconvKoi8r()[k])) {
      const auto w = ByteOf(Iconv1251(), *IconvKoi8r()[k]);
      ASSERT_TRUE(w) << k;
      expected = *w;
    }
    EXPECT_EQ(int(qv::KoiToWinByte(static_cast<unsigned char>(k))), int(expected)) << "byte " << k;
  }
}

TEST(KoiLetters, WholeAlphabetMatchesIconvBothWays) {
  std::string letters;
  // In 1251 the range 0xC0 to 0xFF holds 64 letters; the two bytes added next are Ё and ё, which
  // lie outside it.
  for (int w = 0xC0; w <= 0xFF; ++w) letters += char(w);
  letters += "\xA8\xB8";
  const auto koi = Iconv("CP1251", "KOI8-R", letters);
  ASSERT_TRUE(koi);
  EXPECT_EQ(qv::WinToKoi(letters), *koi);
  EXPECT_EQ(qv::KoiToWin(*koi), letters);
}

// On a Russian system: ANSI Windows-1251, OEM 866.
const qv::TableCodePages& RussianSystem() {
  static const qv::TableCodePages pages(qv::kWindows1251, qv::kDos866);
  return pages;
}

TEST(RussianSystemCodePages, AnsiToUtf8OfEveryAssignedByteMatchesIconv) {
  // With 0x98 included, iconv would reject the whole text.
  const std::string text = AllBytesExcept({0x98});
  const auto utf8 = Iconv("CP1251", "UTF-8", text);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(qv::WideToUtf8(RussianSystem().AnsiToWide(text)), *utf8);
  const auto back = qv::Utf8ToWide(*utf8);
  ASSERT_TRUE(back);
  // The way back starts from iconv's bytes and not from our own output, so two errors that cancel
  // out can't hide.
  EXPECT_EQ(RussianSystem().WideToAnsi(*back), text);
}

TEST(RussianSystemCodePages, WinToDosAndBackOverAllBytesMatchIconv) {
  for (int b = 1; b < 256; ++b) {
    const std::string ansi(1, char(b));
    // Byte 0x98 has no character in iconv's table, so "?" is expected for it, as for characters
    // that 866 lacks.
    const auto dos = Iconv1251()[b] ? ByteOf(Iconv866(), *Iconv1251()[b]) : std::nullopt;
    EXPECT_EQ(RussianSystem().AnsiToDos(ansi), dos ? std::string(1, char(*dos)) : "?") << "byte " << b;

    const std::string oem(1, char(b));
    // Code page 866 gives every byte a character, so this entry is read without the test used for
    // 1251 above.
    const auto win = ByteOf(Iconv1251(), *Iconv866()[b]);
    EXPECT_EQ(RussianSystem().DosToAnsi(oem), win ? std::string(1, char(*win)) : "?") << "byte " << b;
  }
}

// Random characters of every length class, as iconv writes them in UTF-8 and UTF-16.
TEST(Utf8, EncodingAndDecodingMatchIconv) {
  // A fixed seed makes the generator produce the same sequence on each run, so a failure can be
  // repeated.
  std::mt19937 random(1251);
  // The ranges give UTF-8 forms of one, two, three, three and four bytes, 400 characters each. The
  // gap from U+D800 to U+DFFF leaves out the surrogates, which are not characters and would make
  // iconv fail.
  const std::pair<char32_t, char32_t> ranges[] = {
      {0x1, 0x7F}, {0x80, 0x7FF}, {0x800, 0xD7FF}, {0xE000, 0xFFFF}, {0x10000, 0x10FFFF}};
  std::string utf32;
  for (int i = 0; i < 2000; ++i) {
    const auto& [low, high] = ranges[i % 5];
    const char32_t cp = std::uniform_int_distribution<char32_t>(low, high)(random);
    // UTF-32LE wants the lowest byte first: U+10FFFF is written as FF FF 10 00.
    for (int shift = 0; shift < 32; shift += 8) utf32 += char((cp >> shift) & 0xFF);
  }
  const auto utf8 = Iconv("UTF-32LE", "UTF-8", utf32);
  const auto utf16 = Iconv("UTF-32LE", "UTF-16LE", utf32);
  ASSERT_TRUE(utf8 && utf16);
  const std::u16string wide = FromUtf16le(*utf16);
  EXPECT_EQ(qv::WideToUtf8(wide), *utf8);
  EXPECT_EQ(qv::Utf8ToWide(*utf8), wide);
}

}  // namespace
