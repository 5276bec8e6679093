// The pointer and the keyboard layout on this system: the layer under the mouse and keyboard
// group's actions.
#pragma once

#include <cstdint>

namespace qv::desktop {

// Shows or hides the pointer through the system's display counter (see DrivePointerCounter).
void ShowPointer(bool show);

// Loads and activates the keyboard layout of an identifier text ("00000419"); a layout the
// system cannot load changes nothing.
void ActivateKeyboardLayout(const char* id);

// The keyboard layout handle (its 32 bits) of the foreground window's thread, or of this
// thread when no window has the foreground.
std::uint32_t ForegroundKeyboardLayout();

}  // namespace qv::desktop
