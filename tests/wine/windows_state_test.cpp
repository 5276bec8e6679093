// Window state, placement and transparency: qvShowWindow, qvSetWindowPos, qvSetWindowTransparent,
// qvCancelWindowTransparency, qvIsWindow, qvEnableWindow, qvDisableWindow, qvGetWindowRectangle,
// qvGetDesktopRectangle, qvRefreshWindows.
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/windows_support.h"

namespace qvtest {
namespace {

struct Shown {
  bool visible, minimized, maximized;
};

Shown StateOf(HWND w) { return {IsWindowVisible(w) != FALSE, IsIconic(w) != FALSE, IsZoomed(w) != FALSE}; }

RECT WindowBox(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

RECT ClientBox(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  return r;
}

bool HasUpdateRegion(HWND w) { return GetUpdateRect(w, nullptr, FALSE) != FALSE; }

TEST(ShowWindow, StateWordsInAnyLetterCase) {
  Session s;
  struct Case {
    const char* word;
    Shown expected;
  } cases[] = {
      {"Show", {true, false, false}},         {"hide", {false, false, false}},
      {"MAXIMIZED", {true, false, true}},     {"Restore", {true, false, false}},
      {"minimized", {true, true, false}},     {"restorenoactive", {true, false, false}},
      {"Hide", {false, false, false}},        {"ShowNoActive", {true, false, false}},
      {"Hide", {false, false, false}},        {"normal", {true, false, false}},
      {"Visibel", {false, false, false}},     {"Normal", {true, false, false}},
      {"Present", {false, false, false}},     {"Show", {true, false, false}},
      {"", {false, false, false}},            {"Show", {true, false, false}},
      {"Show ", {false, false, false}},       {"Show", {true, false, false}},
      {"AlwaysOnTop", {false, false, false}},
  };
  TestWindow w("Shown");
  for (const Case& c : cases) {
    EXPECT_TRUE(s.Run("qvShowWindow", {w.Text(), c.word}));
    const Shown state = StateOf(w.get());
    EXPECT_EQ(state.visible, c.expected.visible) << c.word;
    EXPECT_EQ(state.minimized, c.expected.minimized) << c.word;
    EXPECT_EQ(state.maximized, c.expected.maximized) << c.word;
  }
  EXPECT_FALSE(s.Run("qvShowWindow", {"shown", "Show"}));
  EXPECT_TRUE(s.Run("qvShowWindow", {"0", "Show"}));
}

TEST(ShowWindow, CloseSendsTheCloseRequestEvenWhenTheWindowRefuses) {
  Session s;
  TestWindow stubborn("Stubborn"), willing("Willing");
  stubborn.refuseClose = true;
  EXPECT_TRUE(s.Run("qvShowWindow", {stubborn.Text(), "CLOSE"}));
  EXPECT_EQ(stubborn.closeRequests, 1);
  EXPECT_TRUE(IsWindow(stubborn.get()));
  EXPECT_TRUE(s.Run("qvShowWindow", {willing.Text(), "close"}));
  EXPECT_EQ(willing.closeRequests, 1);
  EXPECT_FALSE(IsWindow(willing.get()));
}

// A window of another thread, which the test makes hang or ask its own question.
class ThreadWindow {
 public:
  enum class Behaviour { Hangs, AsksFirst };
  explicit ThreadWindow(Behaviour behaviour) : behaviour_(behaviour) {
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &ThreadWindow::Run, this, 0, nullptr);
    WaitForSingleObject(ready_, 10000);
  }
  ~ThreadWindow() {
    if (window_ && IsWindow(window_)) PostMessageA(window_, WM_CLOSE, 0, 0);
    WaitForSingleObject(thread_, 30000);
    CloseHandle(thread_);
    CloseHandle(ready_);
  }
  HWND window() const { return window_; }
  std::string Text() const { return std::to_string(reinterpret_cast<std::uintptr_t>(window_)); }
  LONG hangOver = 0;  // set by the thread when it takes messages again

 private:
  static LRESULT CALLBACK Procedure(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) {
      // Its own question: a modal loop that keeps taking messages for a while, then the close.
      const DWORD until = GetTickCount() + 1500;
      MSG m;
      while (GetTickCount() < until)
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m); else Sleep(10);
      DestroyWindow(w);
      return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(w, message, wp, lp);
  }
  static DWORD WINAPI Run(void* self_) {
    auto* self = static_cast<ThreadWindow*>(self_);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &ThreadWindow::Procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "qvThreadWindow";
    RegisterClassA(&wc);
    self->window_ = CreateWindowExA(0, wc.lpszClassName, "Thread window", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    SetEvent(self->ready_);
    if (self->behaviour_ == Behaviour::Hangs) {
      Sleep(12000);  // takes no message: seen as hung after five seconds
      InterlockedExchange(&self->hangOver, 1);
    }
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    return 0;
  }
  Behaviour behaviour_;
  HANDLE ready_ = nullptr, thread_ = nullptr;
  HWND window_ = nullptr;
};

TEST(ShowWindow, CloseGivesUpOnAHungWindowAndWaitsForOneThatAsks) {
  Session s;
  {
    ThreadWindow hung(ThreadWindow::Behaviour::Hangs);
    Sleep(6500);  // past the system's five seconds without taking messages
    EXPECT_FALSE(s.Run("qvShowWindow", {hung.Text(), "Close"}));
    EXPECT_EQ(InterlockedCompareExchange(&hung.hangOver, 0, 0), 0);  // it returned while the thread still hung
  }
  ThreadWindow asking(ThreadWindow::Behaviour::AsksFirst);
  EXPECT_TRUE(s.Run("qvShowWindow", {asking.Text(), "Close"}));
  EXPECT_FALSE(IsWindow(asking.window()));  // the question was answered before the action returned
}

// What "Close" answers when there is nothing to close, and when the window's thread is hung, in
// both actions that close: a window by its handle text and a custom window by its name.
TEST(ShowWindow, CloseAnswersFalseOnlyForAHungWindow) {
  Session s;
  TestWindow gone("Gone");
  const std::string goneText = gone.Text();
  DestroyWindow(gone.get());
  ThreadWindow hung(ThreadWindow::Behaviour::Hangs);
  Sleep(6500);  // past the system's five seconds without taking messages
  struct Case {
    std::string handle;
    bool expected;
    const char* what;
  } cases[] = {
      {"0", true, "handle 0"},
      {goneText, true, "a window that no longer exists"},
      {hung.Text(), false, "a window whose thread is hung"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.Run("qvShowWindow", {c.handle, "Close"}), c.expected) << "qvShowWindow, " << c.what;
    s.host.SetVar("[Help.WinHandle]", c.handle);
    EXPECT_EQ(s.Run("qvShowCustomWindow", {"Help", "Close"}), c.expected) << "qvShowCustomWindow, " << c.what;
  }
  EXPECT_EQ(InterlockedCompareExchange(&hung.hangOver, 0, 0), 0);  // every answer came while the thread still hung
}

TEST(ShowWindow, ClosesAWindowOfAnotherProcess) {
  Session s;
  OwnerProcess other("qvOwnerClass", "Closed From Outside");
  ASSERT_TRUE(IsWindow(other.window()));
  EXPECT_TRUE(s.Run("qvShowWindow", {other.Text(), "Close"}));
  EXPECT_FALSE(IsWindow(other.window()));
}

TEST(SetWindowPos, PlacementTable) {
  Session s;
  TestWindow w("Placed", WS_OVERLAPPEDWINDOW, nullptr, {100, 100, 400, 300});
  struct Case {
    const char *left, *top, *width, *height;
    RECT expected;
  } cases[] = {
      {"10", "20", "300", "200", {10, 20, 310, 220}},
      {"", "", "320", "240", {10, 20, 330, 260}},      // size only
      {"50", "", "", "", {50, 20, 370, 260}},          // left only
      {"", "70", "100", "", {50, 70, 370, 310}},       // top only; width without height: no resize
      {"abc", "90", "x", "10", {50, 90, 370, 330}},    // a left that is no number keeps the left
      {"$20", "-5", "0x100", "+128", {32, -5, 288, 123}},  // integer texts
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(s.Run("qvSetWindowPos", {w.Text(), c.left, c.top, c.width, c.height, "", ""}));
    const RECT r = WindowBox(w.get());
    EXPECT_EQ(r.left, c.expected.left) << c.left << "," << c.top << "," << c.width << "," << c.height;
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

TEST(SetWindowPos, ClientSizeGivesTheClientArea) {
  Session s;
  TestWindow w("Client Sized");
  EXPECT_TRUE(s.Run("qvSetWindowPos", {w.Text(), "", "", "400", "300", "", "clientsize"}));
  const RECT client = ClientBox(w.get());
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 300);
}

TEST(SetWindowPos, AlwaysOnTopAndBackInTheOrdinaryBand) {
  Session s;
  TestWindow w("Topmost");
  EXPECT_TRUE(s.Run("qvSetWindowPos", {w.Text(), "", "", "", "", "alwaysontop", ""}));
  EXPECT_TRUE(ExStyleOf(w.get()) & WS_EX_TOPMOST);
  EXPECT_TRUE(s.Run("qvSetWindowPos", {w.Text(), "", "", "", "", "", ""}));
  EXPECT_FALSE(ExStyleOf(w.get()) & WS_EX_TOPMOST);
  EXPECT_TRUE(s.Run("qvSetWindowPos", {w.Text(), "", "", "", "", "AlwaysOnTop", ""}));
  EXPECT_TRUE(s.Run("qvSetWindowPos", {w.Text(), "", "", "", "", "AlwaysOnTopp", ""}));
  EXPECT_FALSE(ExStyleOf(w.get()) & WS_EX_TOPMOST);
}

TEST(SetWindowPos, HandleParameter) {
  Session s;
  EXPECT_TRUE(s.Run("qvSetWindowPos", {"", "1", "2", "3", "4", "", ""}));
  EXPECT_FALSE(s.Run("qvSetWindowPos", {"0", "1", "2", "3", "4", "", ""}));
  EXPECT_FALSE(s.Run("qvSetWindowPos", {"w", "1", "2", "3", "4", "", ""}));
  // A handle of no window: read as an empty rectangle, placed nowhere; the action answers true.
  for (const char* call : {"GetWindowRect", "GetClientRect", "SetWindowPos"}) ExpectSystemFailure(call);
  EXPECT_TRUE(s.Run("qvSetWindowPos", {"77777", "1", "2", "3", "4", "", ""}));
}

TEST(Transparency, LevelsBecomeLayeredAlpha) {
  Session s;
  struct Case {
    const char* level;
    bool result, layered;
    BYTE alpha;
  } cases[] = {
      {"50", true, true, 127}, {"100", true, true, 255}, {"150", true, true, 255}, {"99", true, true, 252},
      {"1", true, true, 2},    {"0", true, true, 0},     {"$10", true, true, 40},
      {"-5", true, false, 0},  {"abc", false, false, 0}, {"", false, false, 0},   {"50.5", false, false, 0},
  };
  for (const Case& c : cases) {
    TestWindow w("Layered");
    EXPECT_EQ(s.Run("qvSetWindowTransparent", {w.Text(), c.level}), c.result) << c.level;
    EXPECT_EQ((ExStyleOf(w.get()) & WS_EX_LAYERED) != 0, c.layered) << c.level;
    if (!c.layered) continue;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(w.get(), nullptr, &alpha, &flags)) << c.level;
    EXPECT_EQ(alpha, c.alpha) << c.level;
    EXPECT_EQ(flags, DWORD(LWA_ALPHA)) << c.level;
  }
  EXPECT_TRUE(s.Run("qvSetWindowTransparent", {"0", "50"}));
  EXPECT_FALSE(s.Run("qvSetWindowTransparent", {"none", "50"}));
}

TEST(Transparency, CancelClearsTheLayeredStyleAndRepaintsEverything) {
  Session s;
  TestWindow w("Opaque Again"), bystander("Bystander");
  ShowWindow(w.get(), SW_SHOWNOACTIVATE);
  ShowWindow(bystander.get(), SW_SHOWNOACTIVATE);
  ASSERT_TRUE(s.Run("qvSetWindowTransparent", {w.Text(), "40"}));
  ASSERT_TRUE(ExStyleOf(w.get()) & WS_EX_LAYERED);
  ValidateRect(bystander.get(), nullptr);
  EXPECT_TRUE(s.Run("qvCancelWindowTransparency", {w.Text()}));
  EXPECT_FALSE(ExStyleOf(w.get()) & WS_EX_LAYERED);
  EXPECT_TRUE(HasUpdateRegion(bystander.get()));

  ValidateRect(bystander.get(), nullptr);
  EXPECT_TRUE(s.Run("qvCancelWindowTransparency", {"0"}));
  EXPECT_TRUE(HasUpdateRegion(bystander.get()));
  EXPECT_FALSE(s.Run("qvCancelWindowTransparency", {"opaque"}));
}

// The library runs only on Windows 7 and later, so it repaints whatever version the system
// claims (a compatibility mode may claim an older one) and without asking (the PE check sees
// that no version query is imported): before the host's start notice too.
TEST(RefreshWindows, RepaintsEveryWindowWithoutAskingTheVersion) {
  qvhost::Host host;
  qvhost::MainWindow main;
  qvhost::Plugin plugin(PluginPath());
  host.SetMainWindow(main.Handle());
  plugin.Init(main.Handle());
  plugin.Register(host);
  std::int32_t refresh = 0;
  for (const auto& a : host.catalogue)
    if (a.name == "qvRefreshWindows") refresh = a.id;
  ASSERT_NE(refresh, 0);
  TestWindow w("Refreshed");
  ShowWindow(w.get(), SW_SHOWNOACTIVATE);
  const auto repaints = [&] {
    ValidateRect(w.get(), nullptr);
    EXPECT_FALSE(HasUpdateRegion(w.get()));
    EXPECT_TRUE(plugin.Exec(refresh, std::vector<std::string>{}));
    return HasUpdateRegion(w.get());
  };
  EXPECT_TRUE(repaints());  // no start notice yet
  plugin.Message(1);
  EXPECT_TRUE(repaints());
}

TEST(IsWindow, StateWords) {
  Session s;
  TestWindow w("Tested");
  struct Case {
    const char* word;
    const char* expected;
  } cases[] = {
      {"Visible", "False"}, {"present", "True"}, {"ENABLED", "True"},  {"Maximized", "False"},
      {"Minimized", "False"}, {"Show", "False"}, {"NoSuchWord", "False"}, {"", "False"},
  };
  for (const Case& c : cases) {
    s.host.SetVar("[state]", "unset");
    EXPECT_TRUE(s.Run("qvIsWindow", {w.Text(), c.word, "[state]"})) << c.word;
    EXPECT_EQ(s.host.GetVar("[state]"), c.expected) << c.word;
  }
  ShowWindow(w.get(), SW_SHOWMAXIMIZED);
  for (const char* word : {"visible", "Maximized"}) {
    ASSERT_TRUE(s.Run("qvIsWindow", {w.Text(), word, "[state]"}));
    EXPECT_EQ(s.host.GetVar("[state]"), "True") << word;
  }
  ShowWindow(w.get(), SW_MINIMIZE);
  ASSERT_TRUE(s.Run("qvIsWindow", {w.Text(), "Minimized", "[state]"}));
  EXPECT_EQ(s.host.GetVar("[state]"), "True");
  EnableWindow(w.get(), FALSE);
  ASSERT_TRUE(s.Run("qvIsWindow", {w.Text(), "Enabled", "[state]"}));
  EXPECT_EQ(s.host.GetVar("[state]"), "False");
}

TEST(IsWindow, HandlesThatAreNoWindow) {
  Session s;
  s.host.SetVar("[state]", "unset");
  EXPECT_FALSE(s.Run("qvIsWindow", {"0", "Present", "[state]"}));
  EXPECT_FALSE(s.Run("qvIsWindow", {"123456", "Present", "[state]"}));
  EXPECT_EQ(s.host.GetVar("[state]"), "unset");
  EXPECT_FALSE(s.Run("qvIsWindow", {"abc", "Present", "[state]"}));
  EXPECT_EQ(s.host.GetVar("[state]"), "False");
}

TEST(EnableWindow, EnableAndDisable) {
  Session s;
  TestWindow w("Switched");
  EXPECT_TRUE(s.Run("qvDisableWindow", {w.Text()}));
  EXPECT_FALSE(IsWindowEnabled(w.get()));
  EXPECT_TRUE(s.Run("qvEnableWindow", {w.Text()}));
  EXPECT_TRUE(IsWindowEnabled(w.get()));
  for (const char* action : {"qvEnableWindow", "qvDisableWindow"}) {
    EXPECT_TRUE(s.Run(action, {"0"}));
    EXPECT_FALSE(s.Run(action, {"zero"}));
  }
}

TEST(GetWindowRectangle, OuterOrClientSize) {
  Session s;
  TestWindow w("Measured", WS_OVERLAPPEDWINDOW, nullptr, {30, 40, 30 + 333, 40 + 222});
  const RECT outer = WindowBox(w.get()), client = ClientBox(w.get());
  ASSERT_NE(client.right, outer.right - outer.left);  // the frame makes a difference
  const std::vector<std::string> vars = {"[l]", "[t]", "[w]", "[h]"};
  EXPECT_TRUE(s.Run("qvGetWindowRectangle", {w.Text(), "[l]", "[t]", "[w]", "[h]", ""}));
  EXPECT_EQ(s.host.GetVar("[l]"), "30");
  EXPECT_EQ(s.host.GetVar("[t]"), "40");
  EXPECT_EQ(s.host.GetVar("[w]"), "333");
  EXPECT_EQ(s.host.GetVar("[h]"), "222");
  EXPECT_TRUE(s.Run("qvGetWindowRectangle", {w.Text(), "[l]", "[t]", "[w]", "[h]", "ClientSize"}));
  EXPECT_EQ(s.host.GetVar("[l]"), "30");
  EXPECT_EQ(s.host.GetVar("[t]"), "40");
  EXPECT_EQ(s.host.GetVar("[w]"), std::to_string(client.right));
  EXPECT_EQ(s.host.GetVar("[h]"), std::to_string(client.bottom));

  for (const auto& v : vars) s.host.SetVar(v, "unset");
  EXPECT_TRUE(s.Run("qvGetWindowRectangle", {"", "[l]", "[t]", "[w]", "[h]", ""}));
  EXPECT_FALSE(s.Run("qvGetWindowRectangle", {"0", "[l]", "[t]", "[w]", "[h]", ""}));
  EXPECT_FALSE(s.Run("qvGetWindowRectangle", {"654321", "[l]", "[t]", "[w]", "[h]", ""}));
  EXPECT_FALSE(s.Run("qvGetWindowRectangle", {"zz", "[l]", "[t]", "[w]", "[h]", ""}));
  for (const auto& v : vars) EXPECT_EQ(s.host.GetVar(v), "unset");
}

TEST(DesktopRectangle, WithoutATaskbarTheWholeDesktop) {
  Session s;
  ASSERT_EQ(FindWindowA("Shell_TrayWnd", ""), nullptr);
  const RECT desktop = WindowBox(GetDesktopWindow());
  EXPECT_TRUE(s.Run("qvGetDesktopRectangle", {"[l]", "[t]", "[w]", "[h]"}));
  EXPECT_EQ(s.host.GetVar("[l]"), std::to_string(desktop.left));
  EXPECT_EQ(s.host.GetVar("[t]"), std::to_string(desktop.top));
  EXPECT_EQ(s.host.GetVar("[w]"), std::to_string(desktop.right - desktop.left));
  EXPECT_EQ(s.host.GetVar("[h]"), std::to_string(desktop.bottom - desktop.top));
}

TEST(DesktopRectangle, TheTaskbarStripIsLeftOut) {
  Session s;
  const RECT d = WindowBox(GetDesktopWindow());
  const LONG height = d.bottom - d.top;
  struct Case {
    RECT bar;
    RECT expected;
  } cases[] = {
      {{d.left, d.bottom - 30, d.right, d.bottom}, {d.left, d.top, d.right, d.bottom - 30}},  // bottom
      {{d.left, d.top, d.right, d.top + 40}, {d.left, d.top + 40, d.right, d.bottom}},        // top
      {{d.left, d.top, d.left + 60, d.bottom}, {d.left + 60, d.top, d.right, d.bottom}},      // left
      {{d.left + 100, d.bottom - 30, d.left + 300, d.bottom}, d},  // not along a whole edge
  };
  for (const Case& c : cases) {
    TestWindow bar("", WS_POPUP, "Shell_TrayWnd", c.bar);
    ASSERT_EQ(FindWindowA("Shell_TrayWnd", ""), bar.get());
    ASSERT_TRUE(s.Run("qvGetDesktopRectangle", {"[l]", "[t]", "[w]", "[h]"}));
    EXPECT_EQ(s.host.GetVar("[l]"), std::to_string(c.expected.left));
    EXPECT_EQ(s.host.GetVar("[t]"), std::to_string(c.expected.top));
    EXPECT_EQ(s.host.GetVar("[w]"), std::to_string(c.expected.right - c.expected.left));
    EXPECT_EQ(s.host.GetVar("[h]"), std::to_string(c.expected.bottom - c.expected.top));
  }
  TestWindow titled("Not The Taskbar", WS_POPUP, "Shell_TrayWnd", {d.left, d.bottom - 30, d.right, d.bottom});
  ASSERT_TRUE(s.Run("qvGetDesktopRectangle", {"[l]", "[t]", "[w]", "[h]"}));
  EXPECT_EQ(s.host.GetVar("[h]"), std::to_string(height));  // a titled window of that class is not it
}

}  // namespace
}  // namespace qvtest
