// Support for the mouse and clipboard monitor tests: waiting for callbacks while pumping the
// host's messages, serialising tests that share system-wide state across the test processes
// that ctest runs side by side, and counting the plug-in's hidden windows.
#pragma once

#include "host/Script.h"

#include <windows.h>

#include <functional>
#include <string>

namespace qvtest {

// Pumps the calling thread's messages until `done` holds or `limitMs` passed; answers `done`.
inline bool PumpUntil(const std::function<bool()>& done, unsigned limitMs = 5000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start >= limitMs) return false;
    qvhost::Script::PumpMessages(10);
  }
  return true;
}

// A named mutex held for a test's lifetime: the pointer, the foreground window and the
// clipboard are shared by every process of the Wine prefix.
class SystemLock {
 public:
  explicit SystemLock(const char* name) : mutex_(CreateMutexA(nullptr, FALSE, name)) {
    if (mutex_) WaitForSingleObject(mutex_, 120000);  // an abandoned mutex is ours as well
  }
  ~SystemLock() {
    if (mutex_) {
      ReleaseMutex(mutex_);
      CloseHandle(mutex_);
    }
  }
  SystemLock(const SystemLock&) = delete;
  SystemLock& operator=(const SystemLock&) = delete;

 private:
  HANDLE mutex_;
};

inline constexpr char kInputLock[] = "qv-wine-tests-synthetic-input";
inline constexpr char kClipboardLock[] = "qv-wine-tests-clipboard";

inline BOOL CALLBACK CountHiddenWindow(HWND window, LPARAM counter) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == "TPUtilWindow") ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

// The plug-in's hidden message windows ("TPUtilWindow") on the calling thread.
inline int HiddenWindowCount() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountHiddenWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace qvtest
