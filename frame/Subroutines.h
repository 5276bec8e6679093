// The publication's subroutines, as the host lists them, and the lines that call them.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// The line that calls the named subroutine (Line::SubroutineCall, the name as given), or the empty
// text when the publication has no such subroutine. The host's list is fetched when first
// needed and kept once it is not empty, until the host's closing notice (the next publication
// has its own) or the library's unload.
std::string SubroutineCall(std::string_view name);

}  // namespace qv
