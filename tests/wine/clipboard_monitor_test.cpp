// The clipboard monitor through the plug-in's exports: changes made by a second process, the
// viewer chain kept intact as other viewers join and leave, the closing notice, unload, and
// repeated start and stop.
#include "host/Input.h"
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/mouse_clipboard_support.h"

#include <atomic>

namespace qvtest {
namespace {

using Lines = std::vector<std::string>;

const std::string kPublication =
    ":OnClip\nSetVar \"[changes]\" \"[changes]+\"\nReturn\n"
    ":Other\nSetVar \"[other]\" \"[other]+\"\nReturn\n"
    ":StopInside\nqvClipboardMonitor \"False\" \"\"\nReturn\n"
    // Marks its start and its return in [log]; the first time it runs [again], later nothing.
    ":Nested\nSetVar \"[log]\" \"[log]<\"\nGoSub \"[again]\"\nSetVar \"[log]\" \"[log]>\"\nReturn\n"
    ":CopyOnce\nSetVar \"[again]\" \"Nothing\"\nSetClipboard \"inner\"\nReturn\n"
    ":CopyAndStop\nSetVar \"[again]\" \"Nothing\"\nSetClipboard \"inner\"\nqvClipboardMonitor \"False\" \"\"\nReturn\n"
    ":Nothing\nReturn\n";

// Puts each text on the clipboard from another process, one change per text, pumping this
// thread's messages meanwhile.
void ChangeClipboardElsewhere(const std::vector<std::string>& texts) {
  std::string program = "Z:" QV_CLIPBOARD_WRITER;
  for (char& c : program)
    if (c == '/') c = '\\';
  std::string command = "\"" + program + "\"";
  for (const std::string& t : texts) command += " \"" + t + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 60000));
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  qvhost::Script::PumpMessages(100);  // the last notice
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) text = p;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// A well-behaved clipboard viewer of the test program, counting what reaches it.
class TestViewer {
 public:
  TestViewer() {
    static const ATOM atom = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = &Procedure;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "qvTestClipboardViewer";
      return RegisterClassA(&wc);
    }();
    (void)atom;
    window_ = CreateWindowExA(0, "qvTestClipboardViewer", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    next = SetClipboardViewer(window_);
    draws = 0;  // the greeting
  }
  ~TestViewer() {
    Leave();
    DestroyWindow(window_);
  }
  void Leave() {
    if (joined_) ChangeClipboardChain(window_, next);
    joined_ = false;
  }
  HWND Handle() const { return window_; }

  HWND next = nullptr;
  int draws = 0;
  int chainNotices = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestViewer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == WM_DRAWCLIPBOARD) {
      ++self->draws;
      if (self->next) SendMessageA(self->next, message, wParam, lParam);
      return 0;
    }
    if (self && message == WM_CHANGECBCHAIN) {
      ++self->chainNotices;
      if (reinterpret_cast<HWND>(wParam) == self->next)
        self->next = reinterpret_cast<HWND>(lParam);
      else if (self->next)
        SendMessageA(self->next, message, wParam, lParam);
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  bool joined_ = true;
};

HWND MonitorWindow(const Session& s) {
  return reinterpret_cast<HWND>(std::intptr_t(std::stol(s.host.GetVar("[qvClipboardMonitorID]"))));
}

class ClipboardMonitor : public ::testing::Test {
 protected:
  ClipboardMonitor() : lock_(kClipboardLock), s{{.script = kPublication}} {}
  ~ClipboardMonitor() override { s.Run("qvClipboardMonitor", {"False", ""}); }

  int Changes() const { return int(s.host.GetVar("[changes]").size()); }

  SystemLock lock_;

 public:
  Session s;
};

TEST_F(ClipboardMonitor, JoiningRunsNothingAndEveryChangeRunsTheSubroutineOnce) {
  const HWND before = GetClipboardViewer();
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "onclip"}));
  const std::string id = s.host.GetVar("[qvClipboardMonitorID]");
  ASSERT_FALSE(id.empty());
  const HWND viewer = MonitorWindow(s);
  EXPECT_TRUE(IsWindow(viewer));
  EXPECT_EQ(GetClipboardViewer(), viewer);  // first in the chain now
  char name[32] = {};
  GetClassNameA(viewer, name, sizeof name);
  EXPECT_STREQ(name, "TPUtilWindow");
  qvhost::Script::PumpMessages(100);
  EXPECT_TRUE(s.host.transcript.empty());

  ChangeClipboardElsewhere({"one", "two", "three"});
  EXPECT_TRUE(PumpUntil([&] { return Changes() >= 3; }));
  EXPECT_EQ(s.host.transcript, (Lines(3, "GoSub \"onclip\"")));
  EXPECT_EQ(Changes(), 3);
  EXPECT_EQ(ClipboardText(), "three");

  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"false", "OnClip"}));
  EXPECT_TRUE(s.host.HasVar("[qvClipboardMonitorID]"));
  EXPECT_EQ(s.host.GetVar("[qvClipboardMonitorID]"), "");
  EXPECT_FALSE(IsWindow(viewer));
  EXPECT_EQ(GetClipboardViewer(), before);
  ChangeClipboardElsewhere({"four"});
  EXPECT_EQ(Changes(), 3);
}

TEST_F(ClipboardMonitor, StartingTwiceKeepsTheFirstSubroutineUntilARestart) {
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));
  const std::string id = s.host.GetVar("[qvClipboardMonitorID]");
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"TRUE", "Other"}));
  EXPECT_EQ(s.host.GetVar("[qvClipboardMonitorID]"), id);
  ChangeClipboardElsewhere({"a"});
  EXPECT_TRUE(PumpUntil([&] { return !s.host.transcript.empty(); }));
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"OnClip\""});

  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"False", ""}));
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "Other"}));
  s.host.transcript.clear();
  ChangeClipboardElsewhere({"b"});
  EXPECT_TRUE(PumpUntil([&] { return !s.host.transcript.empty(); }));
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"Other\""});
  EXPECT_EQ(s.host.GetVar("[other]"), "+");
}

TEST_F(ClipboardMonitor, AnythingButATrueBooleanStopsAndStoppingTwiceChangesNothing) {
  for (const char* off : {"1", "0", "", "no", "False"}) {
    ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"})) << off;
    const HWND viewer = MonitorWindow(s);
    EXPECT_TRUE(s.Run("qvClipboardMonitor", {off, "OnClip"})) << off;
    EXPECT_EQ(s.host.GetVar("[qvClipboardMonitorID]"), "") << off;
    EXPECT_FALSE(IsWindow(viewer)) << off;
  }
  s.host.SetVar("[qvClipboardMonitorID]", "untouched");
  EXPECT_TRUE(s.Run("qvClipboardMonitor", {"False", ""}));
  EXPECT_EQ(s.host.GetVar("[qvClipboardMonitorID]"), "untouched");
}

TEST_F(ClipboardMonitor, UnknownSubroutineKeepsTheChainAndRunsNothing) {
  TestViewer earlier;
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "NoSuchSub"}));
  EXPECT_FALSE(s.host.GetVar("[qvClipboardMonitorID]").empty());
  ChangeClipboardElsewhere({"x", "y"});
  EXPECT_TRUE(PumpUntil([&] { return earlier.draws >= 2; }));
  EXPECT_EQ(earlier.draws, 2);  // passed on by the monitor
  EXPECT_TRUE(s.host.transcript.empty());
}

TEST_F(ClipboardMonitor, AViewerBeforeTheMonitorGetsEveryNoticeAndItsLeavingIsFollowed) {
  TestViewer earlier;
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));
  ChangeClipboardElsewhere({"1", "2"});
  EXPECT_TRUE(PumpUntil([&] { return earlier.draws >= 2 && Changes() >= 2; }));
  EXPECT_EQ(earlier.draws, 2);
  EXPECT_EQ(Changes(), 2);

  earlier.Leave();  // the monitor is told, as the first viewer, and drops it from its place
  ChangeClipboardElsewhere({"3"});
  EXPECT_TRUE(PumpUntil([&] { return Changes() >= 3; }));
  EXPECT_EQ(earlier.draws, 2);
  EXPECT_EQ(Changes(), 3);
}

TEST_F(ClipboardMonitor, AViewerAfterTheMonitorAndItsLeavingKeepTheMonitorInformed) {
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));
  {
    TestViewer later;
    EXPECT_EQ(later.next, MonitorWindow(s));
    ChangeClipboardElsewhere({"1", "2"});
    EXPECT_TRUE(PumpUntil([&] { return later.draws >= 2 && Changes() >= 2; }));
    EXPECT_EQ(later.draws, 2);
    EXPECT_EQ(Changes(), 2);
  }
  EXPECT_EQ(GetClipboardViewer(), MonitorWindow(s));
  ChangeClipboardElsewhere({"3"});
  EXPECT_TRUE(PumpUntil([&] { return Changes() >= 3; }));
  EXPECT_EQ(Changes(), 3);
}

TEST_F(ClipboardMonitor, AViewerFurtherDownLeavingIsPassedOnToTheNextViewer) {
  TestViewer first;
  TestViewer second;  // second -> first
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));  // monitor -> second -> first
  first.Leave();
  EXPECT_EQ(second.chainNotices, 1);  // the monitor passed the notice on
  EXPECT_EQ(second.next, nullptr);
  ChangeClipboardElsewhere({"1"});
  EXPECT_TRUE(PumpUntil([&] { return second.draws >= 1 && Changes() >= 1; }));
  EXPECT_EQ(second.draws, 1);
  EXPECT_EQ(first.draws, 0);
  EXPECT_EQ(Changes(), 1);
}

TEST_F(ClipboardMonitor, SubroutineThatStopsTheMonitorStillLetsTheNoticeThrough) {
  TestViewer earlier;
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "StopInside"}));
  const HWND viewer = MonitorWindow(s);
  ChangeClipboardElsewhere({"1"});
  EXPECT_TRUE(PumpUntil([&] { return earlier.draws >= 1; }));
  EXPECT_EQ(earlier.draws, 1);
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"StopInside\""});
  EXPECT_EQ(s.host.GetVar("[qvClipboardMonitorID]"), "");
  EXPECT_FALSE(IsWindow(viewer));
  EXPECT_EQ(GetClipboardViewer(), earlier.Handle());
  ChangeClipboardElsewhere({"2"});
  EXPECT_TRUE(PumpUntil([&] { return earlier.draws >= 2; }));
  EXPECT_EQ(s.host.transcript.size(), 1u);
}

// The subroutine never runs inside itself: a change it makes runs it again once it has
// returned; stopped meanwhile, the monitor runs nothing more. The other viewers get every notice.
TEST_F(ClipboardMonitor, AChangeMadeByTheSubroutineRunsItAfterItReturns) {
  struct Case {
    const char* again;
    const char* log;
    std::size_t calls;
  };
  const Case cases[] = {{"CopyOnce", "<><>", 2}, {"CopyAndStop", "<>", 1}};
  for (const Case& c : cases) {
    TestViewer earlier;
    ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "Nested"}));
    s.host.SetVar("[log]", "");
    s.host.SetVar("[again]", c.again);
    s.host.transcript.clear();
    ChangeClipboardElsewhere({"outer"});
    EXPECT_TRUE(PumpUntil([&] { return earlier.draws >= 2 && s.host.GetVar("[log]").size() >= 2 * c.calls; }));
    qvhost::Script::PumpMessages(100);
    EXPECT_EQ(s.host.GetVar("[log]"), c.log) << c.again;
    EXPECT_EQ(s.host.transcript, Lines(c.calls, "GoSub \"Nested\"")) << c.again;
    EXPECT_EQ(earlier.draws, 2) << c.again;  // "outer" and "inner" both went down the chain
    EXPECT_EQ(ClipboardText(), "inner");
    ASSERT_TRUE(s.Run("qvClipboardMonitor", {"False", ""}));
  }
}

TEST_F(ClipboardMonitor, ClosingNoticeStopsTheMonitor) {
  const HWND before = GetClipboardViewer();
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));
  s.plugin->Message(2);
  EXPECT_EQ(s.host.GetVar("[qvClipboardMonitorID]"), "");
  EXPECT_EQ(GetClipboardViewer(), before);
  ChangeClipboardElsewhere({"1"});
  EXPECT_TRUE(s.host.transcript.empty());
  s.host.SetVar("[qvClipboardMonitorID]", "untouched");
  s.plugin->Message(2);  // nothing runs now: nothing changes
  EXPECT_EQ(s.host.GetVar("[qvClipboardMonitorID]"), "untouched");
}

TEST_F(ClipboardMonitor, UnloadLeavesTheChainBeforeTheCodeGoes) {
  TestViewer earlier;
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));
  const HWND viewer = MonitorWindow(s);
  s.plugin->Unload();
  EXPECT_FALSE(IsWindow(viewer));
  EXPECT_EQ(GetClipboardViewer(), earlier.Handle());
  EXPECT_FALSE(s.host.GetVar("[qvClipboardMonitorID]").empty());  // unload writes no variable
  ChangeClipboardElsewhere({"after unload"});
  EXPECT_TRUE(PumpUntil([&] { return earlier.draws >= 1; }));
  EXPECT_TRUE(s.host.transcript.empty());

  s.plugin = std::make_unique<qvhost::Plugin>(PluginPath());
  s.plugin->Start(s.host, s.window.Handle());
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));
  ChangeClipboardElsewhere({"again"});
  EXPECT_TRUE(PumpUntil([&] { return Changes() >= 1; }));
  EXPECT_EQ(earlier.draws, 2);
}

TEST_F(ClipboardMonitor, RepeatedStartAndStopLeavesNothingBehind) {
  TestViewer earlier;
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", i % 2 ? "OnClip" : "Other"}));
    ASSERT_TRUE(s.Run("qvClipboardMonitor", {"False", ""}));
  }
  EXPECT_EQ(HiddenWindowCount(), 0);
  EXPECT_EQ(GetClipboardViewer(), earlier.Handle());
  EXPECT_EQ(earlier.chainNotices, 0);  // every leave was handled above it
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));
  ChangeClipboardElsewhere({"1"});
  EXPECT_TRUE(PumpUntil([&] { return earlier.draws >= 1 && Changes() >= 1; }));
  EXPECT_EQ(earlier.draws, 1);
  EXPECT_EQ(Changes(), 1);
}

// A viewer on a thread of its own that stops taking messages when told, as a hung program's
// window does, and takes them again when released (or after half a minute at the latest).
class HangingViewer {
 public:
  explicit HangingViewer(HWND expectedNext) : next_(expectedNext) {
    hang_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
    WaitPumping(ready_);  // joining, the viewer passes its greeting on to the test's viewer
  }
  ~HangingViewer() {
    Release();
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    WaitPumping(thread_);  // leaving, the chain's first viewer (this thread's) is told
    for (HANDLE h : {thread_, hang_, release_, ready_}) CloseHandle(h);
  }
  // Waits for the object while taking this thread's sent messages, as the chain needs.
  static void WaitPumping(HANDLE object) {
    const DWORD start = GetTickCount();
    while (MsgWaitForMultipleObjects(1, &object, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0 &&
           GetTickCount() - start < 30000)
      qvhost::Script::PumpMessages(0);
  }
  void Hang() {
    SetEvent(hang_);
    while (!hanging_) Sleep(10);
  }
  void Release() { SetEvent(release_); }
  HWND Handle() const { return window_; }

  std::atomic<int> draws{0};
  std::atomic<bool> hanging_{false}, hangEnded{false};

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HangingViewer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == WM_DRAWCLIPBOARD) {
      ++self->draws;
      if (self->next_) SendMessageA(self->next_, message, wParam, lParam);
      return 0;
    }
    if (self && message == WM_CHANGECBCHAIN) {
      if (reinterpret_cast<HWND>(wParam) == self->next_)
        self->next_ = reinterpret_cast<HWND>(lParam);
      else if (self->next_)
        SendMessageA(self->next_, message, wParam, lParam);
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
  static DWORD WINAPI Run(void* p) {
    auto* self = static_cast<HangingViewer*>(p);
    self->threadId_ = GetCurrentThreadId();
    self->window_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(self->window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    SetWindowLongPtrA(self->window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    const HWND next = SetClipboardViewer(self->window_);
    EXPECT_EQ(next, self->next_);
    self->draws = 0;  // the greeting
    SetEvent(self->ready_);
    MSG m;
    for (;;) {
      const HANDLE events[] = {self->hang_};
      const DWORD woken = MsgWaitForMultipleObjects(1, events, FALSE, INFINITE, QS_ALLINPUT);
      if (woken == WAIT_OBJECT_0 && !self->hanging_) {
        self->hanging_ = true;
        WaitForSingleObject(self->release_, 30000);  // takes no message meanwhile
        self->hangEnded = true;
      }
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
          ChangeClipboardChain(self->window_, self->next_);
          DestroyWindow(self->window_);
          return 0;
        }
        DispatchMessageA(&m);
      }
    }
  }

  HWND next_;
  HANDLE hang_, release_, ready_, thread_;
  DWORD threadId_ = 0;
  HWND window_ = nullptr;
};

// A change notice passed on to a viewer whose program hangs gives up on it: the publication
// goes on, and once the program takes messages again the chain after it is intact.
TEST_F(ClipboardMonitor, AHungViewerAfterTheMonitorFreezesNothingAndKeepsItsPlace) {
  ExpectSystemFailure("SendUnlessHung");  // the notice the hung viewer misses
  TestViewer last;
  HangingViewer hung(last.Handle());  // monitor -> hung -> last
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));
  qvhost::Script::PumpMessages(100);

  hung.Hang();
  ASSERT_TRUE(qvhost::input::CopyText("while it hangs"));
  EXPECT_TRUE(PumpUntil([&] { return Changes() >= 1; }, 20000));
  EXPECT_FALSE(hung.hangEnded);  // the subroutine ran, and the notice was given up, while it hung

  hung.Release();
  EXPECT_TRUE(PumpUntil([&] { return bool(hung.hangEnded); }));
  qvhost::Script::PumpMessages(100);
  const int before = last.draws;
  ASSERT_TRUE(qvhost::input::CopyText("after"));
  EXPECT_TRUE(PumpUntil([&] { return Changes() >= 2 && last.draws > before; }));
  EXPECT_EQ(Changes(), 2);
  EXPECT_EQ(GetClipboardViewer(), MonitorWindow(s));
}

// Unload without the closing notice runs under the loader lock: leaving the chain must not wait
// for another program's viewer ahead of the monitor, here one that hangs. The viewer is told
// all the same, once it takes messages again, and the chain behind the monitor stays whole.
TEST_F(ClipboardMonitor, UnloadWithoutTheClosingNoticeWaitsForNoOtherViewer) {
  TestViewer earlier;
  ASSERT_TRUE(s.Run("qvClipboardMonitor", {"True", "OnClip"}));
  const HWND monitor = MonitorWindow(s);
  HangingViewer first(monitor);  // first -> monitor -> earlier
  ASSERT_EQ(GetClipboardViewer(), first.Handle());

  const std::size_t played = s.host.transcript.size();  // the greeting the new viewer passed on
  first.Hang();
  s.plugin->Unload();
  EXPECT_FALSE(first.hangEnded);  // unload returned while the viewer ahead still hung
  EXPECT_FALSE(IsWindow(monitor));

  first.Release();
  EXPECT_TRUE(PumpUntil([&] { return bool(first.hangEnded); }));
  qvhost::Script::PumpMessages(100);
  ChangeClipboardElsewhere({"after unload"});
  EXPECT_TRUE(PumpUntil([&] { return first.draws >= 1 && earlier.draws >= 1; }));
  EXPECT_EQ(s.host.transcript.size(), played);
  EXPECT_EQ(GetClipboardViewer(), first.Handle());

  s.plugin = std::make_unique<qvhost::Plugin>(PluginPath());  // for the fixture's stop
  s.plugin->Start(s.host, s.window.Handle());
}

}  // namespace
}  // namespace qvtest
