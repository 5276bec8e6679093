// The colour and font dialogs' state and texts: font description, character sets, styles,
// sizes, dialog placement and what each dialog remembers.
#include "tests/support/system_colors_stub.h"
#include "desktop/DialogState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using qv::ColorValue;
using qv::desktop::DialogState;
using qv::desktop::FontRecord;

using qvtest::StubSystemColors;
// As the expected values show, system colour 15 (BtnFace) resolves to 0x102030 + 15 = 0x10203F.
const StubSystemColors kColors;

// Face, height and character set all differ from the fallback font checked below (MS Sans Serif,
// -11, 1), so a test can tell which of the two was loaded.
FontRecord MenuFont() {
  FontRecord f;
  f.height = -12;
  f.weight = 400;
  f.charSet = 204;
  f.SetFace("Tahoma");
  return f;
}

// The two directions fail differently: an unknown name gives 1, an unknown number gives the empty
// text.
TEST(Charsets, NamesAndNumbers) {
  EXPECT_EQ(qv::desktop::CharsetFromName("RUSSIAN_CHARSET"), 204);
  EXPECT_EQ(qv::desktop::CharsetFromName("russian_charset"), 204);
  EXPECT_EQ(qv::desktop::CharsetFromName("ANSI_CHARSET"), 0);
  EXPECT_EQ(qv::desktop::CharsetFromName("OEM_CHARSET"), 255);
  EXPECT_EQ(qv::desktop::CharsetFromName("MAC_CHARSET"), 77);
  for (const char* unknown : {"", "RUSSIAN", " RUSSIAN_CHARSET", "204", "KOI8_CHARSET"})
    EXPECT_EQ(qv::desktop::CharsetFromName(unknown), 1) << unknown;  // the default character set
  EXPECT_EQ(qv::desktop::CharsetName(204), "RUSSIAN_CHARSET");
  EXPECT_EQ(qv::desktop::CharsetName(186), "BALTIC_CHARSET");
  EXPECT_EQ(qv::desktop::CharsetName(0), "ANSI_CHARSET");
  // 256 and -1 would be 0 and 255 if cut to a byte, and both of those have names, so the number
  // must be compared at full width.
  for (int none : {3, 100, 256, -1, 1000}) EXPECT_EQ(qv::desktop::CharsetName(none), "") << none;
  // Every name and every number once: each reads back to itself.
  std::set<std::string_view> names;
  std::set<int> numbers;
  for (const auto& e : qv::desktop::kCharsetNames) {
    names.insert(e.word);
    numbers.insert(e.value);
    EXPECT_EQ(qv::desktop::CharsetName(qv::desktop::CharsetFromName(e.word)), e.word);
  }
  // A set drops repeats, so reaching 19 in both shows that no name and no number occurs twice.
  EXPECT_EQ(names.size(), 19u);
  EXPECT_EQ(numbers.size(), 19u);
}

// Spaces are removed even inside a word, and the text is then split at "+". Unknown and empty
// items are ignored, so "Normal" sets nothing, just as the empty text does.
TEST(FontStyleText, ItemsAreReadWithBlanksAndCaseIgnored) {
  struct Case {
    const char* text;
    bool bold, italic, underline, strikeOut;
  };
  const Case cases[] = {
      {"Bold+Italic", true, true, false, false},
      {"bold + italic", true, true, false, false},
      {" B o l d+ITALIC ", true, true, false, false},
      {"Underline+Strikeout", false, false, true, true},
      {"strikeout+bold+underline+italic", true, true, true, true},
      {"Normal", false, false, false, false},
      {"", false, false, false, false},
      {"Heavy+Oblique", false, false, false, false},
      {"Bold,Italic", false, false, false, false},  // one item: "+" separates
      {"Bold\t", false, false, false, false},       // only spaces are removed
      {"Bold++", true, false, false, false},
  };
  for (const Case& c : cases) {
    const qv::desktop::FontStyle s = qv::desktop::ParseStyleText(c.text);
    EXPECT_EQ(s.bold, c.bold) << c.text;
    EXPECT_EQ(s.italic, c.italic) << c.text;
    EXPECT_EQ(s.underline, c.underline) << c.text;
    EXPECT_EQ(s.strikeOut, c.strikeOut) << c.text;
  }
}

// The order is fixed whatever order the fields were set in. "Normal" stands alone and appears only
// when no style applies.
TEST(FontStyleText, WrittenInFixedOrder) {
  FontRecord f;
  EXPECT_EQ(qv::desktop::StyleText(f), "Normal");
  // 499 and 500 pin the limit from which a weight counts as bold.
  f.weight = 499;
  EXPECT_EQ(qv::desktop::StyleText(f), "Normal");
  f.weight = 500;
  EXPECT_EQ(qv::desktop::StyleText(f), "Bold");
  f.weight = 600;  // semibold reads as bold
  EXPECT_EQ(qv::desktop::StyleText(f), "Bold");
  f.italic = 1;
  EXPECT_EQ(qv::desktop::StyleText(f), "Bold+Italic");
  f.strikeOut = 1;
  EXPECT_EQ(qv::desktop::StyleText(f), "Bold+Italic+Strikeout");
  f.underline = 1;
  EXPECT_EQ(qv::desktop::StyleText(f), "Bold+Italic+Underline+Strikeout");
  f.weight = 400;
  EXPECT_EQ(qv::desktop::StyleText(f), "Italic+Underline+Strikeout");
}

TEST(FontSize, MultiplyDivideRoundsHalfAwayFromZeroLikeTheSystem) {
  struct Case {
    std::int32_t a, b, c, expected;
  };
  // The product needs more than 32 bits: 2147483647 * 2 / 2 must come back intact. 10 * 96 / 72 is
  // 13.33 and gives 13, while 1 * 3 / 2 is 1.5 and gives 2, or -2 when negative. A zero divisor or
  // a result out of range gives -1, and so does INT32_MIN, although its quotient would fit.
  // Callers therefore can't tell an error from a true -1.
  const Case cases[] = {
      {12, 96, 72, 16}, {10, 96, 72, 13},  {11, 96, 72, 15}, {-12, 96, 72, -16}, {1, 3, 2, 2},
      {-1, 3, 2, -2},   {1, -3, 2, -2},    {1, 1, -2, -1},   {-1, -1, 2, 1},     {5, 0, 7, 0},
      {7, 8, 0, -1},    {2147483647, 96, 72, -1},            {-2147483647, 1, 1, -2147483647},
      {INT32_MIN, 1, 1, -1},               {2147483647, 2, 2, 2147483647},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qv::desktop::MulDivRounded(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

// The height is the negated size * dpi / 72: 12 points give -16 at 96 dpi and -20 at 120. Leading
// blanks and "$" hex are read; a trailing blank or a fraction is not and selects -11, the same
// height that 8 points happen to give.
TEST(FontSize, HeightOfAnIntegerTextOtherwiseMinusEleven) {
  EXPECT_EQ(qv::desktop::FontHeightForSize("12", 96), -16);
  EXPECT_EQ(qv::desktop::FontHeightForSize("  12", 96), -16);
  EXPECT_EQ(qv::desktop::FontHeightForSize("$C", 96), -16);
  EXPECT_EQ(qv::desktop::FontHeightForSize("12", 120), -20);
  EXPECT_EQ(qv::desktop::FontHeightForSize("8", 96), -11);  // 10.67 rounds to 11
  for (const char* bad : {"10.5", "", "12 ", "twelve", "1e1"}) EXPECT_EQ(qv::desktop::FontHeightForSize(bad, 96), -11) << bad;
  EXPECT_EQ(qv::desktop::FontHeightForSize("2147483647", 96), 1);  // the system's overflow answer (-1), negated
}

TEST(FontDialogState, FaceNameSetsTheWholeFontFromTheParameters) {
  DialogState s;
  // This value differs from the colours named below, so the second call can show that the fallback
  // is the colour dialog's memory and not the font dialog's earlier Red.
  s.lastDialogColor = 0x010203;
  s.PrepareFontDialog("Red", "Arial", "12", "bold + Italic", "russian_charset", 96, kColors, MenuFont);
  EXPECT_EQ(s.dialogFont.Face(), "Arial");
  EXPECT_EQ(s.dialogFont.height, -16);
  EXPECT_EQ(s.dialogFont.weight, 700);
  EXPECT_EQ(s.dialogFont.italic, 1);
  EXPECT_EQ(s.dialogFont.underline, 0);
  EXPECT_EQ(s.dialogFont.strikeOut, 0);
  EXPECT_EQ(s.dialogFont.charSet, 204);
  EXPECT_EQ(s.fontDialogColor, 0x0000FF);
  EXPECT_EQ(s.FontDialogStartColor(), 0x0000FFu);

  // Everything else is reset; an unreadable colour gives the colour dialog's last colour.
  s.dialogFont.width = 7;
  s.dialogFont.pitchAndFamily = 34;
  s.PrepareFontDialog("no colour", "Courier New", "10.5", "Normal", "", 96, kColors, MenuFont);
  EXPECT_EQ(s.dialogFont.Face(), "Courier New");
  EXPECT_EQ(s.dialogFont.height, -11);
  // A style without bold leaves the weight at 0 rather than 400; bold sets 700.
  EXPECT_EQ(s.dialogFont.weight, 0);
  EXPECT_EQ(s.dialogFont.italic, 0);
  EXPECT_EQ(s.dialogFont.width, 0);
  EXPECT_EQ(s.dialogFont.pitchAndFamily, 0);
  EXPECT_EQ(s.dialogFont.charSet, 1);
  EXPECT_EQ(s.fontDialogColor, 0x010203);

  s.PrepareFontDialog("BtnFace", std::string(40, 'F'), "9", "underline+strikeout", "NO_SUCH_CHARSET", 96, kColors,
                      MenuFont);
  // The face is cut to 31 characters, which with the closing zero fills the 32 places of a Windows
  // font name.
  EXPECT_EQ(s.dialogFont.Face(), std::string(31, 'F'));
  EXPECT_EQ(s.dialogFont.charSet, 1);
  EXPECT_EQ(s.dialogFont.underline, 1);
  EXPECT_EQ(s.dialogFont.strikeOut, 1);
  EXPECT_EQ(s.fontDialogColor, 0x102030 + 15);  // a system colour is resolved
}

// With an empty face name the other parameters are ignored too: "20", "Bold" and "ANSI_CHARSET"
// leave the font as loaded.
TEST(FontDialogState, EmptyFaceKeepsTheLastFontAndLoadsTheMenuFontOnlyFirst) {
  DialogState s;
  // Counts the calls, so the test can see that a second empty face reuses the stored font instead
  // of asking again.
  int asked = 0;
  const auto menu = [&] {
    ++asked;
    return MenuFont();
  };
  s.fontDialogColor = 0x00AA00;
  s.PrepareFontDialog("Red", "", "20", "Bold", "ANSI_CHARSET", 96, kColors, menu);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(s.dialogFont.Face(), "Tahoma");
  EXPECT_EQ(s.dialogFont.height, -12);
  EXPECT_EQ(s.fontDialogColor, 0x00AA00);  // the colour parameter is not used
  s.PrepareFontDialog("Red", "", "", "", "", 96, kColors, menu);
  EXPECT_EQ(asked, 1);

  // Without a way to ask the system, the fallback font.
  DialogState fresh;
  // A null function is allowed here and selects the fallback font.
  fresh.PrepareFontDialog("", "", "", "", "", 96, kColors, nullptr);
  EXPECT_EQ(fresh.dialogFont.Face(), "MS Sans Serif");
  EXPECT_EQ(fresh.dialogFont.height, -11);
  EXPECT_EQ(fresh.dialogFont.charSet, 1);
}

TEST(FontDialogState, ConfirmedChoiceIsDescribedAndRemembered) {
  DialogState s;
  s.PrepareFontDialog("Blue", "Arial", "12", "Bold", "", 96, kColors, MenuFont);
  qv::desktop::ChosenFont chosen;
  chosen.font.SetFace("DejaVu Sans");
  chosen.font.height = -21;
  chosen.font.weight = 600;
  chosen.font.italic = 1;
  chosen.font.charSet = 204;
  // The size text comes from this field and not from the height: 169 tenths give "16", where
  // rounding would give "17".
  chosen.pointSizeTenths = 169;  // 16.9 points: truncated
  chosen.color = 0x0000FF;
  const qv::desktop::FontDescription d = s.EndFontDialog(chosen, kColors);
  // The five texts are, in order, colour, face, size, style and character set.
  EXPECT_EQ(d, (qv::desktop::FontDescription{"Red", "DejaVu Sans", "16", "Bold+Italic", "RUSSIAN_CHARSET"}));
  EXPECT_EQ(s.dialogFont.Face(), "DejaVu Sans");
  EXPECT_EQ(s.dialogFont.height, -21);
  EXPECT_EQ(s.fontDialogColor, 0x0000FF);

  // One step away from red there is no name, so the colour text falls back to "R,G,B".
  chosen.color = 0x0000FE;
  chosen.font.charSet = 3;  // no name for it
  chosen.font.weight = 400;
  chosen.font.italic = 0;
  const qv::desktop::FontDescription other = s.EndFontDialog(chosen, kColors);
  EXPECT_EQ(other, (qv::desktop::FontDescription{"254,0,0", "DejaVu Sans", "16", "Normal", ""}));
}

TEST(FontDialogState, CancelOrNoFaceGivesFiveEmptyTextsAndKeepsTheFont) {
  DialogState s;
  s.PrepareFontDialog("Lime", "Arial", "12", "", "", 96, kColors, MenuFont);
  // This is a copy, taken before either ending, to compare the font with afterwards.
  const FontRecord before = s.dialogFont;
  EXPECT_EQ(s.EndFontDialog(std::nullopt, kColors), qv::desktop::FontDescription{});
  // A confirmed choice without a face counts as cancelled. Its red must not be remembered, so the
  // Lime set by PrepareFontDialog is still there at the end.
  qv::desktop::ChosenFont faceless;
  faceless.color = 0xFF;
  EXPECT_EQ(s.EndFontDialog(faceless, kColors), qv::desktop::FontDescription{});
  EXPECT_EQ(s.dialogFont.Face(), before.Face());
  EXPECT_EQ(s.fontDialogColor, 0x00FF00);
}

// The starting colour is resolved before the flags are chosen: BtnFace becomes 0x10203F, which is
// not a basic colour, so it gets 0x0113. Default starts as black and None as white, both basic, so
// they get 0x0111.
TEST(ColorDialogState, StartingColourAndForm) {
  struct Case {
    const char* text;
    std::uint32_t initial, flags;
  };
  const Case cases[] = {
      {"Red", 0x0000FF, 0x0111},      {"128,64,0", 0x004080, 0x0111}, {"100,0,0", 0x000064, 0x0113},
      {"#A0C0FF", 0xFFC0A0, 0x0111},  {"Default", 0x000000, 0x0111},  {"None", 0xFFFFFF, 0x0111},
      {"BtnFace", 0x10203F, 0x0113},
  };
  for (const Case& c : cases) {
    // A fresh state for each case keeps one case's colour from becoming the next one's fallback.
    DialogState s;
    const auto request = s.BeginColorDialog(c.text, "", "", kColors);
    EXPECT_EQ(request.initialColor, c.initial) << c.text;
    EXPECT_EQ(request.flags, c.flags) << c.text;
  }
  // An unreadable colour starts on the last one (black at first).
  DialogState s;
  EXPECT_EQ(s.BeginColorDialog("nothing", "1", "2", kColors).initialColor, 0u);
  EXPECT_EQ(s.dialogX, "1");
  EXPECT_EQ(s.dialogY, "2");
  s.lastDialogColor = 0x123456;
  // The leading blank makes the name unreadable, so the dialog starts on the remembered colour.
  EXPECT_EQ(s.BeginColorDialog(" Red", "", "", kColors).initialColor, 0x123456u);
}

TEST(ColorDialogState, ResultTextsAndTheRememberedColour) {
  DialogState s;
  s.BeginColorDialog("Red", "", "", kColors);
  EXPECT_EQ(s.EndColorDialog(0x0000FF, qv::ColorFormOfWord(""), kColors), "Red");
  // An unknown form word means the name form, and 0x000001 has no name, so "1,0,0" is written.
  EXPECT_EQ(s.EndColorDialog(0x000001, qv::ColorFormOfWord("whatever"), kColors), "1,0,0");
  EXPECT_EQ(s.lastDialogColor, 0x000001);
  EXPECT_EQ(s.EndColorDialog(0x0080FF, qv::ColorFormOfWord("html"), kColors), "#FF8000");
  EXPECT_EQ(s.EndColorDialog(0x0000FF, qv::ColorFormOfWord("r,g,b"), kColors), "255,0,0");
  // Cancelled: the empty text, and the starting colour stays remembered.
  s.BeginColorDialog("Lime", "", "", kColors);
  EXPECT_EQ(s.EndColorDialog(std::nullopt, qv::ColorForm::Html, kColors), "");
  // BeginColorDialog itself stores the starting colour, which is why Lime is remembered although
  // nothing was confirmed.
  EXPECT_EQ(s.lastDialogColor, 0x00FF00);
}

TEST(DialogPlacement, RequestedEdgesOrCentredThenForgotten) {
  DialogState s;
  // "0" is a real request for the screen edge and must not be taken for an empty one.
  s.dialogX = "0";
  s.dialogY = "0";
  auto o = s.TakeOrigin(300, 200, 1024, 768);
  EXPECT_EQ(o.left, 0);
  EXPECT_EQ(o.top, 0);
  // Taking the origin clears both requests, so a position applies to one dialog and the next is
  // centred unless new values are set.
  EXPECT_TRUE(s.dialogX.empty() && s.dialogY.empty());
  // Left is (1024 - 300) / 2 = 362 and top is (768 - 201) / 2 = 283.5, cut to 283.
  o = s.TakeOrigin(300, 201, 1024, 768);  // nothing requested: centred, truncated
  EXPECT_EQ(o.left, 362);
  EXPECT_EQ(o.top, 283);
  // The two axes are independent: -20 is kept even though it is off the screen, while the
  // unreadable "x" centres the top at (768 - 200) / 2 = 284.
  s.dialogX = "-20";
  s.dialogY = "x";
  o = s.TakeOrigin(301, 200, 1024, 768);
  EXPECT_EQ(o.left, -20);
  EXPECT_EQ(o.top, 284);
  s.dialogX = "$10";
  s.dialogY = "10 ";  // not an integer text
  // The top is (768 - 969) / 2 = -100.5. Division cuts it to -100; a right shift would give -101.
  o = s.TakeOrigin(1225, 969, 1024, 768);  // larger than the screen: truncated toward zero
  EXPECT_EQ(o.left, 16);
  EXPECT_EQ(o.top, -100);
}

}  // namespace
