#include "monitors/ClipboardMonitorWin32.h"

#include "frame/Feature.h"
#include "frame/Handles.h"
#include "frame/HostServices.h"
#include "frame/Lifecycle.h"
#include "frame/QvUtils.h"
#include "monitors/ClipboardChain.h"
#include "frame/MessageWindowsWin32.h"
#include "frame/SystemCalls.h"

#include <memory>
#include <string>

namespace qv::monitors {
namespace {

HWND AsWindow(ViewerChainLink::Window w) { return reinterpret_cast<HWND>(w); }
ViewerChainLink::Window AsNumber(HWND w) { return reinterpret_cast<ViewerChainLink::Window>(w); }

// One viewer: its place in the chain, the command it runs and its window.
class TClipboardViewer {
 public:
  ViewerChainLink chain;
  std::string ClipboardCommand;
  MessageWindow window;
  bool inChain = false;
};

// The feature: the running viewer. Shared, so that a handler keeps its viewer alive while the
// subroutine it runs stops the monitor: the notice is then still passed on to the viewer that
// followed.
class ClipboardMonitorFeature final : public lifecycle::Feature {
 public:
  ClipboardMonitorFeature() : Feature(lifecycle::Place::ClipboardMonitor) {}
  void OnNotice(std::int32_t code) override {
    if (code == lifecycle::kClosingNotice) StopClipboardMonitor();
  }
  void Unload(bool) override { DestroyViewer(); }  // no window of the chain may outlive the code

  // Leaves the chain, naming the follower, and releases the window. A handler of that window
  // that is still running keeps the object (and so the follower) until it returns.
  bool DestroyViewer() {
    const std::shared_ptr<TClipboardViewer> leaving = std::move(viewer);
    viewer.reset();
    if (!leaving) return false;
    if (leaving->inChain)
      Ignored(ChangeClipboardChain(leaving->window.get(), AsWindow(leaving->chain.Next())),
              "answers what the next viewer answered, not success");
    leaving->inChain = false;
    leaving->window.reset();
    return true;
  }

  std::shared_ptr<TClipboardViewer> viewer;
} g_clipboard;

void ClipboardWndProc(TClipboardViewer* owner, WindowMessage& m) {
  const std::shared_ptr<TClipboardViewer> self = g_clipboard.viewer;
  if (self.get() != owner) return;  // the window is being destroyed
  switch (m.message) {
    case WM_DRAWCLIPBOARD:
      if (self->chain.OnDraw() && !self->ClipboardCommand.empty()) host::PlayLine(self->ClipboardCommand);
      if (const HWND next = AsWindow(self->chain.Next()))
        Ignored(SendUnlessHung(next, WM_DRAWCLIPBOARD, 0, 0),
                "a hung viewer misses this notice and stays in the chain; it passes on the next one");
      m.result = 0;
      break;
    case WM_CHANGECBCHAIN:
      if (const HWND forward = AsWindow(self->chain.OnChainChange(AsNumber(reinterpret_cast<HWND>(m.wParam)),
                                                                  AsNumber(reinterpret_cast<HWND>(m.lParam)))))
        Ignored(SendUnlessHung(forward, WM_CHANGECBCHAIN, m.wParam, m.lParam),
                "a hung viewer misses this notice; the chain after it is its own to mend");
      m.result = 0;
      break;
    default:
      DefaultHandling(self->window.get(), m);
      break;
  }
}

}  // namespace

bool StartClipboardMonitor(std::string command) {
  if (g_clipboard.viewer) return false;
  auto fresh = std::make_shared<TClipboardViewer>();
  TClipboardViewer* owner = fresh.get();
  fresh->ClipboardCommand = std::move(command);
  g_clipboard.viewer = fresh;
  owner->window = MessageWindow([owner](WindowMessage& m) { ClipboardWndProc(owner, m); });
  if (!owner->window) {
    g_clipboard.viewer.reset();
    return false;
  }
  owner->chain.Joining();
  // The system greets the new viewer with a change notice during this call.
  owner->chain.Joined(AsNumber(SetClipboardViewer(owner->window.get())));
  owner->inChain = true;
  // The identifier is the window's handle, written as a signed number.
  host::SetVar(Variable::ClipboardMonitorId, SignedHandleText(HandleValue(owner->window.get())));
  return true;
}

bool StopClipboardMonitor() {
  if (!g_clipboard.DestroyViewer()) return false;
  host::SetVar(Variable::ClipboardMonitorId, "");
  return true;
}

HWND ViewerWindow() { return g_clipboard.viewer ? g_clipboard.viewer->window.get() : nullptr; }

}  // namespace qv::monitors
