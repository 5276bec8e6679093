// Real input for scripts: events sent through the system's input queue (SendInput), so that
// hooks, the mouse monitor and windows see them exactly as a user's.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvhost::input {

enum class Button { Left, Right, Middle };

// "Left", "Right", "Middle" in any letter case; nothing for another word.
std::optional<Button> ButtonOfWord(std::string_view word);

// Moves the pointer to a screen point.
void MoveTo(POINT screen);

// Presses and releases the button where the pointer is, twice for a double click (within the
// system's double-click time).
void Click(Button button, bool doubleClick);

// Turns the wheel by whole notches: positive away from the user, negative towards.
void Wheel(int notches);

// Types the text (ANSI code page) as Unicode keystrokes, one character after another.
void Type(const std::string& text);

// Presses and releases a key, with modifiers held: "Enter", "Tab", "Escape", "Space",
// "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown", "Up", "Down", "Left",
// "Right", "F1".."F12", a letter or a digit, each after any of "Ctrl+", "Alt+", "Shift+"
// (e.g. "Ctrl+Shift+S"). False, with nothing sent, when a name is unknown.
bool Press(std::string_view keys);

// Puts the text (ANSI code page) on the clipboard, as a program's Copy does: the clipboard's
// viewers are told of the change. False when the clipboard could not be opened.
bool CopyText(const std::string& text);

// The dialog boxes ("#32770") of this process that show, or of one thread of it: the one lookup
// of a dialog to answer, for the host and for the tests.
std::vector<HWND> VisibleDialogs(DWORD thread = 0);

// The next dialog box ("#32770") that this thread shows is answered as soon as it is visible,
// as if its OK (confirm) or Cancel button had been pressed. Dialogs are modal: the answer comes
// from a thread timer that runs inside the dialog's own message loop.
void AnswerNextDialog(bool confirm);

}  // namespace qvhost::input
