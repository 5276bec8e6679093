#include "desktop/TrayRecord.h"

#include "frame/Keywords.h"
#include "frame/QvUtils.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qv::tray {
namespace {

// Copies at most N − 1 characters of text, stopping at an embedded zero; the rest of the
// field is zero.
template <std::size_t N>
void CopyField(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  const std::size_t length = std::min({text.size(), N - 1, text.find('\0')});
  if (length) std::memcpy(field, text.data(), length);
}

constexpr Keyword<std::uint32_t> kIconWords[] = {
    {"None", 0}, {"Information", 1}, {"Warning", 2}, {"Error", 3}, {"PubIcon", 4}};

}  // namespace

std::uint32_t BalloonIconKind(std::string_view word) {
  return FindKeyword(kIconWords, word).value_or(0);
}

void FillNewIcon(TrayIconRecord& record, std::uint32_t window, std::uint32_t icon, std::string_view tip) {
  record.size = kRecordSize;
  record.window = window;
  record.id = kIconId;
  record.flags = kCreateFlags;
  record.callbackMessage = kCallbackMessage;
  record.icon = icon;
  CopyField(record.tip, tip);
}

void FillBalloon(TrayIconRecord& record, std::string_view title, std::string_view text, std::uint32_t iconKind) {
  record.size = kRecordSize;
  record.flags = kBalloonFlags;
  CopyField(record.info, text);
  record.timeoutOrVersion = kBalloonTimeout;
  CopyField(record.infoTitle, title);
  record.infoFlags = iconKind;
}

void FillVersion(TrayIconRecord& record) { record.timeoutOrVersion = kVersion; }

TrayEvent TrayEventOf(std::uint32_t lParam) {
  switch (lParam) {
    case 0x0202: return TrayEvent::LeftClick;      // left button released over the icon
    case 0x0205: return TrayEvent::RightClick;     // right button released
    case 0x0404: return TrayEvent::BalloonTimeout;  // the balloon timed out
    case 0x0405: return TrayEvent::BalloonClick;    // the user clicked the balloon
    default: return TrayEvent::None;
  }
}

}  // namespace qv::tray
