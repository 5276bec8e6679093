#include "frame/Subroutines.h"

#include "frame/Effects.h"
#include "frame/Feature.h"
#include "frame/HostServices.h"
#include "frame/Lifecycle.h"
#include "frame/ScriptTexts.h"

namespace qv {
namespace {

// The host's list, kept for one publication: forgotten at the host's closing notice, so that a
// host that keeps the library loaded for its next publication is asked for that one's list, and
// when the library unloads.
class SubroutineCache final : public lifecycle::Feature {
 public:
  SubroutineCache() : Feature(lifecycle::Place::Subroutines) {}
  void OnNotice(std::int32_t code) override {
    if (code == lifecycle::kClosingNotice) std::string().swap(list);
  }
  void Unload(bool) override { std::string().swap(list); }

  std::string list;
} g_subroutines;

std::string& SubroutineList() { return g_subroutines.list; }

}  // namespace

std::string SubroutineCall(std::string_view name) {
  std::string& list = SubroutineList();
  if (list.empty()) {
    if (auto answer = host::Query(HostQuery::SubroutineNames, nullptr); answer && !answer->empty())
      list = std::move(*answer);
  }
  if (name.empty() || !LinesHaveItem(list, name)) return {};
  return LineOf(Line::SubroutineCall, {name});
}

}  // namespace qv
