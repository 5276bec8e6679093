// The mouse monitor: a mouse hook on the host's thread (or a journal record hook) whose events
// reach the publication as the code in "[qvMouseCode]" and an optional subroutine call. The
// hooks only post; the host is called from the event window's handler.
#pragma once

#include <windows.h>

namespace qv::mouse {

// Unload: removes the hooks and destroys the monitor, writing no host variable.
void UnloadMouseMonitor();

// For tests and leak checks.
bool MonitorExists();
bool MonitorActive();
HHOOK CurrentHook();
bool RearmPending();  // the journal hook was cancelled and waits for its re-arm tick

}  // namespace qv::mouse
