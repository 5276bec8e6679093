// The mouse monitor's portable rules: option words, event codes, wheel notches, the code line.
#include "monitors/MouseEvents.h"

#include <gtest/gtest.h>

namespace qv::monitors {
namespace {

TEST(MouseEvents, OptionWordsAreWholeWordsInAnyAsciiCase) {
  EXPECT_EQ(MatchProp("Local"), TProps::Local);
  EXPECT_EQ(MatchProp("GLOBAL"), TProps::Global);
  EXPECT_EQ(MatchProp("playaction"), TProps::PlayAction);
  EXPECT_EQ(MatchProp("GetInfo"), TProps::GetInfo);
  for (const char* other : {"", " Global", "Global ", "Glob", "Globals", "PlayAction\t", "1", "0",
                            "\xC7\xEB\xEE\xE1\xE0\xEB"})
    EXPECT_EQ(MatchProp(other), TProps::None) << other;
}

TEST(MouseEvents, OnlyButtonsAndTheVerticalWheelHaveCodes) {
  const std::pair<std::uint32_t, const char*> coded[] = {
      {0x0201, "qvLBD"}, {0x0202, "qvLBU"}, {0x0204, "qvRBD"}, {0x0205, "qvRBU"},
      {0x0207, "qvMBD"}, {0x0208, "qvMBU"}, {0x020A, "qvMWH"},
  };
  for (const auto& [message, code] : coded) EXPECT_EQ(EventCode(message), code) << message;
  // moves, double clicks, extra buttons, horizontal wheel, non-client and keyboard messages
  for (std::uint32_t message : {0x0200u, 0x0203u, 0x0206u, 0x0209u, 0x020Bu, 0x020Cu, 0x020Du, 0x020Eu, 0x00A1u,
                                0x00A2u, 0x0100u, 0x0101u, 0u, 0x10201u, 0xFFFFFFFFu})
    EXPECT_TRUE(EventCode(message).empty()) << message;
}

TEST(MouseEvents, NotchesAreWholeAndTruncatedTowardZero) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {120, 1}, {-120, -1}, {240, 2}, {-360, -3}, {119, 0}, {-119, 0}, {60, 0}, {0, 0},
      {239, 1}, {-241, -2}, {32767, 273}, {-32768, -273},
  };
  for (const auto& [delta, notches] : cases) {
    const std::uint32_t mouseData = static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16;
    EXPECT_EQ(WheelNotches(mouseData), notches) << delta;
    EXPECT_EQ(WheelNotches(mouseData | 0xFFFFu), notches) << "low word is not read";
  }
}

TEST(MouseEvents, CodeLineSetsTheVariableThroughTheScript) {
  EXPECT_EQ(MouseCodeLine("qvLBD"), "SetVar \"[qvMouseCode]\" \"qvLBD\"");
  EXPECT_EQ(MouseCodeLine("qvMWH"), "SetVar \"[qvMouseCode]\" \"qvMWH\"");
}

}  // namespace
}  // namespace qv::monitors
