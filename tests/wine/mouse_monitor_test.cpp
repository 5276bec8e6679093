// The mouse monitor through the plug-in's exports: synthetic input (SendInput) over the host's
// windows, the codes and lines that reach the publication, the pointer variables, options,
// restarts, unload, and that nothing is left behind.
#include "host/Input.h"
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/mouse_clipboard_support.h"

#include <cstdlib>

namespace qvtest {
namespace {

using Lines = std::vector<std::string>;

const std::string kPublication =
    ":OnMouse\nSetVar \"[log]\" \"[log][qvMouseCode],\"\nReturn\n"
    ":StopInside\nqvDelMouseMonitor\nReturn\n"
    ":RestartInside\nqvSetMouseMonitor \"Local\" \"OnMouse\" \"False\"\nReturn\n"
    // Marks its start and its return in [log]; the first time it runs [again] (a click, a
    // dialog), later times nothing.
    ":Nested\nSetVar \"[log]\" \"[log]<[qvMouseCode]\"\nGoSub \"[again]\"\nSetVar \"[log]\" \"[log]>\"\nReturn\n"
    ":ClickOnce\nSetVar \"[again]\" \"Nothing\"\nMouseClick \"Left\"\nReturn\n"
    ":DialogOnce\nSetVar \"[again]\" \"Nothing\"\nPump \"100\"\nqvColorBox \"Red\" \"\" \"\" \"HTML\" \"[colour]\"\nReturn\n"
    ":StopAfterClick\nSetVar \"[again]\" \"Nothing\"\nMouseClick \"Left\"\nqvDelMouseMonitor\nReturn\n"
    ":Nothing\nReturn\n";

const std::string kSetLBD = "SetVar \"[qvMouseCode]\" \"qvLBD\"";
const std::string kSetLBU = "SetVar \"[qvMouseCode]\" \"qvLBU\"";
const std::string kGoSub = "GoSub \"OnMouse\"";

void Send(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = dx;
  in.mi.dy = dy;
  in.mi.mouseData = data;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}

void MoveTo(POINT p) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, LONG(((p.x << 16) + w - 1) / w), LONG(((p.y << 16) + h - 1) / h));
}

// The middle of a window's client area, on the screen.
POINT CentreOf(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(window, &p);
  return p;
}

// Puts a window of the test on top, in the lower right corner of the screen, where the windows
// of tests running beside this one rarely are.
void BringToTop(HWND window, int width = 240, int height = 200) {
  const int x = GetSystemMetrics(SM_CXSCREEN) - width - 20, y = GetSystemMetrics(SM_CYSCREEN) - height - 40;
  SetWindowPos(window, HWND_TOPMOST, x, y, width, height, SWP_SHOWWINDOW);
  SetForegroundWindow(window);
}

// The window the clicks at its centre will reach.
HWND Under(HWND window) { return WindowFromPoint(CentreOf(window)); }

class MouseMonitor : public ::testing::Test {
 protected:
  MouseMonitor() : lock_(kInputLock), s{{.script = kPublication}} {
    BringToTop(s.window.Handle());
    MoveTo(CentreOf(s.window.Handle()));
    qvhost::Script::PumpMessages(50);  // the move itself, before any monitor runs
    EXPECT_EQ(Under(s.window.Handle()), s.window.Handle()) << "another window covers the host's";
  }
  ~MouseMonitor() override {
    s.Run("qvDelMouseMonitor");
    qvhost::Script::PumpMessages(20);
  }

  void Click(DWORD down, DWORD up) {
    Send(down);
    Send(up);
  }
  // Waits until the transcript has `count` lines, then a little longer for any extra line.
  const Lines& Expect(std::size_t count) {
    PumpUntil([&] { return s.host.transcript.size() >= count; });
    qvhost::Script::PumpMessages(100);
    return s.host.transcript;
  }

  SystemLock lock_;

 public:
  Session s;
};

TEST_F(MouseMonitor, LocalClickWritesCodesThroughTheHostAndRunsTheSubroutineAfterEach) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "onmouse", "True"}));
  const std::string id = s.host.GetVar("[qvMouseMonitorID]");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
  EXPECT_NE(std::strtoul(id.c_str(), nullptr, 10), 0u);

  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(4), (Lines{kSetLBD, "GoSub \"onmouse\"", kSetLBU, "GoSub \"onmouse\""}));
  EXPECT_EQ(s.host.GetVar("[log]"), "qvLBD,qvLBU,");  // the host ran both lines, in order
  EXPECT_EQ(s.host.GetVar("[qvMouseCode]"), "qvLBU");
  EXPECT_EQ(s.host.GetVar("[qvMouseMonitorID]"), id);
}

TEST_F(MouseMonitor, EveryButtonHasItsCodeAndThePlayFlagDecidesTheSubroutine) {
  struct Case {
    DWORD down, up;
    const char* codeDown;
    const char* codeUp;
  };
  const Case buttons[] = {
      {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, "qvLBD", "qvLBU"},
      {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, "qvRBD", "qvRBU"},
      {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, "qvMBD", "qvMBU"},
  };
  // Only a boolean text that reads true plays; "1" is an integer text, not a boolean.
  for (const char* play : {"True", "tRUE", "False", "1", "", "yes"}) {
    const bool plays = std::string(play) == "True" || std::string(play) == "tRUE";
    ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"local", "OnMouse", play}));
    for (const Case& c : buttons) {
      s.host.transcript.clear();
      Click(c.down, c.up);
      const std::string down = std::string("SetVar \"[qvMouseCode]\" \"") + c.codeDown + "\"";
      const std::string up = std::string("SetVar \"[qvMouseCode]\" \"") + c.codeUp + "\"";
      const Lines expected = plays ? Lines{down, kGoSub, up, kGoSub} : Lines{down, up};
      EXPECT_EQ(Expect(expected.size()), expected) << play << " " << c.codeDown;
    }
  }
}

TEST_F(MouseMonitor, DoubleClickMessageIsNotReported) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "qvTestDoubleClicks";
  RegisterClassA(&wc);
  HWND target = CreateWindowExA(0, wc.lpszClassName, "dbl", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(target);
  BringToTop(target, 120, 100);
  ASSERT_EQ(Under(target), target);
  MoveTo(CentreOf(target));
  qvhost::Script::PumpMessages(50);

  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  INPUT clicks[4]{};
  const DWORD flags[4] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 4; ++i) {
    clicks[i].type = INPUT_MOUSE;
    clicks[i].mi.dwFlags = flags[i];
  }
  SendInput(4, clicks, sizeof(INPUT));
  EXPECT_EQ(Expect(3), (Lines{kSetLBD, kSetLBU, kSetLBU}));
  DestroyWindow(target);
}

TEST_F(MouseMonitor, WheelNotchesInLocalMode) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  const std::pair<int, const char*> turns[] = {{120, "1"}, {-120, "-1"}, {60, "0"}, {-60, "0"},
                                               {240, "2"}, {-360, "-3"}, {119, "0"}, {-241, "-2"}};
  for (const auto& [delta, notches] : turns) {
    s.host.transcript.clear();
    s.host.SetVar("[qvMWHDelta]", "unset");
    Send(MOUSEEVENTF_WHEEL, 0, 0, DWORD(delta));
    EXPECT_EQ(Expect(1), Lines{"SetVar \"[qvMouseCode]\" \"qvMWH\""}) << delta;
    EXPECT_EQ(s.host.GetVar("[qvMWHDelta]"), notches) << delta;
  }
}

TEST_F(MouseMonitor, GlobalModeReportsClicksAndWheelButNotTheNotches) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"GLOBAL", "OnMouse", "True"}));
  EXPECT_FALSE(s.host.GetVar("[qvMouseMonitorID]").empty());
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(4), (Lines{kSetLBD, kGoSub, kSetLBU, kGoSub}));
  s.host.transcript.clear();
  Send(MOUSEEVENTF_WHEEL, 0, 0, 240);
  EXPECT_EQ(Expect(2), (Lines{"SetVar \"[qvMouseCode]\" \"qvMWH\"", kGoSub}));
  EXPECT_EQ(s.host.GetVar("[qvMWHDelta]"), "");  // emptied by the start, never written
}

TEST_F(MouseMonitor, GetInfoTracksThePointerWithoutRunningLines) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "True"}));
  EXPECT_FALSE(s.Run("qvConfigMouseMonitor", {"GetInfo", "1"}));  // an integer text is no boolean
  ASSERT_TRUE(s.Run("qvConfigMouseMonitor", {"getinfo", "True"}));

  POINT p = CentreOf(s.window.Handle());
  p.x += 7;
  p.y -= 5;
  MoveTo(p);
  ASSERT_TRUE(PumpUntil([&] { return !s.host.GetVar("[qvMouseX]").empty(); }));
  qvhost::Script::PumpMessages(50);
  POINT now{};
  GetCursorPos(&now);  // Wine's own answer
  EXPECT_EQ(s.host.GetVar("[qvMouseX]"), std::to_string(now.x));
  EXPECT_EQ(s.host.GetVar("[qvMouseY]"), std::to_string(now.y));
  EXPECT_EQ(s.host.GetVar("[qvMouseWindowHandle]"),
            std::to_string(std::uint32_t(reinterpret_cast<std::uintptr_t>(WindowFromPoint(now)))));
  EXPECT_EQ(s.host.GetVar("[qvMouseWindowHandle]"),
            std::to_string(std::uint32_t(reinterpret_cast<std::uintptr_t>(s.window.Handle()))));
  EXPECT_EQ(s.host.GetVar("[qvMouseWindowTitle]"), "qvhost publication");
  EXPECT_TRUE(s.host.transcript.empty());

  ASSERT_TRUE(s.Run("qvConfigMouseMonitor", {"GetInfo", "False"}));
  for (const char* name : {"[qvMouseWindowHandle]", "[qvMouseX]", "[qvMouseY]", "[qvMouseWindowTitle]"})
    EXPECT_EQ(s.host.GetVar(name), "") << name;
  p.x -= 3;
  MoveTo(p);
  qvhost::Script::PumpMessages(150);
  EXPECT_EQ(s.host.GetVar("[qvMouseX]"), "");
}

TEST_F(MouseMonitor, WindowWithoutTitleGivesAnEmptyTitle) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "qvTestUntitled";
  RegisterClassA(&wc);
  HWND bare = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                              nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(bare);
  BringToTop(bare, 100, 80);
  ASSERT_EQ(Under(bare), bare);
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "", "False"}));
  ASSERT_TRUE(s.Run("qvConfigMouseMonitor", {"GetInfo", "True"}));
  s.host.SetVar("[qvMouseWindowTitle]", "unset");
  MoveTo(CentreOf(bare));
  ASSERT_TRUE(PumpUntil([&] {
    return s.host.GetVar("[qvMouseWindowHandle]") ==
           std::to_string(std::uint32_t(reinterpret_cast<std::uintptr_t>(bare)));
  }));
  EXPECT_EQ(s.host.GetVar("[qvMouseWindowTitle]"), "");
  DestroyWindow(bare);
}

TEST_F(MouseMonitor, PlayActionSwitchesTheSubroutineAndConfigWithoutMonitorAnswersTrue) {
  EXPECT_TRUE(s.Run("qvConfigMouseMonitor", {"PlayAction", "True"}));
  EXPECT_TRUE(s.Run("qvConfigMouseMonitor", {"Nothing", "False"}));
  EXPECT_FALSE(s.Run("qvConfigMouseMonitor", {"PlayAction", "maybe"}));

  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  ASSERT_TRUE(s.Run("qvConfigMouseMonitor", {"PLAYACTION", "True"}));
  Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  EXPECT_EQ(Expect(4).size(), 4u);
  s.host.transcript.clear();
  ASSERT_TRUE(s.Run("qvConfigMouseMonitor", {"PlayAction", "False"}));
  EXPECT_TRUE(s.Run("qvConfigMouseMonitor", {"Global", "True"}));  // a word that names no property
  Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  EXPECT_EQ(Expect(2), (Lines{"SetVar \"[qvMouseCode]\" \"qvRBD\"", "SetVar \"[qvMouseCode]\" \"qvRBU\""}));
}

TEST_F(MouseMonitor, UnknownSubroutineStillReportsCodes) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "NoSuchSub", "True"}));
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(2), (Lines{kSetLBD, kSetLBU}));
}

TEST_F(MouseMonitor, StartingAgainLeavesOneHookAndFreshOptions) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "True"}));
  ASSERT_TRUE(s.Run("qvConfigMouseMonitor", {"GetInfo", "True"}));
  s.host.SetVar("[qvMouseCode]", "old");
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  EXPECT_EQ(s.host.GetVar("[qvMouseCode]"), "");  // the restart emptied the variables
  EXPECT_FALSE(s.host.GetVar("[qvMouseMonitorID]").empty());

  POINT p = CentreOf(s.window.Handle());
  p.y += 9;
  MoveTo(p);  // no pointer tracking in the new monitor
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(2), (Lines{kSetLBD, kSetLBU}));  // one hook: each event once
  EXPECT_EQ(s.host.GetVar("[qvMouseX]"), "");
}

TEST_F(MouseMonitor, DeletingEmptiesAllSevenVariablesAndStopsTheEvents) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "True"}));
  ASSERT_TRUE(s.Run("qvConfigMouseMonitor", {"GetInfo", "True"}));
  Send(MOUSEEVENTF_WHEEL, 0, 0, 120);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  MoveTo(CentreOf(s.window.Handle()));
  Expect(6);
  EXPECT_EQ(s.host.GetVar("[qvMWHDelta]"), "1");

  EXPECT_TRUE(s.Run("qvDelMouseMonitor"));
  for (const char* name : {"[qvMouseMonitorID]", "[qvMouseCode]", "[qvMouseWindowHandle]", "[qvMouseX]",
                           "[qvMouseY]", "[qvMouseWindowTitle]", "[qvMWHDelta]"}) {
    EXPECT_TRUE(s.host.HasVar(name)) << name;
    EXPECT_EQ(s.host.GetVar(name), "") << name;
  }
  s.host.transcript.clear();
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(Expect(0).empty());
  EXPECT_TRUE(s.Run("qvDelMouseMonitor"));  // nothing to delete: still true
  EXPECT_EQ(HiddenWindowCount(), 0);
}

TEST_F(MouseMonitor, SubroutineMayStopOrRestartTheMonitor) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "StopInside", "True"}));
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(2), (Lines{kSetLBD, "GoSub \"StopInside\""}));
  EXPECT_EQ(s.host.GetVar("[qvMouseMonitorID]"), "");
  EXPECT_EQ(HiddenWindowCount(), 0);

  s.host.transcript.clear();
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "RestartInside", "True"}));
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  // The press restarts the monitor without the subroutine; the release reaches the new one.
  EXPECT_EQ(Expect(3), (Lines{kSetLBD, "GoSub \"RestartInside\"", kSetLBU}));
}

// While the colour dialog is shown: a click at the top left of its client area, then, once
// that click has been taken, its OK.
void CALLBACK ClickInDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  static bool clicked = false;
  const std::vector<HWND> dialogs = qvhost::input::VisibleDialogs(GetCurrentThreadId());
  if (dialogs.empty()) return;
  if (!clicked) {
    POINT p{4, 4};
    ClientToScreen(dialogs.front(), &p);
    MoveTo(p);
    Send(MOUSEEVENTF_LEFTDOWN);
    Send(MOUSEEVENTF_LEFTUP);
    clicked = true;
    return;
  }
  KillTimer(nullptr, timer);
  clicked = false;
  PostMessageA(dialogs.front(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// The subroutine never runs inside itself: a click it makes, or one the user makes in the
// dialog it opened, is delivered once it has returned, in order.
TEST_F(MouseMonitor, EventsDuringTheSubroutineAreDeliveredAfterItReturns) {
  const Lines expected{kSetLBD, "GoSub \"Nested\"", kSetLBU, "GoSub \"Nested\"",
                       kSetLBD, "GoSub \"Nested\"", kSetLBU, "GoSub \"Nested\""};
  for (const char* again : {"ClickOnce", "DialogOnce"}) {
    ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "Nested", "True"}));
    s.host.SetVar("[log]", "");
    s.host.SetVar("[again]", again);
    s.host.transcript.clear();
    const bool dialog = std::string_view(again) == "DialogOnce";
    if (dialog) SetTimer(nullptr, 0, 50, &ClickInDialog);
    MoveTo(CentreOf(s.window.Handle()));
    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    // The first click's press runs the subroutine; its release and the second click come while
    // it runs, and wait for it.
    EXPECT_EQ(Expect(expected.size()), expected) << again;
    EXPECT_EQ(s.host.GetVar("[log]"), "<qvLBD><qvLBU><qvLBD><qvLBU>") << again;
    if (dialog) {
      EXPECT_EQ(s.host.GetVar("[colour]").substr(0, 1), "#");  // the dialog was there, and answered
    }
  }
}

// A monitor stopped while an event waits delivers nothing more.
TEST_F(MouseMonitor, AnEventWaitingWhenTheSubroutineStopsTheMonitorIsDropped) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "Nested", "True"}));
  s.host.SetVar("[again]", "StopAfterClick");
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(2), (Lines{kSetLBD, "GoSub \"Nested\""}));
  EXPECT_EQ(s.host.GetVar("[log]"), "<qvLBD>");
  EXPECT_EQ(HiddenWindowCount(), 0);
}

TEST_F(MouseMonitor, AMessageLookedAtBeforeItIsTakenIsReportedOnce) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  // Wait, without taking anything from the queue, until the presses are there; then look at
  // them twice (the hook sees them with the no-remove code) before the pump takes them.
  const DWORD start = GetTickCount();
  while (!(HIWORD(GetQueueStatus(QS_MOUSEBUTTON)) & QS_MOUSEBUTTON) && GetTickCount() - start < 5000)
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_MOUSEBUTTON);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONUP, PM_NOREMOVE));
  EXPECT_EQ(msg.message, UINT(WM_LBUTTONDOWN));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONUP, PM_NOREMOVE));
  EXPECT_EQ(Expect(2), (Lines{kSetLBD, kSetLBU}));
}

TEST_F(MouseMonitor, UnloadRemovesTheHookBeforeTheCodeGoes) {
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "True"}));
  ASSERT_TRUE(s.Run("qvConfigMouseMonitor", {"GetInfo", "True"}));
  s.plugin->Unload();
  EXPECT_EQ(HiddenWindowCount(), 0);
  // Input after the unload reaches no plug-in code (a hook left behind would crash here).
  MoveTo(CentreOf(s.window.Handle()));
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  Send(MOUSEEVENTF_WHEEL, 0, 0, 120);
  qvhost::Script::PumpMessages(200);
  EXPECT_TRUE(s.host.transcript.empty());
  EXPECT_FALSE(s.host.GetVar("[qvMouseMonitorID]").empty());  // unload writes no variable

  s.plugin = std::make_unique<qvhost::Plugin>(PluginPath());
  s.plugin->Start(s.host, s.window.Handle());
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(2), (Lines{kSetLBD, kSetLBU}));
}

TEST_F(MouseMonitor, RefusedHookAnswersFalseWithTheVariablesEmpty) {
  // The host window of another process: no mouse hook without a module can watch its thread.
  DWORD process = 0;
  const HWND foreign = GetDesktopWindow();
  GetWindowThreadProcessId(foreign, &process);
  ASSERT_NE(process, GetCurrentProcessId());
  s.plugin->Init(foreign);
  ExpectSystemFailure("SetWindowsHookExA");
  s.host.SetVar("[qvMouseCode]", "old");
  EXPECT_FALSE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "True"}));
  for (const char* name : {"[qvMouseMonitorID]", "[qvMouseCode]", "[qvMouseWindowHandle]", "[qvMouseX]",
                           "[qvMouseY]", "[qvMouseWindowTitle]", "[qvMWHDelta]"})
    EXPECT_EQ(s.host.GetVar(name), "") << name;
  EXPECT_TRUE(s.Run("qvConfigMouseMonitor", {"GetInfo", "True"}));  // the monitor exists without a hook
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(Expect(0).empty());
  EXPECT_TRUE(s.Run("qvDelMouseMonitor"));
  EXPECT_EQ(HiddenWindowCount(), 0);
}

// Windows 11 has no journal hooks, and Windows Vista to 10 grant them under UAC only to programs
// with UI access; Wine always grants them. The request, answered with Windows' refusal.
std::vector<int> g_hookKinds;
decltype(&SetWindowsHookExA) g_setHook = nullptr;
HHOOK WINAPI RefuseJournalHooks(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread) {
  g_hookKinds.push_back(kind);
  if (kind == WH_JOURNALRECORD) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return g_setHook(kind, procedure, module, thread);
}

TEST_F(MouseMonitor, GlobalModeRefusedAsWindowsRefusesItAnswersFalse) {
  ImportPatch patch(s.plugin->Module(), "user32.dll", "SetWindowsHookExA", reinterpret_cast<void*>(&RefuseJournalHooks));
  g_setHook = patch.Original<decltype(&SetWindowsHookExA)>();
  ExpectSystemFailure("SetWindowsHookExA");
  g_hookKinds.clear();
  EXPECT_FALSE(s.Run("qvSetMouseMonitor", {"Global", "OnMouse", "True"}));
  ASSERT_FALSE(g_hookKinds.empty());
  EXPECT_EQ(g_hookKinds.front(), WH_JOURNALRECORD);
  EXPECT_EQ(s.host.GetVar("[qvMouseMonitorID]"), "");
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(Expect(0).empty());
  // The fall-back the reference advises still works.
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(2), (Lines{kSetLBD, kSetLBU}));
  EXPECT_TRUE(s.Run("qvDelMouseMonitor"));
}

TEST_F(MouseMonitor, WithoutAHostWindowTheCallingThreadIsWatched) {
  s.plugin->Init(nullptr);
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(2), (Lines{kSetLBD, kSetLBU}));
}

TEST_F(MouseMonitor, RepeatedStartAndStopLeavesNothingBehind) {
  for (int i = 0; i < 150; ++i) {
    ASSERT_TRUE(s.Run("qvSetMouseMonitor", {i % 3 == 0 ? "Global" : "Local", "OnMouse", "True"}));
    if (i % 2) {
      ASSERT_TRUE(s.Run("qvConfigMouseMonitor", {"GetInfo", "True"}));
    }
    if (i % 5 == 0) {
      ASSERT_TRUE(s.Run("qvDelMouseMonitor"));
    }
  }
  ASSERT_TRUE(s.Run("qvDelMouseMonitor"));
  EXPECT_EQ(HiddenWindowCount(), 0);  // event, re-arm and timer windows all gone

  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "False"}));
  EXPECT_EQ(HiddenWindowCount(), 2);  // the event window and the shared timer window
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Expect(2), (Lines{kSetLBD, kSetLBU}));  // exactly one hook
  ASSERT_TRUE(s.Run("qvDelMouseMonitor"));
  EXPECT_EQ(HiddenWindowCount(), 0);
}

}  // namespace
}  // namespace qvtest
