// The system that qvExitWindows asks to end the session.
#pragma once

#include "desktop/SessionEnd.h"

namespace qv::desktop {

// The system qvExitWindows asks. Tests put a recorder here so that no test ends a session;
// nullptr restores the real one.
void UseSessionEndSystem(SessionEndSystem* system);

// The one in use.
SessionEndSystem& CurrentSessionEnd();

// The real one: enables the shutdown privilege on the NT family and calls ExitWindowsEx; sends
// the close message to the shell's "Progman" window titled "Program Manager".
SessionEndSystem& RealSessionEndSystem();

}  // namespace qv::desktop
