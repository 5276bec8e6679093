// qvColorBox: the system colour dialog opened by the action, read and confirmed or cancelled
// by the test, and the text written for the choice.
#include "tests/wine/Session.h"
#include "tests/wine/dialogs_driver.h"

namespace qvtest {
namespace {

// Controls of the colour dialog: the red, green and blue edits, "Add to custom colours", the
// custom colour boxes.
constexpr int kRedEdit = 706, kGreenEdit = 707, kBlueEdit = 708, kAddCustom = 712, kCustomBoxes = 721;

void SetComponents(HWND dialog, int r, int g, int b) {
  SetDlgItemInt(dialog, kRedEdit, r, FALSE);
  SetDlgItemInt(dialog, kGreenEdit, g, FALSE);
  SetDlgItemInt(dialog, kBlueEdit, b, FALSE);
}

struct Opened {
  RECT rect{};
  std::string red, green, blue;
};

// Runs qvColorBox; the dialog is read, given the components (when asked) and confirmed (or
// cancelled).
Opened RunColorBox(Session& s, const std::vector<std::string>& params, int r = -1, int g = 0, int b = 0,
                   bool confirm = true) {
  Opened opened;
  DialogDriver driver([&](HWND d) {
    GetWindowRect(d, &opened.rect);
    opened.red = DialogDriver::ItemText(d, kRedEdit);
    opened.green = DialogDriver::ItemText(d, kGreenEdit);
    opened.blue = DialogDriver::ItemText(d, kBlueEdit);
    if (r >= 0) SetComponents(d, r, g, b);
    confirm ? DialogDriver::Confirm(d) : DialogDriver::Cancel(d);
  });
  EXPECT_TRUE(s.Run("qvColorBox", params));
  EXPECT_TRUE(driver.Acted());
  return opened;
}

TEST(ColorBox, ConfirmedChoiceInEachForm) {
  struct Case {
    const char* form;
    int r, g, b;
    const char* text;
  };
  const Case cases[] = {
      {"", 255, 0, 0, "Red"},           {"", 1, 0, 0, "1,0,0"},          {"Name", 0, 128, 0, "Green"},
      {"R,G,B", 255, 0, 0, "255,0,0"},  {"r,g,b", 12, 34, 56, "12,34,56"}, {"HTML", 255, 128, 0, "#FF8000"},
      {"html", 1, 2, 3, "#010203"},     {"whatever", 160, 160, 164, "MedGray"},
  };
  for (const Case& c : cases) {
    Session s;
    RunColorBox(s, {"Blue", "", "", c.form, "[c]"}, c.r, c.g, c.b);
    EXPECT_EQ(s.host.GetVar("[c]"), c.text) << c.form << " " << c.r << "," << c.g << "," << c.b;
  }
}

TEST(ColorBox, OpensOnTheStartingColourAndCancelWritesEmpty) {
  Session s;
  s.host.SetVar("[c]", "before");
  Opened o = RunColorBox(s, {"#FF8000", "", "", "", "[c]"}, -1, 0, 0, false);
  EXPECT_EQ(o.red + "," + o.green + "," + o.blue, "255,128,0");
  EXPECT_EQ(s.host.GetVar("[c]"), "");
  // The cancelled dialog's starting colour is the last colour: an unreadable text opens on it.
  o = RunColorBox(s, {"no such colour", "", "", "", "[c]"});
  EXPECT_EQ(o.red + "," + o.green + "," + o.blue, "255,128,0");
  EXPECT_EQ(s.host.GetVar("[c]"), "255,128,0");
  // A system colour name opens on the colour the system uses now.
  o = RunColorBox(s, {"btnface", "", "", "", "[c]"});
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(o.red + "," + o.green + "," + o.blue, std::to_string(GetRValue(face)) + "," +
                                                      std::to_string(GetGValue(face)) + "," +
                                                      std::to_string(GetBValue(face)));
}

TEST(ColorBox, FirstDialogStartsBlackAndTheChoiceIsRemembered) {
  Session s;
  Opened o = RunColorBox(s, {"", "", "", "", "[c]"}, 10, 20, 30);
  EXPECT_EQ(o.red + "," + o.green + "," + o.blue, "0,0,0");
  o = RunColorBox(s, {"", "", "", "", "[c]"});
  EXPECT_EQ(o.red + "," + o.green + "," + o.blue, "10,20,30");
  EXPECT_EQ(s.host.GetVar("[c]"), "10,20,30");
}

TEST(ColorBox, PlacedAtTheRequestedEdgesOrCentred) {
  Session s;
  Opened o = RunColorBox(s, {"Red", "0", "0", "", "[c]"});
  EXPECT_EQ(o.rect.left, 0);
  EXPECT_EQ(o.rect.top, 0);
  o = RunColorBox(s, {"Red", "37", "$33", "", "[c]"});
  EXPECT_EQ(o.rect.left, 37);
  EXPECT_EQ(o.rect.top, 51);
  for (const std::vector<std::string>& centred :
       {std::vector<std::string>{"Red", "", "", "", "[c]"}, {"Red", "left", "12 ", "", "[c]"}}) {
    o = RunColorBox(s, centred);
    const int width = o.rect.right - o.rect.left, height = o.rect.bottom - o.rect.top;
    EXPECT_EQ(o.rect.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(o.rect.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  }
  // Only for the next dialog: one placed at 0,0 is followed by a centred one.
  RunColorBox(s, {"Red", "0", "0", "", "[c]"});
  o = RunColorBox(s, {"Red", "", "", "", "[c]"});
  EXPECT_EQ(o.rect.left, (GetSystemMetrics(SM_CXSCREEN) - (o.rect.right - o.rect.left)) / 2);
}

TEST(ColorBox, FullFormForColoursOutsideTheBasicComponents) {
  Session s;
  const auto width = [&](const char* colour) {
    const Opened o = RunColorBox(s, {colour, "", "", "", "[c]"});
    return o.rect.right - o.rect.left;
  };
  const int red = width("Red"), basic = width("128,64,0"), full = width("100,0,0"), html = width("#FF8001");
  EXPECT_EQ(red, basic);
  EXPECT_GT(full, red);
  EXPECT_EQ(html, full);
}

TEST(ColorBox, CustomColoursAreOfferedAgainInTheNextDialog) {
  Session s;
  DialogDriver add([&](HWND d) {
    SetComponents(d, 12, 34, 56);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(kAddCustom, BN_CLICKED), 0);
    DialogDriver::Cancel(d);  // the custom colours stay even when the dialog is cancelled
  });
  ASSERT_TRUE(s.Run("qvColorBox", {"Red", "", "", "", "[c]"}));
  ASSERT_TRUE(add.Acted());
  EXPECT_EQ(s.host.GetVar("[c]"), "");

  // The next dialog: a click on the first custom colour box picks it.
  DialogDriver pick([&](HWND d) {
    RECT boxes;
    GetWindowRect(GetDlgItem(d, kCustomBoxes), &boxes);
    POINT first{boxes.left + (boxes.right - boxes.left) / 16, boxes.top + (boxes.bottom - boxes.top) / 4};
    ScreenToClient(d, &first);
    SendMessageA(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
    SendMessageA(d, WM_LBUTTONUP, 0, MAKELPARAM(first.x, first.y));
    DialogDriver::Confirm(d);
  });
  ASSERT_TRUE(s.Run("qvColorBox", {"Red", "", "", "R,G,B", "[c]"}));
  EXPECT_EQ(s.host.GetVar("[c]"), "12,34,56");
}

TEST(ColorBox, EmptyVariableNameShowsNothing) {
  Session s;
  DialogDriver driver([](HWND d) { DialogDriver::Cancel(d); });
  EXPECT_TRUE(s.Run("qvColorBox", {"Red", "0", "0", "HTML", ""}));
  EXPECT_FALSE(driver.Acted());
  EXPECT_TRUE(s.host.Variables().empty());
}

}  // namespace
}  // namespace qvtest
