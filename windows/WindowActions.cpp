// The windows group: windows of any program, named by handle texts. Lookup by title or class,
// titles, the foreground window, show states, placement, transparency, enabling, rectangles,
// the program behind a window and the desktop work area.
#include "frame/Action.h"
#include "frame/Handles.h"
#include "frame/HostServices.h"
#include "windows/ProgramFileWin32.h"
#include "windows/WindowTexts.h"
#include "windows/WindowsWin32.h"

#include <windows.h>

#include <string>

namespace qv {

using namespace windows;

namespace {

constexpr int kTitleBuffer = 255;  // so at most 254 characters of a title or class name

// A handle that names no window has no title: asking the system anyway can fill the buffer
// with whatever its own scratch memory held.
std::string WindowTitle(HWND window) {
  char text[kTitleBuffer] = {};
  if (IsWindow(window) && GetWindowTextA(window, text, kTitleBuffer) <= 0) text[0] = '\0';
  return text;
}

std::string WindowClass(HWND window) {
  char text[kTitleBuffer] = {};
  if (IsWindow(window) && GetClassNameA(window, text, kTitleBuffer) <= 0) text[0] = '\0';
  return text;
}

// The first top-level window, in Z order from the top, whose title (its first 254 characters)
// contains the piece, compared exactly.
struct TitleSearch {
  std::string_view piece;
  HWND found = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<TitleSearch*>(data);
  if (WindowTitle(window).find(search.piece) == std::string::npos) return TRUE;
  search.found = window;
  return FALSE;
}

// EnumWindows lists the top-level windows in Z order from the top, as a walk of the Z-order
// links from the host's main window would, but from a snapshot that no reordering can loop.
HWND FindWindowByTitlePart(std::string_view piece) {
  if (piece.empty()) return nullptr;
  TitleSearch search{piece};
  EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void SetNumber(const char* variable, std::int32_t value) { host::SetVar(variable, std::to_string(value).c_str()); }

}  // namespace

bool actions::qvFindWindow(const ActionArgs& args) {
  HWND found = nullptr;
  if (!args[0].empty()) found = FindWindowA(args[1].empty() ? nullptr : args.c_str(1), args.c_str(0));
  host::SetVar(args.c_str(2), HandleText(HandleValue(found)).c_str());
  return true;
}

bool actions::qvGetWindowHandle(const ActionArgs& args) {
  host::SetVar(args.c_str(1), HandleText(HandleValue(FindWindowByTitlePart(args[0]))).c_str());
  return true;
}

bool actions::qvGetWindowTitle(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window) return false;
  if (!*window) return true;
  const std::string title = WindowTitle(*window);
  const std::string className = WindowClass(*window);
  host::SetVar(args.c_str(1), className.c_str());
  host::SetVar(args.c_str(2), title.c_str());
  return true;
}

bool actions::qvSetWindowTitle(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window) return false;
  if (!args[1].empty()) SetWindowTextA(*window, args.c_str(1));
  return true;
}

bool actions::qvGetForegroundWindow(const ActionArgs& args) {
  if (args[0].empty()) return true;
  host::SetVar(args.c_str(0), HandleText(HandleValue(GetForegroundWindow())).c_str());
  return true;
}

bool actions::qvSetForegroundWindow(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window || !*window) return false;
  ::SetLastError(0);
  if (SetForegroundWindow(*window)) return true;
  host::SetLastError(std::to_string(GetLastError()));
  return false;
}

bool actions::qvShowWindow(const ActionArgs& args) {
  return ShowNamedWindow(WindowOfText, args[0], args[1], ShowWindowCommandOfState);
}

bool actions::qvSetWindowPos(const ActionArgs& args) {
  if (args[0].empty()) return true;
  const auto window = WindowOfText(args[0]);
  if (!window || !*window) return false;
  RECT outer{}, client{};
  GetWindowRect(*window, &outer);  // all 0 when it names no window
  GetClientRect(*window, &client);
  const WindowPosPlan plan =
      PlanWindowPos(args[1], args[2], args[3], args[4], args[5], args[6], {outer.left, outer.top, outer.right, outer.bottom},
                    {client.left, client.top, client.right, client.bottom});
  SetWindowPos(*window, plan.topmost ? HWND_TOPMOST : HWND_NOTOPMOST, plan.x, plan.y, plan.cx, plan.cy, plan.flags);
  return true;
}

bool actions::qvSetWindowTransparent(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  return window && ApplyTransparency(*window, args[1]);
}

bool actions::qvCancelWindowTransparency(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window) return false;
  ClearTransparency(*window);
  return true;
}

bool actions::qvIsWindow(const ActionArgs& args) {
  return TestNamedWindow(WindowOfText, args[0], args[1], args.c_str(2));
}

bool actions::qvEnableWindow(const ActionArgs& args) { return EnableNamedWindow(WindowOfText, args[0], true); }

bool actions::qvDisableWindow(const ActionArgs& args) { return EnableNamedWindow(WindowOfText, args[0], false); }

bool actions::qvGetWindowRectangle(const ActionArgs& args) {
  if (args[0].empty()) return true;
  const auto window = WindowOfText(args[0]);
  if (!window || !*window || !IsWindow(*window)) return false;
  RECT outer{};
  GetWindowRect(*window, &outer);
  SetNumber(args.c_str(1), outer.left);
  SetNumber(args.c_str(2), outer.top);
  if (IsStyleWord(args[5], TStyles::ClientSize)) {
    RECT client{};
    GetClientRect(*window, &client);
    SetNumber(args.c_str(3), client.right);
    SetNumber(args.c_str(4), client.bottom);
  } else {
    const Box box{outer.left, outer.top, outer.right, outer.bottom};
    SetNumber(args.c_str(3), box.Width());
    SetNumber(args.c_str(4), box.Height());
  }
  return true;
}

bool actions::qvGetDesktopRectangle(const ActionArgs& args) {
  const RECT work = DesktopWorkRect();
  const Box box{work.left, work.top, work.right, work.bottom};
  SetNumber(args.c_str(0), box.left);
  SetNumber(args.c_str(1), box.top);
  SetNumber(args.c_str(2), box.Width());
  SetNumber(args.c_str(3), box.Height());
  return true;
}

bool actions::qvGetExeNameByHandle(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window || args[1].empty()) return true;
  host::SetVar(args.c_str(1), ProgramFileOfWindow(*window).c_str());
  return true;
}

}  // namespace qv
