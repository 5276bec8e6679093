#pragma once

#include <cstdint>

namespace qv {

// Runs the action with this ActionId on the host's parameter array. Ids that name no action
// answer false without reading the array; so does an action that fails unexpectedly (no C++
// exception crosses into the host).
bool Dispatch(std::uint32_t actionId, const char* const* params);

// Makes the HostAddAction calls of the whole catalogue, in its order.
void RegisterCatalogue();

}  // namespace qv
