// The semaphores of the statically linked C++ runtime's internal locks, closed at unload.
#pragma once

namespace qv {

// Closes every semaphore the runtime has made since the library was loaded. Only at the end of
// the unload, when no thread of the plug-in runs any more: the runtime's locks touch their
// semaphore only when two threads contend, and the rest of its shutdown takes them alone.
void CloseRuntimeSemaphores();

}  // namespace qv
