// Pictures of the screen or of a window as PNG files, encoded by the system's own imaging
// components. What the screen shows is copied: a shaped window comes out with whatever lies
// behind its holes, as a user sees it.
#pragma once

#include <windows.h>

#include <string>

namespace qvhost {

// Copies the rectangle of the screen (screen coordinates) into a 24-bit PNG file. Throws
// std::runtime_error saying what failed.
void SavePicture(const RECT& area, const std::string& file);

}  // namespace qvhost
