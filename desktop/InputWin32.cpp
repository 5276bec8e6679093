#include "desktop/InputWin32.h"

#include "frame/SystemCalls.h"

#include "desktop/PointerLayout.h"

#include <windows.h>

namespace qv::desktop {

void ShowPointer(bool show) {
  desktop::DrivePointerCounter(show, [](bool add) { return ShowCursor(add ? TRUE : FALSE); });
}

void ActivateKeyboardLayout(const char* id) {
  QV_IGNORED(LoadKeyboardLayoutA(id, KLF_ACTIVATE), "null when the system has no such layout: nothing changes");
}

std::uint32_t ForegroundKeyboardLayout() {
  const HWND foreground = GetForegroundWindow();
  const DWORD thread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(thread)));
}

}  // namespace qv::desktop
