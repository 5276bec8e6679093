// qvShowInRectangle: a custom window docked in a Rectangle object, the main window, or back on
// the desktop.
#include "tests/wine/Session.h"
#include "tests/wine/windows_support.h"

namespace qvtest {
namespace {

// Docks a real custom window through qvShowInRectangle and reads the outcome back from the system
// as its parent and its position inside that parent. The fixture creates the window and a
// Rectangle object, then notes the outer size before any action runs, so the shared placement
// check can also show that docking did not resize the window. The last test makes its own session,
// because interface access has to be off from the start.
RECT WindowBox(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

// The window's outer rectangle in its parent's client coordinates (screen ones without parent).
RECT PlacedBox(HWND w) {
  // MapWindowPoints takes the RECT as two POINTs, hence the count of 2. With the parent's client
  // origin at screen (100, 50), a left and top of (110, 65) become (10, 15).
  RECT r = WindowBox(w);
  if (HWND parent = GetAncestor(w, GA_PARENT); parent && parent != GetDesktopWindow())
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class InRectangle : public ::testing::Test {
 protected:
  void SetUp() override {
    help_ = s_.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
    box_ = s_.host.windows.AddRectangle("Box", 20, 30, 400, 300);
    size_ = WindowBox(help_);
  }
  // A null parent stands for the desktop, and x and y are then screen coordinates.
  void ExpectAt(HWND parent, LONG x, LONG y) {
    EXPECT_EQ(GetAncestor(help_, GA_PARENT), parent ? parent : GetDesktopWindow());
    const RECT r = PlacedBox(help_);
    EXPECT_EQ(r.left, x);
    EXPECT_EQ(r.top, y);
    EXPECT_EQ(r.right - r.left, size_.right - size_.left);  // the outer size is kept
    EXPECT_EQ(r.bottom - r.top, size_.bottom - size_.top);
  }

  Session s_;
  HWND help_ = nullptr, box_ = nullptr;
  RECT size_{};
};

TEST_F(InRectangle, DocksInARectangleObject) {
  EXPECT_TRUE(s_.Run("qvShowInRectangle", {"Help", "Box", "10", "15"}));
  ExpectAt(box_, 10, 15);
}

TEST_F(InRectangle, TheMainWindowAndTheDesktopInAnyLetterCase) {
  EXPECT_TRUE(s_.Run("qvShowInRectangle", {"Help", "mainWINDOW", "5", "6"}));
  ExpectAt(s_.window.Handle(), 5, 6);
  EXPECT_TRUE(s_.Run("qvShowInRectangle", {"Help", "desktop", "70", "80"}));
  ExpectAt(nullptr, 70, 80);
}

TEST_F(InRectangle, PositionsThatAreNoNumbersBecomeZero) {
  EXPECT_TRUE(s_.Run("qvShowInRectangle", {"Help", "Box", "abc", "20"}));
  ExpectAt(box_, 0, 20);
  // A dollar sign marks hexadecimal, so "$10" is 16, and an empty position counts as 0.
  EXPECT_TRUE(s_.Run("qvShowInRectangle", {"Help", "Box", "$10", ""}));
  ExpectAt(box_, 16, 0);
}

TEST_F(InRectangle, AnUnknownTargetLeavesTheWindowWhereItIs) {
  s_.host.SetVar("[LastError]", "unset");
  // Apart from letter case the words must match exactly: an inner or trailing space makes them
  // unknown. The action still answers true and reports no error.
  for (const char* target : {"Nowhere", "", "Main Window", "DeskTop "}) {
    EXPECT_TRUE(s_.Run("qvShowInRectangle", {"Help", target, "1", "2"})) << target;
    ExpectAt(nullptr, size_.left, size_.top);
  }
  EXPECT_EQ(s_.host.GetVar("[LastError]"), "unset");
}

TEST_F(InRectangle, AnObjectNamedLikeAWordWins) {
  HWND named = s_.host.windows.AddRectangle("MainWindow", 50, 50, 300, 200);
  EXPECT_TRUE(s_.Run("qvShowInRectangle", {"Help", "MAINWINDOW", "3", "4"}));
  ExpectAt(named, 3, 4);
}

TEST_F(InRectangle, TheCustomWindowMustResolve) {
  // An unknown custom window fails the action, unlike an unknown target.
  EXPECT_FALSE(s_.Run("qvShowInRectangle", {"Nobody", "Box", "1", "2"}));
  ExpectAt(nullptr, size_.left, size_.top);
}

// A docked window that only changes its size or its title stays where it is in the Rectangle.
TEST_F(InRectangle, ADockedWindowKeepsItsPlaceWhenResizedOrRetitled) {
  // A child window is positioned in its parent's client coordinates. Passing its screen rectangle
  // back unchanged would shift it by the parent's origin, which the checks for (10, 15) would
  // catch.
  ASSERT_TRUE(s_.Run("qvShowInRectangle", {"Help", "Box", "10", "15"}));
  EXPECT_TRUE(s_.Run("qvSetCustomWindowPos", {"Help", "", "", "200", "100", "", ""}));
  RECT client{};
  GetClientRect(help_, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100);
  RECT r = PlacedBox(help_);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 15);
  EXPECT_TRUE(s_.Run("qvSetCustomWindowPos", {"Help", "", "", "", "", "", "Renamed"}));
  r = PlacedBox(help_);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 15);
  EXPECT_EQ(GetAncestor(help_, GA_PARENT), box_);
}

TEST(InRectangleWithoutQueries, OnlyTheWordsAreKnown) {
  Session s{{.interfaceAccess = false}};
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  s.host.windows.AddRectangle("Box", 20, 30, 400, 300);
  // The Rectangle exists but cannot be looked up without interface access, so the window keeps its
  // parent, while "MainWindow" below still resolves.
  EXPECT_TRUE(s.Run("qvShowInRectangle", {"Help", "Box", "1", "2"}));
  EXPECT_EQ(GetAncestor(help, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(s.Run("qvShowInRectangle", {"Help", "MainWindow", "1", "2"}));
  EXPECT_EQ(GetAncestor(help, GA_PARENT), s.window.Handle());
}

}  // namespace
}  // namespace qvtest
