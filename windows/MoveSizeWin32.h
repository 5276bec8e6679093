// The subscription of a publication's subroutine to the host's notice that its main window
// moved or changed size.
#pragma once

#include <string>

namespace qv::windows {

// Runs `command` (a subroutine call) on every move/size notice from now on; empty unsubscribes.
void Subscribe(std::string command);

}  // namespace qv::windows
