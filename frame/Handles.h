// Handles as the publication sees them: 32-bit numbers (HandleText in ScriptTexts.h writes them).
// Window handles have 32 significant bits on either width of Windows; a 64-bit process sees them
// sign-extended, so a number read back is widened the same way.
#pragma once

#include "frame/ScriptTexts.h"

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace qv {

inline std::uint32_t HandleValue(const void* handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

inline HWND ToWindow(std::uint32_t handle) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}

// The window a parameter names, in one of three states: no window (the text is no handle: the
// action fails), the null handle (the text is "0": most actions then do nothing and succeed), or
// a handle, which need not name a live window.
class NamedWindow {
 public:
  static NamedWindow Nothing() { return NamedWindow(State::Nothing, nullptr); }
  static NamedWindow Of(HWND handle) { return NamedWindow(handle ? State::Handle : State::Null, handle); }

  bool NamesNothing() const { return state_ == State::Nothing; }
  bool IsNull() const { return state_ == State::Null; }
  bool HasHandle() const { return state_ == State::Handle; }
  // The handle named: null for the null handle, and where nothing was named.
  HWND Handle() const { return handle_; }

 private:
  enum class State { Nothing, Null, Handle };
  NamedWindow(State state, HWND handle) : state_(state), handle_(handle) {}

  State state_;
  HWND handle_;
};

// The window a handle text names (TryTextToHandle): nothing when the text is not one, the null
// handle for "0".
inline NamedWindow WindowOfHandleText(std::string_view text) {
  std::uint32_t handle = 0;
  if (!TryTextToHandle(text, handle)) return NamedWindow::Nothing();
  return NamedWindow::Of(ToWindow(handle));
}

}  // namespace qv
