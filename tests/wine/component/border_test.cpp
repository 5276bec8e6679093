// The border with the system (frame/SystemCalls.h): an exception stopped there is recorded in
// the test builds, with its type, its text and the entry that stopped it, and the entry answers
// its fallback; a case that does not expect it fails (the failure record's check).
#include "frame/MessageWindowsWin32.h"
#include "tests/wine/FailureRecord.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv {
namespace {

// A message window's handler that throws: the plug-in's window procedure stops the exception
// before the system's frames, answers the message with what the handler left, and records it.
TEST(Border, AnExceptionStoppedAtTheBorderIsRecordedAndTheEntryAnswersItsFallback) {
  qvtest::ExpectSystemFailure("exception");
  int handled = 0;
  MessageWindow window([&](WindowMessage& m) {
    if (m.message != WM_USER) return;  // its creation and destruction need nothing
    ++handled;
    m.result = 5;
    throw std::runtime_error("a broken invariant");
  });
  ASSERT_TRUE(window);
  EXPECT_EQ(SendMessageA(window.get(), WM_USER, 0, 0), 5);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(SendMessageA(window.get(), WM_USER, 0, 0), 5);  // the window still works
  EXPECT_EQ(handled, 2);
}

}  // namespace
}  // namespace qv
