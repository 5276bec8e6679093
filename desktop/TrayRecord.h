// The notification-area record of the publication's tray icon and what the shell's callbacks
// mean. Portable: the record has the shell's single-byte layout of 488 bytes, handles held as
// their 32-bit values; qvTrayBalloon hands it to the shell as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv {

struct TrayIconRecord {
  std::uint32_t size = 0;             // 0: 488
  std::uint32_t window = 0;           // 4: the window that receives the callbacks
  std::uint32_t id = 0;               // 8
  std::uint32_t flags = 0;            // 12
  std::uint32_t callbackMessage = 0;  // 16
  std::uint32_t icon = 0;             // 20
  char tip[128] = {};                 // 24
  std::uint32_t state = 0;            // 152
  std::uint32_t stateMask = 0;        // 156
  char info[256] = {};                // 160: the balloon text
  std::uint32_t timeoutOrVersion = 0; // 416
  char infoTitle[64] = {};            // 420
  std::uint32_t infoFlags = 0;        // 484: the balloon icon
};
static_assert(sizeof(TrayIconRecord) == 488);
static_assert(offsetof(TrayIconRecord, tip) == 24 && offsetof(TrayIconRecord, state) == 152 &&
              offsetof(TrayIconRecord, info) == 160 && offsetof(TrayIconRecord, timeoutOrVersion) == 416 &&
              offsetof(TrayIconRecord, infoTitle) == 420 && offsetof(TrayIconRecord, infoFlags) == 484);

namespace tray {

inline constexpr std::uint32_t kRecordSize = 488;
inline constexpr std::uint32_t kIconId = 10;
inline constexpr std::uint32_t kCallbackMessage = 10;
inline constexpr std::uint32_t kBalloonTimeout = 30000;  // milliseconds
inline constexpr std::uint32_t kVersion = 3;
// Flags of the record: message, icon and tip on creation; balloon information for a balloon.
inline constexpr std::uint32_t kCreateFlags = 0x01 | 0x02 | 0x04;
inline constexpr std::uint32_t kBalloonFlags = 0x10;

// The icon of a balloon by its word ("None", "Information", "Warning", "Error", "PubIcon" —
// the notification icon's own image), ASCII letter case ignored; 0 for any other text.
std::uint32_t BalloonIconKind(std::string_view word);

// The record of a new icon: size, window, identifier, creation flags, callback message, icon
// and the tip (its first 127 characters). Every other field keeps its value.
void FillNewIcon(TrayIconRecord& record, std::uint32_t window, std::uint32_t icon, std::string_view tip);

// The record of a balloon at the current icon: size, balloon flags, text (first 255
// characters), time-out, title (first 63 characters) and the icon kind.
void FillBalloon(TrayIconRecord& record, std::string_view title, std::string_view text, std::uint32_t iconKind);

// The record of the version request that follows a balloon.
void FillVersion(TrayIconRecord& record);

// What a callback (its lParam) reports.
enum class TrayEvent { None, LeftClick, RightClick, BalloonClick, BalloonTimeout };
TrayEvent TrayEventOf(std::uint32_t lParam);

}  // namespace tray
}  // namespace qv
