// The clipboard monitor: a hidden window in the system's clipboard viewer chain that runs the
// publication's subroutine on every change of the clipboard.
#pragma once

#include <windows.h>

#include <string>

namespace qv::monitors {

// Joins the chain with a new viewer that runs `command` (a subroutine call, or empty) on each
// change. The viewer's window, the monitor's identifier; null when a monitor already runs or
// no window can be made.
HWND StartClipboardMonitor(std::string command);

// The action's "off": leaves the chain. False when no monitor runs. (The closing notice stops
// the monitor too, and empties "[qvClipboardMonitorID]" itself.)
bool StopClipboardMonitor();

// For tests and leak checks: the viewer window, or null when no monitor runs.
HWND ViewerWindow();

}  // namespace qv::monitors
