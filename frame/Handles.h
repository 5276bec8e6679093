// Handles as the publication sees them: 32-bit numbers (HandleText in QvUtils.h writes them).
// Window handles have 32 significant bits on either width of Windows; a 64-bit process sees them
// sign-extended, so a number read back is widened the same way.
#pragma once

#include "frame/QvUtils.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

inline std::uint32_t HandleValue(const void* handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

inline HWND ToWindow(std::uint32_t handle) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}

// The window a handle text names (TryTextToHandle): nothing when the text is not one, a null
// window for "0".
inline std::optional<HWND> WindowOfHandleText(std::string_view text) {
  std::uint32_t handle = 0;
  if (!TryTextToHandle(text, handle)) return std::nullopt;
  return ToWindow(handle);
}

}  // namespace qv
