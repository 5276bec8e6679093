/*
 * Turns raw bytes into upper-case hexadecimal text, high digit first, so 0x3A becomes "3A"; size 0
 * gives an empty string.
 */
#include "text/HexText.h"

namespace qv {

std::string HexUpper(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace qv
