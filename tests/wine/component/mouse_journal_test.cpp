// The mouse monitor's journal-cancel path, seen from inside: the system's notice (a message
// posted to the thread with no window) removes the journal hook, and the re-arm timer sets it
// again one tick later without rewriting "[qvMouseMonitorID]".
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Lifecycle.h"
#include "host/Boundary.h"
#include "host/Host.h"
#include "host/MainWindow.h"
#include "frame/TimersWin32.h"
#include "frame/MessageWindowsWin32.h"
#include "monitors/MouseMonitorWin32.h"
#include "tests/wine/FailureRecord.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/mouse_clipboard_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

// Pumps messages one at a time until `done` holds, up to `limitMs`.
bool PumpUntil(const std::function<bool()>& done, unsigned limitMs = 5000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
      continue;
    }
    if (GetTickCount() - start >= limitMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

template <typename P>
bool RunAction(bool (*routine)(const ActionArgs<P>&), std::vector<const char*> texts) {
  return routine(ActionArgs<P>(texts.data()));
}

class MouseJournal : public ::testing::Test {
 protected:
  MouseJournal() : lock(qvtest::kInputLock) {
    host::ServiceTable& services = host::Services();
    services.window = window.Handle();
    services.getVar = reinterpret_cast<boundary::GetVarFn>(&qvhost_GetVar);
    services.setVar = reinterpret_cast<boundary::SetVarFn>(&qvhost_SetVar);
    services.playAction = reinterpret_cast<boundary::PlayActionFn>(&qvhost_PlayAction);
    services.interfaceAccess = nullptr;  // no subroutines: the events only set the code
  }
  ~MouseJournal() override {
    lifecycle::OnUnload(false);  // the monitor, the shared timer window and every message window
    host::Services() = {};
  }

  qvtest::SystemLock lock;
  qvhost::Host host;
  qvhost::MainWindow window;
};

// The system refuses a post while the thread's message queue is full (10,000 messages): here
// the forwarded cancel notice, refused through the import slot.
decltype(&PostMessageA) g_post = nullptr;
BOOL WINAPI RefuseCancelNotice(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CANCELJOURNAL) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
  }
  return g_post(window, message, w, l);
}

TEST_F(MouseJournal, ARefusedCancelNoticeStillSetsTheHookAgain) {
  qvtest::ExpectSystemFailure("PostMessageA");
  ASSERT_TRUE(RunAction(&actions::qvSetMouseMonitor, {"Global", "", "True"}));
  qvtest::ImportPatch patch(GetModuleHandleA(nullptr), "user32.dll", "PostMessageA",
                            reinterpret_cast<void*>(&RefuseCancelNotice));
  g_post = patch.Original<decltype(&PostMessageA)>();
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0));
  ASSERT_TRUE(PumpUntil([] { return monitors::CurrentHook() == nullptr; }));
  EXPECT_TRUE(monitors::RearmPending());
  ASSERT_TRUE(PumpUntil([] { return monitors::CurrentHook() != nullptr; }));
  EXPECT_TRUE(monitors::MonitorActive());
}

TEST_F(MouseJournal, CancelNoticeRemovesTheHookAndTheTimerSetsItAgain) {
  ASSERT_TRUE(RunAction(&actions::qvSetMouseMonitor, {"Global", "", "True"}));
  ASSERT_NE(monitors::CurrentHook(), nullptr);
  const std::string id = host.GetVar("[qvMouseMonitorID]");

  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0));
  ASSERT_TRUE(PumpUntil([] { return monitors::CurrentHook() == nullptr; }));
  EXPECT_TRUE(monitors::RearmPending());
  EXPECT_TRUE(monitors::MonitorActive());

  ASSERT_TRUE(PumpUntil([] { return monitors::CurrentHook() != nullptr; }));
  EXPECT_FALSE(monitors::RearmPending());  // one tick only
  EXPECT_EQ(host.GetVar("[qvMouseMonitorID]"), id);

  // The new hook reports again.
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  const int x = GetSystemMetrics(SM_CXSCREEN) - 260, y = GetSystemMetrics(SM_CYSCREEN) - 240;
  SetWindowPos(window.Handle(), HWND_TOPMOST, x, y, 240, 200, 0);
  SetCursorPos(x + 120, y + 100);
  SendInput(2, in, sizeof(INPUT));
  EXPECT_TRUE(PumpUntil([&] { return host.transcript.size() >= 2; }));
}

TEST_F(MouseJournal, CancelNoticeIsIgnoredInLocalModeAndWithoutMonitor) {
  ASSERT_TRUE(RunAction(&actions::qvSetMouseMonitor, {"Local", "", "True"}));
  const HHOOK hook = monitors::CurrentHook();
  ASSERT_NE(hook, nullptr);
  PostThreadMessageA(GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0);
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(monitors::CurrentHook(), hook);
  EXPECT_FALSE(monitors::RearmPending());

  ASSERT_TRUE(RunAction(&actions::qvDelMouseMonitor, {}));
  PostThreadMessageA(GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0);
  PumpUntil([] { return false; }, 100);
  EXPECT_FALSE(monitors::MonitorExists());
  EXPECT_EQ(LiveMessageWindowCount(), 0);
}

TEST_F(MouseJournal, StoppingDuringTheRearmWaitLeavesNoTimerOrHook) {
  ASSERT_TRUE(RunAction(&actions::qvSetMouseMonitor, {"Global", "", "False"}));
  PostThreadMessageA(GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0);
  ASSERT_TRUE(PumpUntil([] { return monitors::RearmPending(); }));
  ASSERT_TRUE(RunAction(&actions::qvDelMouseMonitor, {}));
  EXPECT_FALSE(SharedTimerHandlerExists());
  EXPECT_EQ(LiveMessageWindowCount(), 0);
  PumpUntil([] { return false; }, 1300);  // past the re-arm tick
  EXPECT_EQ(monitors::CurrentHook(), nullptr);
  EXPECT_FALSE(monitors::MonitorActive());
}

}  // namespace
}  // namespace qv
