#include "frame/Lifecycle.h"

#include "frame/Subroutines.h"
#include "monitors/SimpleTimer.h"
#include "monitors/qvAllocateHWnd.h"
#include "windows/MoveSize.h"

#include <windows.h>

namespace qv::lifecycle {
namespace {

std::uint8_t g_windowsMajorVersion = 0;

void ReadWindowsVersion() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;  // the basic record, 148 bytes
  static_assert(sizeof info == 148);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  g_windowsMajorVersion = GetVersionExA(&info) ? static_cast<std::uint8_t>(info.dwMajorVersion) : 0;
#pragma GCC diagnostic pop
}

}  // namespace

void OnMessage(std::int32_t code) {
  switch (code) {
    case kStartNotice:
      ReadWindowsVersion();
      break;
    case kClosingNotice:
      movesize::Disarm();
      break;
    case kMoveSizeNotice:
      movesize::OnNotice();
      break;
    default:
      break;
  }
}

void OnUnload(bool /*processExiting*/) {
  ClearSubroutineList();
  movesize::Clear();
  DestroySharedTimerHandler();
  // Last: whatever message window is still alive goes before the code it would call.
  ReleaseAllMessageWindows();
}

std::uint8_t WindowsMajorVersion() { return g_windowsMajorVersion; }

}  // namespace qv::lifecycle
