#include "monitors/qvClipBoard.h"

#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Subroutines.h"
#include "monitors/ClipboardChain.h"
#include "monitors/qvAllocateHWnd.h"

#include <memory>
#include <string>

namespace qv::clipboard {
namespace {

constexpr const char* kMonitorIdVar = "[qvClipboardMonitorID]";

class TClipboardViewer {
 public:
  ViewerChainLink chain;
  std::string ClipboardCommand;
  HWND window = nullptr;
  bool inChain = false;
};

// Shared, so that a handler keeps its viewer alive while the subroutine it runs stops the
// monitor: the notice is then still passed on to the viewer that followed.
std::shared_ptr<TClipboardViewer>& Viewer() {
  static std::shared_ptr<TClipboardViewer> viewer;
  return viewer;
}

HWND AsWindow(ViewerChainLink::Window w) { return reinterpret_cast<HWND>(w); }
ViewerChainLink::Window AsNumber(HWND w) { return reinterpret_cast<ViewerChainLink::Window>(w); }

void ClipboardWndProc(TClipboardViewer* owner, WindowMessage& m) {
  const std::shared_ptr<TClipboardViewer> self = Viewer();
  if (self.get() != owner) return;  // the window is being destroyed
  switch (m.message) {
    case WM_DRAWCLIPBOARD:
      if (self->chain.OnDraw() && !self->ClipboardCommand.empty()) host::PlayAction(self->ClipboardCommand.c_str());
      if (const HWND next = AsWindow(self->chain.Next())) SendMessageA(next, WM_DRAWCLIPBOARD, 0, 0);
      m.result = 0;
      break;
    case WM_CHANGECBCHAIN:
      if (const HWND forward = AsWindow(self->chain.OnChainChange(AsNumber(reinterpret_cast<HWND>(m.wParam)),
                                                                  AsNumber(reinterpret_cast<HWND>(m.lParam)))))
        SendMessageA(forward, WM_CHANGECBCHAIN, m.wParam, m.lParam);
      m.result = 0;
      break;
    default:
      DefaultHandling(self->window, m);
      break;
  }
}

bool StartClipboardMonitor(std::string command) {
  auto& viewer = Viewer();
  if (viewer) return false;
  auto fresh = std::make_shared<TClipboardViewer>();
  TClipboardViewer* owner = fresh.get();
  fresh->ClipboardCommand = std::move(command);
  viewer = fresh;
  owner->window = AllocateMessageWindow([owner](WindowMessage& m) { ClipboardWndProc(owner, m); });
  if (!owner->window) {
    viewer.reset();
    return false;
  }
  owner->chain.Joining();
  // The system greets the new viewer with a change notice during this call.
  owner->chain.Joined(AsNumber(SetClipboardViewer(owner->window)));
  owner->inChain = true;
  host::SetVar(kMonitorIdVar, std::to_string(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(owner->window))));
  return true;
}

// Leaves the chain, naming the follower, and releases the window. A handler of that window that
// is still running keeps the object (and so the follower) until it returns.
bool DestroyViewer() {
  std::shared_ptr<TClipboardViewer> viewer = std::move(Viewer());
  Viewer().reset();
  if (!viewer) return false;
  if (viewer->inChain) ChangeClipboardChain(viewer->window, AsWindow(viewer->chain.Next()));
  viewer->inChain = false;
  ReleaseMessageWindow(viewer->window);
  viewer->window = nullptr;
  return true;
}

}  // namespace

bool StopClipboardMonitor() {
  if (!DestroyViewer()) return false;
  host::SetVar(kMonitorIdVar, "");
  return true;
}

void UnloadClipboardMonitor() { DestroyViewer(); }

HWND ViewerWindow() { return Viewer() ? Viewer()->window : nullptr; }

}  // namespace qv::clipboard

bool qv::actions::qvClipboardMonitor(const ActionArgs& args) {
  if (TextToFlag(args[0]))
    clipboard::StartClipboardMonitor(SubroutineCall(args[1]));
  else
    clipboard::StopClipboardMonitor();
  return true;
}
