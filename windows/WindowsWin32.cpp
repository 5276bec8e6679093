#include "windows/WindowsWin32.h"

#include <objbase.h>

#include "frame/Handles.h"
#include "frame/HostServices.h"
#include "frame/Resources.h"
#include "frame/MessageWindowsWin32.h"
#include "frame/SystemCalls.h"
#include "windows/WindowTexts.h"

#include <string>

namespace qv::windows {

// The portable tables' values are the system's own.
static_assert(kSwHide == SW_HIDE && kSwShowNormal == SW_SHOWNORMAL && kSwShowMinimized == SW_SHOWMINIMIZED &&
              kSwShowMaximized == SW_SHOWMAXIMIZED && kSwShowNoActivate == SW_SHOWNOACTIVATE && kSwShow == SW_SHOW &&
              kSwShowNa == SW_SHOWNA && kSwRestore == SW_RESTORE);
static_assert(kAwHorPositive == AW_HOR_POSITIVE && kAwHorNegative == AW_HOR_NEGATIVE &&
              kAwVerPositive == AW_VER_POSITIVE && kAwVerNegative == AW_VER_NEGATIVE && kAwCenter == AW_CENTER &&
              kAwHide == AW_HIDE && kAwSlide == AW_SLIDE && kAwBlend == AW_BLEND);
static_assert(kSwpNoSize == SWP_NOSIZE && kSwpNoMove == SWP_NOMOVE);

ObjectWindow ObjectWindowHandle(const char* name) {
  if (!host::CanQuery()) return {};
  const auto answer = host::Query(HostQuery::ObjectWindow, name);
  if (!answer) return {.window = nullptr, .unanswered = true};
  return {.window = WindowOfHandleText(*answer).Handle()};
}

bool RequestClose(HWND window) {
  // Handle 0 or a window that is gone: there is nothing to close, and nothing failed.
  if (!window || !IsWindow(window)) return true;
  // A window whose thread has stopped taking messages (hung) is given up on; one that is still
  // taking them, e.g. while it asks "Save changes?", is waited for however long that takes.
  if (SendUnlessHung(window, WM_SYSCOMMAND, SC_CLOSE, 0)) return true;
  // Unanswered: the window's thread is hung, unless the window went away meanwhile.
  return !IsWindow(window);
}

bool ShowNamedWindow(NamedWindow named, std::string_view state, int (*showCommandOf)(std::string_view word)) {
  if (named.NamesNothing()) return false;
  const HWND window = named.Handle();
  if (IsStyleWord(state, TStyles::Close)) return RequestClose(window);
  QV_IGNORED_VALUE(ShowWindow(window, showCommandOf(state)), "answers whether it was visible before, not success");
  return true;
}

bool EnableNamedWindow(NamedWindow named, bool enable) {
  if (named.NamesNothing()) return false;
  if (named.HasHandle())
    QV_IGNORED_VALUE(EnableWindow(named.Handle(), enable ? TRUE : FALSE), "answers the state before, not success");
  return true;
}

StateTestAnswer TestNamedWindow(NamedWindow named, std::string_view word) {
  if (named.NamesNothing()) return {false, false};
  const HWND window = named.Handle();
  if (!IsWindow(window)) return {std::nullopt, false};
  bool state = false;
  switch (StateTestOfWord(word)) {
    case StateTest::Maximized: state = IsZoomed(window); break;
    case StateTest::Minimized: state = IsIconic(window); break;
    case StateTest::Present: state = IsWindow(window); break;
    case StateTest::Visible: state = IsWindowVisible(window); break;
    case StateTest::Enabled: state = IsWindowEnabled(window); break;
    case StateTest::None: break;
  }
  return {state, true};
}

bool ApplyTransparency(HWND window, std::string_view levelText) {
  std::int32_t level;
  if (!TryTextToInt(levelText, level)) return false;
  if (level < 0 || !window) return true;
  QV_IGNORED_VALUE(SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED),
          "answers the old style; a refusal shows in the call below");
  QV_IGNORED(SetLayeredWindowAttributes(window, 0, AlphaOfLevel(level), LWA_ALPHA),
          "a window that refuses stays opaque, as before");
  return true;
}

void ClearTransparency(HWND window) {
  QV_IGNORED_VALUE(SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) & ~LONG(WS_EX_LAYERED)),
          "answers the old style; a window that refuses keeps its transparency");
  RepaintAllWindows();
}

void RepaintAllWindows() { QV_IGNORED(InvalidateRect(nullptr, nullptr, TRUE), "a repaint refused leaves the screen as it is"); }

RECT DesktopWorkRect() {
  RECT desktop{}, taskbar{}, box{};
  QV_IGNORED(GetWindowRect(GetDesktopWindow(), &desktop), "the desktop window always answers");
  if (HWND bar = FindWindowA("Shell_TrayWnd", ""))
    QV_IGNORED(GetWindowRect(bar, &taskbar), "a taskbar gone meanwhile leaves the strip empty, as none");
  UniqueRegion whole(CreateRectRgnIndirect(&desktop));
  UniqueRegion strip(CreateRectRgnIndirect(&taskbar));
  if (!whole || !strip) return desktop;
  QV_IGNORED_VALUE(CombineRgn(whole.get(), whole.get(), strip.get(), RGN_DIFF), "answers the region's shape, not success");
  QV_IGNORED_VALUE(GetRgnBox(whole.get(), &box), "answers the region's shape; the box is filled in any case");
  return box;
}

bool IsLiveWindow(HWND window) { return IsWindow(window) != FALSE; }

namespace {
constexpr int kTitleBuffer = 255;  // so at most 254 characters of a title or class name
}  // namespace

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

void SetWindowTitle(HWND window, const char* title) {
  QV_IGNORED(SetWindowTextA(window, title), "a window that refuses keeps its title; the action answers true");
}

HWND FindTopLevelWindow(const char* className, const char* title) { return FindWindowA(className, title); }

namespace {
struct TitleSearch {
  std::string_view piece;
  HWND found = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM data) {
  return Contained(FALSE, [&] {
    auto& search = *reinterpret_cast<TitleSearch*>(data);
    if (WindowTitle(window).find(search.piece) == std::string::npos) return TRUE;
    search.found = window;
    return FALSE;
  });
}
}  // namespace

// EnumWindows lists the top-level windows in Z order from the top, as a walk of the Z-order
// links from the host's main window would, but from a snapshot that no reordering can loop.
HWND FindWindowByTitlePart(std::string_view piece) {
  if (piece.empty()) return nullptr;
  TitleSearch search{piece};
  QV_IGNORED_VALUE(EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search)), "answers false also when a match ends the walk");
  return search.found;
}

HWND ForegroundWindow() { return GetForegroundWindow(); }

std::optional<std::uint32_t> BringToForeground(HWND window) {
  ::SetLastError(0);
  if (SetForegroundWindow(window)) return std::nullopt;
  return static_cast<std::uint32_t>(GetLastError());
}

Box BoxOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

Box OuterBox(HWND window) {
  RECT r{};
  QV_IGNORED(GetWindowRect(window, &r), "all 0 when it names no window");
  return BoxOf(r);
}

Box ClientBox(HWND window) {
  RECT r{};
  QV_IGNORED(GetClientRect(window, &r), "all 0 when it names no window");
  return BoxOf(r);
}

Box PlacedBox(HWND window) {
  RECT r{};
  QV_IGNORED(GetWindowRect(window, &r), "all 0 when it names no window");
  if (HWND parent = GetAncestor(window, GA_PARENT); parent && parent != GetDesktopWindow())
    QV_IGNORED_VALUE(MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2), "answers the offset, not success");
  return BoxOf(r);
}

void ApplyWindowPos(HWND window, const WindowPosPlan& plan) {
  QV_IGNORED(SetWindowPos(window, plan.topmost ? HWND_TOPMOST : HWND_NOTOPMOST, plan.x, plan.y, plan.cx, plan.cy, plan.flags),
          "a window that refuses stays where it is; the action answers true");
}

void MoveWindowTo(HWND window, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  QV_IGNORED(MoveWindow(window, x, y, width, height, TRUE), "a window that refuses stays where it is");
}

void DockWindow(HWND window, HWND parent) {
  QV_IGNORED_VALUE(SetParent(window, parent), "answers the old parent; a window that refuses stays where it was");
}

void AnimateWindowShow(HWND window, std::uint32_t duration, std::uint32_t flags) {
  QV_IGNORED(AnimateWindow(window, duration, flags), "a window that cannot be animated is left as it is");
}

}  // namespace qv::windows
