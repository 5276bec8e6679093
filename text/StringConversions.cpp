/*
 * Re-encodes byte strings and rewrites colour texts, one mode per call. ConvertString turns the
 * mode word into a ConversionMode and ConvertText dispatches on it: the UTF-8 modes go through
 * UTF-16, the Cyrillic modes through byte tables built at compile time, the byte-code modes
 * through plain string building. Whatever depends on the system's code pages or colours is asked
 * of the objects the caller passes in. The functions here keep no mutable state; what they share
 * is constant tables.
 */
#include "text/StringConversions.h"

#include <array>
#include <cstdint>

#include "frame/Cp1251.h"
#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"

namespace qv {
namespace {

// The Cyrillic letters of Windows-1251 (А..я at 0xC0..0xFF, Ё at 0xA8, ё at 0xB8), each paired
// with the KOI8-R code of the same letter, derived from the two code-page tables.
struct KoiLetters {
  // Indexed by byte value and covering all 256 of them, so a lookup needs no range check.
  std::array<unsigned char, 256> winToKoi{}, koiToWin{};
  int pairs = 0;
};

constexpr bool IsTableLetter(char16_t unit) {
  return (unit >= 0x0410 && unit <= 0x044F) || unit == 0x0401 || unit == 0x0451;
}

constexpr KoiLetters MakeKoiLetters() {
  KoiLetters letters;
  // Both maps start as the identity, so a byte that is no listed letter passes through unchanged.
  for (int b = 0; b < 256; ++b) {
    letters.winToKoi[b] = static_cast<unsigned char>(b);
    letters.koiToWin[b] = static_cast<unsigned char>(b);
  }
  for (int w = 0; w < 256; ++w) {
    if (!IsTableLetter(kWindows1251[w])) continue;
    // The letter's Unicode value joins the two tables: Windows-1251 0xE0 and KOI8-R 0xC1 both
    // stand for U+0430, so each becomes the other's entry.
    for (int k = 0; k < 256; ++k) {
      if (kKoi8r[k] != kWindows1251[w]) continue;
      letters.winToKoi[w] = static_cast<unsigned char>(k);
      letters.koiToWin[k] = static_cast<unsigned char>(w);
      ++letters.pairs;
    }
  }
  return letters;
}

constexpr KoiLetters kKoiLetters = MakeKoiLetters();
// 64 letters А..я plus Ё and ё. A letter absent from either table would lower the count and stop
// the build.
static_assert(kKoiLetters.pairs == 66);
static_assert(kKoiLetters.winToKoi[0xB8] == 0xA3 && kKoiLetters.winToKoi[0xA8] == 0xB3);
static_assert(kKoiLetters.winToKoi[0xE0] == 0xC1 && kKoiLetters.koiToWin[0xC0] == 0xFE);

std::string MapBytes(std::string_view text, const std::array<unsigned char, 256>& map) {
  std::string out(text);
  // The cast to unsigned char keeps the index in 0..255; where char is signed, a byte such as 0xE0
  // would otherwise give a negative one.
  for (char& c : out) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
  return out;
}

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::optional<ConversionMode> ConversionModeOfWord(std::string_view word) {
  return FindKeyword(kConversionWords, word);
}

std::string WideToUtf8(std::u16string_view text) {
  std::string out;
  // Three bytes per unit is the worst case, since a surrogate pair needs four bytes for two units.
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    // The bound is tested before text[i + 1] is read, so a high surrogate at the very end counts
    // as a lone one.
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The ++i
      // consumes the second half, which the loop would otherwise see again as a lone surrogate.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::optional<std::u16string> Utf8ToWide(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  // The next following byte, or nothing when the text ends or the byte is out of range.
  const auto follower = [&]() -> std::optional<char32_t> {
    if (i >= text.size()) return std::nullopt;
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80 || b > 0xBF) return std::nullopt;
    // Moves on only past an accepted byte; i is shared with the loop below.
    ++i;
    return b & 0x3F;
  };
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
      out += char16_t(lead);
      continue;
    }
    // The four-byte test must come first, because 0xF0..0xF7 also have bit 5 set.
    const int followers = (lead & 0xF8) == 0xF0 ? 3 : (lead & 0x20) ? 2 : 1;
    // Keeps the payload bits of the lead byte. For D0 96 that is 0x10, and the follower's 0x16
    // makes (0x10 << 6) | 0x16 = U+0416.
    char32_t cp = lead & (followers == 3 ? 0x07 : followers == 2 ? 0x0F : 0x1F);
    for (int k = 0; k < followers; ++k) {
      const auto next = follower();
      if (!next) return std::nullopt;
      cp = (cp << 6) | *next;
    }
    // At most 4 + 6 + 6 = 16 bits were gathered here, so the value fits one unit.
    if (followers < 3) {
      out += char16_t(cp);
    } else if (cp < 0x10000 || cp > 0x10FFFF) {
      out += u'\uFFFD';
    } else {
      // The reverse of the joining in WideToUtf8: U+1F600 less 0x10000 is 0xF600, giving 0xD800 +
      // 0x3D and 0xDC00 + 0x200.
      out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
      out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

unsigned char WinToKoiByte(unsigned char byte) { return kKoiLetters.winToKoi[byte]; }
unsigned char KoiToWinByte(unsigned char byte) { return kKoiLetters.koiToWin[byte]; }
std::string WinToKoi(std::string_view text) { return MapBytes(text, kKoiLetters.winToKoi); }
std::string KoiToWin(std::string_view text) { return MapBytes(text, kKoiLetters.koiToWin); }

std::string TextToByteCodes(std::string_view text) {
  std::string codes;
  // The longest code, such as "#255", takes four characters.
  codes.reserve(text.size() * 4);
  for (const char c : text) {
    codes += '#';
    codes += std::to_string(static_cast<unsigned char>(c));
  }
  return codes;
}

std::string ByteCodesToText(std::string_view codes) {
  std::string bytes;
  std::size_t start = 0;
  for (;;) {
    // The piece before a leading "#" is empty and skipped, so "#72#105" and "72#105" both give
    // "Hi".
    const std::size_t hash = codes.find('#', start);
    const std::string_view piece =
        codes.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
    std::int32_t value;
    // value is read only after a successful parse. The mask then keeps its low byte, so "#300"
    // gives the byte 44.
    if (!piece.empty() && TryTextToInt(piece, value))
      bytes += static_cast<char>(static_cast<std::uint32_t>(value) & 0xFF);
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  return bytes;
}

namespace {

// Each character beyond the Basic Multilingual Plane (a surrogate pair) as the one replacement
// character U+FFFD: no ANSI code page has such characters, and each is to become one default
// character there, not one per UTF-16 unit as some systems' conversion makes of a pair.
std::u16string OneUnitPerCharacter(std::u16string wide) {
  // Compacts in place: out never gets ahead of i, so no unit is overwritten before it is read.
  std::size_t out = 0;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (IsHighSurrogate(wide[i]) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
      wide[out++] = u'\uFFFD';
      ++i;
    } else {
      wide[out++] = wide[i];
    }
  }
  wide.resize(out);
  return wide;
}

}  // namespace

std::string ConvertText(ConversionMode mode, std::string_view text, const CodePageServices& codePages,
                        const SystemColors& systemColors) {
  // Settles the empty text for all modes, so neither the services nor the colour parser are asked
  // about it.
  if (text.empty()) return {};
  switch (mode) {
    case ConversionMode::AnsiToUtf8: return WideToUtf8(codePages.AnsiToWide(text));
    case ConversionMode::Utf8ToAnsi: {
      const auto wide = Utf8ToWide(text);
      return wide ? codePages.WideToAnsi(OneUnitPerCharacter(std::move(*wide))) : std::string();
    }
    case ConversionMode::WinToKoi: return WinToKoi(text);
    case ConversionMode::KoiToWin: return KoiToWin(text);
    case ConversionMode::StrToAscii: return TextToByteCodes(text);
    case ConversionMode::AsciiToStr: return ByteCodesToText(text);
    case ConversionMode::WinToDos: return codePages.AnsiToDos(text);
    case ConversionMode::DosToWin: return codePages.DosToAnsi(text);
    case ConversionMode::ColorToNeo:
    case ConversionMode::ColorToRgb:
    // The colour modes leave the switch to share the parsing below; the other modes have returned
    // by then.
    case ConversionMode::ColorToHtml: break;
  }
  const auto color = ColorFromText(text);
  if (!color) return {};
  if (mode == ConversionMode::ColorToHtml) return qv::ColorToHtml(*color, systemColors);
  return ColorToText(*color, mode == ConversionMode::ColorToNeo, systemColors);
}

std::optional<std::string> ConvertString(std::string_view modeWord, std::string_view text,
                                         const CodePageServices& codePages,
                                         const SystemColors& systemColors) {
  const auto mode = ConversionModeOfWord(modeWord);
  // No value means nothing is to be written, unlike an empty string, which is a result.
  if (!mode) return std::nullopt;
  return ConvertText(*mode, text, codePages, systemColors);
}

}  // namespace qv
