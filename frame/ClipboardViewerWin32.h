// A window's place in the system's clipboard viewer chain, owned like the resources of
// Resources.h: joined when the owner is made, left when it is destroyed (or earlier, by Leave),
// naming the viewer that follows the window at that moment, so no window of the chain
// outlives what owns it.
#pragma once

#include <windows.h>

#include "frame/SystemCalls.h"

#include <functional>
#include <utility>

namespace qv {

class ClipboardViewerLink {
 public:
  // How the chain is told of the leave.
  //   Waiting         the system's own leave: the chain's first viewer is told, and passes the
  //                   notice on, before the call returns.
  //   WithoutWaiting  the same notice posted to the chain's first viewer when that is another
  //                   window; where the chain starts at this viewer the system's leave sends to
  //                   no other window.
  enum class Leaving { Waiting, WithoutWaiting };

  // Joins the chain with `window`; the system greets it with a change notice during this call.
  // `follower` names, when the window leaves, the viewer that follows it then.
  ClipboardViewerLink(HWND window, std::function<HWND()> follower)
      : window_(window), follower_(std::move(follower)), previous_(SetClipboardViewer(window)) {}
  ~ClipboardViewerLink() { Leave(Leaving::Waiting); }
  ClipboardViewerLink(const ClipboardViewerLink&) = delete;
  ClipboardViewerLink& operator=(const ClipboardViewerLink&) = delete;

  // The viewer that was first in the chain before this one joined (null when none).
  HWND Previous() const { return previous_; }

  // Leaves the chain now; a second leave does nothing.
  void Leave(Leaving how) {
    if (!window_) return;
    const HWND self = std::exchange(window_, nullptr);
    const HWND next = follower_ ? follower_() : nullptr;
    const HWND first = how == Leaving::WithoutWaiting ? GetClipboardViewer() : self;
    if (first == self || !first)
      QV_IGNORED_VALUE(ChangeClipboardChain(self, next), "answers what the next viewer answered, not success");
    else
      QV_IGNORED(PostMessageA(first, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(self), reinterpret_cast<LPARAM>(next)),
                 "a full queue of the first viewer loses the notice: the viewer before this one then "
                 "sends to a window that is gone, which the system refuses");
  }

 private:
  HWND window_;
  std::function<HWND()> follower_;
  HWND previous_;
};

}  // namespace qv
