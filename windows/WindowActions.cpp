// The windows group: windows of any program, named by handle texts. Lookup by title or class,
// titles, the foreground window, show states, placement, transparency, enabling, rectangles,
// the program behind a window and the desktop work area.
#include "frame/Action.h"
#include "frame/Handles.h"
#include "windows/ProgramFileWin32.h"
#include "windows/WindowTexts.h"
#include "windows/WindowsWin32.h"

#include <string>

namespace qv::actions {

bool qvFindWindow(const ActionArgs<params::qvFindWindow>& args) {
  using enum params::qvFindWindow;
  HWND found = nullptr;
  if (!args[Title].empty())
    found = windows::FindTopLevelWindow(args[Class].empty() ? nullptr : args.c_str(Class), args.c_str(Title));
  args.Write(Result, HandleText(HandleValue(found)));
  return true;
}

bool qvGetWindowHandle(const ActionArgs<params::qvGetWindowHandle>& args) {
  using enum params::qvGetWindowHandle;
  args.Write(Result, HandleText(HandleValue(windows::FindWindowByTitlePart(args[TitlePart]))));
  return true;
}

bool qvGetWindowTitle(const ActionArgs<params::qvGetWindowTitle>& args) {
  using enum params::qvGetWindowTitle;
  const NamedWindow window = args.Window(Window);
  if (window.NamesNothing()) return false;
  if (window.IsNull()) return true;
  const std::string title = windows::WindowTitle(window.Handle());
  args.Write(ClassResult, windows::WindowClass(window.Handle()));
  args.Write(TitleResult, title);
  return true;
}

bool qvSetWindowTitle(const ActionArgs<params::qvSetWindowTitle>& args) {
  using enum params::qvSetWindowTitle;
  const NamedWindow window = args.Window(Window);
  if (window.NamesNothing()) return false;
  if (!args[Title].empty()) windows::SetWindowTitle(window.Handle(), args.c_str(Title));
  return true;
}

bool qvGetForegroundWindow(const ActionArgs<params::qvGetForegroundWindow>& args) {
  using enum params::qvGetForegroundWindow;
  args.Write(Result, HandleText(HandleValue(windows::ForegroundWindow())));
  return true;
}

bool qvSetForegroundWindow(const ActionArgs<params::qvSetForegroundWindow>& args) {
  using enum params::qvSetForegroundWindow;
  const NamedWindow window = args.Window(Window);
  if (!window.HasHandle()) return false;
  const std::optional<std::uint32_t> error = windows::BringToForeground(window.Handle());
  if (!error) return true;
  args.Report(Error::SystemCode, {std::to_string(*error)});
  return false;
}

bool qvShowWindow(const ActionArgs<params::qvShowWindow>& args) {
  using enum params::qvShowWindow;
  return windows::ShowNamedWindow(args.Window(Window), args[State], windows::ShowWindowCommandOfState);
}

bool qvSetWindowPos(const ActionArgs<params::qvSetWindowPos>& args) {
  using enum params::qvSetWindowPos;
  if (args[Window].empty()) return true;
  const NamedWindow window = args.Window(Window);
  if (!window.HasHandle()) return false;
  const windows::WindowPosPlan plan =
      windows::PlanWindowPos(args[Left], args[Top], args[Width], args[Height], args[ZOrder], args[SizeMode],
                             windows::OuterBox(window.Handle()), windows::ClientBox(window.Handle()));
  windows::ApplyWindowPos(window.Handle(), plan);
  return true;
}

bool qvSetWindowTransparent(const ActionArgs<params::qvSetWindowTransparent>& args) {
  using enum params::qvSetWindowTransparent;
  const NamedWindow window = args.Window(Window);
  return !window.NamesNothing() && windows::ApplyTransparency(window.Handle(), args[Level]);
}

bool qvCancelWindowTransparency(const ActionArgs<params::qvCancelWindowTransparency>& args) {
  using enum params::qvCancelWindowTransparency;
  const NamedWindow window = args.Window(Window);
  if (window.NamesNothing()) return false;
  windows::ClearTransparency(window.Handle());
  return true;
}

bool qvIsWindow(const ActionArgs<params::qvIsWindow>& args) {
  using enum params::qvIsWindow;
  const windows::StateTestAnswer test = windows::TestNamedWindow(args.Window(Window), args[State]);
  if (test.flag) args.WriteFlag(Result, *test.flag);
  return test.answer;
}

bool qvEnableWindow(const ActionArgs<params::qvEnableWindow>& args) {
  using enum params::qvEnableWindow;
  return windows::EnableNamedWindow(args.Window(Window), true);
}

bool qvDisableWindow(const ActionArgs<params::qvDisableWindow>& args) {
  using enum params::qvDisableWindow;
  return windows::EnableNamedWindow(args.Window(Window), false);
}

bool qvGetWindowRectangle(const ActionArgs<params::qvGetWindowRectangle>& args) {
  using enum params::qvGetWindowRectangle;
  if (args[Window].empty()) return true;
  const NamedWindow window = args.Window(Window);
  if (!window.HasHandle() || !windows::IsLiveWindow(window.Handle())) return false;
  const windows::Box outer = windows::OuterBox(window.Handle());
  args.WriteNumber(LeftResult, outer.left);
  args.WriteNumber(TopResult, outer.top);
  if (windows::IsStyleWord(args[SizeMode], windows::TStyles::ClientSize)) {
    const windows::Box client = windows::ClientBox(window.Handle());
    args.WriteNumber(WidthResult, client.right);
    args.WriteNumber(HeightResult, client.bottom);
  } else {
    args.WriteNumber(WidthResult, outer.Width());
    args.WriteNumber(HeightResult, outer.Height());
  }
  return true;
}

bool qvGetDesktopRectangle(const ActionArgs<params::qvGetDesktopRectangle>& args) {
  using enum params::qvGetDesktopRectangle;
  const windows::Box box = windows::BoxOf(windows::DesktopWorkRect());
  args.WriteNumber(LeftResult, box.left);
  args.WriteNumber(TopResult, box.top);
  args.WriteNumber(WidthResult, box.Width());
  args.WriteNumber(HeightResult, box.Height());
  return true;
}

bool qvGetExeNameByHandle(const ActionArgs<params::qvGetExeNameByHandle>& args) {
  using enum params::qvGetExeNameByHandle;
  const NamedWindow window = args.Window(Window);
  if (window.NamesNothing() || !args.Wanted(Result)) return true;
  args.Write(Result, windows::ProgramFileOfWindow(window.Handle()));
  return true;
}

}  // namespace qv::actions
