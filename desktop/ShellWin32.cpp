#include "desktop/ShellWin32.h"

#include "frame/SystemCalls.h"

#include <windows.h>

#include <cstdint>

namespace qv::desktop {

void ShowTopLevelWindow(const char* className, const char* title, bool show) {
  if (const HWND window = FindWindowA(className, title))
    QV_IGNORED_VALUE(ShowWindow(window, show ? SW_SHOW : SW_HIDE), "answers whether it was visible before, not success");
}

bool ScreenSaverActive() {
  std::int32_t active = 0;
  if (!QV_CHECKED(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0))) return false;
  return (active & 0xFF) != 0;
}

void SetScreenSaverActive(bool active) {
  QV_IGNORED(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active ? 1 : 0, nullptr, 0),
             "the setting stays as it was; the status action tells");
}

void StartScreenSaver() {
  QV_IGNORED(PostMessageA(GetDesktopWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0),
             "the desktop's queue full: the saver does not start, as when it is switched off");
}

}  // namespace qv::desktop
