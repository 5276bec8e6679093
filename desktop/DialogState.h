// The colour and font dialogs of the publication: the state they share for the life of the
// module, the font description texts, and the steps around the system's dialogs. Portable:
// the Win32 layer (desktop/DialogsWin32) only fills the system's requests from here and runs
// them.
#pragma once

#include "frame/Keywords.h"
#include "text/ColorText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::desktop {

// The system's logical-font record in its single-byte form, field for field (60 bytes).
struct FontRecord {
  std::int32_t height = 0;  // negative: character height in logical units
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;  // 0 default, 700 bold
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  char faceName[32] = {};  // zero-terminated, at most 31 characters

  std::string_view Face() const;
  void SetFace(std::string_view face);  // the first 31 characters
};
static_assert(sizeof(FontRecord) == 60);

// The character-set names, in the order they are looked up.
inline constexpr std::array<Keyword<std::uint8_t>, 19> kCharsetNames{{
    {"ANSI_CHARSET", 0},         {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
    {"SHIFTJIS_CHARSET", 128},   {"HANGEUL_CHARSET", 129},  {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"OEM_CHARSET", 255},     {"JOHAB_CHARSET", 130},
    {"HEBREW_CHARSET", 177},     {"ARABIC_CHARSET", 178},   {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},    {"VIETNAMESE_CHARSET", 163}, {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238}, {"RUSSIAN_CHARSET", 204},  {"MAC_CHARSET", 77},
    {"BALTIC_CHARSET", 186},
}};

// The number of the first entry named `name` (ASCII letter case ignored); 1, the default
// character set, when none is.
std::uint8_t CharsetFromName(std::string_view name);
// The name of the first entry numbered `number`; empty when none is.
std::string_view CharsetName(int number);

// A style text: items separated by "+", spaces anywhere ignored, items compared with ASCII
// letter case ignored; "Bold", "Italic", "Underline" and "Strikeout" are recognised.
struct FontStyle {
  bool bold = false, italic = false, underline = false, strikeOut = false;
};
inline constexpr Keyword<bool FontStyle::*> kFontStyleWords[] = {
    {"Bold", &FontStyle::bold},
    {"Italic", &FontStyle::italic},
    {"Underline", &FontStyle::underline},
    {"Strikeout", &FontStyle::strikeOut},
};
FontStyle ParseStyleText(std::string_view text);
// "Normal", or the present items of Bold (weight 500 and over), Italic, Underline, Strikeout
// in this order, joined by "+".
std::string StyleText(const FontRecord& font);

// a × b ÷ c in 64 bits, rounded half away from zero, as the system's MulDiv: -1 when c is 0
// or the result lies outside ±2147483647.
std::int32_t MulDivRounded(std::int32_t a, std::int32_t b, std::int32_t c);

// The font height of a size in points: −MulDivRounded(size, pixelsPerInch, 72) for an integer
// text, −11 for anything else.
std::int32_t FontHeightForSize(std::string_view sizeText, int pixelsPerInch);

// The font record a dialog uses when the system cannot name its menu font.
FontRecord FallbackDialogFont();

// A font as the scripts describe it: the texts of "[qvFontColor]", "[qvFontName]",
// "[qvFontSize]", "[qvFontStyle]" and "[qvFontCharset]".
struct FontDescription {
  std::string color, face, size, style, charset;
  bool operator==(const FontDescription&) const = default;
};

// What the font dialog answered when the user confirmed it.
struct ChosenFont {
  FontRecord font;
  int pointSizeTenths = 0;
  std::uint32_t color = 0;
};

// Where a dialog goes.
struct DialogOrigin {
  int left = 0, top = 0;
};

// The state of the colour and font dialogs for the life of the module. On the host's
// user-interface thread only.
class DialogState {
 public:
  ColorValue lastDialogColor = 0;
  std::string dialogX, dialogY;                   // requested origin of the next dialog, empty when not set
  FontRecord dialogFont;
  ColorValue fontDialogColor = 0;

  // The colour dialog: remembers the requested origin and the starting colour, and answers
  // what the system's request needs.
  struct ColorRequest {
    std::uint32_t initialColor;  // a plain colour (the special values give their low 24 bits)
    std::uint32_t flags;         // with the hook enabled
  };
  ColorRequest BeginColorDialog(std::string_view colour, std::string_view x, std::string_view y,
                                const SystemColors& system);
  // The result text: the chosen colour, which it also remembers, in `form`; the empty text
  // when the user cancelled.
  std::string EndColorDialog(std::optional<std::uint32_t> chosen, ColorForm form, const SystemColors& system);

  // The font dialog. An empty face name keeps the font of the last dialog (when there was
  // none, `defaultFont`'s, or FallbackDialogFont without it); any other replaces the font and
  // its colour by the parameters.
  void PrepareFontDialog(std::string_view colour, std::string_view face, std::string_view size,
                         std::string_view style, std::string_view charset, int pixelsPerInch,
                         const SystemColors& system, const std::function<FontRecord()>& defaultFont);
  void BeginFontDialog(std::string_view x, std::string_view y);
  std::uint32_t FontDialogStartColor() const;  // plain colour handed to the dialog
  // The chosen font's description, which is also remembered; five empty texts when the user
  // cancelled or chose no face.
  FontDescription EndFontDialog(const std::optional<ChosenFont>& chosen, const SystemColors& system);

  // The origin of a dialog of the given size being opened: the requested edges where they are
  // integer texts, otherwise centred on the screen. Forgets the request.
  DialogOrigin TakeOrigin(int width, int height, int screenWidth, int screenHeight);
};

}  // namespace qv::desktop
