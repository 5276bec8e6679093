// A byte string written as a C literal, for test messages: printable ASCII as it is, every
// other byte (and the quote and backslash) as \xHH, so that code-page texts read the same on
// any terminal.
#pragma once

#include <string>

namespace qvtest {

inline std::string Literal(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
      text += c;
    } else {
      text += "\\x";
      text += kHex[b >> 4];
      text += kHex[b & 15];
    }
  }
  return text + '"';
}

}  // namespace qvtest
