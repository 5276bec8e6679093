#include "desktop/TrayRecord.h"

#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qv::desktop {
std::uint32_t BalloonIconKind(std::string_view word) {
  return FindKeyword(kBalloonIconWords, word).value_or(0);
}

TrayEvent TrayEventOf(std::uint32_t lParam) {
  switch (lParam) {
    case 0x0202: return TrayEvent::LeftClick;      // left button released over the icon
    case 0x0205: return TrayEvent::RightClick;     // right button released
    case 0x0404: return TrayEvent::BalloonTimeout;  // the balloon timed out
    case 0x0405: return TrayEvent::BalloonClick;    // the user clicked the balloon
    default: return TrayEvent::None;
  }
}

}  // namespace qv::desktop
