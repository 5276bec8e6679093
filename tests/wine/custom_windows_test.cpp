// The host's custom windows by name: qvSetCustomWindowPos, qvShowCustomWindow,
// qvIsCustomWindow, qvEnableCustomWindow, qvDisableCustomWindow, qvSetCustomWindowTransparent,
// qvCancelCustomWindowTransparency, qvAnimateCustomWindow.
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/windows_support.h"

namespace qvtest {
namespace {

using Params = std::vector<std::string>;

// The outer rectangle in screen coordinates, frame included. It is all zeros for a handle that
// names no window, since GetWindowRect then leaves r as it was cleared.
RECT WindowBox(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

// One row of the table below, so that the handle tests can put every action through the same bad
// handle.
struct Call {
  const char* action;
  Params params;
};

// Every action, on the custom window "Help".
const Call kCalls[] = {
    {"qvSetCustomWindowPos", {"Help", "1", "2", "30", "40", "ScreenPos", ""}},
    {"qvShowCustomWindow", {"Help", "Show"}},
    {"qvIsCustomWindow", {"Help", "Visible", "[state]"}},
    {"qvEnableCustomWindow", {"Help"}},
    {"qvDisableCustomWindow", {"Help"}},
    {"qvSetCustomWindowTransparent", {"Help", "50"}},
    {"qvCancelCustomWindowTransparency", {"Help"}},
    {"qvAnimateCustomWindow", {"Help", "Fade", "0", "True", "False"}},
};

TEST(CustomWindowHandle, AVariableThatHoldsNoHandleFailsEveryAction) {
  // Trailing text spoils a number, and 4294967296 is 2^32, one more than 32 bits can hold.
  for (const char* value : {"", "Help", "12x", "2147483648x", "4294967296"}) {
    Session s;
    s.host.SetVar("[Help.WinHandle]", value);
    for (const Call& c : kCalls) {
      s.host.SetVar("[state]", "unset");
      EXPECT_FALSE(s.Run(c.action, c.params)) << c.action << " " << value;
      // Only this action has a result variable. A text that is no handle sets it to "False",
      // whereas handle zero and a closed window, in later tests, leave it alone.
      if (std::string(c.action) == "qvIsCustomWindow") {
        EXPECT_EQ(s.host.GetVar("[state]"), "False");
      }
    }
  }
}

TEST(CustomWindowHandle, HandleZero) {
  Session s;
  s.host.SetVar("[Help.WinHandle]", "0");
  // "0" is a valid number, so it gets past the check that stops the texts above, and the answer
  // then depends on the action: four say true and four false.
  const std::map<std::string, bool> expected = {
      {"qvSetCustomWindowPos", false},        {"qvShowCustomWindow", true},
      {"qvIsCustomWindow", false},            {"qvEnableCustomWindow", true},
      {"qvDisableCustomWindow", true},        {"qvSetCustomWindowTransparent", false},
      {"qvCancelCustomWindowTransparency", false}, {"qvAnimateCustomWindow", true},
  };
  for (const Call& c : kCalls) {
    s.host.SetVar("[state]", "unset");
    // at() throws for an action that has no entry, so a new row in kCalls needs one in the map
    // too.
    EXPECT_EQ(s.Run(c.action, c.params), expected.at(c.action)) << c.action;
  }
  EXPECT_EQ(s.host.GetVar("[state]"), "unset");
}

TEST(CustomWindowHandle, AnEmptyName) {
  Session s;
  s.host.SetVar("[.WinHandle]", "0");  // what an empty name would look up
  s.host.SetVar("[state]", "unset");
  // Moving and transparency answer true here and animation false, each the reverse of its result
  // in HandleZero. An empty name therefore does not behave like a name whose variable holds "0".
  EXPECT_TRUE(s.Run("qvSetCustomWindowPos", {"", "1", "2", "3", "4", "", ""}));
  EXPECT_FALSE(s.Run("qvIsCustomWindow", {"", "Present", "[state]"}));
  EXPECT_EQ(s.host.GetVar("[state]"), "unset");
  EXPECT_TRUE(s.Run("qvSetCustomWindowTransparent", {"", "50"}));
  EXPECT_FALSE(s.Run("qvCancelCustomWindowTransparency", {""}));
  EXPECT_FALSE(s.Run("qvAnimateCustomWindow", {"", "Fade", "0", "True", ""}));
}

TEST(CustomWindowHandle, TheHostsHandleTextInEveryForm) {
  Session s;
  HWND help = s.host.windows.AddCustomWindow("Help", 10, 10, 200, 150);
  // Window handles have their significant bits in the low 32, so unsigned long, which is 32 bits
  // on Windows, loses nothing. The hexadecimal text needs at most 11 of the 16 characters: "0x",
  // eight digits and the terminator.
  const auto value = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(help));
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%lx", value);
  // Decimal, hexadecimal with "0x" and a leading space are all accepted. Each round disables the
  // window and enables it again, so the next text starts from the same state.
  for (const std::string& text : {std::to_string(value), std::string(hex), " " + std::to_string(value)}) {
    s.host.SetVar("[Help.WinHandle]", text);
    EXPECT_TRUE(s.Run("qvDisableCustomWindow", {"help"})) << text;  // the host's names ignore letter case
    EXPECT_FALSE(IsWindowEnabled(help)) << text;
    EXPECT_TRUE(s.Run("qvEnableCustomWindow", {"HELP"})) << text;
    EXPECT_TRUE(IsWindowEnabled(help)) << text;
  }
}

TEST(CustomWindowHandle, OnlyTheFirst255CharactersOfTheNameCount) {
  Session s;
  const std::string name(300, 'n');
  s.host.SetVar("[" + name.substr(0, 255) + ".WinHandle]", "0");
  // Handle zero is enough, because enabling answers true for it. The 300-character name finds the
  // variable of 255, and the 254-character one finds nothing, which pins the cut at exactly 255.
  EXPECT_TRUE(s.Run("qvEnableCustomWindow", {name}));
  EXPECT_FALSE(s.Run("qvEnableCustomWindow", {name.substr(0, 254)}));
}

TEST(SetCustomWindowPos, PublicationAndScreenCoordinates) {
  Session s;
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  s.host.SetVar("[PubLeft]", "100");
  s.host.SetVar("[PubTop]", "50");
  // The publication's position is added to the parameters: 100 + 10 = 110 and 50 + 20 = 70. The
  // empty sizes keep the outer 240 x 180.
  EXPECT_TRUE(s.Run("qvSetCustomWindowPos", {"Help", "10", "20", "", "", "PubPos", ""}));
  RECT r = WindowBox(help);
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 180);
  // Any mode other than ScreenPos, the empty one included, counts from the publication: 100 + 11 =
  // 111.
  for (const char* mode : {"", "anything", "pubpos"}) {
    ASSERT_TRUE(s.Run("qvSetCustomWindowPos", {"Help", "11", "21", "", "", mode, ""}));
    EXPECT_EQ(WindowBox(help).left, 111) << mode;
  }
  EXPECT_TRUE(s.Run("qvSetCustomWindowPos", {"Help", "10", "20", "", "", "screenpos", ""}));
  r = WindowBox(help);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);

  s.host.SetVar("[PubLeft]", "wide");  // no number: the left stays
  // Each axis is settled separately: the left stays at 10 from the call before, while the top
  // still becomes 50 + 40 = 90.
  EXPECT_TRUE(s.Run("qvSetCustomWindowPos", {"Help", "30", "40", "", "", "PubPos", ""}));
  r = WindowBox(help);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 90);
}

TEST(SetCustomWindowPos, ThePublicationsPositionIsTheMainWindowsClientArea) {
  Session s;
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  // The test sets neither [PubLeft] nor [PubTop], and takes the expected origin from the main
  // window itself: its client point (0, 0) in screen coordinates.
  POINT origin{0, 0};
  ClientToScreen(s.window.Handle(), &origin);
  EXPECT_TRUE(s.Run("qvSetCustomWindowPos", {"Help", "5", "6", "", "", "", ""}));
  const RECT r = WindowBox(help);
  EXPECT_EQ(r.left, origin.x + 5);
  EXPECT_EQ(r.top, origin.y + 6);
}

TEST(SetCustomWindowPos, SizesAreClientSizesAndEmptyParametersKeepTheRectangle) {
  Session s;
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  RECT outer = WindowBox(help), client{};
  GetClientRect(help, &client);
  // A client rectangle starts at (0, 0), so its right and bottom are its width and height, and
  // what remains of the outer size is the frame.
  const LONG frameX = (outer.right - outer.left) - client.right, frameY = (outer.bottom - outer.top) - client.bottom;
  // Without a frame the client and outer sizes would be equal, and the checks below could not tell
  // which of them was set.
  ASSERT_GT(frameX, 0);
  EXPECT_TRUE(s.Run("qvSetCustomWindowPos", {"Help", "", "", "300", "200", "", ""}));
  outer = WindowBox(help);
  GetClientRect(help, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  EXPECT_EQ(outer.right - outer.left, 300 + frameX);
  EXPECT_EQ(outer.bottom - outer.top, 200 + frameY);
  EXPECT_EQ(outer.left, 300);  // not moved

  EXPECT_TRUE(s.Run("qvSetCustomWindowPos", {"Help", "", "", "", "", "", ToCp1251("Справка")}));
  const RECT same = WindowBox(help);
  EXPECT_EQ(same.left, outer.left);
  EXPECT_EQ(same.top, outer.top);
  EXPECT_EQ(same.right, outer.right);
  EXPECT_EQ(same.bottom, outer.bottom);
  EXPECT_EQ(FromCp1251(TitleOf(help)), "Справка");

  // The width is spelled with two letters "o", so it is no number.
  EXPECT_TRUE(s.Run("qvSetCustomWindowPos", {"Help", "", "", "3oo", "", "", ""}));  // no number: width stays
  EXPECT_EQ(WindowBox(help).right, outer.right);
}

TEST(ShowCustomWindow, ShowCommandsOfTheStateWords) {
  Session s;
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  struct Case {
    const char* word;
    bool visible, minimized, maximized;
  } cases[] = {
      {"Hide", false, false, false},     {"show", true, false, false},    {"Maximized", true, false, true},
      {"restore", true, false, false},   {"MINIMIZED", true, true, false}, {"RestoreNoActive", true, false, false},
      {"Normal", false, false, false},   {"ShowNoActive", true, false, false}, {"Visible", false, false, false},
  };
  // The rows run in order on one window. "Normal" and "Visible" each follow a row that leaves it
  // shown, so their expected false means that these words hide the window rather than leave it
  // alone.
  for (const Case& c : cases) {
    EXPECT_TRUE(s.Run("qvShowCustomWindow", {"Help", c.word}));
    // A minimized window keeps its visible style, which is why the "MINIMIZED" row expects both
    // visible and minimized.
    EXPECT_EQ(IsWindowVisible(help) != FALSE, c.visible) << c.word;
    EXPECT_EQ(IsIconic(help) != FALSE, c.minimized) << c.word;
    EXPECT_EQ(IsZoomed(help) != FALSE, c.maximized) << c.word;
  }
  // This destroys the window, so it has to come after every row of the table.
  EXPECT_TRUE(s.Run("qvShowCustomWindow", {"Help", "cLoSe"}));
  EXPECT_FALSE(IsWindow(help));
}

TEST(IsCustomWindow, StateWordsAndAClosedWindow) {
  Session s;
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  // Shown first, so that "Visible" has to answer "True". The answer goes into the variable, and
  // the action itself returns true even when the state is "False".
  ShowWindow(help, SW_SHOWNOACTIVATE);
  for (const auto& [word, expected] : std::vector<std::pair<std::string, std::string>>{
           {"Visible", "True"}, {"present", "True"}, {"Enabled", "True"}, {"Maximized", "False"}, {"Close", "False"}}) {
    s.host.SetVar("[state]", "unset");
    EXPECT_TRUE(s.Run("qvIsCustomWindow", {"Help", word, "[state]"}));
    EXPECT_EQ(s.host.GetVar("[state]"), expected) << word;
  }
  DestroyWindow(help);
  s.host.SetVar("[state]", "unset");
  // With the window gone the action fails and does not touch the variable, so a script cannot take
  // "False" there as the sign of a closed window.
  EXPECT_FALSE(s.Run("qvIsCustomWindow", {"Help", "Present", "[state]"}));
  EXPECT_EQ(s.host.GetVar("[state]"), "unset");
}

TEST(CustomTransparency, SetAndCancel) {
  Session s;
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  EXPECT_TRUE(s.Run("qvSetCustomWindowTransparent", {"Help", "60"}));
  BYTE alpha = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(help, nullptr, &alpha, nullptr));
  // The level is a percentage of opacity: 255 * 60 / 100 = 153.
  EXPECT_EQ(alpha, 153);
  EXPECT_TRUE(s.Run("qvSetCustomWindowTransparent", {"Help", "lots"}));  // the level's answer is not used
  EXPECT_TRUE(s.Run("qvSetCustomWindowTransparent", {"Help", "-1"}));
  // Both bad levels above answered true, yet the alpha is still the 153 of the first call.
  ASSERT_TRUE(GetLayeredWindowAttributes(help, nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 153);

  TestWindow bystander("Bystander");
  ShowWindow(bystander.get(), SW_SHOWNOACTIVATE);
  // Clears the paint still pending from showing the window. Any update region found after the
  // cancel must then come from the cancel itself, which repaints other windows too.
  ValidateRect(bystander.get(), nullptr);
  EXPECT_TRUE(s.Run("qvCancelCustomWindowTransparency", {"Help"}));
  EXPECT_FALSE(ExStyleOf(help) & WS_EX_LAYERED);
  EXPECT_TRUE(GetUpdateRect(bystander.get(), nullptr, FALSE));
}

// What the plug-in asks of AnimateWindow, answered as Windows answers (Wine's AnimateWindow only
// shows or hides): a roll or slide needs a direction, a fade a top-level window, and a window
// that already shows (or is already hidden) is not animated again; a refusal changes nothing.
struct AnimateRequest {
  DWORD duration, flags;
};
std::vector<AnimateRequest> g_animations;
// The real AnimateWindow, to which accepted requests are passed on. It is null until a test fills
// it from its ImportPatch, which has to happen before any action animates.
decltype(&AnimateWindow) g_animateWindow = nullptr;
BOOL WINAPI AnimateAsWindowsDoes(HWND window, DWORD duration, DWORD flags) {
  // Recorded before the checks, so that a refused request can be examined as well.
  g_animations.push_back({duration, flags});
  const bool hide = flags & AW_HIDE, visible = IsWindowVisible(window);
  const bool direction = flags & (AW_HOR_POSITIVE | AW_HOR_NEGATIVE | AW_VER_POSITIVE | AW_VER_NEGATIVE);
  const bool child = GetWindowLongA(window, GWL_STYLE) & WS_CHILD;
  // Hiding needs a visible window and showing a hidden one, so hide and visible must be equal.
  // Showing a window that already shows gives false and true, and is refused.
  if ((!(flags & (AW_BLEND | AW_CENTER)) && !direction) || ((flags & AW_BLEND) && child) || hide != visible) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return g_animateWindow(window, duration, flags);
}

TEST(AnimateCustomWindow, ShowFlagEffectsAndDurations) {
  Session s;
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  // Hidden at the start, so that the first row has something to show.
  ShowWindow(help, SW_HIDE);
  // Replaces the call only as the plug-in's module imports it; the patch object has to stay in
  // scope while the rows run.
  ImportPatch patch(s.plugin->Module(), "user32.dll", "AnimateWindow", reinterpret_cast<void*>(&AnimateAsWindowsDoes));
  g_animateWindow = patch.Original<decltype(&AnimateWindow)>();
  ExpectSystemFailure("AnimateWindow");  // the two refusals: left as they are
  // All bits set, a value none of the expected flag combinations takes, so it can mark a row
  // without a request.
  constexpr DWORD kNone = ~0u;  // no request at all
  struct Case {
    const char *effect, *duration, *show;
    // The request expected from the texts above, not a copy of them: a duration of "-5" arrives as
    // 0, and so does "$0".
    DWORD duration_, flags;
    bool visibleAfter;
  } cases[] = {
      {"Fade", "0", "True", 0, AW_BLEND, true},                                   // shown
      {"slideleft", "-5", "1", 0, AW_SLIDE | AW_HOR_NEGATIVE | AW_HIDE, false},   // "1" is no boolean: hidden
      {"Center", "20", "true", 20, AW_CENTER, true},
      {"SlideDown", "20000x", "False", 0, kNone, true},  // no duration: nothing happens
      {"", "0", "False", 0, kNone, true},                // no effect word: nothing happens
      {"Wobble", "0", "False", 0, AW_HIDE, true},        // outside the list: a roll with no direction, refused
      {"Wobble", "0", "True", 0, kNone, true},           // outside the list and shown: no flags, nothing asked
      {"SlideTop", "$0", "TRUE", 0, AW_SLIDE | AW_VER_NEGATIVE, true},  // already shown: refused
      {"SlideRight", "0", "0", 0, AW_SLIDE | AW_HOR_POSITIVE | AW_HIDE, false},
  };
  // Each row starts from the visibility the last one left: shown by "Fade", hidden by "slideleft",
  // shown by "Center", then unchanged until "SlideRight" hides it. Moving a row can turn an
  // accepted request into a refused one.
  for (const Case& c : cases) {
    g_animations.clear();
    const std::string row = std::string(c.effect) + " " + c.duration + " " + c.show;
    // The action answers true in every row, even when the request is refused or never made, so
    // only the recorded request and the visibility tell the rows apart.
    EXPECT_TRUE(s.Run("qvAnimateCustomWindow", {"Help", c.effect, c.duration, c.show, ""})) << row;
    if (c.flags == kNone) {
      EXPECT_TRUE(g_animations.empty()) << row;
    } else {
      // An assertion rather than an expectation, since the next lines index the first element.
      ASSERT_EQ(g_animations.size(), 1u) << row;
      EXPECT_EQ(g_animations[0].flags, c.flags) << row;
      EXPECT_EQ(g_animations[0].duration, c.duration_) << row;
    }
    EXPECT_EQ(IsWindowVisible(help) != FALSE, c.visibleAfter) << row;
  }
}

TEST(AnimateCustomWindow, RepaintsEverythingWhenAsked) {
  Session s;
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  ShowWindow(help, SW_HIDE);
  TestWindow bystander("Bystander");
  ShowWindow(bystander.get(), SW_SHOWNOACTIVATE);
  for (const char* repaint : {"False", "True"}) {
    // The fade shows the window, so it has to be hidden again for each round.
    ShowWindow(help, SW_HIDE);
    // This must follow the hiding, which may itself uncover the bystander and leave it a region to
    // paint. With the region emptied here, an update afterwards can be put down to the repaint
    // parameter.
    ValidateRect(bystander.get(), nullptr);
    ASSERT_TRUE(s.Run("qvAnimateCustomWindow", {"Help", "Fade", "0", "True", repaint}));
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_EQ(GetUpdateRect(bystander.get(), nullptr, FALSE) != FALSE, std::string(repaint) == "True");
  }
  // 2^32 - 1 is the largest value that fits 32 bits, one below the text rejected in the first
  // test. It passes as a handle, and the action answers true though there is nothing to animate.
  s.host.SetVar("[Gone.WinHandle]", "4294967295");  // names no window
  EXPECT_TRUE(s.Run("qvAnimateCustomWindow", {"Gone", "Fade", "0", "True", "True"}));
}

}  // namespace
}  // namespace qvtest
