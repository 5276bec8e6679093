// What the input and picture lines of a script name: the screen, the main window, the
// notification area's icon, a custom window or Rectangle object by name, or a window handle.
#pragma once

#include "host/Host.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace qvhost {

struct ScriptTarget {
  HWND window = nullptr;  // null: the screen
};

// The windows in which the notification area shows icons ("__winex11_tray_icon" in Wine's X11
// stand-alone tray, "__wine_tray_icon" in its shell's own), top-level or inside a tray window.
std::vector<HWND> TrayIconWindows();

// "Screen" (or empty), "MainWindow", "TrayIcon" (the window the notification area shows the
// publication's icon in), "Balloon" (a balloon message shown now), a custom window or Rectangle object made by the script, or a window
// handle in decimal. Nothing when the name names none of these.
std::optional<ScriptTarget> FindTarget(const Host& host, const std::string& name);

// The screen point at (x, y) of the target: of its client area for a window, of the screen
// otherwise.
POINT TargetPoint(const ScriptTarget& target, int x, int y);

// The target's area on the screen: a window's outer rectangle, or the whole virtual screen.
RECT TargetArea(const ScriptTarget& target);

}  // namespace qvhost
