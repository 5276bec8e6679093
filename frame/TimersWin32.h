// Millisecond timers that need no window of their own: every timer ticks through one hidden
// message window, which exists exactly while at least one timer exists.
#pragma once

#include <cstdint>
#include <functional>

namespace qv {

class TSimpleTimer {
 public:
  using Handler = std::function<void(TSimpleTimer& sender)>;

  TSimpleTimer();  // Interval 1000, not Enabled, no handler (SetOnTimer)
  ~TSimpleTimer();
  TSimpleTimer(const TSimpleTimer&) = delete;
  TSimpleTimer& operator=(const TSimpleTimer&) = delete;

  bool Enabled() const { return enabled_; }
  // True starts the timer (restarting its period if it runs); false stops it. Starting with
  // Interval 0, or without a shared window, does nothing and leaves Enabled false.
  void SetEnabled(bool enabled);

  std::uint32_t Interval() const { return interval_; }
  // On a running timer, a new non-zero interval restarts it; 0 pauses the ticks while Enabled
  // stays true, so a later non-zero interval resumes them.
  void SetInterval(std::uint32_t milliseconds);

  // Removing the handler of a running timer pauses it, as an interval of 0 does.
  void SetOnTimer(Handler handler);

  // The timer's own identifier (unique while it lives).
  std::uintptr_t Id() const { return reinterpret_cast<std::uintptr_t>(this); }

 private:
  friend class TSimpleTimerHandler;
  bool Start();
  void Stop(bool clearEnabled);

  bool enabled_ = false;
  std::uint32_t interval_ = 1000;
  Handler onTimer_;
};

// Stops every timer and destroys the shared window, if it still exists (also done at unload).
void DestroySharedTimerHandler();

// Whether the shared timer window exists (for tests and leak checks).
bool SharedTimerHandlerExists();

}  // namespace qv
