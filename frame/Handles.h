// Handles as the publication sees them: 32-bit numbers (HandleText in QvUtils.h writes them).
#pragma once

#include <windows.h>

#include <cstdint>

namespace qv {

inline std::uint32_t HandleValue(const void* handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

inline HWND ToWindow(std::uint32_t handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

}  // namespace qv
