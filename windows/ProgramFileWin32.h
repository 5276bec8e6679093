// The program file of the process that owns a window.
#pragma once

#include <windows.h>

#include <string>

namespace qv::windows {

// The full path of the executable of the process that owns the window, as the script may read
// it (frame/PathsWin32.h: the code page exactly, short names where a name cannot be spelled);
// else the bare executable name the process snapshot records, where the system refuses the
// path or it has no spelling; empty when the handle names no window, the process is not listed
// or neither name can be spelled.
std::string ProgramFileOfWindow(HWND window);

}  // namespace qv::windows
