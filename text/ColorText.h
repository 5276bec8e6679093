// Colours as publications write them: a colour name, "R,G,B" decimal components, or the HTML
// form #RRGGBB, and the conversions between these texts and the colour value. Shared by the
// colour and font dialogs and by the string conversions. Portable: the system's current
// colours come in through SystemColors (the Windows source is in TextServicesWin32).
#pragma once

#include "frame/Keywords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A colour: 0x00BBGGRR for a plain colour (red in the lowest byte); 0xFF0000nn for the system
// colour of display element nn; or one of the two special values below, treated by their bits.
using ColorValue = std::int32_t;

inline constexpr ColorValue kColorDefault = 0x20000000;
inline constexpr ColorValue kColorNone = 0x1FFFFFFF;

// The colours the system currently uses for its display elements.
class SystemColors {
 public:
  virtual ~SystemColors() = default;
  // The plain colour of display element `index` (0..255).
  virtual ColorValue CurrentColor(int index) const = 0;
};

using ColorName = Keyword<ColorValue>;

// The colour names, in the order they are looked up. All values differ.
inline constexpr std::array<Keyword<ColorValue>, 52> kColorNames{{
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
    {"MoneyGreen", 0xC0DCC0},
    {"SkyBlue", 0xF0CAA6},
    {"Cream", 0xF0FBFF},
    {"MedGray", 0xA4A0A0},
    {"ActiveBorder", ColorValue(0xFF00000A)},
    {"ActiveCaption", ColorValue(0xFF000002)},
    {"AppWorkSpace", ColorValue(0xFF00000C)},
    {"Background", ColorValue(0xFF000001)},
    {"BtnFace", ColorValue(0xFF00000F)},
    {"BtnHighlight", ColorValue(0xFF000014)},
    {"BtnShadow", ColorValue(0xFF000010)},
    {"BtnText", ColorValue(0xFF000012)},
    {"CaptionText", ColorValue(0xFF000009)},
    {"Default", kColorDefault},
    {"GradientActiveCaption", ColorValue(0xFF00001B)},
    {"GradientInactiveCaption", ColorValue(0xFF00001C)},
    {"GrayText", ColorValue(0xFF000011)},
    {"Highlight", ColorValue(0xFF00000D)},
    {"HighlightText", ColorValue(0xFF00000E)},
    {"HotLight", ColorValue(0xFF00001A)},
    {"InactiveBorder", ColorValue(0xFF00000B)},
    {"InactiveCaption", ColorValue(0xFF000003)},
    {"InactiveCaptionText", ColorValue(0xFF000013)},
    {"InfoBk", ColorValue(0xFF000018)},
    {"InfoText", ColorValue(0xFF000017)},
    {"Menu", ColorValue(0xFF000004)},
    {"MenuBar", ColorValue(0xFF00001E)},
    {"MenuHighlight", ColorValue(0xFF00001D)},
    {"MenuText", ColorValue(0xFF000007)},
    {"None", kColorNone},
    {"ScrollBar", ColorValue(0xFF000000)},
    {"3DDkShadow", ColorValue(0xFF000015)},
    {"3DLight", ColorValue(0xFF000016)},
    {"Window", ColorValue(0xFF000005)},
    {"WindowFrame", ColorValue(0xFF000006)},
    {"WindowText", ColorValue(0xFF000008)},
}};

// A system colour (negative value) becomes the system's current colour of element
// (value AND 0xFF); every other value, "Default" and "None" included, is returned unchanged.
ColorValue ResolveSystemColor(ColorValue value, const SystemColors& system);

// The name of the first table entry whose value equals `value` exactly.
std::optional<std::string_view> FindColorName(ColorValue value);

// The value of the first table entry whose name equals `name`, ASCII letter case ignored; the
// text is not trimmed. A system colour stays a system colour value.
std::optional<ColorValue> FindColorByName(std::string_view name);

// The n-th field (n >= 1) of `text` split at `separator`, as if the text ended with one
// separator more when it does not already; fields beyond the last separator are empty.
std::string_view TextField(char separator, std::string_view text, int n);

// "R,G,B": blanks (spaces only) anywhere are ignored; the first three comma-separated fields
// must be integer texts, each clamped to 0..255; further fields are ignored. A text of blanks
// only reads as black; the empty text is no colour.
std::optional<ColorValue> ParseRgbText(std::string_view text);

// "#RRGGBB": exactly seven characters, "#" and six hexadecimal digits in either case.
std::optional<ColorValue> ParseHtmlText(std::string_view text);

// The general reader: a colour name (unresolved), else "R,G,B", else "#RRGGBB".
std::optional<ColorValue> ColorFromText(std::string_view text);

// The colour's name when names are allowed and it has one; otherwise the decimal components of
// the resolved value, "R,G,B", red first.
std::string ColorToText(ColorValue value, bool namesAllowed, const SystemColors& system);

// "#" and the resolved value with red and blue swapped, upper-case hexadecimal, at least six
// digits (the special values give more or odd forms: "Default" #002000, "None" #1001EFF).
std::string ColorToHtml(ColorValue value, const SystemColors& system);

// The colour a colour or font dialog starts with: a name (resolved), "R,G,B" or "#RRGGBB";
// `lastDialogColor` when the text is none of these.
ColorValue InitialDialogColor(std::string_view text, ColorValue lastDialogColor,
                              const SystemColors& system);

// The form in which the colour dialog's choice is written: "R,G,B" or "HTML" (ASCII letter
// case ignored), any other word meaning a name where the colour has one.
enum class ColorForm { Name, Rgb, Html };
inline constexpr Keyword<ColorForm> kColorFormWords[] = {{"R,G,B", ColorForm::Rgb}, {"HTML", ColorForm::Html}};
ColorForm ColorFormOfWord(std::string_view word);

// The chosen colour in the requested form.
std::string ColorInForm(ColorValue value, ColorForm form, const SystemColors& system);

// The flags of the colour dialog request for a starting colour: initial colour given, any
// colour allowed and the hook enabled (0x0111); when a component of the colour is not one of
// the values of the dialog's basic colours (0, 64, 128, 160, 192, 255), also opened in full
// (0x0113).
std::uint32_t ColorDialogFlags(ColorValue initial);

}  // namespace qv
