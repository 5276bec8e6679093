#include "host/ScriptTargets.h"

#include "frame/SystemCalls.h"

#include <cstdlib>
#include <vector>

namespace qvhost {
namespace {

BOOL CALLBACK CollectIconWindow(HWND window, LPARAM found) {
  return qv::Contained(FALSE, [&] {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    const std::string_view kind = name;
    if (kind == "__winex11_tray_icon" || kind == "__wine_tray_icon")
      reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
  });
}

HWND TrayIconWindow() {
  const std::vector<HWND> found = TrayIconWindows();
  for (HWND w : found)
    if (IsWindowVisible(w)) return w;
  return found.empty() ? nullptr : found.front();
}

BOOL CALLBACK FindBalloon(HWND window, LPARAM found) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (IsWindowVisible(window) && !lstrcmpiA(name, "tooltips_class32")) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> TrayIconWindows() {
  std::vector<HWND> found;
  EnumWindows(&CollectIconWindow, reinterpret_cast<LPARAM>(&found));
  for (const char* tray : {"__winex11_standalone_tray", "Shell_TrayWnd"})
    for (HWND w = FindWindowA(tray, nullptr); w; w = FindWindowExA(nullptr, w, tray, nullptr))
      EnumChildWindows(w, &CollectIconWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::optional<ScriptTarget> FindTarget(const Host& host, const std::string& name) {
  if (name.empty() || SameName(name, "Screen")) return ScriptTarget{};
  if (SameName(name, "MainWindow")) {
    if (!host.MainWindow()) return std::nullopt;
    return ScriptTarget{host.MainWindow()};
  }
  if (SameName(name, "TrayIcon")) {
    HWND icon = TrayIconWindow();
    if (!icon) return std::nullopt;
    return ScriptTarget{icon};
  }
  if (SameName(name, "Balloon")) {
    HWND balloon = nullptr;
    EnumWindows(&FindBalloon, reinterpret_cast<LPARAM>(&balloon));
    if (!balloon) return std::nullopt;
    return ScriptTarget{balloon};
  }
  if (HWND w = host.windows.CustomWindow(name)) return ScriptTarget{w};
  if (HWND w = host.windows.Rectangle(name)) return ScriptTarget{w};
  char* end = nullptr;
  const unsigned long handle = std::strtoul(name.c_str(), &end, 10);
  if (end && *end == '\0' && handle != 0 && IsWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle))))
    return ScriptTarget{reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle))};
  return std::nullopt;
}

POINT TargetPoint(const ScriptTarget& target, int x, int y) {
  POINT point{x, y};
  if (target.window) ClientToScreen(target.window, &point);
  return point;
}

RECT TargetArea(const ScriptTarget& target) {
  RECT area{};
  if (target.window) {
    GetWindowRect(target.window, &area);
  } else {
    area.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    area.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    area.right = area.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    area.bottom = area.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  }
  return area;
}

}  // namespace qvhost
