// googletest's Notification is written over std::mutex and std::condition_variable, which the
// C++ runtime of the compiler's win32 thread model does not have (the plug-in and everything
// linked with its objects use that model). This one, over an event of the system, takes its
// place: googletest skips its own when GTEST_HAS_NOTIFICATION_ is set. Force-included into
// googletest and the programs that use it, in the Windows build only.
#pragma once

#include <windows.h>

namespace testing::internal {

class Notification {
 public:
  Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(event_); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace testing::internal

#define GTEST_HAS_NOTIFICATION_ 1
