// What the actions on windows of any program and the actions on the host's custom windows
// share. The two groups differ only in how a parameter names the window: a handle text
// (ActionArgs::Window), or the name of a custom window whose handle the host publishes in
// "[Name.WinHandle]" (read through ActionArgs::Read); everything after that is one
// implementation, which takes the window as a NamedWindow (frame/Handles.h): no window when the
// text names none (the action then fails), the null handle, or a handle.
#pragma once

#include "frame/Handles.h"
#include "windows/WindowTexts.h"  // Box, WindowPosPlan

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::windows {

// The window of a publication object, as the host answers when asked: null when the object has
// none, when the host takes no queries, or when it does not answer (`unanswered`).
struct ObjectWindow {
  HWND window = nullptr;
  bool unanswered = false;
};
ObjectWindow ObjectWindowHandle(const char* name);

// Sends the window the close request, as its system menu's Close does, and waits for its answer.
// True for handle 0 and for a window that no longer exists (nothing is sent). False only when
// the window's thread does not take messages (hung), so that no program can freeze the
// publication; the request is then left to it.
bool RequestClose(HWND window);

// Shows the window in the state the word names, or closes it for "Close" (RequestClose). False
// when the text named no window or the close request found the window's thread hung.
bool ShowNamedWindow(NamedWindow window, std::string_view state, int (*showCommandOf)(std::string_view word));

// Enables or disables the window (nothing for handle 0). False when the text named no window.
bool EnableNamedWindow(NamedWindow window, bool enable);

// A state test on a named window: the flag to write, if any, and the action's answer. A text that
// named no window answers false and writes "False"; a handle of no live window answers false and
// writes nothing; otherwise the answer is true and the flag tells whether the state the word
// names holds ("False" for a word that names no state).
struct StateTestAnswer {
  std::optional<bool> flag;
  bool answer;
};
StateTestAnswer TestNamedWindow(NamedWindow window, std::string_view word);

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

// ---- One window ----------------------------------------------------------------------------

// Whether the handle names a live window.
bool IsLiveWindow(HWND window);

// A window's title and class name, at most 254 characters each; empty for a handle that names
// no window (asking the system anyway can fill the buffer with whatever its scratch memory held).
std::string WindowTitle(HWND window);
std::string WindowClass(HWND window);

// Sets a window's title.
void SetWindowTitle(HWND window, const char* title);

// The top-level window of that class (null: any) and title; null when there is none.
HWND FindTopLevelWindow(const char* className, const char* title);

// The first top-level window, in Z order from the top, whose title (its first 254 characters)
// contains the piece, compared exactly; null for an empty piece or when none does.
HWND FindWindowByTitlePart(std::string_view piece);

// The window with the keyboard focus's top-level window; null when there is none.
HWND ForegroundWindow();

// Brings the window to the foreground. Nothing when it came; else the system's error code (0
// when the system refused without one).
std::optional<std::uint32_t> BringToForeground(HWND window);

// The same four edges as a Box.
Box BoxOf(const RECT& r);

// A window's outer rectangle in screen coordinates and its client rectangle; all 0 when the
// handle names no window.
Box OuterBox(HWND window);
Box ClientBox(HWND window);

// The outer rectangle in the coordinates a move of the window uses: its parent's client ones
// for a window with a parent (a docked window), the screen's otherwise.
Box PlacedBox(HWND window);

// Places the window as the plan says.
void ApplyWindowPos(HWND window, const WindowPosPlan& plan);

// Moves and sizes the window (in its parent's client coordinates when it has a parent) and
// repaints it.
void MoveWindowTo(HWND window, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

// Docks the window into `parent`'s client area; null parent: back onto the desktop.
void DockWindow(HWND window, HWND parent);

// Shows or hides the window with the system's animation.
void AnimateWindowShow(HWND window, std::uint32_t duration, std::uint32_t flags);

}  // namespace qv::windows
