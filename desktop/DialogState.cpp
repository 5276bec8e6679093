#include "desktop/DialogState.h"

#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qv::desktop {

std::string_view FontRecord::Face() const { return {faceName, ::strnlen(faceName, sizeof faceName)}; }

void FontRecord::SetFace(std::string_view face) {
  std::memset(faceName, 0, sizeof faceName);
  const std::size_t n = std::min(face.size(), sizeof faceName - 1);
  if (n) std::memcpy(faceName, face.data(), n);
  // A face read up to an embedded zero ends there, as the system would read it.
}

std::uint8_t CharsetFromName(std::string_view name) {
  return FindKeyword(kCharsetNames, name).value_or(1);
}

std::string_view CharsetName(int number) {
  if (number < 0 || number > 255) return {};
  return KeywordOf(kCharsetNames, static_cast<std::uint8_t>(number)).value_or(std::string_view{});
}

FontStyle ParseStyleText(std::string_view text) { return ReadOptionWords<FontStyle>(text, kFontStyleWords); }

std::string StyleText(const FontRecord& font) {
  std::string text;
  const auto add = [&text](const char* item) {
    if (!text.empty()) text += '+';
    text += item;
  };
  if (font.weight >= 500) add("Bold");
  if (font.italic) add("Italic");
  if (font.underline) add("Underline");
  if (font.strikeOut) add("Strikeout");
  return text.empty() ? "Normal" : text;
}

std::int32_t MulDivRounded(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  std::int64_t product = std::int64_t{a} * b;
  std::int64_t divisor = c;
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  const std::int64_t half = divisor / 2;
  const std::int64_t result = (product >= 0 ? product + half : product - half) / divisor;
  if (result > std::numeric_limits<std::int32_t>::max() || result < -std::numeric_limits<std::int32_t>::max())
    return -1;
  return static_cast<std::int32_t>(result);
}

std::int32_t FontHeightForSize(std::string_view sizeText, int pixelsPerInch) {
  std::int32_t size = 0;
  if (!TryTextToInt(sizeText, size)) return -11;
  return -MulDivRounded(size, pixelsPerInch, 72);  // never the most negative value: no overflow
}

FontRecord FallbackDialogFont() {
  FontRecord font;
  font.height = -11;
  font.charSet = 1;
  font.SetFace("MS Sans Serif");
  return font;
}

DialogState::ColorRequest DialogState::BeginColorDialog(std::string_view colour, std::string_view x,
                                                        std::string_view y, const SystemColors& system) {
  dialogX.assign(x);
  dialogY.assign(y);
  lastDialogColor = InitialDialogColor(colour, lastDialogColor, system);
  // "Default" and "None" are no colours the dialog can show: it starts on their low 24 bits.
  return {static_cast<std::uint32_t>(lastDialogColor) & 0xFFFFFFu, ColorDialogFlags(lastDialogColor)};
}

std::string DialogState::EndColorDialog(std::optional<std::uint32_t> chosen, ColorForm form,
                                        const SystemColors& system) {
  if (!chosen) return {};
  lastDialogColor = static_cast<ColorValue>(*chosen);
  return ColorInForm(lastDialogColor, form, system);
}

void DialogState::PrepareFontDialog(std::string_view colour, std::string_view face, std::string_view size,
                                    std::string_view style, std::string_view charset, int pixelsPerInch,
                                    const SystemColors& system, const std::function<FontRecord()>& defaultFont) {
  if (face.empty()) {
    if (dialogFont.Face().empty()) dialogFont = defaultFont ? defaultFont() : FallbackDialogFont();
    return;
  }
  dialogFont = FontRecord{};
  dialogFont.SetFace(face);
  dialogFont.height = FontHeightForSize(size, pixelsPerInch);
  dialogFont.charSet = CharsetFromName(charset.empty() ? std::string_view("DEFAULT_CHARSET") : charset);
  fontDialogColor = InitialDialogColor(colour, lastDialogColor, system);
  const FontStyle s = ParseStyleText(style);
  if (s.bold) dialogFont.weight = 700;
  if (s.italic) dialogFont.italic = 1;
  if (s.underline) dialogFont.underline = 1;
  if (s.strikeOut) dialogFont.strikeOut = 1;
}

void DialogState::BeginFontDialog(std::string_view x, std::string_view y) {
  dialogX.assign(x);
  dialogY.assign(y);
}

std::uint32_t DialogState::FontDialogStartColor() const {
  return static_cast<std::uint32_t>(fontDialogColor) & 0xFFFFFFu;
}

FontDescription DialogState::EndFontDialog(const std::optional<ChosenFont>& chosen, const SystemColors& system) {
  if (!chosen || chosen->font.Face().empty()) return {};
  dialogFont = chosen->font;
  fontDialogColor = static_cast<ColorValue>(chosen->color);
  FontDescription d;
  d.color = ColorToText(fontDialogColor, true, system);
  d.face.assign(dialogFont.Face());
  d.size = std::to_string(chosen->pointSizeTenths / 10);
  d.style = StyleText(dialogFont);
  d.charset.assign(CharsetName(dialogFont.charSet));
  return d;
}

DialogOrigin DialogState::TakeOrigin(int width, int height, int screenWidth, int screenHeight) {
  DialogOrigin origin;
  std::int32_t v = 0;
  origin.left = TryTextToInt(dialogX, v) ? v : (screenWidth - width) / 2;
  origin.top = TryTextToInt(dialogY, v) ? v : (screenHeight - height) / 2;
  dialogX.clear();
  dialogY.clear();
  return origin;
}

}  // namespace qv::desktop
