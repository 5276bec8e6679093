// The failure record in the Wine test programs: a test build of the plug-in (and of its layers,
// which the component tests link) records every failed system answer that passes a marker.
// After each case the record is read and printed; a failure the case did not expect fails it.
#pragma once

#include <string>

namespace qvtest {

// The running case expects failed answers of this call, as the record names it
// ("PostMessageA", "file->Save"): at least one, and any number of them.
void ExpectSystemFailure(std::string call);

}  // namespace qvtest
