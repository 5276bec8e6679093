// The clipboard monitor: a hidden window in the system's clipboard viewer chain that runs the
// publication's subroutine on every change of the clipboard.
#pragma once

#include <windows.h>

namespace qv::clipboard {

// The closing notice and the action's "off": leaves the chain and empties
// "[qvClipboardMonitorID]". False when no monitor runs.
bool StopClipboardMonitor();

// Unload: leaves the chain and releases the window, writing no host variable.
void UnloadClipboardMonitor();

// For tests and leak checks: the viewer window, or null when no monitor runs.
HWND ViewerWindow();

}  // namespace qv::clipboard
