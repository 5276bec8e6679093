// The taskbar group: the application's taskbar button and the taskbar itself.
#include "desktop/ShellWin32.h"
#include "frame/Action.h"
#include "frame/HostServices.h"

#include <string>

namespace qv::actions {
namespace {

// Shows (5) or hides (0) a top-level window found by class and title, when the flag is a
// boolean text; anything missing is ignored.
void ShowFoundWindow(const char* className, const char* title, std::string_view flag) {
  bool show = false;
  if (TryTextToBool(flag, show)) desktop::ShowTopLevelWindow(className, title, show);
}

}  // namespace

bool qvShowIcon(const ActionArgs<params::qvShowIcon>& args) {
  using enum params::qvShowIcon;
  // The host's application window carries its taskbar button; its title is "[AppTitle]".
  const std::string title = host::GetVar("[AppTitle]");
  ShowFoundWindow("TApplication", title.c_str(), args[Visible]);
  return true;
}

bool qvShowTaskBar(const ActionArgs<params::qvShowTaskBar>& args) {
  using enum params::qvShowTaskBar;
  ShowFoundWindow("Shell_TrayWnd", nullptr, args[Visible]);
  return true;
}

}  // namespace qv::actions
