#include "frame/Dispatch.h"

#include "frame/Action.h"
#include "frame/Catalogue.h"
#include "frame/HostServices.h"

#include <array>

namespace qv {
namespace {

constexpr std::array<ActionRoutine, kLastActionId + 1> kRoutines = [] {
  std::array<ActionRoutine, kLastActionId + 1> routines{};
#define QV_ACTION(id, routine, ...) routines[id] = &actions::routine;
#include "frame/Catalogue.def"
  return routines;
}();

}  // namespace

bool Dispatch(std::uint32_t actionId, const char* const* params) {
  const CatalogueRow* row = FindAction(actionId);
  if (!row) return false;
  try {
    return kRoutines[actionId](ActionArgs(params, row->params.count));
  } catch (...) {
    return false;
  }
}

void RegisterCatalogue() {
  const auto addAction = host::Services().addAction;
  for (const CatalogueRow& row : Catalogue()) {
    // The host copies the kinds during the call; an action without parameters passes one 0.
    std::array<std::uint8_t, kMaxParams> kinds{};
    for (int i = 0; i < row.params.count; ++i) kinds[i] = static_cast<std::uint8_t>(row.params.kinds[i]);
    const int count = row.params.count;
    addAction(static_cast<std::int32_t>(row.id), row.name, row.hint, count, count > 0 ? count - 1 : 0,
              kinds.data());
  }
}

}  // namespace qv
