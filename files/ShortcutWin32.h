// Shell shortcut files (".lnk") written through the shell's link object.
#pragma once

#include <string>

namespace qv::files {

// Writes one shortcut file; reports nothing. COM is initialised for the calling thread for the
// call and uninitialised afterwards only when this initialisation succeeded (a thread that
// already lives in another apartment keeps its COM).
void CreateShellLink(const std::string& target, const std::string& arguments, const std::string& workingDirectory,
                     const std::string& linkFileName, const std::string& description, const std::string& iconPath,
                     int iconIndex, int showCommand);

}  // namespace qv::files
