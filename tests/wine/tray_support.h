// Helpers of the tray tests: the plug-in's tray window in this thread and the shell's callback
// message it receives.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qvtest {

inline BOOL CALLBACK CollectMessageWindow(HWND w, LPARAM found) {
  char name[32] = {};
  GetClassNameA(w, name, sizeof name);
  if (std::string(name) == "TPUtilWindow") reinterpret_cast<std::vector<HWND>*>(found)->push_back(w);
  return TRUE;
}

// The plug-in's hidden message windows ("TPUtilWindow") of this thread.
inline std::vector<HWND> MessageWindowsOfThisThread() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), &CollectMessageWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The tray icon's window: the only message window while no monitor runs.
inline HWND TrayWindowOfThisThread() {
  const std::vector<HWND> windows = MessageWindowsOfThisThread();
  return windows.size() == 1 ? windows.front() : nullptr;
}

// The callback message of the icon (10), as the shell sends it, with the event in lParam.
constexpr UINT kTrayCallback = 10;
constexpr LPARAM kLeftUp = 0x0202, kRightUp = 0x0205, kBalloonTimeout = 0x0404, kBalloonClick = 0x0405;

inline void ShellSends(HWND tray, LPARAM event) { SendMessageA(tray, kTrayCallback, 10, event); }

}  // namespace qvtest
