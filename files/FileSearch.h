// The find-files component's place in the plug-in's life.
#pragma once

namespace qv::files {

// Unload: a background search is asked to stop and waited for, then the component with its
// message window is destroyed. When the process is exiting the system has already ended the
// worker's thread, so nothing is waited for and nothing is freed.
void UnloadFileSearch(bool processExiting);

}  // namespace qv::files
