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

namespace qv {

using namespace windows;

namespace {

void SetNumber(const char* variable, std::int32_t value) { host::SetVar(variable, std::to_string(value).c_str()); }

}  // namespace

bool actions::qvFindWindow(const ActionArgs<params::qvFindWindow>& args) {
  using enum params::qvFindWindow;
  HWND found = nullptr;
  if (!args[Title].empty())
    found = FindTopLevelWindow(args[Class].empty() ? nullptr : args.c_str(Class), args.c_str(Title));
  host::SetVar(args.c_str(Result), HandleText(HandleValue(found)).c_str());
  return true;
}

bool actions::qvGetWindowHandle(const ActionArgs<params::qvGetWindowHandle>& args) {
  using enum params::qvGetWindowHandle;
  host::SetVar(args.c_str(Result), HandleText(HandleValue(FindWindowByTitlePart(args[TitlePart]))).c_str());
  return true;
}

bool actions::qvGetWindowTitle(const ActionArgs<params::qvGetWindowTitle>& args) {
  using enum params::qvGetWindowTitle;
  const auto window = WindowOfText(args[Window]);
  if (!window) return false;
  if (!*window) return true;
  const std::string title = WindowTitle(*window);
  const std::string className = WindowClass(*window);
  host::SetVar(args.c_str(ClassResult), className.c_str());
  host::SetVar(args.c_str(TitleResult), title.c_str());
  return true;
}

bool actions::qvSetWindowTitle(const ActionArgs<params::qvSetWindowTitle>& args) {
  using enum params::qvSetWindowTitle;
  const auto window = WindowOfText(args[Window]);
  if (!window) return false;
  if (!args[Title].empty()) SetWindowTitle(*window, args.c_str(Title));
  return true;
}

bool actions::qvGetForegroundWindow(const ActionArgs<params::qvGetForegroundWindow>& args) {
  using enum params::qvGetForegroundWindow;
  if (args[Result].empty()) return true;
  host::SetVar(args.c_str(Result), HandleText(HandleValue(ForegroundWindow())).c_str());
  return true;
}

bool actions::qvSetForegroundWindow(const ActionArgs<params::qvSetForegroundWindow>& args) {
  using enum params::qvSetForegroundWindow;
  const auto window = WindowOfText(args[Window]);
  if (!window || !*window) return false;
  const std::optional<std::uint32_t> error = BringToForeground(*window);
  if (!error) return true;
  host::SetLastError(std::to_string(*error));
  return false;
}

bool actions::qvShowWindow(const ActionArgs<params::qvShowWindow>& args) {
  using enum params::qvShowWindow;
  return ShowNamedWindow(WindowOfText, args[Window], args[State], ShowWindowCommandOfState);
}

bool actions::qvSetWindowPos(const ActionArgs<params::qvSetWindowPos>& args) {
  using enum params::qvSetWindowPos;
  if (args[Window].empty()) return true;
  const auto window = WindowOfText(args[Window]);
  if (!window || !*window) return false;
  const WindowPosPlan plan = PlanWindowPos(args[Left], args[Top], args[Width], args[Height], args[ZOrder],
                                           args[SizeMode], OuterBox(*window), ClientBox(*window));
  ApplyWindowPos(*window, plan);
  return true;
}

bool actions::qvSetWindowTransparent(const ActionArgs<params::qvSetWindowTransparent>& args) {
  using enum params::qvSetWindowTransparent;
  const auto window = WindowOfText(args[Window]);
  return window && ApplyTransparency(*window, args[Level]);
}

bool actions::qvCancelWindowTransparency(const ActionArgs<params::qvCancelWindowTransparency>& args) {
  using enum params::qvCancelWindowTransparency;
  const auto window = WindowOfText(args[Window]);
  if (!window) return false;
  ClearTransparency(*window);
  return true;
}

bool actions::qvIsWindow(const ActionArgs<params::qvIsWindow>& args) {
  using enum params::qvIsWindow;
  return TestNamedWindow(WindowOfText, args[Window], args[State], args.c_str(Result));
}

bool actions::qvEnableWindow(const ActionArgs<params::qvEnableWindow>& args) { using enum params::qvEnableWindow; return EnableNamedWindow(WindowOfText, args[Window], true); }

bool actions::qvDisableWindow(const ActionArgs<params::qvDisableWindow>& args) { using enum params::qvDisableWindow; return EnableNamedWindow(WindowOfText, args[Window], false); }

bool actions::qvGetWindowRectangle(const ActionArgs<params::qvGetWindowRectangle>& args) {
  using enum params::qvGetWindowRectangle;
  if (args[Window].empty()) return true;
  const auto window = WindowOfText(args[Window]);
  if (!window || !*window || !IsLiveWindow(*window)) return false;
  const Box outer = OuterBox(*window);
  SetNumber(args.c_str(LeftResult), outer.left);
  SetNumber(args.c_str(TopResult), outer.top);
  if (IsStyleWord(args[SizeMode], TStyles::ClientSize)) {
    const Box client = ClientBox(*window);
    SetNumber(args.c_str(WidthResult), client.right);
    SetNumber(args.c_str(HeightResult), client.bottom);
  } else {
    SetNumber(args.c_str(WidthResult), outer.Width());
    SetNumber(args.c_str(HeightResult), outer.Height());
  }
  return true;
}

bool actions::qvGetDesktopRectangle(const ActionArgs<params::qvGetDesktopRectangle>& args) {
  using enum params::qvGetDesktopRectangle;
  const RECT work = DesktopWorkRect();
  const Box box{work.left, work.top, work.right, work.bottom};
  SetNumber(args.c_str(LeftResult), box.left);
  SetNumber(args.c_str(TopResult), box.top);
  SetNumber(args.c_str(WidthResult), box.Width());
  SetNumber(args.c_str(HeightResult), box.Height());
  return true;
}

bool actions::qvGetExeNameByHandle(const ActionArgs<params::qvGetExeNameByHandle>& args) {
  using enum params::qvGetExeNameByHandle;
  const auto window = WindowOfText(args[Window]);
  if (!window || args[Result].empty()) return true;
  host::SetVar(args.c_str(Result), ProgramFileOfWindow(*window).c_str());
  return true;
}

}  // namespace qv
