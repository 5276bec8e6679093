// Russian texts of the plug-in are written in UTF-8 in the sources and travel in code page
// 1251, the ANSI code page they were written for. `qv::cp1251<"...">` re-encodes a literal at
// compile time, so the bytes in the binary are exactly those the host expects, with any
// compiler and without a global execution character set.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// Unicode code points of the bytes 0x80..0xFF of code page 1251 (0x98 is unassigned).
inline constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0: А..я follow in order
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The code-page-1251 byte of a code point, or -1 when the code page has none.
constexpr int Cp1251Byte(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0; i < 128; ++i)
    if (kCp1251High[i] != 0 && kCp1251High[i] == cp) return 0x80 + i;
  return -1;
}

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i.
// Malformed input yields U+FFFD, which no code page byte maps to.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

template <std::size_t N>
struct Cp1251Literal {
  char bytes[N]{};
  consteval Cp1251Literal(const char (&utf8)[N]) {
    std::string_view s(utf8, N - 1);
    std::size_t out = 0;
    for (std::size_t i = 0; i < s.size();) {
      const int b = Cp1251Byte(DecodeUtf8(s, i));
      if (b < 0) throw "character has no code page 1251 byte";
      bytes[out++] = static_cast<char>(b);
    }
  }
};

// A zero-terminated code-page-1251 text with static storage.
template <Cp1251Literal L>
inline constexpr const char* cp1251 = L.bytes;

// Appends the UTF-8 form of a code point (at most U+10FFFF; not a surrogate).
void AppendUtf8(std::string& out, char32_t cp);

// Run-time re-encodings, for tools and tests that print or compare texts.
std::string Cp1251ToUtf8(std::string_view text);
std::string Utf8ToCp1251(std::string_view text);  // characters outside the code page become '?'

}  // namespace qv
