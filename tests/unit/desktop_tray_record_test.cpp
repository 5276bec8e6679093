// The tray icon's notification record (488 bytes in the product's 32-bit layout), the balloon
// icon words and the callback events.
#include "desktop/TrayRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using TrayIconRecord = qv::desktop::TrayIconRecord32;  // the product's layout

// Reads by byte offset and not by member, so a field that has moved within the record fails the
// test. The copy through memcpy keeps the read free of alignment and aliasing rules.
std::uint32_t U32At(const TrayIconRecord& r, std::size_t offset) {
  std::uint32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&r) + offset, 4);
  return v;
}
// The search for the terminator ends at the field's size: an unterminated text comes back at full
// field length and does not run on into the next field.
std::string TextAt(const TrayIconRecord& r, std::size_t offset, std::size_t size) {
  const char* p = reinterpret_cast<const char*>(&r) + offset;
  return std::string(p, ::strnlen(p, size));
}

TEST(TrayRecord, NewIconFillsTheShellsFieldsAtTheirOffsets) {
  TrayIconRecord r;
  qv::desktop::FillNewIcon(r, 0x1234u, 0x5678u, "Tip text");
  EXPECT_EQ(U32At(r, 0), 488u);
  EXPECT_EQ(U32At(r, 4), 0x1234u);
  EXPECT_EQ(U32At(r, 8), 10u);
  EXPECT_EQ(U32At(r, 12), 7u);
  EXPECT_EQ(U32At(r, 16), 10u);
  EXPECT_EQ(U32At(r, 20), 0x5678u);
  EXPECT_EQ(TextAt(r, 24, 128), "Tip text");
  // The tip takes bytes 24 to 151, so this is the first value behind it.
  EXPECT_EQ(U32At(r, 152), 0u);
  EXPECT_EQ(U32At(r, 156), 0u);
}

TEST(TrayRecord, BalloonKeepsTheIconFieldsAndVersionFollows) {
  TrayIconRecord r;
  qv::desktop::FillNewIcon(r, 0x1234u, 0x5678u, "Tip");
  qv::desktop::FillBalloon(r, "Title", "Line 1\r\nLine 2", 2);
  EXPECT_EQ(U32At(r, 0), 488u);
  // The word at 12 is replaced, not added to: the 7 from FillNewIcon is gone, otherwise this would
  // read 0x17.
  EXPECT_EQ(U32At(r, 12), 0x10u);
  EXPECT_EQ(TextAt(r, 160, 256), "Line 1\r\nLine 2");
  EXPECT_EQ(U32At(r, 416), 30000u);
  EXPECT_EQ(TextAt(r, 420, 64), "Title");
  EXPECT_EQ(U32At(r, 484), 2u);
  // Not set by the balloon: the previous operation's values stay.
  EXPECT_EQ(U32At(r, 4), 0x1234u);
  EXPECT_EQ(U32At(r, 8), 10u);
  EXPECT_EQ(U32At(r, 20), 0x5678u);
  EXPECT_EQ(TextAt(r, 24, 128), "Tip");
  qv::desktop::FillVersion(r);
  // FillVersion writes over the same four bytes that held the balloon's 30000, so a record carries
  // one value or the other.
  EXPECT_EQ(U32At(r, 416), 3u);
  EXPECT_EQ(TextAt(r, 160, 256), "Line 1\r\nLine 2");
}

TEST(TrayRecord, TextsAreCutToTheirFieldsAndZeroTerminated) {
  const std::string longText(1000, 'x');
  TrayIconRecord r;
  std::memset(&r, 0x55, sizeof r);  // whatever was there before
  qv::desktop::FillNewIcon(r, 1u, 2u, longText);
  qv::desktop::FillBalloon(r, longText, longText, 0);
  // 127 letters and the terminator fill the 128 bytes. Since the 0x55 fill is not zero, a missing
  // terminator would give 128 characters here.
  EXPECT_EQ(TextAt(r, 24, 128), std::string(127, 'x'));
  EXPECT_EQ(TextAt(r, 160, 256), std::string(255, 'x'));
  EXPECT_EQ(TextAt(r, 420, 64), std::string(63, 'x'));
  // A shorter text later leaves nothing of the longer one behind its terminator.
  qv::desktop::FillNewIcon(r, 1u, 2u, "ab");
  // All 128 bytes are compared, which TextAt could not do because it stops at the first zero.
  EXPECT_EQ(std::string(r.tip, 128), std::string("ab") + std::string(126, '\0'));
  qv::desktop::FillBalloon(r, "", "", 0);
  EXPECT_EQ(r.info[0], '\0');
  EXPECT_EQ(r.infoTitle[0], '\0');
}

// The 64-bit test build's layout: the same fields, handles pointer-wide at their own offsets.
TEST(TrayRecord, TheWideLayoutHoldsTheSameFieldsWithWideHandles) {
  qv::desktop::TrayIconRecord64 r;
  // Both handles need more than 32 bits, so a cut shows: 0x123456789 would come back as
  // 0x23456789.
  qv::desktop::FillNewIcon(r, std::uint64_t{0x123456789}, std::uint64_t{0xABCDEF012}, "Tip");
  qv::desktop::FillBalloon(r, "Title", "Text", 3);
  std::uint64_t window, icon;
  std::memcpy(&window, reinterpret_cast<const char*>(&r) + 8, 8);
  std::memcpy(&icon, reinterpret_cast<const char*>(&r) + 32, 8);
  // 16 bytes more than the 32-bit record: 4 for each of the two wider handles, and 4 of padding
  // before each to align it to 8.
  EXPECT_EQ(r.size, 504u);
  EXPECT_EQ(window, 0x123456789u);
  EXPECT_EQ(icon, 0xABCDEF012u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r) + 40), "Tip");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r) + 176), "Text");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r) + 436), "Title");
}

// Letter case does not matter, but spaces and digits do. An unknown word gives 0 just as "None"
// does, so the result alone cannot tell the two apart.
TEST(TrayRecord, BalloonIconWords) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"None", 0},  {"Information", 1}, {"information", 1}, {"Warning", 2}, {"warning", 2}, {"WARNING", 2},
      {"Error", 3}, {"PubIcon", 4},     {"pubicon", 4},     {"Question", 0}, {"", 0},       {" Warning", 0},
      {"2", 0},
  };
  for (const auto& [word, kind] : cases) EXPECT_EQ(qv::desktop::BalloonIconKind(word), kind) << word;
}

TEST(TrayRecord, CallbackEvents) {
  using qv::desktop::TrayEvent;
  EXPECT_EQ(qv::desktop::TrayEventOf(0x0202), TrayEvent::LeftClick);
  EXPECT_EQ(qv::desktop::TrayEventOf(0x0205), TrayEvent::RightClick);
  EXPECT_EQ(qv::desktop::TrayEventOf(0x0405), TrayEvent::BalloonClick);
  EXPECT_EQ(qv::desktop::TrayEventOf(0x0404), TrayEvent::BalloonTimeout);
  // Mostly direct neighbours of the four accepted codes, so a range test in place of exact values
  // would fail.
  for (std::uint32_t other : {0x0200u, 0x0201u, 0x0203u, 0x0204u, 0x0400u, 0x0402u, 0x0403u, 0x0406u, 0x7Bu, 0u})
    EXPECT_EQ(qv::desktop::TrayEventOf(other), TrayEvent::None) << other;
}

}  // namespace
