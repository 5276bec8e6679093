// qvFontBox: the system font dialog opened by the action on the described font, read and
// confirmed or cancelled by the test, and the five variables written for the choice.
#include "tests/wine/Session.h"
#include "tests/wine/dialogs_driver.h"

#include <map>

namespace qvtest {
namespace {

// Controls of the font dialog: face, style, size, colour and script boxes; the strike-out and
// underline checks.
constexpr int kFace = 0x470, kStyle = 0x471, kSize = 0x472, kColor = 0x473, kScript = 0x474, kStrikeOut = 0x410,
              kUnderline = 0x411;
constexpr char kFaceName[] = "DejaVu Sans";  // a face Wine has here

struct Opened {
  RECT rect{};
  std::string face, size;
  bool underline = false, strikeOut = false;
  COLORREF color = CLR_INVALID;
  bool menuFaceListed = false;  // the dialog lists the face of the system's menu font
};

LOGFONTA MenuFont() {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = 340;  // the classic record
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0);
  return metrics.lfMenuFont;
}

using Step = std::function<void(HWND)>;

Opened RunFontBox(Session& s, const std::vector<std::string>& params, bool confirm = true, Step change = {}) {
  Opened opened;
  DialogDriver driver([&](HWND d) {
    GetWindowRect(d, &opened.rect);
    opened.face = DialogDriver::ItemText(d, kFace);
    opened.size = DialogDriver::ItemText(d, kSize);
    opened.underline = IsDlgButtonChecked(d, kUnderline) == BST_CHECKED;
    opened.strikeOut = IsDlgButtonChecked(d, kStrikeOut) == BST_CHECKED;
    const LRESULT colorItem = SendDlgItemMessageA(d, kColor, CB_GETCURSEL, 0, 0);
    if (colorItem != CB_ERR) opened.color = COLORREF(SendDlgItemMessageA(d, kColor, CB_GETITEMDATA, colorItem, 0));
    opened.menuFaceListed = SendDlgItemMessageA(d, kFace, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                reinterpret_cast<LPARAM>(MenuFont().lfFaceName)) != CB_ERR;
    if (change) change(d);
    confirm ? DialogDriver::Confirm(d) : DialogDriver::Cancel(d);
  });
  EXPECT_TRUE(s.Run("qvFontBox", params));
  EXPECT_TRUE(driver.Acted());
  return opened;
}

std::map<std::string, std::string> FontVars(const Session& s) {
  std::map<std::string, std::string> vars;
  for (const char* name : {"[qvFontColor]", "[qvFontName]", "[qvFontSize]", "[qvFontStyle]", "[qvFontCharset]"})
    vars[name] = s.host.GetVar(name);
  return vars;
}

std::map<std::string, std::string> Vars(const std::string& color, const std::string& face, const std::string& size,
                                        const std::string& style, const std::string& charset) {
  return {{"[qvFontColor]", color},
          {"[qvFontName]", face},
          {"[qvFontSize]", size},
          {"[qvFontStyle]", style},
          {"[qvFontCharset]", charset}};
}

// Picks the colour in the dialog's colour box.
Step PickColor(COLORREF wanted) {
  return [wanted](HWND d) {
    const LRESULT count = SendDlgItemMessageA(d, kColor, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
      if (COLORREF(SendDlgItemMessageA(d, kColor, CB_GETITEMDATA, i, 0)) == wanted) {
        SendDlgItemMessageA(d, kColor, CB_SETCURSEL, i, 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(kColor, CBN_SELCHANGE), LPARAM(GetDlgItem(d, kColor)));
      }
  };
}

TEST(FontBox, OpensOnTheDescribedFontAndConfirmingUnchangedWritesItBack) {
  Session s;
  const Opened o = RunFontBox(s, {"Red", kFaceName, "12", " bold +ITALIC", "RUSSIAN_CHARSET", "", ""});
  EXPECT_EQ(o.face, kFaceName);
  EXPECT_EQ(o.size, "12");  // 12 points is height −16 at 96 pixels per inch, and back
  EXPECT_FALSE(o.underline);
  EXPECT_FALSE(o.strikeOut);
  EXPECT_EQ(o.color, RGB(255, 0, 0));
  EXPECT_EQ(FontVars(s), Vars("Red", kFaceName, "12", "Bold+Italic", "RUSSIAN_CHARSET"));
}

TEST(FontBox, EffectsAndColourChosenInTheDialog) {
  Session s;
  const Opened o = RunFontBox(s, {"Blue", kFaceName, "10", "Underline+Strikeout", "", "", ""}, true, [](HWND d) {
    PickColor(RGB(255, 0, 0))(d);
    CheckDlgButton(d, kStrikeOut, BST_UNCHECKED);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(kStrikeOut, BN_CLICKED), LPARAM(GetDlgItem(d, kStrikeOut)));
  });
  EXPECT_TRUE(o.underline);
  EXPECT_TRUE(o.strikeOut);
  EXPECT_EQ(o.color, RGB(0, 0, 255));
  const auto vars = FontVars(s);
  EXPECT_EQ(vars.at("[qvFontColor]"), "Red");  // a table colour is written by its name
  EXPECT_EQ(vars.at("[qvFontStyle]"), "Underline");
  EXPECT_EQ(vars.at("[qvFontSize]"), "10");

  RunFontBox(s, {"Blue", kFaceName, "10", "", "", "", ""}, true, PickColor(RGB(128, 128, 128)));
  EXPECT_EQ(s.host.GetVar("[qvFontColor]"), "Gray");
  RunFontBox(s, {"Blue", kFaceName, "10", "", "", "", ""}, true, PickColor(RGB(0, 0, 128)));
  EXPECT_EQ(s.host.GetVar("[qvFontColor]"), "Navy");
}

TEST(FontBox, RegularStylesAndUnreadableSize) {
  for (const char* style : {"Normal", "", "Heavy", "Bold,Italic"}) {
    Session s;
    // A size that is not an integer text gives the height −11: 8 points at 96 pixels per inch.
    const Opened o = RunFontBox(s, {"", kFaceName, "10.5", style, "ANSI_CHARSET", "", ""});
    EXPECT_EQ(o.size, "8") << style;
    EXPECT_EQ(FontVars(s), Vars("Black", kFaceName, "8", "Normal", "ANSI_CHARSET")) << style;
  }
}

TEST(FontBox, CancelWritesFiveEmptyTexts) {
  Session s;
  for (const char* name : {"[qvFontColor]", "[qvFontName]", "[qvFontSize]", "[qvFontStyle]", "[qvFontCharset]"})
    s.host.SetVar(name, "before");
  RunFontBox(s, {"Red", kFaceName, "12", "Bold", "", "", ""}, false);
  EXPECT_EQ(FontVars(s), Vars("", "", "", "", ""));
  // The cancelled dialog changed nothing: an empty face opens on the described font again.
  const Opened o = RunFontBox(s, {"", "", "", "", "", "", ""});
  EXPECT_EQ(o.face, kFaceName);
  EXPECT_EQ(o.size, "12");
  EXPECT_EQ(o.color, RGB(255, 0, 0));
}

TEST(FontBox, EmptyFaceOpensOnTheMenuFontFirstThenOnTheLastChoice) {
  Session s;
  const Opened first = RunFontBox(s, {"Red", "", "20", "Bold", "RUSSIAN_CHARSET", "", ""});
  // Wine's menu font ("MS Shell Dlg") is a substitute the dialog does not list; where the
  // face is listed, the dialog opens on it.
  if (first.menuFaceListed) {
    EXPECT_EQ(first.face, MenuFont().lfFaceName);
  }
  EXPECT_EQ(first.color, RGB(0, 0, 0));  // the colour parameter is not used
  EXPECT_EQ(s.host.GetVar("[qvFontName]"), first.face);

  RunFontBox(s, {"", kFaceName, "14", "Italic", "", "", ""});
  const std::string charset = s.host.GetVar("[qvFontCharset]");  // the script the dialog chose
  EXPECT_FALSE(charset.empty());
  const Opened again = RunFontBox(s, {"Lime", "", "", "", "", "", ""});
  EXPECT_EQ(again.face, kFaceName);
  EXPECT_EQ(again.size, "14");
  EXPECT_EQ(FontVars(s), Vars("Black", kFaceName, "14", "Italic", charset));
}

TEST(FontBox, PlacedAtTheRequestedEdgesOrCentred) {
  Session s;
  Opened o = RunFontBox(s, {"", kFaceName, "10", "", "", "10", "20"});
  EXPECT_EQ(o.rect.left, 10);
  EXPECT_EQ(o.rect.top, 20);
  o = RunFontBox(s, {"", kFaceName, "10", "", "", "", "0x10"});
  EXPECT_EQ(o.rect.left, (GetSystemMetrics(SM_CXSCREEN) - (o.rect.right - o.rect.left)) / 2);
  EXPECT_EQ(o.rect.top, 16);
}

TEST(FontBox, SharesTheColourDialogsLastColourForUnreadableColours) {
  Session s;
  DialogDriver colour([](HWND d) {
    SetDlgItemInt(d, 706, 128, FALSE);
    SetDlgItemInt(d, 707, 0, FALSE);
    SetDlgItemInt(d, 708, 128, FALSE);
    DialogDriver::Confirm(d);
  });
  ASSERT_TRUE(s.Run("qvColorBox", {"", "", "", "", "[c]"}));
  ASSERT_EQ(s.host.GetVar("[c]"), "Purple");
  const Opened o = RunFontBox(s, {"no colour", kFaceName, "10", "", "", "", ""});
  EXPECT_EQ(o.color, RGB(128, 0, 128));
  EXPECT_EQ(s.host.GetVar("[qvFontColor]"), "Purple");
}

}  // namespace
}  // namespace qvtest
