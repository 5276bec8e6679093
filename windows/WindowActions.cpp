// The windows group: windows of any program, named by handle texts. Lookup by title or class,
// titles, the foreground window, show states, placement, transparency, enabling, rectangles,
// the program behind a window and the desktop work area.
#include "frame/Action.h"
#include "frame/Handles.h"
#include "frame/HostServices.h"
#include "windows/ProgramFileWin32.h"
#include "windows/WindowTexts.h"
#include "windows/WindowsWin32.h"

#include <string>

namespace qv::actions {

using namespace windows;

bool qvFindWindow(const ActionArgs<params::qvFindWindow>& args) {
  using enum params::qvFindWindow;
  HWND found = nullptr;
  if (!args[Title].empty())
    found = FindTopLevelWindow(args[Class].empty() ? nullptr : args.c_str(Class), args.c_str(Title));
  args.Write(Result, HandleText(HandleValue(found)));
  return true;
}

bool qvGetWindowHandle(const ActionArgs<params::qvGetWindowHandle>& args) {
  using enum params::qvGetWindowHandle;
  args.Write(Result, HandleText(HandleValue(FindWindowByTitlePart(args[TitlePart]))));
  return true;
}

bool qvGetWindowTitle(const ActionArgs<params::qvGetWindowTitle>& args) {
  using enum params::qvGetWindowTitle;
  const auto window = args.Window(Window);
  if (!window) return false;
  if (!*window) return true;
  const std::string title = WindowTitle(*window);
  args.Write(ClassResult, WindowClass(*window));
  args.Write(TitleResult, title);
  return true;
}

bool qvSetWindowTitle(const ActionArgs<params::qvSetWindowTitle>& args) {
  using enum params::qvSetWindowTitle;
  const auto window = args.Window(Window);
  if (!window) return false;
  if (!args[Title].empty()) SetWindowTitle(*window, args.c_str(Title));
  return true;
}

bool qvGetForegroundWindow(const ActionArgs<params::qvGetForegroundWindow>& args) {
  using enum params::qvGetForegroundWindow;
  args.Write(Result, HandleText(HandleValue(ForegroundWindow())));
  return true;
}

bool qvSetForegroundWindow(const ActionArgs<params::qvSetForegroundWindow>& args) {
  using enum params::qvSetForegroundWindow;
  const auto window = args.Window(Window);
  if (!window || !*window) return false;
  const std::optional<std::uint32_t> error = BringToForeground(*window);
  if (!error) return true;
  host::SetLastError(std::to_string(*error));
  return false;
}

bool qvShowWindow(const ActionArgs<params::qvShowWindow>& args) {
  using enum params::qvShowWindow;
  return ShowNamedWindow(args.Window(Window), args[State], ShowWindowCommandOfState);
}

bool qvSetWindowPos(const ActionArgs<params::qvSetWindowPos>& args) {
  using enum params::qvSetWindowPos;
  if (args[Window].empty()) return true;
  const auto window = args.Window(Window);
  if (!window || !*window) return false;
  const WindowPosPlan plan = PlanWindowPos(args[Left], args[Top], args[Width], args[Height], args[ZOrder],
                                           args[SizeMode], OuterBox(*window), ClientBox(*window));
  ApplyWindowPos(*window, plan);
  return true;
}

bool qvSetWindowTransparent(const ActionArgs<params::qvSetWindowTransparent>& args) {
  using enum params::qvSetWindowTransparent;
  const auto window = args.Window(Window);
  return window && ApplyTransparency(*window, args[Level]);
}

bool qvCancelWindowTransparency(const ActionArgs<params::qvCancelWindowTransparency>& args) {
  using enum params::qvCancelWindowTransparency;
  const auto window = args.Window(Window);
  if (!window) return false;
  ClearTransparency(*window);
  return true;
}

bool qvIsWindow(const ActionArgs<params::qvIsWindow>& args) {
  using enum params::qvIsWindow;
  const StateTestAnswer test = TestNamedWindow(args.Window(Window), args[State]);
  if (test.flag) args.WriteFlag(Result, *test.flag);
  return test.answer;
}

bool qvEnableWindow(const ActionArgs<params::qvEnableWindow>& args) {
  using enum params::qvEnableWindow;
  return EnableNamedWindow(args.Window(Window), true);
}

bool qvDisableWindow(const ActionArgs<params::qvDisableWindow>& args) {
  using enum params::qvDisableWindow;
  return EnableNamedWindow(args.Window(Window), false);
}

bool qvGetWindowRectangle(const ActionArgs<params::qvGetWindowRectangle>& args) {
  using enum params::qvGetWindowRectangle;
  if (args[Window].empty()) return true;
  const auto window = args.Window(Window);
  if (!window || !*window || !IsLiveWindow(*window)) return false;
  const Box outer = OuterBox(*window);
  args.WriteNumber(LeftResult, outer.left);
  args.WriteNumber(TopResult, outer.top);
  if (IsStyleWord(args[SizeMode], TStyles::ClientSize)) {
    const Box client = ClientBox(*window);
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
  const RECT work = DesktopWorkRect();
  const Box box{work.left, work.top, work.right, work.bottom};
  args.WriteNumber(LeftResult, box.left);
  args.WriteNumber(TopResult, box.top);
  args.WriteNumber(WidthResult, box.Width());
  args.WriteNumber(HeightResult, box.Height());
  return true;
}

bool qvGetExeNameByHandle(const ActionArgs<params::qvGetExeNameByHandle>& args) {
  using enum params::qvGetExeNameByHandle;
  const auto window = args.Window(Window);
  if (!window || !args.Wanted(Result)) return true;
  args.Write(Result, ProgramFileOfWindow(*window));
  return true;
}

}  // namespace qv::actions
