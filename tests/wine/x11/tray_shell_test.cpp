// The tray icon in Wine's real notification area (an X display: Xvfb, started by the x11.start
// fixture): the shell accepts the icon, the balloon and its version call, removes the icon on
// delete, on the closing notice and at unload, and relays clicks on the icon to the plug-in's
// window, which runs the publication's subroutines.
#include "host/ScriptTargets.h"
#include "tests/wine/Session.h"
#include "tests/wine/tray_support.h"

#include <shellapi.h>

namespace qvtest {
namespace {

const std::string kPublication =
    ":OnLeft\nSetVar \"[left]\" \"[left]L\"\nReturn\n"
    ":OnRight\nSetVar \"[right]\" \"[right]R\"\nReturn\n";

// Asks the shell about the icon (window, 10) with an empty modify request: true while the
// notification area holds it.
bool ShellHasIcon(HWND window) {
  NOTIFYICONDATAA probe{};
  probe.cbSize = NOTIFYICONDATAA_V2_SIZE;
  probe.hWnd = window;
  probe.uID = 10;
  return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}

TEST(TrayShell, IconIsShownUntilDeleted) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "Tip", "OnLeft", ""}));
  HWND tray = TrayWindowOfThisThread();
  ASSERT_TRUE(tray);
  EXPECT_TRUE(ShellHasIcon(tray));
  ASSERT_TRUE(s.Run("qvDeleteTrayIcon"));
  EXPECT_FALSE(ShellHasIcon(tray));
}

TEST(TrayShell, BalloonIsAcceptedAndMakesAnIconWhenThereIsNone) {
  Session s{{.script = kPublication}};
  EXPECT_TRUE(s.Run("qvTrayBalloon", {"Title", "one|two", "Information", "", ""}));
  HWND tray = TrayWindowOfThisThread();
  ASSERT_TRUE(tray);
  EXPECT_TRUE(ShellHasIcon(tray));
  EXPECT_TRUE(s.Run("qvTrayBalloon", {"Again", "text", "PubIcon", "", ""}));
  EXPECT_EQ(TrayWindowOfThisThread(), tray);
  s.plugin->Message(2);  // the closing notice removes it
  EXPECT_FALSE(ShellHasIcon(tray));
  EXPECT_FALSE(IsWindow(tray));
}

TEST(TrayShell, SecondIconReplacesTheFirst) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "first", "", ""}));
  HWND first = TrayWindowOfThisThread();
  ASSERT_TRUE(s.Run("qvTrayIcon", {"Z:" QV_SOURCE_DIR "/host/qvhost.ico", "second", "", ""}));
  HWND second = TrayWindowOfThisThread();
  EXPECT_FALSE(ShellHasIcon(first));
  EXPECT_TRUE(ShellHasIcon(second));
  ASSERT_TRUE(s.Run("qvDeleteTrayIcon"));
}

TEST(TrayShell, UnloadRemovesAnIconStillShown) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "Tip", "OnLeft", ""}));
  HWND tray = TrayWindowOfThisThread();
  ASSERT_TRUE(ShellHasIcon(tray));
  s.plugin->Unload();
  EXPECT_FALSE(ShellHasIcon(tray));
  EXPECT_FALSE(IsWindow(tray));
}

TEST(TrayShell, ClicksOnTheShellsIconRunTheSubroutines) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "Tip", "OnLeft", "OnRight"}));
  ASSERT_TRUE(ShellHasIcon(TrayWindowOfThisThread()));
  const std::vector<HWND> icons = qvhost::TrayIconWindows();
  ASSERT_FALSE(icons.empty());
  // The shell relays mouse messages on its icon window to the icon's owner; only ours is owned
  // by this process (the x11 tests run one at a time).
  for (HWND icon : icons) {
    PostMessageA(icon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(icon, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    PostMessageA(icon, WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
  }
  for (int i = 0; i < 100 && s.host.GetVar("[right]").empty(); ++i) qvhost::Script::PumpMessages(50);
  EXPECT_EQ(s.host.GetVar("[left]"), "L");
  EXPECT_EQ(s.host.GetVar("[right]"), "R");
  EXPECT_EQ(s.host.transcript, (std::vector<std::string>{"GoSub \"OnLeft\"", "GoSub \"OnRight\""}));
  ASSERT_TRUE(s.Run("qvDeleteTrayIcon"));
}

}  // namespace
}  // namespace qvtest
