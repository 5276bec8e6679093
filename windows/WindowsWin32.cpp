#include "windows/WindowsWin32.h"

#include <objbase.h>  // before the owners: ComScope needs COM

#include "frame/Handles.h"
#include "frame/HostServices.h"
#include "frame/Resources.h"
#include "windows/WindowTexts.h"

#include <string>

namespace qv::windows {
namespace {

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

}  // namespace

std::optional<HWND> WindowOfText(std::string_view text) {
  std::uint32_t handle;
  if (!TryTextToHandle(text, handle)) return std::nullopt;
  return ToWindow(handle);
}

std::optional<HWND> CustomWindowHandle(std::string_view name) {
  const std::string variable = "[" + std::string(name.substr(0, 255)) + ".WinHandle]";
  return WindowOfText(host::GetVar(variable.c_str()));
}

bool RequestClose(HWND window) {
  // A window whose thread has stopped taking messages (hung) is given up on at once; one that is
  // still taking them, e.g. while it asks "Save changes?", is waited for however long that takes.
  constexpr UINT kHungWait = 5000;  // milliseconds, for a thread that is not yet seen as hung
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(window, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG,
                             kHungWait, &answer) != 0;
}

bool ShowNamedWindow(WindowResolver resolve, std::string_view name, std::string_view state,
                     int (*showCommandOf)(std::string_view word)) {
  const auto window = resolve(name);
  if (!window) return false;
  if (IsStyleWord(state, TStyles::Close)) return RequestClose(*window);
  ShowWindow(*window, showCommandOf(state));
  return true;
}

bool EnableNamedWindow(WindowResolver resolve, std::string_view name, bool enable) {
  const auto window = resolve(name);
  if (!window) return false;
  if (*window) EnableWindow(*window, enable ? TRUE : FALSE);
  return true;
}

bool TestNamedWindow(WindowResolver resolve, std::string_view name, std::string_view word, const char* variable) {
  const auto window = resolve(name);
  if (!window) {
    host::SetVar(variable, "False");
    return false;
  }
  if (!IsWindow(*window)) return false;
  host::SetVar(variable, "False");
  bool state = false;
  switch (StateTestOfWord(word)) {
    case StateTest::Maximized: state = IsZoomed(*window); break;
    case StateTest::Minimized: state = IsIconic(*window); break;
    case StateTest::Present: state = IsWindow(*window); break;
    case StateTest::Visible: state = IsWindowVisible(*window); break;
    case StateTest::Enabled: state = IsWindowEnabled(*window); break;
    case StateTest::None: return true;
  }
  if (state) host::SetVar(variable, "True");
  return true;
}

bool ApplyTransparency(HWND window, std::string_view levelText) {
  std::int32_t level;
  if (!TryTextToInt(levelText, level)) return false;
  if (level < 0 || !window) return true;
  // Looked up at run time: the library is not bound to the layered-window service.
  HMODULE user32 = GetModuleHandleA("user32.dll");
  const auto setAttributes = user32 ? reinterpret_cast<SetLayeredWindowAttributesFn>(
                                          reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")))
                                    : nullptr;
  if (!setAttributes) return true;
  SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  setAttributes(window, 0, AlphaOfLevel(level), LWA_ALPHA);
  return true;
}

void ClearTransparency(HWND window) {
  SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) & ~LONG(WS_EX_LAYERED));
  RepaintAllWindows();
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

}  // namespace qv::windows
