// The host's named custom windows: moved, sized, shown, tested, enabled, made translucent and
// animated by name.
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "windows/WindowShared.h"
#include "windows/WindowTexts.h"

#include <string>

namespace qv {
namespace windows {

// Asks the host for the handle it publishes: the name Tools reads "[Tools.WinHandle]", and names
// are cut to 255 characters. An empty optional means the text gave no handle, while a null handle
// inside it is a separate case that callers test for themselves.
std::optional<HWND> CustomWindowHandle(std::string_view name) {
  const std::string variable = "[" + std::string(name.substr(0, 255)) + ".WinHandle]";
  return WindowOfText(host::GetVar(variable.c_str()));
}

}  // namespace windows

using namespace windows;

bool actions::qvSetCustomWindowPos(const ActionArgs& args) {
  if (args[0].empty()) return true;
  const auto window = CustomWindowHandle(args[0]);
  if (!window || !*window) return false;
  RECT outer{}, client{};
  // GetWindowRect answers in screen coordinates. With a parent whose client origin is at screen
  // (200, 100), a window at (250, 130) is mapped to (50, 30); the RECT counts as two points. A
  // top-level window has the desktop as its GA_PARENT and stays unmapped.
  GetWindowRect(*window, &outer);
  // MoveWindow places a docked window (one with a parent, after qvShowInRectangle) in its
  // parent's client coordinates: the place it keeps must be read in the same ones.
  if (HWND parent = GetAncestor(*window, GA_PARENT); parent && parent != GetDesktopWindow())
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&outer), 2);
  GetClientRect(*window, &client);
  const MovePlan plan = PlanCustomWindowPos(args[1], args[2], args[3], args[4], args[5],
                                            {outer.left, outer.top, outer.right, outer.bottom},
                                            {client.left, client.top, client.right, client.bottom},
                                            [](const char* variable) { return host::GetVar(variable); });
  if (!args[6].empty()) SetWindowTextA(*window, args.c_str(6));
  MoveWindow(*window, plan.x, plan.y, plan.width, plan.height, TRUE);
  return true;
}

bool actions::qvShowCustomWindow(const ActionArgs& args) {
  const auto window = CustomWindowHandle(args[0]);
  if (!window) return false;
  // Close is sent as the system menu's command, so the window's own close handling runs, and
  // SendMessageA returns only after it. Other states become a ShowWindow command.
  if (IsStyleWord(args[1], TStyles::Close))
    SendMessageA(*window, WM_SYSCOMMAND, SC_CLOSE, 0);
  else
    ShowWindow(*window, ShowCommandOfState(args[1]));
  return true;
}

bool actions::qvIsCustomWindow(const ActionArgs& args) {
  if (args[0].empty()) return false;
  const auto window = CustomWindowHandle(args[0]);
  // Only in this case does the method write the variable itself. An empty name or a dead handle
  // also returns false but leaves the variable as it was.
  if (!window) {
    host::SetVar(args.c_str(2), "False");
    return false;
  }
  if (!IsWindow(*window)) return false;
  return WindowStateText(*window, args[1], args.c_str(2));
}

bool actions::qvEnableCustomWindow(const ActionArgs& args) {
  const auto window = CustomWindowHandle(args[0]);
  if (!window) return false;
  // A null handle is skipped and still counts as success; only text without a handle fails.
  if (*window) EnableWindow(*window, TRUE);
  return true;
}

bool actions::qvDisableCustomWindow(const ActionArgs& args) {
  const auto window = CustomWindowHandle(args[0]);
  if (!window) return false;
  if (*window) EnableWindow(*window, FALSE);
  return true;
}

bool actions::qvSetCustomWindowTransparent(const ActionArgs& args) {
  if (args[0].empty()) return true;
  const auto window = CustomWindowHandle(args[0]);
  if (!window || !*window) return false;
  // SetWindowTransparency takes the window as handle text, hence the conversion back from the
  // handle just read.
  SetWindowTransparency(HandleText(ToHandle(*window)), args[1]);
  return true;
}

bool actions::qvCancelCustomWindowTransparency(const ActionArgs& args) {
  if (args[0].empty()) return false;
  const auto window = CustomWindowHandle(args[0]);
  if (!window || !*window) return false;
  // The style goes first so that the repaint draws the windows without it.
  ClearLayeredStyle(*window);
  RepaintAllWindows();
  return true;
}

bool actions::qvAnimateCustomWindow(const ActionArgs& args) {
  if (args[0].empty()) return false;
  const auto window = CustomWindowHandle(args[0]);
  if (!window) return false;
  // A null or dead handle ends as success without animation.
  if (!*window || !IsWindow(*window)) return true;
  const AnimationPlan plan = PlanAnimation(args[1], args[2], TextToFlag(args[3]), TextToFlag(args[4]));
  if (plan.run) {
    AnimateWindow(*window, plan.duration, plan.flags);
    if (plan.repaint) RepaintAllWindows();
  }
  return true;
}

}  // namespace qv
