// The text re-encodings and colour re-writings of the string-conversion action: UTF-8,
// Cyrillic letters between Windows-1251 and KOI8-R, the system's ANSI and OEM (DOS) code
// pages, "#" byte codes, and the three colour text forms. Texts are byte strings in the ANSI
// code page. Portable: the system's code pages and colours come in through CodePageServices
// and SystemColors.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/Keywords.h"
#include "text/CodePages.h"
#include "text/ColorText.h"

namespace qv {

enum class ConversionMode {
  AnsiToUtf8,
  Utf8ToAnsi,
  WinToKoi,
  KoiToWin,
  StrToAscii,
  AsciiToStr,
  WinToDos,
  DosToWin,
  ColorToNeo,
  ColorToRgb,
  ColorToHtml,
};
inline constexpr Keyword<ConversionMode> kConversionWords[] = {
    {"AnsiToUtf8", ConversionMode::AnsiToUtf8}, {"Utf8ToAnsi", ConversionMode::Utf8ToAnsi},
    {"WinToKoi", ConversionMode::WinToKoi},     {"KoiToWin", ConversionMode::KoiToWin},
    {"StrToAscii", ConversionMode::StrToAscii}, {"AsciiToStr", ConversionMode::AsciiToStr},
    {"WinToDos", ConversionMode::WinToDos},     {"DosToWin", ConversionMode::DosToWin},
    {"ColorToNeo", ConversionMode::ColorToNeo}, {"ColorToRGB", ConversionMode::ColorToRgb},
    {"ColorToHTML", ConversionMode::ColorToHtml},
};

// The mode of a mode word: "AnsiToUtf8", "Utf8ToAnsi", "WinToKoi", "KoiToWin", "StrToAscii",
// "AsciiToStr", "WinToDos", "DosToWin", "ColorToNeo", "ColorToRGB", "ColorToHTML", the whole
// word, ASCII letter case ignored. Any other word has none.
std::optional<ConversionMode> ConversionModeOfWord(std::string_view word);

// The result of one mode. The empty text gives the empty text in every mode; a text the mode
// cannot read (malformed UTF-8, no colour) gives the empty text too. The result may hold zero
// bytes ("AsciiToStr" of "#0"); the host receives it up to the first one.
std::string ConvertText(ConversionMode mode, std::string_view text, const CodePageServices& codePages,
                        const SystemColors& systemColors);

// The whole conversion: the result to write, or nothing to write when the mode word is none
// of the modes.
std::optional<std::string> ConvertString(std::string_view modeWord, std::string_view text,
                                         const CodePageServices& codePages,
                                         const SystemColors& systemColors);

// UTF-16 as UTF-8: one to three bytes per unit; a surrogate pair as the four bytes of its
// character, a lone surrogate as U+FFFD.
std::string WideToUtf8(std::u16string_view text);

// UTF-8 as UTF-16, leniently: a lead byte 0xF0..0xF7 starts a four-byte sequence (characters
// beyond U+FFFF become surrogate pairs; overlong or out-of-range values become U+FFFD); any other
// lead byte with bit 5 set (0xA0..0xBF, 0xE0..0xEF, 0xF8..0xFF) a three-byte sequence; any other
// byte of 0x80 or more a two-byte sequence. Fails when a sequence is cut short by the end of the
// text or has a following byte outside 0x80..0xBF.
std::optional<std::u16string> Utf8ToWide(std::string_view text);

// The Cyrillic letters А..я, Ё and ё between their Windows-1251 and KOI8-R codes; every
// other byte stays as it is.
unsigned char WinToKoiByte(unsigned char byte);
unsigned char KoiToWinByte(unsigned char byte);
std::string WinToKoi(std::string_view text);
std::string KoiToWin(std::string_view text);

// Byte codes: every byte as "#" and its decimal value ("Hi" -> "#72#105").
std::string TextToByteCodes(std::string_view text);

// Reads byte codes back: the pieces between "#" characters (a leading "#" may be missing), empty
// pieces skipped, each an integer text giving the low 8 bits of its value as one byte; a piece
// that is no integer text is dropped.
std::string ByteCodesToText(std::string_view codes);

}  // namespace qv
