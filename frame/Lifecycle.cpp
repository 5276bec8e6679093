#include "frame/Lifecycle.h"

#include "desktop/qvTrayBalloon.h"
#include "files/FileSearch.h"
#include "frame/Subroutines.h"
#include "monitors/SimpleTimer.h"
#include "monitors/qvClipBoard.h"
#include "monitors/qvMouseMonitor.h"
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
      tray::OnClosingNotice();
      clipboard::StopClipboardMonitor();
      break;
    case kMoveSizeNotice:
      movesize::OnNotice();
      break;
    default:
      break;
  }
}

void OnUnload(bool processExiting) {
  ClearSubroutineList();
  movesize::Clear();
  mouse::UnloadMouseMonitor();
  clipboard::UnloadClipboardMonitor();  // no window of the viewer chain may outlive the code
  tray::UnloadTrayIcon();  // an icon still shown: its window must not outlive the code
  DestroySharedTimerHandler();
  files::UnloadFileSearch(processExiting);  // waits for a background search before its code goes
  // Last: whatever message window is still alive goes before the code it would call.
  ReleaseAllMessageWindows();
}

std::uint8_t WindowsMajorVersion() { return g_windowsMajorVersion; }

}  // namespace qv::lifecycle
