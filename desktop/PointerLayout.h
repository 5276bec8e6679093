// The mouse pointer's display counter and the two keyboard layouts the publication can switch
// between. Portable: the system's show-cursor function is passed in.
#pragma once

#include <cstdint>
#include <functional>

namespace qv::desktop {

// Shows or hides the pointer with the system's counter function (argument: true adds 1, false
// subtracts 1; it answers the new counter). The first call always adds 1; then calls go on until
// the counter is 0 or more (show) or negative (hide). Stops early if the counter does not move
// the right way, so a misbehaving counter cannot hold the caller forever. Returns the number
// of calls made.
int DrivePointerCounter(bool show, const std::function<int(bool)>& showCursor);

// The layouts by number: 1 Russian, 2 US English.
// The layout identifier text to load ("00000419", "00000409"), or null for other numbers.
const char* LayoutIdText(std::int32_t number);

// The number of a layout handle that equals one of the two exactly (all 32 bits), else 0.
int LayoutNumber(std::uint32_t layoutHandle);

}  // namespace qv::desktop
