#include "frame/Subroutines.h"

#include "frame/HostServices.h"
#include "frame/QvUtils.h"

namespace qv {
namespace {

constexpr std::int32_t kQuerySubroutineNames = 5;

std::string& SubroutineList() {
  static std::string list;
  return list;
}

}  // namespace

std::string SubroutineCall(std::string_view name) {
  std::string& list = SubroutineList();
  if (list.empty()) {
    if (auto answer = host::Query(kQuerySubroutineNames, nullptr); answer && !answer->empty())
      list = std::move(*answer);
  }
  if (name.empty() || !LinesHaveItem(list, name)) return {};
  return GoSubLine(name);
}

void ClearSubroutineList() { std::string().swap(SubroutineList()); }

}  // namespace qv
