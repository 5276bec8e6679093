// The program file of the process that owns a window.
#pragma once

#include <windows.h>

#include <string>

namespace qv::windows {

// The name of the process that owns the window, as the list of running processes names it;
// empty when the handle names no window or the process is not listed.
std::string ProgramFileOfWindow(HWND window);

}  // namespace qv::windows
