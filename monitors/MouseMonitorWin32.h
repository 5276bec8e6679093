// The mouse monitor: a mouse hook on the host's thread (or a journal record hook) whose events
// reach the publication as the code in "[qvMouseCode]" and an optional subroutine call. The
// hooks only post; the host is called from the event window's handler.
#pragma once

#include "monitors/MouseEvents.h"

#include <windows.h>

#include <string>

namespace qv::monitors {

// Replaces a running monitor with a new one and installs its hook. `command` is the subroutine
// call run after each event while `play` holds. The hook, the monitor's identifier; null when
// it cannot be set. The action writes the monitor's variables.
HHOOK StartMouseMonitor(bool global, std::string command, bool play);

// Sets PlayAction or GetInfo of the running monitor; false when none runs.
bool ConfigureMouseMonitor(TProps property, bool value);

// Removes the hooks and the monitor.
void StopMouseMonitor();

// For tests and leak checks.
bool MonitorExists();
bool MonitorActive();
HHOOK CurrentHook();
bool RearmPending();  // the journal hook was cancelled and waits for its re-arm tick

}  // namespace qv::monitors
