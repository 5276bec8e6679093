// The clipboard monitor: a hidden window in the system's clipboard viewer chain that runs the
// publication's subroutine on every change of the clipboard.
#pragma once

#include <windows.h>

#include <string>

namespace qv::monitors {

// Joins the chain with a new viewer that runs `command` (a subroutine call, or empty) on each
// change, and writes "[qvClipboardMonitorID]". False when a monitor already runs or no window
// can be made.
bool StartClipboardMonitor(std::string command);

// The closing notice and the action's "off": leaves the chain and empties
// "[qvClipboardMonitorID]". False when no monitor runs.
bool StopClipboardMonitor();

// For tests and leak checks: the viewer window, or null when no monitor runs.
HWND ViewerWindow();

}  // namespace qv::monitors
