// Hidden message windows bound to a handler, for features that receive window messages long
// after the action that started them returned (hook events, the clipboard chain, the tray,
// the end of a background search, timers).
//
// Every window shares one window procedure, which finds the handler kept with the window, so
// no code is generated at run time. Windows belong to the thread that creates them (the host's
// user-interface thread) and never show. Whatever is still alive when the library unloads is
// destroyed first (ReleaseAllMessageWindows), so no window procedure outlives the code.
#pragma once

#include "frame/Resources.h"

#include <windows.h>

#include <functional>
#include <utility>

namespace qv {

// One message as a handler sees it. `result` starts at 0 and is what the window procedure
// returns.
struct WindowMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;
};

using MessageHandler = std::function<void(WindowMessage&)>;

// A hidden tool window of the class "TPUtilWindow" (pop-up, 0 x 0, never shown). With an
// empty handler the window keeps the default window procedure. Null when it cannot be made.
HWND AllocateMessageWindow(MessageHandler handler);

// Destroys a window made by AllocateMessageWindow; a null or unknown handle does nothing.
// Safe from inside the window's own handler.
void ReleaseMessageWindow(HWND window);

// Destroys every message window still alive and unregisters the class (also done at unload,
// after every other feature has stopped).
void ReleaseAllMessageWindows();

// How many message windows are alive (for leak checks).
int LiveMessageWindowCount();

// Sends a message to a window of any program and waits for its answer for as long as the
// window's thread takes messages. A thread that has stopped taking them (hung) is given up on:
// at once when the system already sees it as hung, else after `hungWait` milliseconds. False
// when the send was given up or failed, so that no other program can freeze the publication.
bool SendUnlessHung(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT hungWait = 5000);

// The default handling of a message, for handlers that only want some messages.
inline void DefaultHandling(HWND window, WindowMessage& m) {
  m.result = DefWindowProcA(window, m.message, m.wParam, m.lParam);
}

// Owns one message window (ReleaseMessageWindow).
class MessageWindow : public UniqueResource<detail::NullInvalid<HWND, ReleaseMessageWindow>> {
 public:
  MessageWindow() = default;
  explicit MessageWindow(MessageHandler handler) : UniqueResource(AllocateMessageWindow(std::move(handler))) {}
};

}  // namespace qv
