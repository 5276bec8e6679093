#include "frame/MessageWindowsWin32.h"

#include "frame/Feature.h"

#include <map>
#include <memory>

extern "C" IMAGE_DOS_HEADER __ImageBase;  // this module, whether the plug-in or a test program

namespace qv {
namespace {

constexpr char kClassName[] = "TPUtilWindow";

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

// Live windows and their handlers. Shared pointers, so that a handler releasing its own window
// finishes running before its function object is freed.
std::map<HWND, std::shared_ptr<MessageHandler>>& Handlers() {
  static std::map<HWND, std::shared_ptr<MessageHandler>> handlers;
  return handlers;
}

LRESULT CALLBACK SharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& handlers = Handlers();
  const auto it = handlers.find(window);
  if (it == handlers.end() || !it->second) return DefWindowProcA(window, message, wParam, lParam);
  const std::shared_ptr<MessageHandler> handler = it->second;
  WindowMessage m{message, wParam, lParam, 0};
  try {
    (*handler)(m);
  } catch (...) {
    // A failing handler must not unwind into the system's message dispatch.
  }
  return m.result;
}

// The class with the default window procedure, registered once for this module; a class of the
// same name left with another procedure is replaced.
bool EnsureClass() {
  WNDCLASSA existing{};
  if (GetClassInfoA(ModuleInstance(), kClassName, &existing)) {
    if (existing.lpfnWndProc == DefWindowProcA) return true;
    UnregisterClassA(kClassName, ModuleInstance());
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = ModuleInstance();
  wc.lpszClassName = kClassName;
  return RegisterClassA(&wc) != 0;
}

}  // namespace

HWND AllocateMessageWindow(MessageHandler handler) {
  if (!EnsureClass()) return nullptr;
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                ModuleInstance(), nullptr);
  if (!window) return nullptr;
  if (handler) {
    Handlers()[window] = std::make_shared<MessageHandler>(std::move(handler));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SharedWindowProc));
  } else {
    Handlers()[window] = nullptr;
  }
  return window;
}

void ReleaseMessageWindow(HWND window) {
  auto& handlers = Handlers();
  const auto it = handlers.find(window);
  if (!window || it == handlers.end()) return;
  const std::shared_ptr<MessageHandler> keep = it->second;  // alive until the window is gone
  if (!DestroyWindow(window)) {
    // Another thread owns it (an unload from elsewhere): detach our procedure at least.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  handlers.erase(window);
}

void ReleaseAllMessageWindows() {
  while (!Handlers().empty()) ReleaseMessageWindow(Handlers().begin()->first);
  UnregisterClassA(kClassName, ModuleInstance());
}

int LiveMessageWindowCount() { return static_cast<int>(Handlers().size()); }

namespace {

// Whatever message window a feature still holds at unload goes before the code it would call.
class MessageWindowsFeature final : public lifecycle::Feature {
 public:
  MessageWindowsFeature() : Feature(lifecycle::Place::MessageWindows) {}
  void Unload(bool) override { ReleaseAllMessageWindows(); }
} g_messageWindows;

}  // namespace

}  // namespace qv
