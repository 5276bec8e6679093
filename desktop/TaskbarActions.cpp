// The taskbar group: the application's taskbar button and the taskbar itself.
#include "desktop/ShellWin32.h"
#include "frame/Action.h"

#include <string>

namespace qv::actions {

bool qvShowIcon(const ActionArgs<params::qvShowIcon>& args) {
  using enum params::qvShowIcon;
  // The host's application window carries its taskbar button; its title is "[AppTitle]", which
  // is read on every call, before the parameter is judged.
  const std::string title = args.Read(Variable::AppTitle);
  if (const std::optional<bool> show = args.Flag(Visible)) desktop::ShowTopLevelWindow("TApplication", title.c_str(), *show);
  return true;
}

bool qvShowTaskBar(const ActionArgs<params::qvShowTaskBar>& args) {
  using enum params::qvShowTaskBar;
  if (const std::optional<bool> show = args.Flag(Visible)) desktop::ShowTopLevelWindow("Shell_TrayWnd", nullptr, *show);
  return true;
}

}  // namespace qv::actions
