// The mouse and keyboard group: the pointer, the mouse monitor and the keyboard layout.
#include "desktop/InputWin32.h"
#include "desktop/PointerLayout.h"
#include "frame/Action.h"
#include "frame/Handles.h"
#include "frame/ScriptTexts.h"
#include "frame/Subroutines.h"
#include "monitors/MouseMonitorWin32.h"

#include <iterator>
#include <string>
#include <utility>

namespace qv::actions {

bool qvShowMousePointer(const ActionArgs<params::qvShowMousePointer>& args) {
  using enum params::qvShowMousePointer;
  const std::optional<bool> show = args.Flag(Visible);
  if (!show) return false;
  desktop::ShowPointer(*show);
  return true;
}

namespace {

// Empties the variables of the list (monitors::kMouseVariables, kPointerVariables), in its order.
template <const auto& variables, typename P, std::size_t... i>
void EmptyEach(const ActionArgs<P>& args, std::index_sequence<i...>) {
  (args.Write(variables[i], ""), ...);
}
template <const auto& variables, typename P>
void Empty(const ActionArgs<P>& args) {
  EmptyEach<variables>(args, std::make_index_sequence<std::size(variables)>());
}

}  // namespace

bool qvSetMouseMonitor(const ActionArgs<params::qvSetMouseMonitor>& args) {
  using enum params::qvSetMouseMonitor;
  const bool global = monitors::MatchProp(args[Mode]) == monitors::TProps::Global;
  std::string command = SubroutineCall(args[Subroutine]);
  monitors::StopMouseMonitor();  // any earlier monitor goes first, and its variables are emptied
  Empty<monitors::kMouseVariables>(args);
  const HHOOK hook = monitors::StartMouseMonitor(global, std::move(command), args.IsTrue(PlayAction));
  if (!hook) return false;
  args.Write(Variable::MouseMonitorId, HandleText(HandleValue(hook)));
  return true;
}

bool qvConfigMouseMonitor(const ActionArgs<params::qvConfigMouseMonitor>& args) {
  using enum params::qvConfigMouseMonitor;
  const std::optional<bool> value = args.Flag(Value);
  if (!value) return false;
  const monitors::TProps property = monitors::MatchProp(args[Property]);
  if (property == monitors::TProps::PlayAction || property == monitors::TProps::GetInfo) {
    // Following the pointer no more empties its variables.
    if (monitors::ConfigureMouseMonitor(property, *value) && property == monitors::TProps::GetInfo && !*value)
      Empty<monitors::kPointerVariables>(args);
  }
  return true;
}

bool qvDelMouseMonitor(const ActionArgs<params::qvDelMouseMonitor>& args) {
  monitors::StopMouseMonitor();
  Empty<monitors::kMouseVariables>(args);
  return true;
}

bool qvKBChangeLayout(const ActionArgs<params::qvKBChangeLayout>& args) {
  using enum params::qvKBChangeLayout;
  const std::optional<std::int32_t> number = args.Number(Layout);
  if (!number) {
    args.Report(Error::LayoutNotANumber);
    return true;
  }
  if (const char* id = desktop::LayoutIdText(*number)) desktop::ActivateKeyboardLayout(id);
  return true;
}

bool qvKBGetLayout(const ActionArgs<params::qvKBGetLayout>& args) {
  using enum params::qvKBGetLayout;
  const int number = desktop::LayoutNumber(desktop::ForegroundKeyboardLayout());
  if (number == 0) {
    args.Report(Error::LayoutUnknown);
    return true;
  }
  args.Write(Variable, number == 1 ? "1" : "2");
  return true;
}

}  // namespace qv::actions
