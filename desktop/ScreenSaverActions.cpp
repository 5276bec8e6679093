// The screen saver group: its state, switching it on or off, and starting it.
#include "desktop/ShellWin32.h"
#include "frame/Action.h"

namespace qv::actions {

bool qvScreenSaverStatus(const ActionArgs<params::qvScreenSaverStatus>& args) {
  using enum params::qvScreenSaverStatus;
  args.WriteFlag(Result, desktop::ScreenSaverActive());
  return true;
}

bool qvScreenSaverOn(const ActionArgs<params::qvScreenSaverOn>& args) {
  using enum params::qvScreenSaverOn;
  if (const std::optional<bool> on = args.Flag(Enabled)) desktop::SetScreenSaverActive(*on);
  return true;
}

bool qvScreenSaverRun(const ActionArgs<params::qvScreenSaverRun>&) {
  if (!desktop::ScreenSaverActive()) return false;
  desktop::StartScreenSaver();
  return true;
}

}  // namespace qv::actions
