// The publication's icon in the notification area, its balloon messages and their click and
// time-out events (qvTrayIcon, qvTrayBalloon, qvDeleteTrayIcon). At most one icon exists.
#pragma once

#include "desktop/TrayRecord.h"

#include <windows.h>

namespace qv::tray {

// The host's closing notice: removes the icon (and with it the window that receives its
// events) when one exists.
void OnClosingNotice();

// Unload: removes an icon that is still shown and forgets the event commands, so that no
// window procedure of the plug-in outlives its code.
void UnloadTrayIcon();

// The window that receives the shell's notifications, null when there is no icon.
HWND TrayWindow();

// The record last handed to the shell.
const TrayIconRecord& CurrentRecord();

}  // namespace qv::tray
