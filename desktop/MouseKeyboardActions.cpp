// The mouse and keyboard group: the pointer, the mouse monitor and the keyboard layout.
#include "desktop/InputWin32.h"
#include "desktop/PointerLayout.h"
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Subroutines.h"
#include "monitors/MouseMonitorWin32.h"

#include <string>

namespace qv::actions {

bool qvShowMousePointer(const ActionArgs<params::qvShowMousePointer>& args) {
  using enum params::qvShowMousePointer;
  const std::optional<bool> show = args.Flag(Visible);
  if (!show) return false;
  desktop::ShowPointer(*show);
  return true;
}

bool qvSetMouseMonitor(const ActionArgs<params::qvSetMouseMonitor>& args) {
  using enum params::qvSetMouseMonitor;
  const bool global = monitors::MatchProp(args[Mode]) == monitors::TProps::Global;
  std::string command = SubroutineCall(args[Subroutine]);
  return monitors::StartMouseMonitor(global, std::move(command), args.IsTrue(PlayAction));
}

bool qvConfigMouseMonitor(const ActionArgs<params::qvConfigMouseMonitor>& args) {
  using enum params::qvConfigMouseMonitor;
  const std::optional<bool> value = args.Flag(Value);
  if (!value) return false;
  const monitors::TProps property = monitors::MatchProp(args[Property]);
  if (property == monitors::TProps::PlayAction || property == monitors::TProps::GetInfo)
    monitors::ConfigureMouseMonitor(property, *value);
  return true;
}

bool qvDelMouseMonitor(const ActionArgs<params::qvDelMouseMonitor>&) { return monitors::StopMouseMonitor(true); }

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
