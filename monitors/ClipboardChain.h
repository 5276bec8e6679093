// One viewer's place in the system's clipboard viewer chain: whom to pass the notices on to,
// and which notices run the publication's command. Portable: windows are plain numbers here.
#pragma once

#include <cstdint>

namespace qv::monitors {

class ViewerChainLink {
 public:
  using Window = std::uintptr_t;

  // Before asking the system to join: the first change notice is the one the system sends
  // while the viewer joins, and runs nothing.
  void Joining() {
    next_ = 0;
    skipFirstDraw_ = true;
  }
  // The system answered the join with the viewer that was first until now (0 when none).
  void Joined(Window next) { next_ = next; }

  // The viewer that follows this one (0 when it is the last).
  Window Next() const { return next_; }

  // A change notice (WM_DRAWCLIPBOARD): true when it should run the command. Either way the
  // notice is then passed on to Next().
  bool OnDraw();

  // A viewer leaves (WM_CHANGECBCHAIN with the leaving window and its follower): when it is
  // the next one, its follower takes its place and 0 is returned; otherwise the window to pass
  // the notice on to (Next(), 0 when none).
  Window OnChainChange(Window leaving, Window following);

 private:
  Window next_ = 0;
  bool skipFirstDraw_ = false;
};

}  // namespace qv::monitors
