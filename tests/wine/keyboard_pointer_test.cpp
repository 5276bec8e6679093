// qvShowMousePointer, qvKBChangeLayout and qvKBGetLayout through the plug-in's exports, checked
// against the system's own pointer counter and keyboard layout of the host's thread.
#include "tests/wine/Session.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/mouse_clipboard_support.h"
#include "frame/Sync.h"


namespace qvtest {
namespace {

// The pointer display counter of this thread, read without changing it.
int PointerCounter() {
  const int counter = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return counter;
}

void SetPointerCounter(int value) {
  int now = PointerCounter();
  while (now < value) now = ShowCursor(TRUE);
  while (now > value) now = ShowCursor(FALSE);
}

class PointerAndKeyboard : public ::testing::Test {
 protected:
  PointerAndKeyboard() : lock_(kInputLock), original_(GetKeyboardLayout(0)) {
    SetForegroundWindow(s.window.Handle());
  }
  ~PointerAndKeyboard() override {
    SetPointerCounter(0);
    ActivateKeyboardLayout(original_, 0);
  }
  SystemLock lock_;
  HKL original_;

 public:
  Session s;
};

TEST_F(PointerAndKeyboard, PointerCounterEndsOnTheRightSideAfterOneFirstIncrement) {
  struct Case {
    int start;
    const char* param;
    int end;
  };
  const Case cases[] = {
      {0, "False", -1}, {-1, "false", -1},  // hiding twice in a row stays at -1
      {-1, "True", 0},  {-2, "TRUE", 0},    // hidden twice by other code: shown again
      {0, "True", 1},   {-3, "False", -2},  // already visible / hidden: one higher
      {3, "False", -1},
  };
  for (const Case& c : cases) {
    SetPointerCounter(c.start);
    EXPECT_TRUE(s.Run("qvShowMousePointer", {c.param})) << c.param << " from " << c.start;
    EXPECT_EQ(PointerCounter(), c.end) << c.param << " from " << c.start;
  }
}

TEST_F(PointerAndKeyboard, PointerParameterMustBeABooleanText) {
  SetPointerCounter(0);
  for (const char* bad : {"1", "0", "", "yes", " True", "True "}) {
    EXPECT_FALSE(s.Run("qvShowMousePointer", {bad})) << bad;
    EXPECT_EQ(PointerCounter(), 0) << bad;
  }
}

// What the plug-in asks of the keyboard layouts, answered by a layout of the test's own: the
// system's answer differs (Windows 8 and later switch the input language of the whole desktop,
// and only for the program with the keyboard focus; Wine switches the calling thread).
struct LayoutRequests {
  std::vector<std::string> loaded;  // the identifiers LoadKeyboardLayoutA was asked for
  std::vector<UINT> flags;
  HKL active = reinterpret_cast<HKL>(std::uintptr_t{0x04190419});
} g_layouts;
HKL WINAPI LoadLayoutAsked(LPCSTR id, UINT flags) {
  g_layouts.loaded.push_back(id);
  g_layouts.flags.push_back(flags);
  const std::uintptr_t language = std::strtoul(id, nullptr, 16);
  g_layouts.active = reinterpret_cast<HKL>(language << 16 | language);
  return g_layouts.active;
}
HKL WINAPI ActiveLayout(DWORD) { return g_layouts.active; }

class KeyboardLayouts : public PointerAndKeyboard {
 protected:
  KeyboardLayouts()
      : load_(s.plugin->Module(), "user32.dll", "LoadKeyboardLayoutA", reinterpret_cast<void*>(&LoadLayoutAsked)),
        read_(s.plugin->Module(), "user32.dll", "GetKeyboardLayout", reinterpret_cast<void*>(&ActiveLayout)) {
    g_layouts = {};
  }
  std::vector<std::string> Loaded() {
    std::vector<std::string> loaded;
    loaded.swap(g_layouts.loaded);
    for (UINT flags : g_layouts.flags) EXPECT_EQ(flags, UINT(KLF_ACTIVATE));
    g_layouts.flags.clear();
    return loaded;
  }
  ImportPatch load_, read_;
};

TEST_F(KeyboardLayouts, ChangeLayoutActivatesByIdentifierAndGetLayoutReadsIt) {
  using Ids = std::vector<std::string>;
  ASSERT_TRUE(s.Run("qvKBChangeLayout", {"2"}));
  EXPECT_EQ(Loaded(), Ids{"00000409"});
  ASSERT_TRUE(s.Run("qvKBGetLayout", {"Lang"}));
  EXPECT_EQ(s.host.GetVar("[Lang]"), "2");

  ASSERT_TRUE(s.Run("qvKBChangeLayout", {" 1"}));  // any integer text
  EXPECT_EQ(Loaded(), Ids{"00000419"});
  ASSERT_TRUE(s.Run("qvKBGetLayout", {"Lang"}));
  EXPECT_EQ(s.host.GetVar("[Lang]"), "1");

  ASSERT_TRUE(s.Run("qvKBChangeLayout", {"$2"}));
  EXPECT_EQ(Loaded(), Ids{"00000409"});
  EXPECT_FALSE(s.host.HasVar("[LastError]"));
}

TEST_F(KeyboardLayouts, OtherNumbersDoNothingAndNonIntegersReportAnError) {
  for (const char* number : {"3", "0", "-1", "1049"}) {
    EXPECT_TRUE(s.Run("qvKBChangeLayout", {number})) << number;
    EXPECT_TRUE(Loaded().empty()) << number;
  }
  EXPECT_FALSE(s.host.HasVar("[LastError]"));
  for (const char* text : {"abc", "", "1.0", "2x", "Russian"}) {
    s.host.SetVar("[LastError]", "");
    EXPECT_TRUE(s.Run("qvKBChangeLayout", {text})) << text;
    EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), "Ошибочка вышла.") << text;
    EXPECT_TRUE(Loaded().empty()) << text;
  }
}

TEST_F(KeyboardLayouts, AnUnknownLayoutIsReportedAndTheVariableKept) {
  g_layouts.active = reinterpret_cast<HKL>(std::uintptr_t{0x04070407});  // German
  s.host.SetVar("[Lang]", "kept");
  EXPECT_TRUE(s.Run("qvKBGetLayout", {"Lang"}));
  EXPECT_EQ(s.host.GetVar("[Lang]"), "kept");
  EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), "Неизвестно...");
}

// The thread whose layout the plug-in asks the system for, and how often.
DWORD g_layoutThread = 0;
int g_layoutCalls = 0;
HKL WINAPI RecordLayoutThread(DWORD thread) {
  g_layoutThread = thread;
  ++g_layoutCalls;
  return reinterpret_cast<HKL>(std::uintptr_t{0x04090409});
}

HWND g_foreground = nullptr;
HWND WINAPI ForegroundAnswer() { return g_foreground; }

// The layout read is that of the thread of the foreground window, here a window of another
// thread, not the caller's. (Wine answers every thread with the caller's layout, so the question
// asked is what is checked.)
TEST_F(PointerAndKeyboard, GetLayoutAsksTheForegroundWindowsThread) {
  HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HWND window = nullptr;
  DWORD ownerThread = 0;
  qv::Thread owner([&] {
    window = CreateWindowExA(0, "STATIC", "layout owner", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, nullptr, nullptr,
                             nullptr, nullptr);
    ownerThread = GetCurrentThreadId();
    SetEvent(made);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    DestroyWindow(window);
  });
  WaitForSingleObject(made, INFINITE);
  CloseHandle(made);
  ASSERT_NE(window, nullptr);
  {
    // The window in front, as Windows would answer once the user brought it there.
    g_foreground = window;
    ImportPatch front(s.plugin->Module(), "user32.dll", "GetForegroundWindow", reinterpret_cast<void*>(&ForegroundAnswer));
    ImportPatch patch(s.plugin->Module(), "user32.dll", "GetKeyboardLayout", reinterpret_cast<void*>(&RecordLayoutThread));
    g_layoutCalls = 0;
    EXPECT_TRUE(s.Run("qvKBGetLayout", {"Lang"}));
  }
  PostThreadMessageA(ownerThread, WM_QUIT, 0, 0);
  owner.join();
  ASSERT_NE(ownerThread, GetCurrentThreadId());
  EXPECT_EQ(g_layoutCalls, 1);
  EXPECT_EQ(g_layoutThread, ownerThread);
  EXPECT_EQ(s.host.GetVar("[Lang]"), "2");  // the answer for that thread: English
}

TEST_F(KeyboardLayouts, VariableNameIsCutTo255Characters) {
  ASSERT_TRUE(s.Run("qvKBChangeLayout", {"1"}));
  const std::string longName(300, 'v');
  ASSERT_TRUE(s.Run("qvKBGetLayout", {longName}));
  EXPECT_EQ(s.host.GetVar("[" + longName.substr(0, 255) + "]"), "1");
  EXPECT_FALSE(s.host.HasVar("[" + longName + "]"));
  ASSERT_TRUE(s.Run("qvKBGetLayout", {""}));  // an empty name still names "[]"
  EXPECT_EQ(s.host.GetVar("[]"), "1");
}

}  // namespace
}  // namespace qvtest
