// The one way into the actions: registering the catalogue with the host and running an action.
#pragma once

#include <cstdint>

namespace qv {

// Runs the action with this ActionId on the host's parameter array. Ids that name no action
// answer false without reading the array. An action that fails unexpectedly answers as the
// catalogue says (QV_FAILURE_ANSWER; false for most); no C++ exception crosses into the host.
bool Dispatch(std::uint32_t actionId, const char* const* params);

// Makes the HostAddAction calls of the whole catalogue, in its order.
void RegisterCatalogue();

}  // namespace qv
