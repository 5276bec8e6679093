// The screen saver group: its state, switching it on or off, and starting it.
#include "frame/Action.h"
#include "frame/HostServices.h"

#include <windows.h>

namespace qv::actions {
namespace {

// The screen-saver-active setting: true when its lowest byte is not zero, false when it cannot
// be read.
bool ScreenSaverActive() {
  std::int32_t active = 0;
  if (!SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0)) return false;
  return (active & 0xFF) != 0;
}

}  // namespace

bool qvScreenSaverStatus(const ActionArgs<params::qvScreenSaverStatus>& args) {
  using enum params::qvScreenSaverStatus;
  host::SetVar(args.c_str(Result), ScreenSaverActive() ? "True" : "False");
  return true;
}

bool qvScreenSaverOn(const ActionArgs<params::qvScreenSaverOn>& args) {
  using enum params::qvScreenSaverOn;
  bool on = false;
  // Neither written to the user profile nor broadcast.
  if (TryTextToBool(args[Enabled], on)) SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, on ? 1 : 0, nullptr, 0);
  return true;
}

bool qvScreenSaverRun(const ActionArgs<params::qvScreenSaverRun>&) {
  if (!ScreenSaverActive()) return false;
  PostMessageA(GetDesktopWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0);
  return true;
}

}  // namespace qv::actions
