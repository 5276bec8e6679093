// qvTrayIcon, qvTrayBalloon, qvDeleteTrayIcon: the window that receives the shell's callbacks,
// the subroutines its events run, and its end (delete, closing notice, unload). The shell's
// answers need a notification area, which the headless driver lacks: see x11/tray_shell_test.
#include "tests/wine/Session.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/tray_support.h"
#include "tests/wine/wide_names.h"

#include <shellapi.h>

namespace qvtest {
namespace {

const std::string kPublication =
    ":OnLeft\nSetVar \"[left]\" \"[left]L\"\nReturn\n"
    ":OnRight\nSetVar \"[right]\" \"[right]R\"\nReturn\n"
    ":OnBalloon\nReturn\n"
    ":OnTimeout\nReturn\n"
    ":Other\nReturn\n"
    ":DeleteMe\nqvDeleteTrayIcon\nReturn\n"
    // Marks its start and its return in [log]; the first time it runs [again], later nothing.
    ":Nested\nSetVar \"[log]\" \"[log]<\"\nGoSub \"[again]\"\nSetVar \"[log]\" \"[log]>\"\nReturn\n"
    ":PumpOnce\nSetVar \"[again]\" \"Nothing\"\nPump \"100\"\nReturn\n"
    ":DialogOnce\nSetVar \"[again]\" \"Nothing\"\nAnswerDialog \"OK\"\nqvColorBox \"Red\" \"\" \"\" \"HTML\" \"[colour]\"\nReturn\n"
    ":PumpAndDelete\nSetVar \"[again]\" \"Nothing\"\nPump \"100\"\nqvDeleteTrayIcon\nReturn\n"
    ":Nothing\nReturn\n";

using Lines = std::vector<std::string>;

TEST(TrayEvents, ClicksOnTheIconRunTheirSubroutines) {
  Session s{{.script = kPublication}};
  EXPECT_TRUE(s.Run("qvTrayIcon", {"", "Tip", "onleft", "OnRight"}));
  HWND tray = TrayWindowOfThisThread();
  ASSERT_TRUE(tray);
  ShellSends(tray, kLeftUp);
  ShellSends(tray, kRightUp);
  ShellSends(tray, kLeftUp);
  EXPECT_EQ(s.host.transcript, (Lines{"GoSub \"onleft\"", "GoSub \"OnRight\"", "GoSub \"onleft\""}));
  EXPECT_EQ(s.host.GetVar("[left]"), "LL");  // the host really ran them
  EXPECT_EQ(s.host.GetVar("[right]"), "R");

  // Other events, other messages: nothing runs; the answer is the default one.
  s.host.transcript.clear();
  for (LPARAM other : {LPARAM(0x0200), LPARAM(0x0201), LPARAM(0x0203), LPARAM(0x0204), kBalloonClick,
                       kBalloonTimeout, LPARAM(0x0402)})
    ShellSends(tray, other);
  EXPECT_EQ(SendMessageA(tray, WM_USER + 10, 0, kLeftUp), 0);
  SetWindowTextA(tray, "default procedure");
  char title[32] = {};
  GetWindowTextA(tray, title, sizeof title);
  EXPECT_STREQ(title, "default procedure");
  EXPECT_TRUE(s.host.transcript.empty());
}

// The subroutine never runs inside itself: a click that comes while it pumps messages, or while
// a dialog it opened is shown, runs it once it has returned; an icon removed meanwhile runs
// nothing more.
TEST(TrayEvents, AClickDuringTheSubroutineRunsItAfterItReturns) {
  struct Case {
    const char* again;
    const char* log;
  };
  const Case cases[] = {{"PumpOnce", "<><>"}, {"DialogOnce", "<><>"}, {"PumpAndDelete", "<>"}};
  for (const Case& c : cases) {
    Session s{{.script = kPublication}};
    EXPECT_TRUE(s.Run("qvTrayIcon", {"", "Tip", "Nested", "Nested"}));
    HWND tray = TrayWindowOfThisThread();
    ASSERT_TRUE(tray);
    s.host.SetVar("[again]", c.again);
    // Two clicks queued: the first runs the subroutine, the second comes while it runs.
    PostMessageA(tray, kTrayCallback, 10, kLeftUp);
    PostMessageA(tray, kTrayCallback, 10, kRightUp);
    qvhost::Script::PumpMessages(300);
    EXPECT_EQ(s.host.GetVar("[log]"), c.log) << c.again;
    const std::size_t calls = std::string_view(c.log).size() / 2;
    EXPECT_EQ(s.host.transcript, Lines(calls, "GoSub \"Nested\"")) << c.again;
    if (std::string_view(c.again) == "DialogOnce") {
      EXPECT_EQ(s.host.GetVar("[colour]"), "#FF0000");
    }
  }
}

TEST(TrayEvents, UnknownOrEmptySubroutinesRunNothing) {
  Session s{{.script = kPublication}};
  EXPECT_TRUE(s.Run("qvTrayIcon", {"", "", "NoSuchSub", ""}));
  HWND tray = TrayWindowOfThisThread();
  ASSERT_TRUE(tray);
  ShellSends(tray, kLeftUp);
  ShellSends(tray, kRightUp);
  EXPECT_TRUE(s.host.transcript.empty());
}

TEST(TrayEvents, BalloonWithoutIconMakesOneWithNoClickCommands) {
  Session s{{.script = kPublication}};
  // No notification area here: the shell refuses, and the action says so.
  EXPECT_FALSE(s.Run("qvTrayBalloon", {"Title", "a|b", "Warning", "OnBalloon", "OnTimeout"}));
  HWND tray = TrayWindowOfThisThread();
  ASSERT_TRUE(tray);
  ShellSends(tray, kLeftUp);
  ShellSends(tray, kRightUp);
  ShellSends(tray, kBalloonClick);
  ShellSends(tray, kBalloonTimeout);
  EXPECT_EQ(s.host.transcript, (Lines{"GoSub \"OnBalloon\"", "GoSub \"OnTimeout\""}));
}

TEST(TrayEvents, BalloonKeepsTheIconAndItsClicks) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "Tip", "OnLeft", "OnRight"}));
  HWND tray = TrayWindowOfThisThread();
  s.Run("qvTrayBalloon", {"Title", "Text", "", "", "OnTimeout"});
  EXPECT_EQ(TrayWindowOfThisThread(), tray);
  ShellSends(tray, kLeftUp);
  ShellSends(tray, kBalloonClick);  // no subroutine for it
  ShellSends(tray, kBalloonTimeout);
  EXPECT_EQ(s.host.transcript, (Lines{"GoSub \"OnLeft\"", "GoSub \"OnTimeout\""}));
  // A second balloon replaces the balloon commands only.
  s.host.transcript.clear();
  s.Run("qvTrayBalloon", {"Title", "Text", "", "OnBalloon", ""});
  ShellSends(tray, kBalloonClick);
  ShellSends(tray, kBalloonTimeout);
  ShellSends(tray, kRightUp);
  EXPECT_EQ(s.host.transcript, (Lines{"GoSub \"OnBalloon\"", "GoSub \"OnRight\""}));
}

TEST(TrayEvents, SecondIconReplacesTheFirstWithItsCommands) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "first", "OnLeft", "OnRight"}));
  HWND first = TrayWindowOfThisThread();
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "second", "Other", ""}));
  HWND second = TrayWindowOfThisThread();
  ASSERT_TRUE(second);
  EXPECT_FALSE(IsWindow(first) && first != second);
  EXPECT_EQ(MessageWindowsOfThisThread().size(), 1u);
  ShellSends(second, kLeftUp);
  ShellSends(second, kRightUp);
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"Other\""});
}

TEST(TrayEvents, DeleteRemovesTheWindowSoLaterEventsRunNothing) {
  Session s{{.script = kPublication}};
  s.Run("qvTrayBalloon", {"t", "x", "", "OnBalloon", "OnTimeout"});
  HWND tray = TrayWindowOfThisThread();
  ASSERT_TRUE(tray);
  EXPECT_TRUE(s.Run("qvDeleteTrayIcon"));
  EXPECT_FALSE(IsWindow(tray));
  EXPECT_TRUE(MessageWindowsOfThisThread().empty());
  EXPECT_TRUE(s.Run("qvDeleteTrayIcon"));  // again: nothing to do, still true
}

TEST(TrayEvents, SubroutineMayDeleteTheIconFromItsOwnClick) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "", "DeleteMe", ""}));
  HWND tray = TrayWindowOfThisThread();
  ShellSends(tray, kLeftUp);
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"DeleteMe\""});
  EXPECT_FALSE(IsWindow(tray));
  // And it can make a new one afterwards.
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "", "OnLeft", ""}));
  ShellSends(TrayWindowOfThisThread(), kLeftUp);
  EXPECT_EQ(s.host.GetVar("[left]"), "L");
}

TEST(TrayEvents, ClosingNoticeRemovesTheIcon) {
  {
    Session s{{.script = kPublication}};
    ASSERT_TRUE(s.Run("qvTrayIcon", {"", "", "OnLeft", ""}));
    HWND tray = TrayWindowOfThisThread();
    s.plugin->Message(2);
    EXPECT_FALSE(IsWindow(tray));
    s.plugin->Message(2);  // nothing left: nothing happens
  }
  {
    // An icon made by a balloon the shell refused still goes: its window would call back.
    Session s{{.script = kPublication}};
    s.Run("qvTrayBalloon", {"t", "x", "", "OnBalloon", ""});
    HWND tray = TrayWindowOfThisThread();
    ASSERT_TRUE(tray);
    s.plugin->Message(2);
    EXPECT_FALSE(IsWindow(tray));
  }
  {
    Session s{{.script = kPublication}};
    s.plugin->Message(2);  // no icon: nothing happens
    EXPECT_TRUE(MessageWindowsOfThisThread().empty());
  }
}

TEST(TrayEvents, UnloadRemovesAnIconStillShown) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "", "OnLeft", "OnRight"}));
  HWND tray = TrayWindowOfThisThread();
  ASSERT_TRUE(tray);
  s.plugin->Unload();
  EXPECT_FALSE(IsWindow(tray));
  // A fresh load knows nothing of the old commands.
  s.plugin = std::make_unique<qvhost::Plugin>(PluginPath());
  s.plugin->Start(s.host, s.window.Handle());
  s.Run("qvTrayBalloon", {"t", "x", "", "", ""});
  tray = TrayWindowOfThisThread();
  ASSERT_TRUE(tray);
  ShellSends(tray, kLeftUp);
  EXPECT_TRUE(s.host.transcript.empty());
}

TEST(TrayEvents, RepeatedIconsLeaveOneWindow) {
  Session s{{.script = kPublication}};
  const std::string icon = "Z:" QV_SOURCE_DIR "/host/qvhost.ico";
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(s.Run("qvTrayIcon", {i % 2 ? icon : "", std::string(200, 'x'), "OnLeft", "OnRight"}));
    if (i % 3 == 0) s.Run("qvTrayBalloon", {std::string(100, 't'), std::string(400, '|'), "PubIcon", "", ""});
  }
  EXPECT_EQ(MessageWindowsOfThisThread().size(), 1u);
  EXPECT_TRUE(s.Run("qvDeleteTrayIcon"));
  EXPECT_TRUE(MessageWindowsOfThisThread().empty());
}

// What the plug-in asks of the notification area, answered as Windows' shell answers when it
// shows the icon (the headless driver here has no notification area).
struct TrayRequest {
  DWORD request;
  UINT flags;
  HWND window;
  HICON icon;
  std::string tip, balloon;
  UINT version;
};
std::vector<TrayRequest> g_trayRequests;
BOOL WINAPI RecordTrayRequest(DWORD request, PNOTIFYICONDATAA data) {
  g_trayRequests.push_back({request, data->uFlags, data->hWnd, data->hIcon, data->szTip, data->szInfo, data->uVersion});
  return TRUE;
}

// Explorer restarted: the shell broadcasts "TaskbarCreated" to every top-level window, and the
// icons it showed are gone. The publication's icon comes back with its tip and its clicks, and
// the version its balloon asked for; the balloon is not shown again.
TEST(TrayEvents, ANewTaskbarGetsTheIconAgain) {
  Session s{{.script = kPublication}};
  ImportPatch patch(s.plugin->Module(), "shell32.dll", "Shell_NotifyIconA", reinterpret_cast<void*>(&RecordTrayRequest));
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  const auto broadcast = [&] {
    g_trayRequests.clear();
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(HWND_BROADCAST, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  };

  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "My tip", "OnLeft", "OnRight"}));
  const HWND tray = TrayWindowOfThisThread();
  ASSERT_TRUE(tray);
  const TrayRequest added = g_trayRequests.back();
  broadcast();
  ASSERT_EQ(g_trayRequests.size(), 1u);
  EXPECT_EQ(g_trayRequests[0].request, DWORD(NIM_ADD));
  EXPECT_EQ(g_trayRequests[0].flags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_EQ(g_trayRequests[0].window, tray);
  EXPECT_EQ(g_trayRequests[0].icon, added.icon);
  EXPECT_EQ(g_trayRequests[0].tip, "My tip");

  EXPECT_TRUE(s.Run("qvTrayBalloon", {"Title", "Shown once", "Information", "OnBalloon", ""}));
  broadcast();
  ASSERT_EQ(g_trayRequests.size(), 2u);
  EXPECT_EQ(g_trayRequests[0].request, DWORD(NIM_ADD));
  EXPECT_EQ(g_trayRequests[0].flags & NIF_INFO, 0u);
  EXPECT_EQ(g_trayRequests[0].balloon, "");
  EXPECT_EQ(g_trayRequests[0].tip, "My tip");
  EXPECT_EQ(g_trayRequests[1].request, DWORD(NIM_SETVERSION));
  EXPECT_EQ(g_trayRequests[1].version, UINT(NOTIFYICON_VERSION));

  ShellSends(tray, kLeftUp);  // the clicks still run their subroutines
  EXPECT_EQ(s.host.transcript, (Lines{"GoSub \"OnLeft\""}));

  EXPECT_TRUE(s.Run("qvDeleteTrayIcon"));
  broadcast();
  EXPECT_TRUE(g_trayRequests.empty());  // a removed icon stays removed
}

// What LoadImageW is asked to load from a file, answered as Windows answers: an icon made of the
// file of that very name. (Wine's LoadImageW first runs the name through SearchPathW into a
// buffer of 260 characters, which loses a longer path and a name's trailing dot.)
std::vector<std::wstring> g_iconFiles;
HICON g_sampleIcon = nullptr;
HANDLE WINAPI LoadAsWindows(HINSTANCE, LPCWSTR name, UINT type, int, int, UINT flags) {
  EXPECT_EQ(type, UINT(IMAGE_ICON));
  EXPECT_TRUE(flags & LR_LOADFROMFILE);
  g_iconFiles.push_back(name);
  if (GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES) return nullptr;
  return CopyIcon(g_sampleIcon);
}

// Icon files under paths the system's plain paths do not take, made through the wide calls:
// past 260 characters, names ending in a dot or a space, and a folder whose name the code page
// cannot spell, named by its short name. Each is shown from the file, not as the host's icon:
// for real where Wine's loader takes the name, and through the import slot for every case.
TEST(TrayEvents, IconFilesUnderLongPathsAndHostileNames) {
  files::TempTree t;
  const std::string sample = "Z:" QV_SOURCE_DIR "\\host\\qvhost.ico";
  const std::string icon = files::ReadAll(sample);
  ASSERT_FALSE(icon.empty());
  std::string deep;
  for (int level = 0; level < 12; ++level) deep += "Папка со значками номер " + std::to_string(10 + level) + "/";
  struct Case {
    std::string file;  // UTF-8, '/' between the names
    bool byShortName, wineLoads;
  } cases[] = {{"значок.ico", false, true},
               {"图标 ⭐/значок.ico", true, true},
               {deep + "значок.ico", false, false},
               {"значок.", false, false},
               {"значки ./значок ", false, false}};
  Session s{{.script = kPublication}};
  ImportPatch tray(s.plugin->Module(), "shell32.dll", "Shell_NotifyIconA", reinterpret_cast<void*>(&RecordTrayRequest));
  const HICON hostIcon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
  auto shown = [&](const Case& c) {
    const std::string path = c.byShortName ? files::ShortScriptPathIn(t, c.file) : files::ScriptPathIn(t, c.file);
    g_trayRequests.clear();
    EXPECT_TRUE(s.Run("qvTrayIcon", {path, "Tip", "OnLeft", "OnRight"}));
    if (g_trayRequests.empty() || g_trayRequests.back().request != NIM_ADD) return HICON{};
    return g_trayRequests.back().icon;
  };
  for (const Case& c : cases) files::MakeWideFile(t, c.file, icon);
  for (const Case& c : cases) {
    if (!c.wineLoads) continue;
    SCOPED_TRACE(c.file);
    const HICON real = shown(c);
    EXPECT_NE(real, nullptr);
    EXPECT_NE(real, hostIcon);
  }
  g_sampleIcon = static_cast<HICON>(LoadImageA(nullptr, sample.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
  ASSERT_TRUE(g_sampleIcon);
  ImportPatch load(s.plugin->Module(), "user32.dll", "LoadImageW", reinterpret_cast<void*>(&LoadAsWindows));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    g_iconFiles.clear();
    const HICON given = shown(c);
    ASSERT_EQ(g_iconFiles.size(), 1u);
    if (!c.byShortName) EXPECT_EQ(g_iconFiles[0], files::LongPathIn(t, c.file));  // the whole name, as written
    EXPECT_NE(GetFileAttributesW(g_iconFiles[0].c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(given, nullptr);
    EXPECT_NE(given, hostIcon);
  }
  EXPECT_TRUE(s.Run("qvDeleteTrayIcon"));
  DestroyIcon(g_sampleIcon);
}

}  // namespace
}  // namespace qvtest
