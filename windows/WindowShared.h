// Operations the window actions share with the custom-window actions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::windows {

inline HWND ToWindow(std::uint32_t handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }
inline std::uint32_t ToHandle(HWND window) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

// Reads a handle parameter (TryTextToHandle); nothing when it is not a handle text.
std::optional<HWND> WindowOfText(std::string_view text);

// Layered alpha from an opacity level 0..100 (above 100 counts as 100). False when either text
// is not an integer text; true, with nothing changed, for a level below 0, handle 0, or a
// system without "SetLayeredWindowAttributes".
bool SetWindowTransparency(std::string_view handleText, std::string_view levelText);

// Clears the layered style bit.
void ClearLayeredStyle(HWND window);

// Writes "False", then "True" when the state the word names holds for the window.
bool WindowStateText(HWND window, std::string_view word, const char* variable);

// Invalidates every window with erasing, so that all of them repaint.
void RepaintAllWindows();

// The desktop without the taskbar strip; the whole desktop when there is no taskbar.
RECT DesktopWorkRect();

// The handle the host publishes in "[" + name + ".WinHandle]"; nothing when it is no handle text.
std::optional<HWND> CustomWindowHandle(std::string_view name);

}  // namespace qv::windows
