// The substitute host's input lines send real keystrokes through the system's input queue: the
// focused edit control of this thread receives typed text (Russian letters from the ANSI code
// page included) and key presses with modifiers; unknown key and button names are refused.
#include "host/Input.h"
#include "host/Script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

class HostInput : public ::testing::Test {
 protected:
  void SetUp() override {
    edit_ = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL, 50, 50, 300, 40, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(edit_);
    SetForegroundWindow(edit_);
    SetFocus(edit_);
    qvhost::Script::PumpMessages(200);
  }
  void TearDown() override { DestroyWindow(edit_); }
  HWND edit_ = nullptr;
};

TEST_F(HostInput, TypedTextAndKeysReachTheFocusedWindow) {
  qvhost::input::Type("ok \xCF\xF0\xE8\xE2\xE5\xF2");  // "ok Привет" in code page 1251
  qvhost::Script::PumpMessages(300);
  EXPECT_EQ(TextOf(edit_), "ok \xCF\xF0\xE8\xE2\xE5\xF2");
  ASSERT_TRUE(qvhost::input::Press("Backspace"));
  ASSERT_TRUE(qvhost::input::Press("Home"));
  ASSERT_TRUE(qvhost::input::Press("Shift+End"));  // selects everything after the caret
  qvhost::input::Type("x");
  qvhost::Script::PumpMessages(300);
  EXPECT_EQ(TextOf(edit_), "x");
}

TEST(HostInputWords, UnknownKeysAndButtonsAreRefused) {
  for (const char* keys : {"", "Ctrl+", "Hyper+A", "F13", "F0", "Enterr", "Ctrl+Alt+Nothing"})
    EXPECT_FALSE(qvhost::input::Press(keys)) << keys;
  EXPECT_EQ(qvhost::input::ButtonOfWord("right"), qvhost::input::Button::Right);
  EXPECT_EQ(qvhost::input::ButtonOfWord("MIDDLE"), qvhost::input::Button::Middle);
  EXPECT_FALSE(qvhost::input::ButtonOfWord("Back"));
}

}  // namespace
