#include "frame/Dispatch.h"
#include "frame/SystemCalls.h"

#include "frame/Action.h"
#include "frame/Catalogue.h"
#include "frame/HostServices.h"

#include <array>

namespace qv {
namespace {

// Every routine behind one signature: the host's parameter array, typed for the action. An
// exception out of a routine ends there, as the action's failure answer.
using Entry = bool (*)(const char* const* texts);

constexpr std::array<Entry, kLastActionId + 1> kRoutines = [] {
  std::array<Entry, kLastActionId + 1> routines{};
#define QV_ACTION(id, routine, ...)                                  \
  routines[id] = [](const char* const* texts) {                        \
    try {                                                              \
      return actions::routine(ActionArgs<params::routine>(texts));     \
    } catch (...) {                                                    \
      QV_RECORD_EXCEPTION(#routine, __FILE__, __LINE__);               \
      return kFailureAnswer<params::routine>;                          \
    }                                                                  \
  };
#include "frame/Catalogue.def"
  return routines;
}();

}  // namespace

bool Dispatch(std::uint32_t actionId, const char* const* params) {
  if (!FindAction(actionId)) return false;
  return kRoutines[actionId](params);
}

void RegisterCatalogue() {
  for (const CatalogueRow& row : Catalogue()) {
    // The host copies the kinds during the call; an action without parameters passes one 0.
    std::array<std::uint8_t, kMaxParams> kinds{};
    for (int i = 0; i < row.params.count; ++i) kinds[i] = static_cast<std::uint8_t>(row.params.kinds[i]);
    const int count = row.params.count;
    host::AddAction(static_cast<std::int32_t>(row.id), row.name, row.hint, kinds.data(),
                    count > 0 ? count - 1 : 0, count);
  }
}

}  // namespace qv
