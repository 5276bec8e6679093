// The window a handle text names (frame/Handles.h): no window, the null handle, or a handle, the
// last widened as a 64-bit process sees window handles.
#include "frame/Handles.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(NamedWindow, AHandleTextNamesNothingTheNullHandleOrAHandle) {
  enum class Named { Nothing, Null, Handle };
  struct Case {
    const char* text;
    Named named;
    std::intptr_t handle;  // as the process sees it
  };
  const Case cases[] = {
      {"", Named::Nothing, 0},          {"x", Named::Nothing, 0},
      {"1e3", Named::Nothing, 0},       {"4294967296", Named::Nothing, 0},
      {"0", Named::Null, 0},            {"$0", Named::Null, 0},
      {"131140", Named::Handle, 131140}, {"0x20044", Named::Handle, 0x20044},
      {"4294967295", Named::Handle, -1}, {"-2", Named::Handle, -2},
  };
  for (const Case& c : cases) {
    const NamedWindow window = WindowOfHandleText(c.text);
    EXPECT_EQ(window.NamesNothing(), c.named == Named::Nothing) << c.text;
    EXPECT_EQ(window.IsNull(), c.named == Named::Null) << c.text;
    EXPECT_EQ(window.HasHandle(), c.named == Named::Handle) << c.text;
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(window.Handle()), c.handle) << c.text;
  }
  EXPECT_TRUE(NamedWindow::Of(nullptr).IsNull());
  EXPECT_TRUE(NamedWindow::Nothing().NamesNothing());
}

}  // namespace
}  // namespace qv
