#include "desktop/ShellWin32.h"

#include "frame/SystemCalls.h"

#include <windows.h>

#include <cstdint>

namespace qv::desktop {

void ShowTopLevelWindow(const char* className, const char* title, bool show) {
  if (const HWND window = FindWindowA(className, title))
    Ignored(ShowWindow(window, show ? SW_SHOW : SW_HIDE), "answers whether it was visible before, not success");
}

bool ScreenSaverActive() {
  std::int32_t active = 0;
  if (!SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0)) return false;
  return (active & 0xFF) != 0;
}

void SetScreenSaverActive(bool active) { SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active ? 1 : 0, nullptr, 0); }

void StartScreenSaver() { PostMessageA(GetDesktopWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0); }

}  // namespace qv::desktop
