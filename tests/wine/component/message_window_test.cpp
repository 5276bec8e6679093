// Hidden message windows and shared timers, with real windows and timers under Wine.
#include "frame/TimersWin32.h"
#include "frame/MessageWindowsWin32.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

void Pump(unsigned milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= milliseconds) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
  }
}

LRESULT CALLBACK ForeignProcedure(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

class MessageWindows : public ::testing::Test {
 protected:
  void TearDown() override {
    ReleaseAllMessageWindows();
    EXPECT_EQ(LiveMessageWindowCount(), 0);
  }
};

TEST_F(MessageWindows, HandlerSeesEveryMessageAndSetsTheResult) {
  std::vector<UINT> seen;
  MessageWindow w([&](WindowMessage& m) {
    seen.push_back(m.message);
    EXPECT_EQ(m.result, 0);
    if (m.message == WM_USER + 1) m.result = LRESULT(m.wParam + m.lParam);
  });
  ASSERT_TRUE(w);
  EXPECT_EQ(SendMessageA(w.get(), WM_USER + 1, 40, 2), 42);
  EXPECT_EQ(SendMessageA(w.get(), WM_USER + 2, 0, 0), 0);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));

  char name[32] = {};
  GetClassNameA(w.get(), name, sizeof name);
  EXPECT_STREQ(name, "TPUtilWindow");
  EXPECT_FALSE(IsWindowVisible(w.get()));
  EXPECT_EQ(GetWindowLongA(w.get(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
  EXPECT_EQ(DWORD(GetWindowLongA(w.get(), GWL_STYLE)) & WS_POPUP, DWORD(WS_POPUP));
}

TEST_F(MessageWindows, WithoutHandlerTheDefaultProcedureAnswers) {
  MessageWindow w(nullptr);
  ASSERT_TRUE(w);
  EXPECT_EQ(GetWindowLongPtrA(w.get(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcA));
  SetWindowTextA(w.get(), "abc");
  char text[8] = {};
  EXPECT_EQ(GetWindowTextA(w.get(), text, sizeof text), 3);
}

TEST_F(MessageWindows, AForeignClassOfTheSameNameIsReplaced) {
  ReleaseAllMessageWindows();  // the class is not registered now
  WNDCLASSA wc{};
  wc.lpfnWndProc = ForeignProcedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TPUtilWindow";
  ASSERT_NE(RegisterClassA(&wc), 0);
  MessageWindow w(nullptr);
  ASSERT_TRUE(w);
  EXPECT_EQ(GetWindowLongPtrA(w.get(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcA));
  MessageWindow second(nullptr);  // registered once: the second window shares the class
  EXPECT_TRUE(second);
}

TEST_F(MessageWindows, AHandlerMayReleaseItsOwnWindow) {
  HWND window = nullptr;
  int calls = 0;
  window = AllocateMessageWindow([&](WindowMessage& m) {
    ++calls;
    if (m.message == WM_USER) ReleaseMessageWindow(window);
  });
  SendMessageA(window, WM_USER, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LiveMessageWindowCount(), 0);
  ReleaseMessageWindow(window);  // twice: nothing
  ReleaseMessageWindow(nullptr);
}

TEST_F(MessageWindows, ReleaseAllDestroysWhatIsLeft) {
  HWND a = AllocateMessageWindow([](WindowMessage&) {});
  HWND b = AllocateMessageWindow(nullptr);
  EXPECT_EQ(LiveMessageWindowCount(), 2);
  ReleaseAllMessageWindows();
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(b));
  WNDCLASSA info;
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "TPUtilWindow", &info));
}

class Timers : public MessageWindows {};

// Whether the system runs a timer for `timer` on the shared window. Asked by stopping it, so
// only as the last look at a running timer.
bool SystemTimerSet(const TSimpleTimer& timer) {
  const HWND shared = FindWindowA("TPUtilWindow", nullptr);
  return shared && KillTimer(shared, timer.Id());
}

TEST_F(Timers, TicksUntilDisabled) {
  TSimpleTimer timer;
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_FALSE(timer.Enabled());
  int ticks = 0;
  timer.SetOnTimer([&](TSimpleTimer& sender) {
    EXPECT_EQ(&sender, &timer);
    ++ticks;
  });
  timer.SetInterval(20);
  timer.SetEnabled(true);
  EXPECT_TRUE(timer.Enabled());
  Pump(300);
  EXPECT_GE(ticks, 3);
  timer.SetEnabled(false);
  const int stopped = ticks;
  Pump(100);
  EXPECT_EQ(ticks, stopped);
  EXPECT_FALSE(SystemTimerSet(timer));  // stopped, not slow
}

TEST_F(Timers, IntervalZeroPausesWhileEnabledStaysTrue) {
  TSimpleTimer timer;
  int ticks = 0;
  timer.SetOnTimer([&](TSimpleTimer&) { ++ticks; });
  timer.SetInterval(20);
  timer.SetEnabled(true);
  timer.SetInterval(0);
  EXPECT_TRUE(timer.Enabled());
  Pump(120);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(SystemTimerSet(timer));  // paused, not slow
  timer.SetInterval(20);  // resumes without setting Enabled again
  Pump(200);
  EXPECT_GT(ticks, 0);
  EXPECT_TRUE(SystemTimerSet(timer));
}

TEST_F(Timers, EnablingWithIntervalZeroDoesNothing) {
  TSimpleTimer timer;
  timer.SetInterval(0);
  timer.SetEnabled(true);
  EXPECT_FALSE(timer.Enabled());
}

TEST_F(Timers, RemovingTheHandlerPauses) {
  TSimpleTimer timer;
  int ticks = 0;
  timer.SetOnTimer([&](TSimpleTimer&) { ++ticks; });
  timer.SetInterval(20);
  timer.SetEnabled(true);
  timer.SetOnTimer(nullptr);
  EXPECT_TRUE(timer.Enabled());
  Pump(100);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(SystemTimerSet(timer));
}

TEST_F(Timers, TheSharedWindowLivesExactlyWhileATimerDoes) {
  EXPECT_FALSE(SharedTimerHandlerExists());
  {
    TSimpleTimer a;
    EXPECT_TRUE(SharedTimerHandlerExists());
    EXPECT_EQ(LiveMessageWindowCount(), 1);
    TSimpleTimer b;
    EXPECT_EQ(LiveMessageWindowCount(), 1);  // one window for all timers
  }
  EXPECT_FALSE(SharedTimerHandlerExists());
  EXPECT_EQ(LiveMessageWindowCount(), 0);
  TSimpleTimer c;
  EXPECT_TRUE(SharedTimerHandlerExists());
}

TEST_F(Timers, ASingleTickWhenTheHandlerDisablesItsTimer) {
  TSimpleTimer timer;
  int ticks = 0;
  timer.SetOnTimer([&](TSimpleTimer& t) {
    ++ticks;
    t.SetEnabled(false);
  });
  timer.SetInterval(10);
  timer.SetEnabled(true);
  Pump(150);
  EXPECT_EQ(ticks, 1);
}

TEST_F(Timers, UnloadStepStopsRunningTimers) {
  TSimpleTimer timer;
  int ticks = 0;
  timer.SetOnTimer([&](TSimpleTimer&) { ++ticks; });
  timer.SetInterval(10);
  timer.SetEnabled(true);
  DestroySharedTimerHandler();
  EXPECT_EQ(LiveMessageWindowCount(), 0);
  Pump(100);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace qv
