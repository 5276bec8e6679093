// The mouse and keyboard group: the pointer, the mouse monitor and the keyboard layout.
#include "desktop/InputWin32.h"
#include "desktop/PointerLayout.h"
#include "frame/Action.h"
#include "frame/ErrorTexts.h"
#include "frame/HostServices.h"
#include "frame/Subroutines.h"
#include "monitors/MouseMonitorWin32.h"

#include <string>

namespace qv::actions {

bool qvShowMousePointer(const ActionArgs<params::qvShowMousePointer>& args) {
  using enum params::qvShowMousePointer;
  bool show = false;
  if (!TryTextToBool(args[Visible], show)) return false;
  desktop::ShowPointer(show);
  return true;
}

bool qvSetMouseMonitor(const ActionArgs<params::qvSetMouseMonitor>& args) {
  using enum params::qvSetMouseMonitor;
  const bool global = mouse::MatchProp(args[Mode]) == mouse::TProps::Global;
  std::string command = SubroutineCall(args[Subroutine]);
  const bool play = TextToFlag(args[PlayAction]);
  return mouse::StartMouseMonitor(global, std::move(command), play);
}

bool qvConfigMouseMonitor(const ActionArgs<params::qvConfigMouseMonitor>& args) {
  using enum params::qvConfigMouseMonitor;
  bool value = false;
  if (!TryTextToBool(args[Value], value)) return false;
  const mouse::TProps property = mouse::MatchProp(args[Property]);
  if (property == mouse::TProps::PlayAction || property == mouse::TProps::GetInfo)
    mouse::ConfigureMouseMonitor(property, value);
  return true;
}

bool qvDelMouseMonitor(const ActionArgs<params::qvDelMouseMonitor>&) { return mouse::StopMouseMonitor(true); }

bool qvKBChangeLayout(const ActionArgs<params::qvKBChangeLayout>& args) {
  using enum params::qvKBChangeLayout;
  std::int32_t number = 0;
  if (!TryTextToInt(args[Layout], number)) {
    host::SetLastError(errors::kLayoutNotANumber);
    return true;
  }
  if (const char* id = input::LayoutIdText(number)) desktop::ActivateKeyboardLayout(id);
  return true;
}

bool qvKBGetLayout(const ActionArgs<params::qvKBGetLayout>& args) {
  using enum params::qvKBGetLayout;
  const int number = input::LayoutNumber(desktop::ForegroundKeyboardLayout());
  if (number == 0) {
    host::SetLastError(errors::kLayoutUnknown);
    return true;
  }
  std::string name = "[";
  name += args[Variable].substr(0, 255);
  name += ']';
  host::SetVar(name.c_str(), number == 1 ? "1" : "2");
  return true;
}

}  // namespace qv::actions
