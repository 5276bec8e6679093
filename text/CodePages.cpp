/*
 * Converts text between two single-byte code pages and UTF-16 by table. Each page indexes its
 * table by byte to widen, and searches a sorted reverse list to narrow. ANSI and DOS texts are
 * re-encoded through UTF-16, so a character missing from the target page becomes "?". The pages
 * are built once in the constructor and only read afterwards.
 */
#include "text/CodePages.h"

#include <algorithm>

namespace qv {

TableCodePages::Page::Page(const ByteTable& table_) : table(table_) {
  reverse.reserve(256);
  for (int b = 0; b < 256; ++b) reverse.emplace_back(table[b], static_cast<unsigned char>(b));
  // Where two bytes share a unit, the lower byte wins.
  std::stable_sort(reverse.begin(), reverse.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::u16string TableCodePages::Page::ToWide(std::string_view text) const {
  std::u16string wide;
  wide.reserve(text.size());
  // Without the cast a byte from 0x80 up could be a negative index where char is signed.
  for (const char c : text) wide += table[static_cast<unsigned char>(c)];
  return wide;
}

std::string TableCodePages::Page::FromWide(std::u16string_view text) const {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // A character beyond U+FFFF is one character the code page lacks.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Skipping the second half yields one "?" for the pair, not two. An unpaired surrogate goes
      // through the ordinary lookup.
      bytes += '?';
      ++i;
      continue;
    }
    const auto it = std::lower_bound(reverse.begin(), reverse.end(), unit,
                                     [](const auto& entry, char16_t u) { return entry.first < u; });
    // lower_bound gives the first entry not below the unit, so equality must still be checked.
    bytes += it != reverse.end() && it->first == unit ? static_cast<char>(it->second) : '?';
  }
  return bytes;
}

TableCodePages::TableCodePages(const ByteTable& ansi, const ByteTable& oem) : ansi_(ansi), oem_(oem) {}

std::u16string TableCodePages::AnsiToWide(std::string_view text) const { return ansi_.ToWide(text); }

std::string TableCodePages::WideToAnsi(std::u16string_view text) const { return ansi_.FromWide(text); }

std::string TableCodePages::AnsiToDos(std::string_view text) const {
  return oem_.FromWide(ansi_.ToWide(text));
}

std::string TableCodePages::DosToAnsi(std::string_view text) const {
  return ansi_.FromWide(oem_.ToWide(text));
}

}  // namespace qv
