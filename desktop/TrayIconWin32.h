// The publication's icon in the notification area, its balloon messages and their click and
// time-out events. At most one icon exists.
#pragma once

#include "desktop/TrayRecord.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace qv::desktop {

// Replaces the icon with a new one: the icon in `file` when that file exists, else the host's
// main icon. `left` and `right` are the subroutine calls of the clicks (empty: none).
void ShowTrayIcon(const char* file, std::string_view tip, std::string left, std::string right);

// Shows a balloon on the icon, making an empty icon first when there is none. `click` and
// `timeout` are the subroutine calls of its events. False when the shell refuses it.
bool ShowTrayBalloon(std::string_view title, std::string_view text, std::string_view iconWord, std::string click,
                     std::string timeout);

// Removes the icon, if any, and the window that receives its events.
void RemoveTrayIcon();

// The window that receives the shell's notifications, null when there is no icon.
HWND TrayWindow();

// The record last handed to the shell.
const TrayIconRecord& CurrentRecord();

}  // namespace qv::desktop
