// The custom windows group: the host's named custom windows, moved, sized, shown, tested,
// enabled, made translucent, animated, shaped by a picture and docked into the publication;
// and repainting every window.
#include "frame/Action.h"
#include "frame/ErrorTexts.h"
#include "frame/HostServices.h"
#include "frame/Lifecycle.h"
#include "windows/MaskRegionWin32.h"
#include "windows/WindowTexts.h"
#include "windows/WindowsWin32.h"

#include <string>

namespace qv::actions {

using namespace windows;

bool qvSetCustomWindowPos(const ActionArgs<params::qvSetCustomWindowPos>& args) {
  using enum params::qvSetCustomWindowPos;
  if (args[Name].empty()) return true;
  const auto window = CustomWindowHandle(args[Name]);
  if (!window || !*window) return false;
  // A move places a docked window (one with a parent, after qvShowInRectangle) in its parent's
  // client coordinates: the place it keeps is read in the same ones.
  const MovePlan plan = PlanCustomWindowPos(args[Left], args[Top], args[Width], args[Height], args[Mode],
                                            PlacedBox(*window), ClientBox(*window),
                                            [](const char* variable) { return host::GetVar(variable); });
  if (!args[Title].empty()) SetWindowTitle(*window, args.c_str(Title));
  MoveWindowTo(*window, plan.x, plan.y, plan.width, plan.height);
  return true;
}

bool qvShowCustomWindow(const ActionArgs<params::qvShowCustomWindow>& args) {
  using enum params::qvShowCustomWindow;
  return ShowNamedWindow(CustomWindowHandle(args[Name]), args[State], ShowCommandOfState);
}

bool qvIsCustomWindow(const ActionArgs<params::qvIsCustomWindow>& args) {
  using enum params::qvIsCustomWindow;
  if (args[Name].empty()) return false;
  const StateTestAnswer test = TestNamedWindow(CustomWindowHandle(args[Name]), args[State]);
  if (test.flag) args.WriteFlag(Result, *test.flag);
  return test.answer;
}

bool qvEnableCustomWindow(const ActionArgs<params::qvEnableCustomWindow>& args) {
  using enum params::qvEnableCustomWindow;
  return EnableNamedWindow(CustomWindowHandle(args[Name]), true);
}

bool qvDisableCustomWindow(const ActionArgs<params::qvDisableCustomWindow>& args) {
  using enum params::qvDisableCustomWindow;
  return EnableNamedWindow(CustomWindowHandle(args[Name]), false);
}

bool qvSetCustomWindowTransparent(const ActionArgs<params::qvSetCustomWindowTransparent>& args) {
  using enum params::qvSetCustomWindowTransparent;
  if (args[Name].empty()) return true;
  const auto window = CustomWindowHandle(args[Name]);
  if (!window || !*window) return false;
  ApplyTransparency(*window, args[Level]);
  return true;
}

bool qvCancelCustomWindowTransparency(const ActionArgs<params::qvCancelCustomWindowTransparency>& args) {
  using enum params::qvCancelCustomWindowTransparency;
  if (args[Name].empty()) return false;
  const auto window = CustomWindowHandle(args[Name]);
  if (!window || !*window) return false;
  ClearTransparency(*window);
  return true;
}

bool qvAnimateCustomWindow(const ActionArgs<params::qvAnimateCustomWindow>& args) {
  using enum params::qvAnimateCustomWindow;
  if (args[Name].empty()) return false;
  const auto window = CustomWindowHandle(args[Name]);
  if (!window) return false;
  if (!*window || !IsLiveWindow(*window)) return true;
  const AnimationPlan plan = PlanAnimation(args[Effect], args[Duration], args.IsTrue(Show), args.IsTrue(Repaint));
  if (plan.run) {
    AnimateWindowShow(*window, plan.duration, plan.flags);
    if (plan.repaint) RepaintAllWindows();
  }
  return true;
}

bool qvSetCustomWindowMask(const ActionArgs<params::qvSetCustomWindowMask>& args) {
  using enum params::qvSetCustomWindowMask;
  const auto window = CustomWindowHandle(args[Name]);
  if (!window) return false;
  if (!MaskFromPicture(*window, args.c_str(Picture))) host::SetLastError(errors::kMaskPictureNotFound);
  return true;
}

bool qvRefreshWindows(const ActionArgs<params::qvRefreshWindows>&) {
  if (lifecycle::WindowsMajorVersion() > 5) RepaintAllWindows();
  return true;
}

bool qvShowInRectangle(const ActionArgs<params::qvShowInRectangle>& args) {
  using enum params::qvShowInRectangle;
  const auto window = CustomWindowHandle(args[Name]);
  if (!window) return false;
  HWND parent;
  if (const auto object = ObjectWindowHandle(args.c_str(Target)))
    parent = *object;
  else if (SameTextAscii(args[Target], "MainWindow"))
    parent = host::Window();
  else if (SameTextAscii(args[Target], "DeskTop"))
    parent = nullptr;
  else
    return true;
  const Box outer = OuterBox(*window);
  DockWindow(*window, parent);
  MoveWindowTo(*window, args.Number(X).value_or(0), args.Number(Y).value_or(0), outer.Width(), outer.Height());
  return true;
}

}  // namespace qv::actions
