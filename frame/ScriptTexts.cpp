#include "frame/ScriptTexts.h"

#include "frame/Keywords.h"

#include <optional>

namespace qv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Reads an integer text; false for anything else.
bool ParseInteger(std::string_view s, std::int32_t& value) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  bool hex = false;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i == s.size()) return false;  // empty, lone sign or lone prefix

  std::uint64_t magnitude = 0;
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
  for (; i < s.size(); ++i) {
    const int digit = hex ? HexValue(s[i]) : (IsDigit(s[i]) ? s[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + std::uint64_t(digit);
    if (magnitude > limit) return false;
  }
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<std::int32_t>(bits);
  return true;
}

}  // namespace

bool IsIntegerText(std::string_view text) {
  std::int32_t ignored;
  return ParseInteger(text, ignored);
}

bool TryTextToInt(std::string_view text, std::int32_t& value) { return ParseInteger(text, value); }

bool TryDecimalIsZero(std::string_view s, char separator, bool& isZero) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;

  // The mantissa: where its first non-zero digit stands and its leading digits, kept only as
  // far as the range check needs them.
  bool sawMantissa = false, sawNonZero = false;
  long long leadExponent = 0;  // position of the first non-zero digit: 0 = units, -1 = tenths
  std::string leadDigits;      // the first significant digits, for the check at the very edge
  long long integerDigits = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    sawMantissa = true;
    if (sawNonZero || s[i] != '0') {
      if (!sawNonZero) sawNonZero = true;
      if (integerDigits < (1LL << 40)) ++integerDigits;
      if (leadDigits.size() < 24) leadDigits += s[i];
    }
  }
  if (sawNonZero) leadExponent = integerDigits - 1;
  if (i < s.size() && s[i] == separator) {
    sawMantissa = true;  // a lone separator reads as zero
    ++i;
    long long position = -1;
    for (; i < s.size() && IsDigit(s[i]); ++i, position = position > -(1LL << 40) ? position - 1 : position) {
      if (!sawNonZero && s[i] != '0') {
        sawNonZero = true;
        leadExponent = position;
      }
      if (sawNonZero && leadDigits.size() < 24) leadDigits += s[i];
    }
  }
  if (!sawMantissa) return false;

  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    if (i == s.size() || !IsDigit(s[i])) return false;
    for (; i < s.size() && IsDigit(s[i]); ++i)
      if (exponent < (1LL << 40)) exponent = exponent * 10 + (s[i] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < s.size() && s[i] == ' ') ++i;
  if (i != s.size()) return false;

  if (sawNonZero) {
    // The largest extended-precision value is 1.18973149535723176502e4932: a value of a
    // higher decade, or of that decade with its first 21 digits above these, is not a number.
    const long long decimalExponent = leadExponent + exponent;
    if (decimalExponent > 4932) return false;
    if (decimalExponent == 4932) {
      std::string digits = leadDigits;
      digits.resize(21, '0');
      if (digits > "118973149535723176502") return false;
    }
  }
  // A value under 1e-4951 (below the smallest extended denormal, about 3.65e-4951) reads as
  // zero.
  const long long decimalExponent = leadExponent + exponent;
  isZero = !sawNonZero || decimalExponent < -4951;
  return true;
}

bool TryTextToBool(std::string_view text, bool& value, char decimalSeparator) {
  if (IsIntegerText(text)) return false;
  bool isZero;
  if (TryDecimalIsZero(text, decimalSeparator, isZero)) {
    value = !isZero;
    return true;
  }
  if (const std::optional<bool> word = FindKeyword(kFlagWords, text)) {
    value = *word;
    return true;
  }
  return false;
}

bool TextToFlag(std::string_view text, char decimalSeparator) {
  bool value = false;
  return TryTextToBool(text, value, decimalSeparator) && value;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

bool ListHasItem(std::string_view list, std::string_view separator, std::string_view item) {
  std::string_view rest = list;
  for (;;) {
    const std::size_t at = separator.empty() ? std::string_view::npos : rest.find(separator);
    const std::string_view piece = rest.substr(0, at);
    if (SameTextAscii(piece, item)) return true;
    if (at == std::string_view::npos) return false;
    rest.remove_prefix(at + separator.size());
  }
}

bool LinesHaveItem(std::string_view list, std::string_view item) { return ListHasItem(list, "\r\n", item); }

std::string BarsToLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '|')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

namespace {

// Unsigned decimal text: leading spaces, an optional "+", digits, nothing after.
bool TryUnsignedDecimal(std::string_view s, std::uint32_t& value) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && s[i] == '+') ++i;
  if (i == s.size()) return false;
  std::uint64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + std::uint64_t(s[i] - '0');
    if (v > 0xFFFFFFFFull) return false;
  }
  value = static_cast<std::uint32_t>(v);
  return true;
}

}  // namespace

std::string HandleText(std::uint32_t handle) { return std::to_string(handle); }

std::string SignedHandleText(std::uint32_t handle) { return std::to_string(static_cast<std::int32_t>(handle)); }

bool TryTextToHandle(std::string_view text, std::uint32_t& handle) {
  std::int32_t value;
  if (TryTextToInt(text, value)) {
    handle = static_cast<std::uint32_t>(value);
    return true;
  }
  return TryUnsignedDecimal(text, handle);
}

}  // namespace qv
