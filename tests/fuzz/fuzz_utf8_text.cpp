// UTF-8 decoding and the re-encodings of the string-conversion action: any bytes decode or are
// refused without fault; what decodes re-encodes to a text that decodes to the same units; any
// UTF-16 encodes to UTF-8 that decodes back (lone surrogates as U+FFFD); and every conversion
// mode takes any text.
#include "text/StringConversions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class NoSystemColors final : public qv::SystemColors {
 public:
  qv::ColorValue CurrentColor(int index) const override { return qv::ColorValue(index) * 0x010101; }
};

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// UTF-16 with every lone surrogate replaced by U+FFFD, as the encoder writes it.
std::u16string Repaired(std::u16string_view text) {
  std::u16string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char16_t u = out[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
      ++i;
    } else if (IsSurrogate(u)) {
      out[i] = 0xFFFD;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Bytes as UTF-8.
  if (const auto wide = qv::Utf8ToWide(bytes)) {
    if (wide->size() > bytes.size()) std::abort();  // never more units than bytes
    const std::string again = qv::WideToUtf8(*wide);
    const auto back = qv::Utf8ToWide(again);
    if (!back || *back != Repaired(*wide)) std::abort();
  }

  // The same bytes as UTF-16 units.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
  const std::string utf8 = qv::WideToUtf8(units);
  const auto decoded = qv::Utf8ToWide(utf8);
  if (!decoded || *decoded != Repaired(units)) std::abort();

  // Every mode of the action on the bytes, on a system of code pages 1251 and 866.
  static const qv::TableCodePages codePages(qv::kWindows1251, qv::kDos866);
  static const NoSystemColors colors;
  for (const char* mode : {"AnsiToUtf8", "Utf8ToAnsi", "WinToKoi", "KoiToWin", "StrToAscii", "AsciiToStr",
                           "WinToDos", "DosToWin", "ColorToNeo", "ColorToRGB", "ColorToHTML"}) {
    if (!qv::ConvertString(mode, bytes, codePages, colors)) std::abort();
  }
  // A text in code page 1251 goes to UTF-8 and comes back unchanged (every byte has a character,
  // but for 0x98, which the code page leaves undefined).
  if (bytes.find('\x98') == std::string_view::npos && bytes.find('\0') == std::string_view::npos) {
    const auto there = qv::ConvertString("AnsiToUtf8", bytes, codePages, colors);
    const auto back = qv::ConvertString("Utf8ToAnsi", *there, codePages, colors);
    if (*back != bytes) std::abort();
  }
  return 0;
}
