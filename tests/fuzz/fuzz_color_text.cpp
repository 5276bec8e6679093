// Fuzzes the colour text reader: any text either is no colour or reads as a value whose
// written forms read back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/system_colors_stub.h"
#include "text/ColorText.h"
#include "text/StringConversions.h"

namespace {

using qvtest::StubSystemColors;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const StubSystemColors colors;
  static const qv::TableCodePages codePages(qv::kWindows1251, qv::kDos866);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto color = qv::ColorFromText(text);
  const qv::ColorValue start = qv::InitialDialogColor(text, 0x0A0B0C, colors);
  (void)qv::ColorDialogFlags(start);
  for (const char* mode : {"ColorToNeo", "ColorToRGB", "ColorToHTML"}) {
    const auto result = qv::ConvertString(mode, text, codePages, colors);
    Check(result.has_value() && result->empty() == !color);
  }
  if (!color) return 0;

  // Whatever is read is written again and reads back: the name to the same value, the plain
  // colours' components and HTML forms to the same plain colour.
  const std::string named = qv::ColorToText(*color, true, colors);
  if (const auto name = qv::FindColorName(*color)) {
    Check(named == *name && qv::ColorFromText(named) == *color);
  }
  const qv::ColorValue plain = qv::ResolveSystemColor(*color, colors);
  if (plain >= 0 && plain <= 0xFFFFFF) {
    Check(qv::ParseRgbText(qv::ColorToText(*color, false, colors)) == plain);
    Check(qv::ParseHtmlText(qv::ColorToHtml(*color, colors)) == plain);
  }
  if (const auto rgb = qv::ParseRgbText(text)) Check(*rgb >= 0 && *rgb <= 0xFFFFFF);
  if (const auto html = qv::ParseHtmlText(text)) Check(*html >= 0 && *html <= 0xFFFFFF);
  return 0;
}
