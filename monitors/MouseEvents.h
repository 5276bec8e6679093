// What the mouse monitor makes of the mouse messages its hooks see: the event codes, the wheel
// notches and the script line that hands a code to the publication. Portable: no Windows calls.
#pragma once

#include "frame/Effects.h"
#include "frame/Keywords.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::monitors {

// The option words of qvSetMouseMonitor and qvConfigMouseMonitor.
enum class TProps : int { None = -1, Local = 0, Global = 1, PlayAction = 2, GetInfo = 3 };
inline constexpr Keyword<TProps> kPropWords[] = {
    {"Local", TProps::Local},
    {"Global", TProps::Global},
    {"PlayAction", TProps::PlayAction},
    {"GetInfo", TProps::GetInfo},
};

// The whole word, ASCII letters in any case; anything else is None.
TProps MatchProp(std::string_view word);

inline constexpr std::uint32_t kMouseMove = 0x0200;
inline constexpr std::uint32_t kMouseWheel = 0x020A;
inline constexpr std::uint32_t kMouseEventMessage = 0x0400 + 100;  // posted by the hooks
inline constexpr std::uint32_t kCancelJournal = 0x004B;            // the system cancelled journalling

// The code of a reported mouse message ("qvLBD", ...), or the empty text for messages that are
// not reported (moves, double clicks, extra buttons, non-client and keyboard messages).
std::string_view EventCode(std::uint32_t message);
inline constexpr std::string_view kWheelCode = "qvMWH";

// Whole wheel notches in the high word of a mouse-data field (signed, 120 units a notch,
// truncated toward zero): one notch away from the user is 1, towards the user -1.
std::int32_t WheelNotches(std::uint32_t mouseData);

// The line that sets [qvMouseCode] to the event's code before the subroutine runs (Line::SetVariable).
std::string MouseCodeLine(std::string_view code);

// The host variables of the monitor, in the order they are emptied.
inline constexpr Variable kMouseVariables[] = {Variable::MouseMonitorId,   Variable::MouseCode, Variable::MouseWindowHandle,
                                               Variable::MouseX,           Variable::MouseY,    Variable::MouseWindowTitle,
                                               Variable::MouseWheelDelta};
// Those that follow the pointer.
inline constexpr Variable kPointerVariables[] = {Variable::MouseWindowHandle, Variable::MouseX, Variable::MouseY,
                                                 Variable::MouseWindowTitle};

}  // namespace qv::monitors
