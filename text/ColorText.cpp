/*
 * Reads colours from names, decimal components or HTML text into one integer value, and writes
 * them back. The readers return nothing for text they reject, which lets the general ones try each
 * form in turn. System colours stay symbolic, as negative values, until a writer or the dialog's
 * starting colour needs real components; they are then resolved through the SystemColors passed
 * in. No state is kept between calls.
 */
#include "text/ColorText.h"

#include <cstdint>

#include "frame/ScriptTexts.h"

namespace qv {
namespace {

// Two names with one value would make the later name unreachable in FindColorName, so a name read
// in could be written back as another. The assertion turns such a table entry into a build error.
constexpr bool AllValuesDiffer() {
  for (std::size_t i = 0; i < kColorNames.size(); ++i)
    for (std::size_t j = i + 1; j < kColorNames.size(); ++j)
      if (kColorNames[i].value == kColorNames[j].value) return false;
  return true;
}
static_assert(AllValuesDiffer());

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Components(ColorValue v) {
  // Only the low 24 bits are written, so "Default" (0x20000000) gives 0,0,0 and "None"
  // (0x1FFFFFFF) gives 255,255,255.
  const auto bits = static_cast<std::uint32_t>(v);
  return std::to_string(bits & 0xFF) + ',' + std::to_string((bits >> 8) & 0xFF) + ',' +
         std::to_string((bits >> 16) & 0xFF);
}

}  // namespace

ColorValue ResolveSystemColor(ColorValue value, const SystemColors& system) {
  // System colours have the top bit set, which makes them negative: 0xFF00000F asks for element
  // 15.
  return value < 0 ? system.CurrentColor(value & 0xFF) : value;
}

std::optional<std::string_view> FindColorName(ColorValue value) {
  return KeywordOf(kColorNames, value);
}

std::optional<ColorValue> FindColorByName(std::string_view name) {
  return FindKeyword(kColorNames, name);
}

std::string_view TextField(char separator, std::string_view text, int n) {
  std::string_view rest = text;
  // True while the closing separator is still only imagined. It lets the remainder count as a
  // field once. For "1,2" the fields are "1", "2", then empty; for "1," the second is already
  // empty.
  bool closingSeparatorAdded = text.empty() || text.back() != separator;
  std::string_view field;
  for (int k = 0; k < n; ++k) {
    const std::size_t at = rest.find(separator);
    if (at != std::string_view::npos) {
      field = rest.substr(0, at);
      rest.remove_prefix(at + 1);
    } else if (closingSeparatorAdded) {
      field = rest;
      rest = {};
      closingSeparatorAdded = false;
    } else {
      field = {};
    }
  }
  return field;
}

std::optional<ColorValue> ParseRgbText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string packed;
  for (const char c : text)
    if (c != ' ') packed += c;
  // The text had characters, but all were spaces: black, as opposed to the empty text rejected
  // above.
  if (packed.empty()) return 0;

  ColorValue color = 0;
  for (int n = 1; n <= 3; ++n) {
    std::int32_t component;
    if (!TryTextToInt(TextField(',', packed, n), component)) return std::nullopt;
    // Components 300, -5 and 16 become 255, 0 and 16, which pack to 0x1000FF. Clamping first keeps
    // a component from spilling into its neighbour's byte.
    component = component < 0 ? 0 : component > 255 ? 255 : component;
    color |= component << (8 * (n - 1));
  }
  return color;
}

std::optional<ColorValue> ParseHtmlText(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint32_t rrggbb = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    rrggbb = rrggbb * 16 + std::uint32_t(digit);
  }
  const std::uint32_t red = rrggbb >> 16, green = (rrggbb >> 8) & 0xFF, blue = rrggbb & 0xFF;
  // HTML has red in the highest byte, the colour value in the lowest: "#FF8000" becomes 0x0080FF.
  return ColorValue(red | green << 8 | blue << 16);
}

std::optional<ColorValue> ColorFromText(std::string_view text) {
  if (auto named = FindColorByName(text)) return named;
  if (auto rgb = ParseRgbText(text)) return rgb;
  return ParseHtmlText(text);
}

std::string ColorToText(ColorValue value, bool namesAllowed, const SystemColors& system) {
  if (namesAllowed)
    if (auto name = FindColorName(value)) return std::string(*name);
  return Components(ResolveSystemColor(value, system));
}

std::string ColorToHtml(ColorValue value, const SystemColors& system) {
  // Red and blue swap places; the arithmetic (division truncating toward zero) also decides
  // what the special values and anything else beyond 24 bits look like.
  const std::int64_t v = ResolveSystemColor(value, system);
  // For 0x0080FF the terms are 0, 0x8000 and 0xFF0000, together FF8000.
  const std::int64_t h = v / 65536 + ((v % 65536) / 256) * 256 + (v % 256) * 65536;
  auto bits = static_cast<std::uint32_t>(h);  // two's complement should h ever be negative
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  // The loop runs at least once, so black yields "0", which is then padded to six digits.
  do {
    digits.insert(digits.begin(), kDigits[bits & 15]);
    bits >>= 4;
  } while (bits != 0);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return '#' + digits;
}

ColorValue InitialDialogColor(std::string_view text, ColorValue lastDialogColor,
                              const SystemColors& system) {
  if (auto named = FindColorByName(text)) return ResolveSystemColor(*named, system);
  // Only names need resolving; the two numeric forms give plain 24-bit values.
  if (auto rgb = ParseRgbText(text)) return *rgb;
  if (auto html = ParseHtmlText(text)) return *html;
  return lastDialogColor;
}

ColorForm ColorFormOfWord(std::string_view word) {
  return FindKeyword(kColorFormWords, word).value_or(ColorForm::Name);
}

std::string ColorInForm(ColorValue value, ColorForm form, const SystemColors& system) {
  switch (form) {
    case ColorForm::Rgb: return ColorToText(value, false, system);
    case ColorForm::Html: return ColorToHtml(value, system);
    case ColorForm::Name: break;
  }
  // Reached for the Name form; colours without a name still come out as components.
  return ColorToText(value, true, system);
}

std::uint32_t ColorDialogFlags(ColorValue initial) {
  constexpr std::uint32_t kRgbInit = 0x0001, kFullOpen = 0x0002, kEnableHook = 0x0010,
                          kAnyColor = 0x0100;
  const auto basic = [](std::uint32_t c) {
    return c == 0 || c == 64 || c == 128 || c == 160 || c == 192 || c == 255;
  };
  const auto bits = static_cast<std::uint32_t>(initial);
  // 0x0080FF has components 255, 128 and 0, so the flags are 0x0111; 0xC0DCC0 contains 220 and
  // gives 0x0113.
  const bool allBasic = basic(bits & 0xFF) && basic((bits >> 8) & 0xFF) && basic((bits >> 16) & 0xFF);
  return kRgbInit | kAnyColor | (allBasic ? 0 : kFullOpen) | kEnableHook;
}

}  // namespace qv
