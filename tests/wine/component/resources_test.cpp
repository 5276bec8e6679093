// The owners of Win32 resources (frame/Resources.h): every value is freed exactly once, through
// moves, put, reset and release, and a real kernel handle is closed when its owner lets go.
#include "frame/Resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

std::vector<int> g_closed;

struct CountingTraits {
  using type = int;
  static int Invalid() { return 0; }
  static void Close(int value) { g_closed.push_back(value); }
};
using Owner = UniqueResource<CountingTraits>;

TEST(Resources, EveryValueIsFreedOnce) {
  g_closed.clear();
  {
    Owner a(1);
    Owner b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), 1);
    Owner c(2);
    c = std::move(b);  // the value c held is freed, b's is taken over
    EXPECT_EQ(g_closed, std::vector<int>{2});
    EXPECT_EQ(c.get(), 1);
    *c.put() = 3;  // put frees the current value first
    EXPECT_EQ(g_closed, (std::vector<int>{2, 1}));
    c.reset(4);
    EXPECT_EQ(g_closed, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(c.release(), 4);  // no longer owned: never freed here
    EXPECT_FALSE(c);
    c.reset();
    Owner d(5);
  }
  EXPECT_EQ(g_closed, (std::vector<int>{2, 1, 3, 5}));
}

TEST(Resources, AKernelHandleIsClosedWhenItsOwnerLetsGo) {
  const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  DWORD flags = 0;
  UniqueHandle first(event);
  UniqueHandle moved(std::move(first));
  EXPECT_FALSE(first);
  EXPECT_TRUE(GetHandleInformation(event, &flags));  // still open: owned once, by `moved`
  moved.reset();
  EXPECT_FALSE(GetHandleInformation(event, &flags));
}

}  // namespace
}  // namespace qv
