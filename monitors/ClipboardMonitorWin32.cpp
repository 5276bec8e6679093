#include "monitors/ClipboardMonitorWin32.h"

#include "frame/ClipboardViewerWin32.h"
#include "frame/CurrentObject.h"
#include "frame/Deliveries.h"
#include "frame/Feature.h"
#include "frame/Handles.h"
#include "frame/Port.h"
#include "frame/Lifecycle.h"
#include "frame/ScriptTexts.h"
#include "monitors/ClipboardChain.h"
#include "frame/MessageWindowsWin32.h"
#include "frame/SystemCalls.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::monitors {
namespace {

// What the monitor writes and plays in the publication, while it runs.
constexpr Port<FeatureOf<lifecycle::Place::ClipboardMonitor>> kPort;

HWND AsWindow(ViewerChainLink::Window w) { return reinterpret_cast<HWND>(w); }
ViewerChainLink::Window AsNumber(HWND w) { return reinterpret_cast<ViewerChainLink::Window>(w); }

// One viewer: its place in the chain, the command it runs, its window and the window's link
// in the system's chain (left before the window goes).
class TClipboardViewer {
 public:
  ViewerChainLink chain;
  std::string ClipboardCommand;
  MessageWindow window;
  std::optional<ClipboardViewerLink> link;
};

// The feature: the running viewer. Shared, so that a handler keeps its viewer alive while the
// subroutine it runs stops the monitor: the notice is then still passed on to the viewer that
// followed.
class ClipboardMonitorFeature final : public lifecycle::Feature {
 public:
  ClipboardMonitorFeature() : Feature(lifecycle::Place::ClipboardMonitor) {}
  void OnNotice(std::int32_t code) override {
    if (code == lifecycle::kClosingNotice && DestroyViewer()) {
      kPort.Write(Variable::ClipboardMonitorId, "");
      lifecycle::Running(lifecycle::Place::ClipboardMonitor, false);  // after its last word
    }
  }
  // No window of the chain may outlive the code. The loader lock is held, so leaving waits for
  // no other program's window.
  void Unload(bool) override {
    if (DestroyViewer(Leaving::WithoutWaiting)) lifecycle::Running(lifecycle::Place::ClipboardMonitor, false);
  }

  // Leaves the chain, naming the follower, and releases the window. A handler of that window
  // that is still running keeps the object (and so the follower) until it returns.
  using Leaving = ClipboardViewerLink::Leaving;
  bool DestroyViewer(Leaving how = Leaving::Waiting) {
    const std::shared_ptr<TClipboardViewer> leaving = viewer.Take();
    if (!leaving) return false;
    deliveries.Drop();  // changes still waiting run nothing
    if (leaving->link) leaving->link->Leave(how);
    leaving->link.reset();
    leaving->window.reset();
    return true;
  }

  CurrentObject<TClipboardViewer> viewer;
  Deliveries deliveries;  // the changes' subroutine calls, one at a time
} g_clipboard;

void ClipboardWndProc(TClipboardViewer* owner, WindowMessage& m) {
  const std::shared_ptr<TClipboardViewer> self = g_clipboard.viewer.Hold();
  if (!g_clipboard.viewer.IsCurrent(owner)) return;  // the window is being destroyed
  switch (m.message) {
    case WM_DRAWCLIPBOARD:
      // A change made while the subroutine of an earlier one runs (the subroutine copying, a
      // program copying while a dialog of the subroutine is open) runs the subroutine once
      // that one has returned; the notice itself goes on to the next viewer now.
      if (self->chain.OnDraw() && !self->ClipboardCommand.empty()) g_clipboard.deliveries.Deliver([owner] {
        const std::shared_ptr<TClipboardViewer> viewer = g_clipboard.viewer.Hold();
        if (g_clipboard.viewer.IsCurrent(owner)) kPort.PlayKept(Line::SubroutineCall, viewer->ClipboardCommand);
      });
      if (const HWND next = AsWindow(self->chain.Next()))
        QV_IGNORED(SendUnlessHung(next, WM_DRAWCLIPBOARD, 0, 0),
                "a hung viewer misses this notice and stays in the chain; it passes on the next one");
      m.result = 0;
      break;
    case WM_CHANGECBCHAIN:
      if (const HWND forward = AsWindow(self->chain.OnChainChange(AsNumber(reinterpret_cast<HWND>(m.wParam)),
                                                                  AsNumber(reinterpret_cast<HWND>(m.lParam)))))
        QV_IGNORED(SendUnlessHung(forward, WM_CHANGECBCHAIN, m.wParam, m.lParam),
                "a hung viewer misses this notice; the chain after it is its own to mend");
      m.result = 0;
      break;
    default:
      DefaultHandling(self->window.get(), m);
      break;
  }
}

}  // namespace

HWND StartClipboardMonitor(std::string command) {
  if (g_clipboard.viewer) return nullptr;
  auto fresh = std::make_shared<TClipboardViewer>();
  TClipboardViewer* owner = fresh.get();
  fresh->ClipboardCommand = std::move(command);
  g_clipboard.viewer.Replace(fresh);
  owner->window = MessageWindow([owner](WindowMessage& m) { ClipboardWndProc(owner, m); });
  if (!owner->window) {
    static_cast<void>(g_clipboard.viewer.Take());
    return nullptr;
  }
  owner->chain.Joining();
  // The system greets the new viewer with a change notice while it joins.
  owner->link.emplace(owner->window.get(), [owner] { return AsWindow(owner->chain.Next()); });
  owner->chain.Joined(AsNumber(owner->link->Previous()));
  lifecycle::Running(lifecycle::Place::ClipboardMonitor, true);
  return owner->window.get();
}

bool StopClipboardMonitor() {
  if (!g_clipboard.DestroyViewer()) return false;
  lifecycle::Running(lifecycle::Place::ClipboardMonitor, false);
  return true;
}

HWND ViewerWindow() { return g_clipboard.viewer ? g_clipboard.viewer->window.get() : nullptr; }

}  // namespace qv::monitors
