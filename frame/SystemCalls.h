// The two rules at the border with the system.
//
// Calls into the plug-in: window procedures, hook and dialog-hook procedures, enumeration
// callbacks, thread-pool work and the exports' bodies. No exception may unwind into the frames
// of the system or the host, so each such entry runs its body through Contained, which ends an
// escaping exception there and answers the entry's fallback.
//
// Calls out of the plug-in: an answer of the system that is dropped on purpose goes through
// Ignored, with the reason; a dropped answer without it is an oversight.
#pragma once

#include <utility>

namespace qv {

template <typename T, typename Body>
T Contained(T fallback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return fallback;
  }
}

template <typename Body>
void Contained(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
  }
}

// `why`: what a failure would mean, and why nothing is done about it.
template <typename T>
constexpr void Ignored(T&&, const char* why) noexcept {
  static_cast<void>(why);
}

}  // namespace qv
