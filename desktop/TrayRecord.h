// The notification-area record of the publication's tray icon and what the shell's callbacks
// mean. Portable: the record has the shell's single-byte layout (488 bytes in the product's
// 32-bit build), handles held as numbers; qvTrayBalloon hands it to the shell as it is.
#pragma once

#include "frame/Keywords.h"
#include "frame/Width.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace qv::desktop {

// The shell's record in one width's layout: Handle is the width of a window or icon handle
// there (the 32-bit layout is the product's, 488 bytes; the 64-bit one is the test build's).
template <typename Handle>
struct BasicTrayIconRecord {
  std::uint32_t size = 0;             // the record's size
  Handle window = 0;                  // the window that receives the callbacks
  std::uint32_t id = 0;
  std::uint32_t flags = 0;
  std::uint32_t callbackMessage = 0;
  Handle icon = 0;
  char tip[128] = {};
  std::uint32_t state = 0;
  std::uint32_t stateMask = 0;
  char info[256] = {};                // the balloon text
  std::uint32_t timeoutOrVersion = 0;
  char infoTitle[64] = {};
  std::uint32_t infoFlags = 0;        // the balloon icon
};
using TrayIconRecord32 = BasicTrayIconRecord<std::uint32_t>;
using TrayIconRecord64 = BasicTrayIconRecord<std::uint64_t>;
static_assert(sizeof(TrayIconRecord32) == 488);
static_assert(offsetof(TrayIconRecord32, window) == 4 && offsetof(TrayIconRecord32, icon) == 20 &&
              offsetof(TrayIconRecord32, tip) == 24 && offsetof(TrayIconRecord32, state) == 152 &&
              offsetof(TrayIconRecord32, info) == 160 && offsetof(TrayIconRecord32, timeoutOrVersion) == 416 &&
              offsetof(TrayIconRecord32, infoTitle) == 420 && offsetof(TrayIconRecord32, infoFlags) == 484);
static_assert(sizeof(TrayIconRecord64) == 504);
static_assert(offsetof(TrayIconRecord64, window) == 8 && offsetof(TrayIconRecord64, icon) == 32 &&
              offsetof(TrayIconRecord64, tip) == 40 && offsetof(TrayIconRecord64, state) == 168 &&
              offsetof(TrayIconRecord64, info) == 176 && offsetof(TrayIconRecord64, timeoutOrVersion) == 432 &&
              offsetof(TrayIconRecord64, infoTitle) == 436 && offsetof(TrayIconRecord64, infoFlags) == 500);
// The layout of the width this code is built for.
using TrayIconRecord = std::conditional_t<kWide, TrayIconRecord64, TrayIconRecord32>;

inline constexpr std::uint32_t kIconId = 10;
inline constexpr std::uint32_t kCallbackMessage = 10;
inline constexpr std::uint32_t kBalloonTimeout = 30000;  // milliseconds
inline constexpr std::uint32_t kVersion = 3;
// Flags of the record: message, icon and tip on creation; balloon information for a balloon.
inline constexpr std::uint32_t kCreateFlags = 0x01 | 0x02 | 0x04;
inline constexpr std::uint32_t kBalloonFlags = 0x10;

// The icon of a balloon by its word ("None", "Information", "Warning", "Error", "PubIcon" —
// the notification icon's own image), ASCII letter case ignored; 0 for any other text.
inline constexpr Keyword<std::uint32_t> kBalloonIconWords[] = {
    {"None", 0}, {"Information", 1}, {"Warning", 2}, {"Error", 3}, {"PubIcon", 4}};
std::uint32_t BalloonIconKind(std::string_view word);

// Copies at most N - 1 characters of text, stopping at an embedded zero; the rest of the
// field is zero.
template <std::size_t N>
void CopyField(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  const std::size_t length = std::min({text.size(), N - 1, text.find('\0')});
  if (length) std::memcpy(field, text.data(), length);
}

// The record of a new icon: size, window, identifier, creation flags, callback message, icon
// and the tip (its first 127 characters). Every other field keeps its value.
template <typename Handle>
void FillNewIcon(BasicTrayIconRecord<Handle>& record, std::type_identity_t<Handle> window,
                 std::type_identity_t<Handle> icon, std::string_view tip) {
  record.size = sizeof record;
  record.window = window;
  record.id = kIconId;
  record.flags = kCreateFlags;
  record.callbackMessage = kCallbackMessage;
  record.icon = icon;
  CopyField(record.tip, tip);
}

// The record of a balloon at the current icon: size, balloon flags, text (first 255
// characters), time-out, title (first 63 characters) and the icon kind.
template <typename Handle>
void FillBalloon(BasicTrayIconRecord<Handle>& record, std::string_view title, std::string_view text,
                 std::uint32_t iconKind) {
  record.size = sizeof record;
  record.flags = kBalloonFlags;
  CopyField(record.info, text);
  record.timeoutOrVersion = kBalloonTimeout;
  CopyField(record.infoTitle, title);
  record.infoFlags = iconKind;
}

// The record of the version request that follows a balloon.
template <typename Handle>
void FillVersion(BasicTrayIconRecord<Handle>& record) {
  record.timeoutOrVersion = kVersion;
}

// The record that adds the icon again once the shell has lost it (the taskbar was re-created):
// the same window, identifier, callback, icon and tip, with no balloon.
template <typename Handle>
BasicTrayIconRecord<Handle> RecordToAddAgain(const BasicTrayIconRecord<Handle>& record) {
  BasicTrayIconRecord<Handle> again = record;
  again.size = sizeof again;
  again.flags = kCreateFlags;
  CopyField(again.info, {});
  CopyField(again.infoTitle, {});
  again.infoFlags = 0;
  return again;
}

// What a callback (its lParam) reports.
enum class TrayEvent { None, LeftClick, RightClick, BalloonClick, BalloonTimeout };
TrayEvent TrayEventOf(std::uint32_t lParam);

}  // namespace qv::desktop
