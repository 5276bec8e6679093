// The find-files component on this system: the finder with its hidden window, the worker pool
// and the host's variables, created by the first search on the host's thread and kept until
// unload.
#pragma once

#include "files/FindFilesComponent.h"

#include <string>
#include <string_view>

namespace qv::files {

// Starts a search. While one runs, nothing new starts: the running search only takes the new
// subroutine and result variable for its delivery. Without the end-message window a background
// search could never announce its end, so the search then runs while the action waits.
void FindFiles(std::string_view fileNames, std::string_view folders, FindOptions options, std::string call,
               ResultTarget result);

// The background search, if any: asked to stop, paused, resumed.
void AbortFindFiles();
void SuspendFindFiles();
void ResumeFindFiles();

}  // namespace qv::files
