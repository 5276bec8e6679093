// The custom windows group: the host's named custom windows, moved, sized, shown, tested,
// enabled, made translucent, animated, shaped by a picture and docked into the publication;
// and repainting every window.
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "windows/MaskRegionWin32.h"
#include "windows/WindowTexts.h"
#include "windows/WindowsWin32.h"

#include <string>

namespace qv::actions {
namespace {

// The custom window the action's Name parameter names: the handle the host publishes for it in
// "[Name.WinHandle]".
template <typename P>
NamedWindow CustomWindow(const ActionArgs<P>& args) {
  // The result keeps apart text that names nothing, a null handle and a handle to use; the actions
  // below treat these cases differently.
  return WindowOfHandleText(args.Read(VariablePattern::WindowHandle));
}

}  // namespace

// The boxes are read and the whole plan is made before the title or the window changes. The
// publication's left and top go in as callbacks, so the host is asked for them only if the
// planning calls them.
bool qvSetCustomWindowPos(const ActionArgs<params::qvSetCustomWindowPos>& args) {
  using enum params::qvSetCustomWindowPos;
  // An empty name is a success that does nothing, whereas a name without a handle fails.
  if (args[Name].empty()) return true;
  const NamedWindow window = CustomWindow(args);
  if (!window.HasHandle()) return false;
  // A move places a docked window (one with a parent, after qvShowInRectangle) in its parent's
  // client coordinates: the place it keeps is read in the same ones.
  const windows::MovePlan plan = windows::PlanCustomWindowPos(
      args[Left], args[Top], args[Width], args[Height], args[Mode], windows::PlacedBox(window.Handle()),
      windows::ClientBox(window.Handle()),
      {[&args] { return args.Read(Variable::PubLeft); }, [&args] { return args.Read(Variable::PubTop); }});
  // An empty title keeps the present one, so this action cannot blank a title.
  if (!args[Title].empty()) windows::SetWindowTitle(window.Handle(), args.c_str(Title));
  windows::MoveWindowTo(window.Handle(), plan.x, plan.y, plan.width, plan.height);
  return true;
}

bool qvShowCustomWindow(const ActionArgs<params::qvShowCustomWindow>& args) {
  using enum params::qvShowCustomWindow;
  return windows::ShowNamedWindow(CustomWindow(args), args[State], windows::ShowCommandOfState);
}

bool qvIsCustomWindow(const ActionArgs<params::qvIsCustomWindow>& args) {
  using enum params::qvIsCustomWindow;
  if (args[Name].empty()) return false;
  const windows::StateTestAnswer test = windows::TestNamedWindow(CustomWindow(args), args[State]);
  // Result is written only when the test yields a flag; otherwise the variable keeps its earlier
  // value. The returned answer is separate from that flag.
  if (test.flag) args.WriteFlag(Result, *test.flag);
  return test.answer;
}

bool qvEnableCustomWindow(const ActionArgs<params::qvEnableCustomWindow>& args) {
  using enum params::qvEnableCustomWindow;
  return windows::EnableNamedWindow(CustomWindow(args), true);
}

bool qvDisableCustomWindow(const ActionArgs<params::qvDisableCustomWindow>& args) {
  using enum params::qvDisableCustomWindow;
  return windows::EnableNamedWindow(CustomWindow(args), false);
}

bool qvSetCustomWindowTransparent(const ActionArgs<params::qvSetCustomWindowTransparent>& args) {
  using enum params::qvSetCustomWindowTransparent;
  if (args[Name].empty()) return true;
  const NamedWindow window = CustomWindow(args);
  if (!window.HasHandle()) return false;
  windows::ApplyTransparency(window.Handle(), args[Level]);
  return true;
}

bool qvCancelCustomWindowTransparency(const ActionArgs<params::qvCancelCustomWindowTransparency>& args) {
  using enum params::qvCancelCustomWindowTransparency;
  if (args[Name].empty()) return false;
  const NamedWindow window = CustomWindow(args);
  if (!window.HasHandle()) return false;
  windows::ClearTransparency(window.Handle());
  return true;
}

bool qvAnimateCustomWindow(const ActionArgs<params::qvAnimateCustomWindow>& args) {
  using enum params::qvAnimateCustomWindow;
  if (args[Name].empty()) return false;
  const NamedWindow window = CustomWindow(args);
  if (window.NamesNothing()) return false;
  // A null handle or a window that is gone counts as success without animation, unlike the empty
  // name and the text that names nothing above.
  if (window.IsNull() || !windows::IsLiveWindow(window.Handle())) return true;
  const windows::AnimationPlan plan =
      windows::PlanAnimation(args[Effect], args[Duration], args.IsTrue(Show), args.IsTrue(Repaint));
  // The repaint belongs to the animation: when the plan does not run, no repaint follows even if
  // Repaint is true.
  if (plan.run) {
    windows::AnimateWindowShow(window.Handle(), plan.duration, plan.flags);
    if (plan.repaint) windows::RepaintAllWindows();
  }
  return true;
}

bool qvSetCustomWindowMask(const ActionArgs<params::qvSetCustomWindowMask>& args) {
  using enum params::qvSetCustomWindowMask;
  const NamedWindow window = CustomWindow(args);
  if (window.NamesNothing()) return false;
  // Lacking stream access only plays a line. MaskFromPicture then passes over the embedded picture
  // and goes to the file, and the action returns true even when neither gives a mask.
  if (!host::CanOpenEmbeddedFiles()) args.Play(Line::NeedsStreamAccess);  // and the file is tried
  if (!windows::MaskFromPicture(window.Handle(), args.c_str(Picture))) args.Report(Error::MaskPictureNotFound);
  return true;
}

bool qvRefreshWindows(const ActionArgs<params::qvRefreshWindows>&) {
  windows::RepaintAllWindows();
  return true;
}

bool qvShowInRectangle(const ActionArgs<params::qvShowInRectangle>& args) {
  using enum params::qvShowInRectangle;
  const NamedWindow window = CustomWindow(args);
  if (window.NamesNothing()) return false;
  // Each path that goes on sets parent: an object window found for Target wins, then a dock word,
  // where MainWindow gives the host's window and any other a null parent. Text that is neither
  // ends the action as a success with the window untouched.
  HWND parent;
  const windows::ObjectWindow object = windows::ObjectWindowHandle(args.c_str(Target));
  if (object.unanswered) args.Report(Error::NoObjectWindow);
  if (object.window)
    parent = object.window;
  else if (const auto target = windows::DockTargetOfWord(args[Target]))
    parent = *target == windows::DockTarget::MainWindow ? host::Window() : nullptr;
  else
    return true;
  // Only the size is taken from this box, and before docking, so the window keeps its outer width
  // and height while X and Y place it anew. An X or Y that yields no number becomes 0.
  const windows::Box outer = windows::OuterBox(window.Handle());
  windows::DockWindow(window.Handle(), parent);
  windows::MoveWindowTo(window.Handle(), args.Number(X).value_or(0), args.Number(Y).value_or(0), outer.Width(), outer.Height());
  return true;
}

}  // namespace qv::actions
