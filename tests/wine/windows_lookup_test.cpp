// Window lookup and titles: qvFindWindow, qvGetWindowHandle, qvGetWindowTitle,
// qvSetWindowTitle, qvGetForegroundWindow, qvSetForegroundWindow, with windows of the test and
// of a second process.
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/windows_support.h"

namespace qvtest {
namespace {

std::string Unique(const std::string& what) { return what + " " + std::to_string(GetTickCount()) + "-" + std::to_string(GetCurrentProcessId()); }

TEST(FindWindowAction, NeedsATitleAndComparesTheWholeTitleInAnyCase) {
  Session s;
  const std::string title = Unique("Find Me");
  TestWindow w(title);
  struct Case {
    std::string title, className, expected;
  } cases[] = {
      {"", "qvTestWindow", "0"},                 // a class alone finds nothing
      {title, "", w.Text()},                     // any class
      {title, "qvTestWindow", w.Text()},         // its class
      {title, "Edit", "0"},                      // another class
      {"FIND ME" + title.substr(7), "", w.Text()},  // letter case does not count
      {title.substr(0, 7), "", "0"},             // a part of the title is not the title
  };
  for (const Case& c : cases) {
    s.host.SetVar("[h]", "unset");
    EXPECT_TRUE(s.Run("qvFindWindow", {c.title, c.className, "[h]"}));
    EXPECT_EQ(s.host.GetVar("[h]"), c.expected) << c.title << " / " << c.className;
  }
}

TEST(FindWindowAction, FindsTheWindowOfAnotherProcessByClassAndTitle) {
  Session s;
  const std::string title = Unique("Other Process");
  OwnerProcess other("qvOwnerClass", title);
  ASSERT_TRUE(IsWindow(other.window()));
  EXPECT_TRUE(s.Run("qvFindWindow", {title, "qvOwnerClass", "[h]"}));
  EXPECT_EQ(s.host.GetVar("[h]"), other.Text());
}

TEST(GetWindowHandle, FindsAPartOfTheTitleInTheSameLetterCase) {
  Session s;
  const std::string title = Unique("Window Of Another Program");
  OwnerProcess other("qvOwnerClass", title);
  ASSERT_TRUE(IsWindow(other.window()));
  const std::string piece = title.substr(10);  // "Another Program ..."
  struct Case {
    std::string piece, expected;
  } cases[] = {
      {piece, other.Text()},
      {"another program" + title.substr(25), "0"},  // another letter case
      {"", "0"},
  };
  for (const Case& c : cases) {
    s.host.SetVar("[h]", "unset");
    EXPECT_TRUE(s.Run("qvGetWindowHandle", {c.piece, "[h]"}));
    EXPECT_EQ(s.host.GetVar("[h]"), c.expected) << c.piece;
  }
}

TEST(GetWindowHandle, TheHighestInZOrderWinsAndTheHostsWindowCounts) {
  Session s;
  const std::string piece = Unique("Twin");
  TestWindow a("A " + piece), b("B " + piece);
  for (HWND top : {a.get(), b.get(), a.get()}) {
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(s.Run("qvGetWindowHandle", {piece, "[h]"}));
    EXPECT_EQ(s.host.GetVar("[h]"), HandleText(top));
  }
  SetWindowTextA(s.window.Handle(), ("Main " + piece).c_str());
  SetWindowPos(s.window.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(s.Run("qvGetWindowHandle", {piece, "[h]"}));
  EXPECT_EQ(s.host.GetVar("[h]"), HandleText(s.window.Handle()));
}

TEST(Titles, OnlyTheFirst254CharactersOfALongTitleCount) {
  Session s;
  std::string title = Unique("Long");
  while (title.size() < 300) title += " abcdefghij" + std::to_string(title.size());
  for (bool otherProcess : {false, true}) {
    std::unique_ptr<TestWindow> own;
    std::unique_ptr<OwnerProcess> other;
    HWND window;
    if (otherProcess) {
      other = std::make_unique<OwnerProcess>("qvOwnerClass", title);
      window = other->window();
    } else {
      own = std::make_unique<TestWindow>(title);
      window = own->get();
    }
    ASSERT_TRUE(IsWindow(window));
    ASSERT_TRUE(s.Run("qvGetWindowTitle", {HandleText(window), "[class]", "[title]"}));
    EXPECT_EQ(s.host.GetVar("[title]"), title.substr(0, 254)) << otherProcess;
    EXPECT_EQ(s.host.GetVar("[class]"), otherProcess ? "qvOwnerClass" : "qvTestWindow");

    ASSERT_TRUE(s.Run("qvGetWindowHandle", {title.substr(240, 14), "[h]"}));  // ends at character 254
    EXPECT_EQ(s.host.GetVar("[h]"), HandleText(window));
    ASSERT_TRUE(s.Run("qvGetWindowHandle", {title.substr(240, 15), "[h]"}));  // reaches character 255
    EXPECT_EQ(s.host.GetVar("[h]"), "0");
  }
}

TEST(GetWindowTitle, HandleTextsAndWindowsThatAreNone) {
  Session s;
  TestWindow w("Titled");
  char hex[16];
  std::snprintf(hex, sizeof hex, "$%lX", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(w.get())));
  struct Case {
    std::string handle;
    bool result;
    const char* className;  // nullptr: the variables keep "unset"
    const char* title;
  } cases[] = {
      {w.Text(), true, "qvTestWindow", "Titled"},
      {hex, true, "qvTestWindow", "Titled"},
      {" +" + w.Text(), true, "qvTestWindow", "Titled"},
      {"0", true, nullptr, nullptr},
      {"abc", false, nullptr, nullptr},
      {"", false, nullptr, nullptr},
      {w.Text() + " ", false, nullptr, nullptr},
      {"4294967295", true, "", ""},  // an unsigned handle text is read; no window has it
      {"4294967296", false, nullptr, nullptr},
      {"-1", true, "", ""},
  };
  for (const Case& c : cases) {
    s.host.SetVar("[class]", "unset");
    s.host.SetVar("[title]", "unset");
    EXPECT_EQ(s.Run("qvGetWindowTitle", {c.handle, "[class]", "[title]"}), c.result) << c.handle;
    EXPECT_EQ(s.host.GetVar("[class]"), c.className ? c.className : "unset") << c.handle;
    EXPECT_EQ(s.host.GetVar("[title]"), c.title ? c.title : "unset") << c.handle;
  }
}

TEST(GetWindowTitle, AHandleWrittenByTheFindingActionsReadsBack) {
  Session s;
  const std::string title = Unique("Round Trip");
  OwnerProcess other("qvOwnerClass", title);
  ASSERT_TRUE(s.Run("qvGetWindowHandle", {title, "[h]"}));
  ASSERT_TRUE(s.Run("qvGetWindowTitle", {s.host.GetVar("[h]"), "[class]", "[title]"}));
  EXPECT_EQ(s.host.GetVar("[title]"), title);
}

TEST(SetWindowTitle, SetsANonEmptyTitle) {
  Session s;
  TestWindow w("Before");
  EXPECT_TRUE(s.Run("qvSetWindowTitle", {w.Text(), ""}));
  EXPECT_EQ(TitleOf(w.get()), "Before");
  EXPECT_TRUE(s.Run("qvSetWindowTitle", {w.Text(), ToCp1251("После")}));
  EXPECT_EQ(FromCp1251(TitleOf(w.get())), "После");
  EXPECT_FALSE(s.Run("qvSetWindowTitle", {"window", "x"}));
  ExpectSystemFailure("SetWindowTextA");  // for the two handles of no window: the action answers true
  EXPECT_TRUE(s.Run("qvSetWindowTitle", {"0", "x"}));
  EXPECT_TRUE(s.Run("qvSetWindowTitle", {"12345678", "x"}));  // names no window
}

TEST(SetWindowTitle, RetitlesAWindowOfAnotherProcess) {
  Session s;
  OwnerProcess other("qvOwnerClass", Unique("Old Title"));
  EXPECT_TRUE(s.Run("qvSetWindowTitle", {other.Text(), "New Title"}));
  EXPECT_EQ(TitleOf(other.window()), "New Title");
}

TEST(Foreground, ReadAndBadTexts) {
  Session s;
  TestWindow w("Foreground");
  ShowWindow(w.get(), SW_SHOW);
  SetForegroundWindow(w.get());  // Windows may refuse it (the foreground lock): read what is
  EXPECT_TRUE(s.Run("qvGetForegroundWindow", {"[fg]"}));
  EXPECT_EQ(s.host.GetVar("[fg]"), std::to_string(reinterpret_cast<std::uintptr_t>(GetForegroundWindow())));

  s.host.SetVar("[LastError]", "unset");
  EXPECT_FALSE(s.Run("qvSetForegroundWindow", {"0"}));
  EXPECT_FALSE(s.Run("qvSetForegroundWindow", {"abc"}));
  EXPECT_EQ(s.host.GetVar("[LastError]"), "unset");

  EXPECT_TRUE(s.Run("qvGetForegroundWindow", {""}));
  EXPECT_FALSE(s.host.HasVar(""));
}

// What the plug-in asks, and what it makes of Windows' answers. Windows lets a program take the
// foreground only while it has the user's last input or the foreground itself: a publication in
// the background (a callback, say) is refused, with no error code, and the window's taskbar
// button flashes instead. Wine never refuses.
HWND g_foregroundAsked = nullptr;
BOOL g_foregroundAnswer = FALSE;
DWORD g_foregroundError = 0;
BOOL WINAPI AnswerForeground(HWND window) {
  g_foregroundAsked = window;
  SetLastError(g_foregroundError);
  return g_foregroundAnswer;
}

TEST(Foreground, TheSystemsAnswerDecides) {
  Session s;
  TestWindow w("Foreground");
  ImportPatch patch(s.plugin->Module(), "user32.dll", "SetForegroundWindow", reinterpret_cast<void*>(&AnswerForeground));
  struct Case {
    BOOL answer;
    DWORD error;
    bool result;
    const char* lastError;
  } cases[] = {
      {TRUE, 0, true, "unset"},      // granted
      {FALSE, 0, false, "0"},        // the foreground lock: refused without a code
      {FALSE, 5, false, "5"},        // refused with a code (access denied)
  };
  for (const Case& c : cases) {
    g_foregroundAsked = nullptr;
    g_foregroundAnswer = c.answer;
    g_foregroundError = c.error;
    s.host.SetVar("[LastError]", "unset");
    EXPECT_EQ(s.Run("qvSetForegroundWindow", {w.Text()}), c.result) << c.answer << " " << c.error;
    EXPECT_EQ(g_foregroundAsked, w.get());
    EXPECT_EQ(s.host.GetVar("[LastError]"), c.lastError) << c.answer << " " << c.error;
  }
}

TEST(Foreground, ARefusalWritesTheSystemsErrorCode) {
  Session s;
  TestWindow w("Gone");
  const std::string text = w.Text();
  DestroyWindow(w.get());
  s.host.SetVar("[LastError]", "unset");
  EXPECT_FALSE(s.Run("qvSetForegroundWindow", {text}));
  const std::string error = s.host.GetVar("[LastError]");
  EXPECT_NE(error, "unset");
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find_first_not_of("0123456789"), std::string::npos) << error;
}

}  // namespace
}  // namespace qvtest
