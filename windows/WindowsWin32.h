// What the actions on windows of any program and the actions on the host's custom windows
// share. The two groups differ in how a parameter names the window: a handle text, or the
// name of a custom window whose handle the host publishes. A WindowResolver is that
// difference; everything after it is one implementation.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

namespace qv::windows {

// The window a parameter names: nothing when the text names none (the action then fails);
// a null handle when it names handle 0.
using WindowResolver = std::optional<HWND> (*)(std::string_view text);

// A handle text (TryTextToHandle).
std::optional<HWND> WindowOfText(std::string_view text);

// The handle the host publishes in "[" + name + ".WinHandle]".
std::optional<HWND> CustomWindowHandle(std::string_view name);

// Sends the window the close request, as its system menu's Close does, and waits for its answer.
// False when the window's thread does not take messages (hung), so that no program can freeze
// the publication; the request is then left to it.
bool RequestClose(HWND window);

// Shows the window in the state the word names, or closes it for "Close" (RequestClose). False
// when the text names no window or the close request found the window's thread hung.
bool ShowNamedWindow(WindowResolver resolve, std::string_view name, std::string_view state,
                     int (*showCommandOf)(std::string_view word));

// Enables or disables the window (nothing for handle 0). False when the text names no window.
bool EnableNamedWindow(WindowResolver resolve, std::string_view name, bool enable);

// Writes "False" into `variable`, then "True" when the state the word names holds. False when
// the text names no window (then "False" is written) or the handle names no live window.
bool TestNamedWindow(WindowResolver resolve, std::string_view name, std::string_view word, const char* variable);

// Layered alpha from an opacity level 0..100 (above 100 counts as 100). False when the level
// is not an integer text; true, with nothing changed, for a level below 0, handle 0, or a
// system without "SetLayeredWindowAttributes".
bool ApplyTransparency(HWND window, std::string_view levelText);

// Clears the layered style bit and repaints every window.
void ClearTransparency(HWND window);

// Invalidates every window with erasing, so that all of them repaint.
void RepaintAllWindows();

// The desktop without the taskbar strip; the whole desktop when there is no taskbar.
RECT DesktopWorkRect();

}  // namespace qv::windows
