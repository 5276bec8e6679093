// qvShowIcon, qvShowTaskBar, the screen-saver actions and qvExitWindows through the exports,
// on real windows and the real screen-saver setting of the test prefix. No session is ever
// ended here (see component/desktop_session_end_test for the requests).
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/import_patch.h"
#include "frame/Sync.h"

#include <atomic>
#include <vector>

namespace qvtest {
namespace {

// A decimal zero in the user's regional settings ("0,0" in Russian ones).
std::string DecimalZero() {
  char separator[8] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
  return std::string("0") + separator + "0";
}

// A top-level window of a given class and title, standing in for a shell window, with a
// procedure that counts WM_CLOSE. It lives on a thread of its own that keeps answering its
// messages: other test programs in the prefix may send to a window of that class (the shell's
// notification calls look for "Shell_TrayWnd") and must not wait on this test.
class StandIn {
 public:
  StandIn(const char* className, const char* title) : className_(className), title_(title) {
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = qv::Thread([this, ready] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = &Procedure;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = className_;
      RegisterClassA(&wc);
      window_ = CreateWindowExA(0, className_, title_, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                                nullptr);
      ShowWindow(window_, SW_SHOWNOACTIVATE);
      SetEvent(ready);
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
      DestroyWindow(window_);
      UnregisterClassA(className_, GetModuleHandleA(nullptr));
    });
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
  }
  ~StandIn() {
    PostThreadMessageA(GetWindowThreadProcessId(window_, nullptr), WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND get() const { return window_; }
  static inline std::atomic<int> closes = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CLOSE) {
      ++closes;
      return 0;  // stays open
    }
    return DefWindowProcA(w, m, wp, lp);
  }
  const char* className_;
  const char* title_;
  HWND window_ = nullptr;
  qv::Thread thread_;
};

TEST(ShowIcon, HidesAndShowsTheApplicationWindowTitledAsAppTitle) {
  Session s;
  HWND app = s.application.Handle();
  ASSERT_TRUE(IsWindowVisible(app));
  EXPECT_TRUE(s.Run("qvShowIcon", {"False"}));
  EXPECT_FALSE(IsWindowVisible(app));
  for (const char* noFlag : {"1", "0", "", "yes", " True", "-1"}) {
    EXPECT_TRUE(s.Run("qvShowIcon", {noFlag})) << noFlag;
    EXPECT_FALSE(IsWindowVisible(app)) << noFlag;
  }
  EXPECT_TRUE(s.Run("qvShowIcon", {"true"}));
  EXPECT_TRUE(IsWindowVisible(app));
  EXPECT_TRUE(s.Run("qvShowIcon", {DecimalZero()}));  // a decimal zero is false
  EXPECT_FALSE(IsWindowVisible(app));
  EXPECT_TRUE(s.Run("qvShowIcon", {"2e3"}));
  EXPECT_TRUE(IsWindowVisible(app));
}

TEST(ShowIcon, OnlyTheApplicationClassWithExactlyThatTitle) {
  Session s;
  HWND app = s.application.Handle();
  // The host changed "[AppTitle]" without renaming its window: nothing is found.
  s.host.SetVar("[AppTitle]", "Renamed publication");
  EXPECT_TRUE(s.Run("qvShowIcon", {"False"}));
  EXPECT_TRUE(IsWindowVisible(app));
  // A window of another class with that title is not the application window.
  char title[128] = {};
  GetWindowTextA(s.window.Handle(), title, sizeof title);
  s.host.SetVar("[AppTitle]", title);
  EXPECT_TRUE(s.Run("qvShowIcon", {"False"}));
  EXPECT_TRUE(IsWindowVisible(s.window.Handle()));
  // A title that only begins like it is another title.
  s.host.SetVar("[AppTitle]", s.application.Title().substr(0, 6));
  EXPECT_TRUE(s.Run("qvShowIcon", {"False"}));
  EXPECT_TRUE(IsWindowVisible(app));
}

TEST(ShowIcon, ReadsAppTitleFromTheHostForEveryParameter) {
  Session s;
  s.host.recordReads = true;
  // Booleans, texts that are none, and a title that names no window: "[AppTitle]" is read
  // once, every time, before anything else is decided.
  for (const char* visible : {"True", "false", "2e3", "1", "", "yes", " True"}) {
    for (const bool known : {true, false}) {
      s.host.SetVar("[AppTitle]", known ? s.application.Title() : std::string("No such window"));
      s.host.variablesRead.clear();
      EXPECT_TRUE(s.Run("qvShowIcon", {visible})) << visible;
      EXPECT_EQ(s.host.variablesRead, std::vector<std::string>{"[AppTitle]"}) << visible << " " << known;
    }
  }
}

TEST(ShowTaskBar, HidesUntilShownAgain) {
  ASSERT_EQ(FindWindowA("Shell_TrayWnd", nullptr), nullptr);  // no taskbar with the headless driver
  {
    Session s;
    EXPECT_TRUE(s.Run("qvShowTaskBar", {"False"}));  // none: nothing to do
  }
  StandIn taskbar("Shell_TrayWnd", "");
  Session s;
  EXPECT_TRUE(s.Run("qvShowTaskBar", {"False"}));
  EXPECT_FALSE(IsWindowVisible(taskbar.get()));
  EXPECT_TRUE(s.Run("qvShowTaskBar", {"1"}));  // not a boolean text
  EXPECT_FALSE(IsWindowVisible(taskbar.get()));
  EXPECT_TRUE(s.Run("qvShowTaskBar", {"TRUE"}));
  EXPECT_TRUE(IsWindowVisible(taskbar.get()));
}

// The messages the plug-in posts while a test watches; they are posted all the same.
struct Post {
  HWND window;
  UINT message;
  WPARAM w;
};
std::vector<Post> g_posts;
decltype(&PostMessageA) g_realPost = &PostMessageA;
BOOL WINAPI RecordPost(HWND window, UINT message, WPARAM w, LPARAM l) {
  g_posts.push_back({window, message, w});
  return g_realPost(window, message, w, l);
}

// What the plug-in asks of the screen-saver setting, answered by a setting of the test's own:
// Windows 7 may read a just-changed setting back as off (Wine's own tests allow it there), so
// the status and the start follow what the system answers, whatever was set before.
struct SaverSetting {
  std::vector<UINT> sets;  // SPI_SETSCREENSAVEACTIVE's values, in order
  BOOL active = FALSE;
  BOOL answers = TRUE;
} g_saver;
BOOL WINAPI AnswerSaverSetting(UINT action, UINT value, PVOID data, UINT) {
  if (action == SPI_SETSCREENSAVEACTIVE) {
    g_saver.sets.push_back(value);
    g_saver.active = value != 0;
    return TRUE;
  }
  if (action == SPI_GETSCREENSAVEACTIVE && g_saver.answers) {
    *static_cast<BOOL*>(data) = g_saver.active;
    return TRUE;
  }
  return FALSE;
}

TEST(ScreenSaver, SettingStatusAndRunFollowTheSystem) {
  Session s;
  ImportPatch setting(s.plugin->Module(), "user32.dll", "SystemParametersInfoA",
                      reinterpret_cast<void*>(&AnswerSaverSetting));
  ImportPatch posts(s.plugin->Module(), "user32.dll", "PostMessageA", reinterpret_cast<void*>(&RecordPost));
  g_saver = {};
  g_saver.active = TRUE;
  const auto status = [&] {
    s.host.SetVar("[ss]", "unset");
    EXPECT_TRUE(s.Run("qvScreenSaverStatus", {"[ss]"}));
    return s.host.GetVar("[ss]");
  };

  EXPECT_TRUE(s.Run("qvScreenSaverOn", {"False"}));
  EXPECT_EQ(g_saver.sets, std::vector<UINT>{0});
  EXPECT_EQ(status(), "False");
  g_posts.clear();
  EXPECT_FALSE(s.Run("qvScreenSaverRun"));  // disabled: nothing starts
  EXPECT_TRUE(g_posts.empty());

  EXPECT_TRUE(s.Run("qvScreenSaverOn", {"1"}));  // not a boolean text: nothing is asked
  EXPECT_EQ(g_saver.sets.size(), 1u);
  EXPECT_TRUE(s.Run("qvScreenSaverOn", {"true"}));
  EXPECT_EQ(g_saver.sets, (std::vector<UINT>{0, 1}));
  EXPECT_EQ(status(), "True");
  // What the plug-in asks: the desktop window, to start the screen saver.
  g_posts.clear();
  EXPECT_TRUE(s.Run("qvScreenSaverRun"));
  ASSERT_EQ(g_posts.size(), 1u);
  EXPECT_EQ(g_posts[0].window, GetDesktopWindow());
  EXPECT_EQ(g_posts[0].message, UINT(WM_SYSCOMMAND));
  EXPECT_EQ(g_posts[0].w, WPARAM(SC_SCREENSAVE));

  // Windows 7 reading the setting back as off right after it was switched on.
  g_saver.active = FALSE;
  EXPECT_EQ(status(), "False");
  g_posts.clear();
  EXPECT_FALSE(s.Run("qvScreenSaverRun"));
  EXPECT_TRUE(g_posts.empty());
  g_saver.answers = FALSE;  // a setting that cannot be read counts as off
  ExpectSystemFailure("SystemParametersInfoA");
  EXPECT_EQ(status(), "False");
  g_saver.answers = TRUE;

  EXPECT_TRUE(s.Run("qvScreenSaverOn", {DecimalZero()}));
  EXPECT_EQ(g_saver.sets, (std::vector<UINT>{0, 1, 0}));
  EXPECT_EQ(status(), "False");
}

// The real setting, where both systems agree: switched off and read back off.
TEST(ScreenSaver, TheRealSettingSwitchesOff) {
  Session s;
  BOOL original = FALSE;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &original, 0));
  EXPECT_TRUE(s.Run("qvScreenSaverOn", {"False"}));
  BOOL on = TRUE;
  SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &on, 0);
  EXPECT_FALSE(on);
  SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, original, nullptr, 0);
}

TEST(ExitWindows, ExitDialogClosesTheShellsProgramManagerWindow) {
  // Only with no real shell desktop window in this prefix: its close would end the session.
  if (FindWindowA("Progman", "Program Manager")) GTEST_SKIP() << "a real shell desktop window exists";
  StandIn other("Progman", "Another title");
  StandIn shell("Progman", "Program Manager");
  Session s;
  StandIn::closes = 0;
  EXPECT_TRUE(s.Run("qvExitWindows", {"exitdialog"}));
  EXPECT_EQ(StandIn::closes, 1);
  EXPECT_TRUE(IsWindow(shell.get()));
}

TEST(ExitWindows, OtherWordsDoNothingAndAnswerTrue) {
  Session s;
  StandIn::closes = 0;
  for (const char* word : {"", "Sleep", "Hibernate", " LogOff", "ShutDown!", "2"})
    EXPECT_TRUE(s.Run("qvExitWindows", {word})) << word;
  EXPECT_EQ(StandIn::closes, 0);
}

}  // namespace
}  // namespace qvtest
