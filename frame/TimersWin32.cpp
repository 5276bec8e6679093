/*
 * Runs timers through one shared hidden window. A timer hands its own address to SetTimer as the
 * identifier, and WM_TIMER brings that address back to be looked up among the live timers before
 * the handler is called. Constructing a timer creates the window if there is none, and the
 * destructor that empties the set takes it down. Ticks arrive only while the window's thread
 * dispatches messages.
 */
#include "frame/SystemCalls.h"
#include "frame/TimersWin32.h"

#include "frame/Feature.h"
#include "frame/MessageWindowsWin32.h"

#include <memory>
#include <set>

namespace qv {

// Owns the hidden window all timers tick through, and counts the timers that use it.
class TSimpleTimerHandler {
 public:
  TSimpleTimerHandler()
      : window_([this](WindowMessage& m) { OnMessage(m); }) {}
  ~TSimpleTimerHandler() {
    // The members are destroyed after this body, so the window still exists for these calls.
    for (TSimpleTimer* timer : timers_) QV_IGNORED_VALUE(KillTimer(window_.get(), timer->Id()), "the window's end ends its timers");
  }
  TSimpleTimerHandler(const TSimpleTimerHandler&) = delete;
  TSimpleTimerHandler& operator=(const TSimpleTimerHandler&) = delete;

  HWND Window() const { return window_.get(); }
  void Add(TSimpleTimer* timer) { timers_.insert(timer); }
  bool Remove(TSimpleTimer* timer) {  // true when no timer is left
    timers_.erase(timer);
    return timers_.empty();
  }

 private:
  void OnMessage(WindowMessage& m) {
    if (m.message != WM_TIMER) {
      DefaultHandling(window_.get(), m);
      return;
    }
    // Only timers that still exist: a tick queued before a timer died is dropped.
    const auto it = timers_.find(reinterpret_cast<TSimpleTimer*>(m.wParam));
    // Until it is found in the set, the pointer from wParam is only compared; dereferencing it
    // earlier could touch a destroyed timer.
    if (it == timers_.end()) return;
    TSimpleTimer* timer = *it;
    if (timer->onTimer_) {
      // Running the member itself would let a SetOnTimer call inside the handler destroy the
      // function object still being executed.
      const TSimpleTimer::Handler handler = timer->onTimer_;  // the handler may replace itself
      handler(*timer);
    }
  }

  MessageWindow window_;
  std::set<TSimpleTimer*> timers_;
};

namespace {

// The shared window exists while at least one timer does; the unload destroys it in any case.
class TimersFeature final : public lifecycle::Feature {
 public:
  TimersFeature() : Feature(lifecycle::Place::Timers) {}
  void Unload(bool) override { handler.reset(); }

  std::unique_ptr<TSimpleTimerHandler> handler;
} g_timers;

std::unique_ptr<TSimpleTimerHandler>& SharedTimerHandler() { return g_timers.handler; }

}  // namespace

TSimpleTimer::TSimpleTimer() {
  auto& shared = SharedTimerHandler();
  if (!shared) shared = std::make_unique<TSimpleTimerHandler>();
  shared->Add(this);
}

TSimpleTimer::~TSimpleTimer() {
  // Must come before Remove, which may report the set empty and so end the window that KillTimer
  // needs.
  if (enabled_) Stop(true);
  auto& shared = SharedTimerHandler();
  if (shared && shared->Remove(this)) shared.reset();
}

bool TSimpleTimer::Start() {
  if (interval_ == 0) return false;
  // Clears the flag too, so that a failing SetTimer below leaves Enabled false.
  if (enabled_) Stop(true);
  const auto& shared = SharedTimerHandler();
  if (!shared || !shared->Window()) return false;
  if (!QV_CHECKED(SetTimer(shared->Window(), Id(), interval_, nullptr))) return false;
  enabled_ = true;
  return true;
}

void TSimpleTimer::Stop(bool clearEnabled) {
  if (clearEnabled) enabled_ = false;
  if (const auto& shared = SharedTimerHandler())
    QV_IGNORED_VALUE(KillTimer(shared->Window(), Id()), "false for a timer not running, which is the wanted state");
}

void TSimpleTimer::SetEnabled(bool enabled) {
  if (enabled)
    Start();
  else
    Stop(true);
}

void TSimpleTimer::SetInterval(std::uint32_t milliseconds) {
  // Setting 250 over 250 leaves the current period running.
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  if (!enabled_) return;
  // With Enabled true, 250 to 0 kills the ticks but keeps the flag, so 0 to 500 gets here again
  // and starts them.
  if (milliseconds != 0)
    Start();
  else
    Stop(false);
}

void TSimpleTimer::SetOnTimer(Handler handler) {
  onTimer_ = std::move(handler);
  if (!onTimer_ && enabled_) Stop(false);
}

void DestroySharedTimerHandler() { SharedTimerHandler().reset(); }

bool SharedTimerHandlerExists() { return SharedTimerHandler() != nullptr; }

}  // namespace qv
