// Windows of any program: lookup by title or class, titles, the foreground window, show states,
// placement, transparency, enabling, rectangles, the desktop work area and repainting.
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Lifecycle.h"
#include <windows.h>
#include <objbase.h>  // before the owners: ComScope needs COM

#include "frame/Resources.h"
#include "windows/WindowShared.h"
#include "windows/WindowTexts.h"

#include <string>

namespace qv {
namespace windows {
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

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

}  // namespace

std::optional<HWND> WindowOfText(std::string_view text) {
  std::uint32_t handle;
  if (!TryTextToHandle(text, handle)) return std::nullopt;
  return ToWindow(handle);
}

bool SetWindowTransparency(std::string_view handleText, std::string_view levelText) {
  const auto window = WindowOfText(handleText);
  std::int32_t level;
  if (!window || !TryTextToInt(levelText, level)) return false;
  if (level < 0 || !*window) return true;
  // Looked up at run time: the library is not bound to the layered-window service.
  HMODULE user32 = GetModuleHandleA("user32.dll");
  const auto setAttributes = user32 ? reinterpret_cast<SetLayeredWindowAttributesFn>(
                                          reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")))
                                    : nullptr;
  if (!setAttributes) return true;
  SetWindowLongA(*window, GWL_EXSTYLE, GetWindowLongA(*window, GWL_EXSTYLE) | WS_EX_LAYERED);
  setAttributes(*window, 0, AlphaOfLevel(level), LWA_ALPHA);
  return true;
}

void ClearLayeredStyle(HWND window) {
  SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) & ~LONG(WS_EX_LAYERED));
}

bool WindowStateText(HWND window, std::string_view word, const char* variable) {
  host::SetVar(variable, "False");
  bool state = false;
  switch (StateTestOfWord(word)) {
    case StateTest::Maximized: state = IsZoomed(window); break;
    case StateTest::Minimized: state = IsIconic(window); break;
    case StateTest::Present: state = IsWindow(window); break;
    case StateTest::Visible: state = IsWindowVisible(window); break;
    case StateTest::Enabled: state = IsWindowEnabled(window); break;
    case StateTest::None: return true;
  }
  if (state) host::SetVar(variable, "True");
  return true;
}

void RepaintAllWindows() { InvalidateRect(nullptr, nullptr, TRUE); }

RECT DesktopWorkRect() {
  RECT desktop{}, taskbar{}, box{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  if (HWND bar = FindWindowA("Shell_TrayWnd", "")) GetWindowRect(bar, &taskbar);  // none: empty
  UniqueRegion whole(CreateRectRgnIndirect(&desktop));
  UniqueRegion strip(CreateRectRgnIndirect(&taskbar));
  if (!whole || !strip) return desktop;
  CombineRgn(whole.get(), whole.get(), strip.get(), RGN_DIFF);
  GetRgnBox(whole.get(), &box);
  return box;
}

}  // namespace windows

using namespace windows;

bool actions::qvFindWindow(const ActionArgs& args) {
  HWND found = nullptr;
  if (!args[0].empty()) found = FindWindowA(args[1].empty() ? nullptr : args.c_str(1), args.c_str(0));
  host::SetVar(args.c_str(2), HandleText(ToHandle(found)).c_str());
  return true;
}

bool actions::qvGetWindowHandle(const ActionArgs& args) {
  host::SetVar(args.c_str(1), HandleText(ToHandle(FindWindowByTitlePart(args[0]))).c_str());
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
  host::SetVar(args.c_str(0), HandleText(ToHandle(GetForegroundWindow())).c_str());
  return true;
}

bool actions::qvSetForegroundWindow(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window || !*window) return false;
  SetLastError(0);
  if (SetForegroundWindow(*window)) return true;
  const DWORD error = GetLastError();
  host::SetVar("[LastError]", std::to_string(error).c_str());
  return false;
}

bool actions::qvShowWindow(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window) return false;
  if (IsStyleWord(args[1], TStyles::Close))
    SendMessageA(*window, WM_SYSCOMMAND, SC_CLOSE, 0);
  else
    ShowWindow(*window, ShowWindowCommandOfState(args[1]));
  return true;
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

bool actions::qvSetWindowTransparent(const ActionArgs& args) { return SetWindowTransparency(args[0], args[1]); }

bool actions::qvCancelWindowTransparency(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window) return false;
  ClearLayeredStyle(*window);
  RepaintAllWindows();
  return true;
}

bool actions::qvIsWindow(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window) {
    host::SetVar(args.c_str(2), "False");
    return false;
  }
  if (!IsWindow(*window)) return false;
  return WindowStateText(*window, args[1], args.c_str(2));
}

bool actions::qvEnableWindow(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window) return false;
  if (*window) EnableWindow(*window, TRUE);
  return true;
}

bool actions::qvDisableWindow(const ActionArgs& args) {
  const auto window = WindowOfText(args[0]);
  if (!window) return false;
  if (*window) EnableWindow(*window, FALSE);
  return true;
}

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

bool actions::qvRefreshWindows(const ActionArgs&) {
  if (lifecycle::WindowsMajorVersion() > 5) RepaintAllWindows();
  return true;
}

}  // namespace qv
