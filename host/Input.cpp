/*
 * Drives the desktop as a user would: it moves the mouse, clicks, types, presses key combinations,
 * fills the clipboard and answers dialogs. The mouse and keyboard functions build a list of INPUT
 * events and hand it to the system in one SendInput call, so other input cannot fall between them.
 * Dialogs are answered through a timer: AnswerNextDialog starts it, each tick looks for a visible
 * dialog of the same thread, and the first one found is sent a button command once the timer has
 * been ended.
 */
#include "host/Input.h"

#include <objbase.h>

#include "frame/Resources.h"
#include "frame/SystemCalls.h"
#include "host/AnsiText.h"
#include "host/Host.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace qvhost::input {
namespace {

void Send(std::vector<INPUT>& events) {
  if (!events.empty()) SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

INPUT MouseEvent(DWORD flags, DWORD data = 0) {
  INPUT event{};
  event.type = INPUT_MOUSE;
  event.mi.dwFlags = flags;
  event.mi.mouseData = data;
  return event;
}

INPUT KeyEvent(WORD key, WORD scan, DWORD flags) {
  INPUT event{};
  event.type = INPUT_KEYBOARD;
  event.ki.wVk = key;
  event.ki.wScan = scan;
  event.ki.dwFlags = flags;
  return event;
}

std::optional<WORD> KeyOfName(std::string_view name) {
  static const struct {
    std::string_view name;
    WORD key;
  } kKeys[] = {
      {"Enter", VK_RETURN}, {"Tab", VK_TAB},     {"Escape", VK_ESCAPE}, {"Esc", VK_ESCAPE},   {"Space", VK_SPACE},
      {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT}, {"Home", VK_HOME}, {"End", VK_END},
      {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"Up", VK_UP},       {"Down", VK_DOWN},    {"Left", VK_LEFT},
      {"Right", VK_RIGHT},
  };
  for (const auto& k : kKeys)
    if (SameName(name, k.name)) return k.key;
  // The virtual-key codes of letters and digits equal their upper-case ASCII codes, so "a" gives
  // the code of A.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
  // A lone F has been taken as a letter above. F5 gives n = 5 and so VK_F1 + 4; F0 and F13 match
  // no key.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<WORD>(VK_F1 + n - 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Button> ButtonOfWord(std::string_view word) {
  if (SameName(word, "Left")) return Button::Left;
  if (SameName(word, "Right")) return Button::Right;
  if (SameName(word, "Middle")) return Button::Middle;
  return std::nullopt;
}

void MoveTo(POINT screen) {
  // Absolute coordinates are 0..65535 over the primary display.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT event = MouseEvent(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
  // Half the width is added to round to the nearest value, and the 64-bit factor keeps the product
  // from overflowing. On a width of 1920 pixels, x = 960 gives 62915520 / 1920, cut to 32768.
  event.mi.dx = static_cast<LONG>((screen.x * 65536LL + width / 2) / std::max(width, 1));
  event.mi.dy = static_cast<LONG>((screen.y * 65536LL + height / 2) / std::max(height, 1));
  std::vector<INPUT> events{event};
  Send(events);
  // The scaling may round to a neighbouring pixel: the last step is exact.
  POINT now{};
  if (GetCursorPos(&now) && (now.x != screen.x || now.y != screen.y)) SetCursorPos(screen.x, screen.y);
}

void Click(Button button, bool doubleClick) {
  DWORD down = MOUSEEVENTF_LEFTDOWN, up = MOUSEEVENTF_LEFTUP;
  if (button == Button::Right) down = MOUSEEVENTF_RIGHTDOWN, up = MOUSEEVENTF_RIGHTUP;
  if (button == Button::Middle) down = MOUSEEVENTF_MIDDLEDOWN, up = MOUSEEVENTF_MIDDLEUP;
  std::vector<INPUT> events{MouseEvent(down), MouseEvent(up)};
  if (doubleClick) events.insert(events.end(), {MouseEvent(down), MouseEvent(up)});
  Send(events);
}

void Wheel(int notches) {
  // Negative notches turn the wheel towards the user: -1 becomes -120, which survives the cast
  // because the system reads the field as signed.
  std::vector<INPUT> events{MouseEvent(MOUSEEVENTF_WHEEL, static_cast<DWORD>(notches * WHEEL_DELTA))};
  Send(events);
}

void Type(const std::string& text) {
  std::vector<INPUT> events;
  for (wchar_t c : Widened(text)) {
    events.push_back(KeyEvent(0, c, KEYEVENTF_UNICODE));
    events.push_back(KeyEvent(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
  }
  Send(events);
}

bool Press(std::string_view keys) {
  std::vector<WORD> held;
  std::string_view rest = keys;
  // Each pass cuts one modifier off the front: Ctrl+Shift+A leaves A with two keys held. A plus at
  // the very end is not a separator and stays in the key name. An unknown modifier or key returns
  // false before anything is sent.
  for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos && plus + 1 < rest.size();) {
    const std::string_view modifier = rest.substr(0, plus);
    if (SameName(modifier, "Ctrl")) held.push_back(VK_CONTROL);
    else if (SameName(modifier, "Alt")) held.push_back(VK_MENU);
    else if (SameName(modifier, "Shift")) held.push_back(VK_SHIFT);
    else return false;
    rest.remove_prefix(plus + 1);
  }
  const std::optional<WORD> key = KeyOfName(rest);
  if (!key) return false;
  std::vector<INPUT> events;
  for (WORD m : held) events.push_back(KeyEvent(m, 0, 0));
  events.push_back(KeyEvent(*key, 0, 0));
  events.push_back(KeyEvent(*key, 0, KEYEVENTF_KEYUP));
  for (auto m = held.rbegin(); m != held.rend(); ++m) events.push_back(KeyEvent(*m, 0, KEYEVENTF_KEYUP));
  Send(events);
  return true;
}

namespace {

UINT_PTR g_answerTimer = 0;
bool g_confirm = false;

BOOL CALLBACK CollectVisibleDialog(HWND window, LPARAM found) {
  return qv::Contained(FALSE, [&] {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    // #32770 is the window class of standard Windows dialogs; the process test matters when all
    // top-level windows are searched.
    if (process == GetCurrentProcessId() && std::string_view(name) == "#32770" && IsWindowVisible(window))
      reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
  });
}

void CALLBACK AnswerTick(HWND, UINT, UINT_PTR, DWORD) {
  qv::Contained([] {
    const std::vector<HWND> dialogs = VisibleDialogs(GetCurrentThreadId());
    if (dialogs.empty()) return;
    // The timer ends first, so one request answers one dialog and a later AnswerNextDialog can
    // start afresh.
    QV_IGNORED_VALUE(KillTimer(nullptr, g_answerTimer), "a timer already gone needs no ending");
    g_answerTimer = 0;
    QV_IGNORED(PostMessageA(dialogs.front(), WM_COMMAND, MAKEWPARAM(g_confirm ? IDOK : IDCANCEL, BN_CLICKED), 0),
                "a dialog closed meanwhile needs no answer");
  });
}

}  // namespace

bool CopyText(const std::string& text) {
  // The clipboard needs movable memory, and CF_TEXT needs the closing null, hence the extra byte.
  qv::UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
  if (!block) return false;
  if (void* bytes = GlobalLock(block.get())) {
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block.get());
  }
  bool opened = false;  // another program may hold the clipboard a moment
  for (int attempt = 0; attempt < 20 && !(opened = OpenClipboard(nullptr)); ++attempt) Sleep(10);
  if (!opened) return false;
  const bool given = EmptyClipboard() && SetClipboardData(CF_TEXT, block.get());
  CloseClipboard();
  if (given) block.release();  // the clipboard owns it now
  return given;
}

std::vector<HWND> VisibleDialogs(DWORD thread) {
  std::vector<HWND> found;
  const auto list = reinterpret_cast<LPARAM>(&found);
  if (thread) EnumThreadWindows(thread, &CollectVisibleDialog, list);
  else EnumWindows(&CollectVisibleDialog, list);
  return found;
}

void AnswerNextDialog(bool confirm) {
  g_confirm = confirm;
  // A second request while the timer runs changes only the answer. The calling thread must go on
  // dispatching messages, as a modal dialog does, for the tick to come.
  if (!g_answerTimer) g_answerTimer = SetTimer(nullptr, 0, 50, &AnswerTick);
}

}  // namespace qvhost::input
