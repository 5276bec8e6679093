// The texts of the window actions: state, coordinate and effect words, opacity
// levels, and the placements the actions ask the system for.
#include "windows/WindowTexts.h"

#include <gtest/gtest.h>

#include <map>

namespace qv::windows {
namespace {

// The lookup returns an optional, so a word it doesn't know stays distinct from every real style.
TEST(StateWords, WholeWordsInAnyAsciiCase) {
  EXPECT_EQ(StyleOfWord("Hide"), TStyles::Hide);
  EXPECT_EQ(StyleOfWord("sHOWnOaCTIVE"), TStyles::ShowNoActive);
  EXPECT_EQ(StyleOfWord("alwaysontop"), TStyles::AlwaysOnTop);
  EXPECT_EQ(StyleOfWord("CLIENTSIZE"), TStyles::ClientSize);
  // Nothing is trimmed and no prefix matches: a space, a tab, a missing letter or an extra one
  // each make the word unknown. One entry spells its first two letters with Cyrillic look-alikes,
  // which must not pass for the Latin ones.
  for (const char* other : {"", " Hide", "Hide ", "Hid", "Hides", "Ніde", "Show\t"})
    EXPECT_FALSE(StyleOfWord(other).has_value()) << other;
}

// The two lookups differ only for Normal, which gives 0 as a state and 1 for the window command.
// Zero is also the answer for Hide, for words that aren't show commands and for misspelt ones, so
// a caller can't tell these apart by the number.
TEST(StateWords, ShowCommandsOfBothColumns) {
  // word: ShowCommandOfState, the command of qvShowWindow
  const std::map<std::string, std::pair<int, int>> table = {
      {"Hide", {0, 0}},        {"Show", {5, 5}},      {"ShowNoActive", {8, 8}}, {"Restore", {9, 9}},
      {"RestoreNoActive", {4, 4}}, {"Maximized", {3, 3}}, {"Minimized", {2, 2}},   {"Normal", {0, 1}},
      {"Close", {0, 0}},       {"Present", {0, 0}},   {"Visible", {0, 0}},      {"Enabled", {0, 0}},
      {"ClientSize", {0, 0}},  {"AlwaysOnTop", {0, 0}}, {"Misspelt", {0, 0}},   {"", {0, 0}},
      {"normal", {0, 1}},      {"MAXIMIZED", {3, 3}},
  };
  for (const auto& [word, commands] : table) {
    EXPECT_EQ(ShowCommandOfState(word), commands.first) << word;
    EXPECT_EQ(ShowWindowCommandOfState(word), commands.second) << word;
  }
}

// Show commands such as Hide or Normal aren't tests and give None, as do the empty word and a word
// with a trailing space.
TEST(StateWords, Tests) {
  EXPECT_EQ(StateTestOfWord("Maximized"), StateTest::Maximized);
  EXPECT_EQ(StateTestOfWord("minimized"), StateTest::Minimized);
  EXPECT_EQ(StateTestOfWord("PRESENT"), StateTest::Present);
  EXPECT_EQ(StateTestOfWord("Visible"), StateTest::Visible);
  EXPECT_EQ(StateTestOfWord("Enabled"), StateTest::Enabled);
  for (const char* none : {"Hide", "Show", "Normal", "Close", "ClientSize", "AlwaysOnTop", "", "Visible "})
    EXPECT_EQ(StateTestOfWord(none), StateTest::None) << none;
}

// Only the whole word ScreenPos, in any case, selects screen coordinates. Everything else falls
// back to PubPos, so a misspelt mode is treated as publication-relative and not reported.
TEST(CustomWindowWords, CoordinateModes) {
  EXPECT_EQ(PosModeOfWord("ScreenPos"), TPos::ScreenPos);
  EXPECT_EQ(PosModeOfWord("screenpos"), TPos::ScreenPos);
  for (const char* pub : {"PubPos", "", "Screen", "ScreenPos ", "anything"}) EXPECT_EQ(PosModeOfWord(pub), TPos::PubPos);
}

// Zero means no effect. A wrong word and an empty one look the same here, and PlanAnimation has to
// tell them apart.
TEST(CustomWindowWords, EffectFlags) {
  const std::map<std::string, std::uint32_t> table = {
      {"SlideLeft", 0x40002}, {"slideright", 0x40001}, {"SLIDETOP", 0x40008}, {"SlideDown", 0x40004},
      {"Center", 0x10},       {"Fade", 0x80000},       {"Wipe", 0},           {"", 0},
  };
  for (const auto& [word, flags] : table) EXPECT_EQ(EffectFlagsOfWord(word), flags) << word;
}

// The duration is held to 0..10000, so 20000 becomes 10000 and -5 becomes 0; $10 is read as
// hexadecimal 16. Hiding adds 0x10000 to the effect's flags: Center gives 0x10 | 0x10000 =
// 0x10010. That is why an unknown effect still runs when hiding but not when showing, where its
// flags are 0.
TEST(CustomWindowWords, AnimationPlans) {
  struct Case {
    const char *effect, *duration;
    bool show, repaint;
    AnimationPlan expected;
  } cases[] = {
      {"Fade", "200", true, false, {true, 200, 0x80000, false}},
      {"Fade", "20000", true, true, {true, 10000, 0x80000, true}},
      {"Center", "-5", false, true, {true, 0, 0x10010, true}},
      {"Wobble", "100", true, true, {false, 100, 0, false}},          // no flags: nothing runs
      {"Wobble", "100", false, true, {true, 100, 0x10000, true}},     // AW_HIDE alone
      {"", "100", false, false, {false, 0, 0, false}},                // no effect word
      {"Fade", "1.5", true, false, {false, 0, 0, false}},             // no integer duration
      {"Fade", "$10", true, false, {true, 16, 0x80000, false}},
  };
  for (const Case& c : cases) {
    const AnimationPlan plan = PlanAnimation(c.effect, c.duration, c.show, c.repaint);
    EXPECT_EQ(plan.run, c.expected.run) << c.effect << " " << c.duration;
    // The other fields of a plan that doesn't run aren't compared, so their values in the table
    // carry no meaning.
    if (!plan.run) continue;
    EXPECT_EQ(plan.duration, c.expected.duration) << c.effect << " " << c.duration;
    EXPECT_EQ(plan.flags, c.expected.flags) << c.effect << " " << c.duration;
    EXPECT_EQ(plan.repaint, c.expected.repaint) << c.effect << " " << c.duration;
  }
}

// The result is level * 255 / 100 rounded down: 99 gives 252.45 and so 252, and 1 gives 2. Levels
// above 100 count as 100. INT32_MAX checks that the product can't overflow before that limit
// applies.
TEST(Transparency, AlphaOfLevel) {
  const std::map<std::int32_t, int> table = {{100, 255}, {99, 252}, {50, 127}, {1, 2}, {0, 0}, {150, 255}, {INT32_MAX, 255}};
  for (const auto& [level, alpha] : table) EXPECT_EQ(AlphaOfLevel(level), alpha) << level;
}

const Box kOuter{100, 50, 500, 350};  // 400 x 300
const Box kClient{0, 0, 384, 262};    // the frame adds 16 across and 38 down

// Flag 0x1 keeps the size and 0x2 keeps the position. One coordinate is enough to move, the other
// then coming from the outer rectangle, but a size needs both width and height. Text that is no
// number still counts as given: "x" asks for a move yet keeps the current left, 100. ClientSize
// adds the frame, so 400 x 300 becomes 416 x 338. In the last row 2147483647 + 16 wraps to
// -2147483633.
TEST(Placement, WindowPos) {
  struct Case {
    const char *left, *top, *width, *height, *z, *mode;
    WindowPosPlan expected;
  } cases[] = {
      {"10", "20", "300", "200", "", "", {false, 10, 20, 300, 200, 0}},
      {"", "", "300", "200", "", "", {false, 100, 50, 300, 200, 0x2}},   // no move
      {"10", "", "", "", "", "", {false, 10, 50, 0, 0, 0x1}},            // left only, no size
      {"", "20", "300", "", "", "", {false, 100, 20, 0, 0, 0x1}},        // height missing: no size
      {"x", "20", "300", "200", "", "", {false, 100, 20, 300, 200, 0}},  // a left that is no number
      {"", "", "", "", "AlwaysOnTop", "", {true, 100, 50, 0, 0, 0x3}},
      {"", "", "", "", "alwaysontop", "", {true, 100, 50, 0, 0, 0x3}},
      {"", "", "", "", "AlwaysOnTop!", "", {false, 100, 50, 0, 0, 0x3}},
      {"", "", "400", "300", "", "ClientSize", {false, 100, 50, 416, 338, 0x2}},
      {"", "", "400", "300", "", "clientsize", {false, 100, 50, 416, 338, 0x2}},
      {"", "", "400", "300", "", "Client", {false, 100, 50, 400, 300, 0x2}},
      {"$10", "-0x10", "2147483647", "1", "", "ClientSize", {false, 16, -16, -2147483633, 39, 0}},  // wraps
  };
  for (const Case& c : cases) {
    const WindowPosPlan p = PlanWindowPos(c.left, c.top, c.width, c.height, c.z, c.mode, kOuter, kClient);
    const std::string what = std::string(c.left) + "|" + c.top + "|" + c.width + "|" + c.height + "|" + c.z + "|" + c.mode;
    EXPECT_EQ(p.topmost, c.expected.topmost) << what;
    EXPECT_EQ(p.flags, c.expected.flags) << what;
    // Without a move the coordinates aren't compared, so the 100, 50 in those rows is only a
    // filler.
    if (!(p.flags & kSwpNoMove)) {
      EXPECT_EQ(p.x, c.expected.x) << what;
      EXPECT_EQ(p.y, c.expected.y) << what;
    }
    // The size is compared even when flag 0x1 is set, so a plan without a size must hold zeros
    // here.
    EXPECT_EQ(p.cx, c.expected.cx) << what;
    EXPECT_EQ(p.cy, c.expected.cy) << what;
  }
}

// Unlike PlanWindowPos, this plan has no flags: a value that is missing or no number is replaced
// by the current outer one. A given size is a client size, so width 300 becomes 316 and height 200
// becomes 238, while a missing one stays at 400 or 300 with no frame added.
TEST(Placement, CustomWindowPos) {
  std::vector<std::string> asked;
  // Each callback notes its name when called, which lets the end of the test see what was asked
  // for. With an origin of 100, 50, the relative position 10, 20 becomes 110, 70.
  const PublicationOrigin variable{[&] {
                                     asked.push_back("[PubLeft]");
                                     return std::string("100");
                                   },
                                   [&] {
                                     asked.push_back("[PubTop]");
                                     return std::string("50");
                                   }};
  struct Case {
    const char *left, *top, *width, *height, *mode;
    MovePlan expected;
  } cases[] = {
      {"10", "20", "", "", "PubPos", {110, 70, 400, 300}},
      {"10", "20", "", "", "ScreenPos", {10, 20, 400, 300}},
      {"10", "20", "", "", "", {110, 70, 400, 300}},
      {"", "", "300", "", "ScreenPos", {100, 50, 316, 300}},  // a client width; the frame is added
      {"", "", "", "200", "", {100, 50, 400, 238}},
      {"", "", "", "", "", {100, 50, 400, 300}},              // the current outer rectangle again
      {"1e3", "x", "wide", "tall", "", {100, 50, 400, 300}},  // no numbers: nothing changes
  };
  for (const Case& c : cases) {
    const MovePlan p = PlanCustomWindowPos(c.left, c.top, c.width, c.height, c.mode, kOuter, kClient, variable);
    EXPECT_EQ(p.x, c.expected.x) << c.left << " " << c.mode;
    EXPECT_EQ(p.y, c.expected.y) << c.top << " " << c.mode;
    EXPECT_EQ(p.width, c.expected.width) << c.width;
    EXPECT_EQ(p.height, c.expected.height) << c.height;
  }
  // The publication's position is asked for only when a publication-relative position is given.
  asked.clear();
  // The table's relative rows have already called the callbacks, so the list had to be emptied
  // first. These two calls cover a relative mode without coordinates and coordinates in screen
  // mode.
  PlanCustomWindowPos("", "", "1", "1", "PubPos", kOuter, kClient, variable);
  PlanCustomWindowPos("5", "6", "", "", "ScreenPos", kOuter, kClient, variable);
  EXPECT_TRUE(asked.empty());
  // The axes are independent: with no top given, the publication's top isn't asked for.
  PlanCustomWindowPos("5", "", "", "", "PubPos", kOuter, kClient, variable);
  EXPECT_EQ(asked, std::vector<std::string>{"[PubLeft]"});
}

// Left falls back to the outer 100, not to the bare 10, because its origin can't be read. Top is
// still worked out on its own as 20 + 7 = 27.
TEST(Placement, APublicationPositionThatIsNoNumberKeepsTheCoordinate) {
  const PublicationOrigin variable{[] { return std::string("left"); }, [] { return std::string("7"); }};
  const MovePlan p = PlanCustomWindowPos("10", "20", "", "", "", kOuter, kClient, variable);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 27);
}

}  // namespace
}  // namespace qv::windows
