// The pointer's display counter and the keyboard layout table.
#include "desktop/PointerLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::desktop {
namespace {

// A display counter as the system keeps it, recording every call.
struct Counter {
  int value;
  std::vector<bool> calls;
  int operator()(bool add) {
    calls.push_back(add);
    value += add ? 1 : -1;
    return value;
  }
};

TEST(PointerCounter, ShowAndHideFromEveryStartingCounter) {
  struct Case {
    bool show;
    int start, end;
    std::vector<bool> calls;
  };
  const Case cases[] = {
      {true, 0, 1, {true}},                 // visible: one higher
      {true, -1, 0, {true}},                // hidden once
      {true, -2, 0, {true, true}},          // hidden twice by others
      {true, -5, 0, {true, true, true, true, true}},
      {false, 0, -1, {true, false, false}}, // +1 to 1, then down to -1
      {false, -1, -1, {true, false}},       // hiding twice ends at -1 again
      {false, -3, -2, {true}},              // hidden more than once: left hidden, one higher
      {false, 2, -1, {true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    Counter counter{c.start, {}};
    const int calls = DrivePointerCounter(c.show, [&](bool add) { return counter(add); });
    EXPECT_EQ(counter.value, c.end) << c.show << " from " << c.start;
    EXPECT_EQ(counter.calls, c.calls) << c.show << " from " << c.start;
    EXPECT_EQ(calls, static_cast<int>(c.calls.size()));
  }
}

TEST(PointerCounter, ACounterThatDoesNotMoveCannotHoldTheCaller) {
  int calls = 0;
  EXPECT_EQ(DrivePointerCounter(true, [&](bool) { ++calls; return -1; }), 2);
  EXPECT_EQ(DrivePointerCounter(false, [&](bool) { ++calls; return 3; }), 2);
  EXPECT_EQ(calls, 4);
}

TEST(KeyboardLayouts, NumbersAndIdentifierTexts) {
  EXPECT_STREQ(LayoutIdText(1), "00000419");
  EXPECT_STREQ(LayoutIdText(2), "00000409");
  for (std::int32_t other : {0, 3, -1, 0x419, 2147483647}) EXPECT_EQ(LayoutIdText(other), nullptr) << other;
}

TEST(KeyboardLayouts, OnlyTheExactHandlesAreRecognised) {
  EXPECT_EQ(LayoutNumber(0x04190419u), 1);
  EXPECT_EQ(LayoutNumber(0x04090409u), 2);
  // other device parts (variants), other languages, the bare language identifiers
  for (std::uint32_t other : {0xF0A80419u, 0x00000419u, 0x04190409u, 0x04090419u, 0xF0020409u, 0x04070407u, 0u})
    EXPECT_EQ(LayoutNumber(other), 0) << std::hex << other;
}

}  // namespace
}  // namespace qv::desktop
