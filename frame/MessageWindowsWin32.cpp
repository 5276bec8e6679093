#include "frame/MessageWindowsWin32.h"

#include "frame/Feature.h"
#include "frame/HostThread.h"
#include "frame/ModuleWin32.h"
#include "frame/SystemCalls.h"

#include <map>
#include <memory>

namespace qv {
namespace {

constexpr char kClassName[] = "TPUtilWindow";

// Live windows and their handlers. Shared pointers, so that a handler releasing its own window
// finishes running before its function object is freed.
std::map<HWND, std::shared_ptr<MessageHandler>>& Handlers() {
  QV_ON_HOST_THREAD();
  static std::map<HWND, std::shared_ptr<MessageHandler>> handlers;
  return handlers;
}

LRESULT CALLBACK SharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& handlers = Handlers();
  const auto it = handlers.find(window);
  if (it == handlers.end() || !it->second) return DefWindowProcA(window, message, wParam, lParam);
  const std::shared_ptr<MessageHandler> handler = it->second;
  WindowMessage m{message, wParam, lParam, 0};
  Contained([&] { (*handler)(m); });
  return m.result;
}

// The class with the default window procedure, registered once for this module; a class of the
// same name left with another procedure is replaced.
bool EnsureClass() {
  WNDCLASSA existing{};
  if (GetClassInfoA(ThisModule(), kClassName, &existing)) {
    if (existing.lpfnWndProc == DefWindowProcA) return true;
    QV_IGNORED(UnregisterClassA(kClassName, ThisModule()), "a class still in use fails the registration below");
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = ThisModule();
  wc.lpszClassName = kClassName;
  return QV_CHECKED(RegisterClassA(&wc)) != 0;
}

}  // namespace

HWND AllocateMessageWindow(MessageHandler handler) {
  if (!EnsureClass()) return nullptr;
  HWND window = QV_CHECKED(CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                           ThisModule(), nullptr));
  if (!window) return nullptr;
  if (handler) {
    Handlers()[window] = std::make_shared<MessageHandler>(std::move(handler));
    QV_IGNORED_VALUE(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SharedWindowProc)),
            "answers the old procedure; the window is the plug-in's own");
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
    QV_IGNORED_VALUE(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA)),
            "answers the old procedure; the window is the plug-in's own");
    QV_IGNORED(PostMessageA(window, WM_CLOSE, 0, 0), "a window of a thread that is gone went with it");
  }
  handlers.erase(window);
}

void ReleaseAllMessageWindows() {
  while (!Handlers().empty()) ReleaseMessageWindow(Handlers().begin()->first);
  WNDCLASSA registered{};
  if (GetClassInfoA(ThisModule(), kClassName, &registered))  // none when no window was ever made
    QV_IGNORED(UnregisterClassA(kClassName, ThisModule()), "a window still open keeps the class; it goes with the module");
}

int LiveMessageWindowCount() { return static_cast<int>(Handlers().size()); }

bool SendUnlessHung(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT hungWait) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, hungWait,
                             &answer) != 0;
}

namespace {

// Whatever message window a feature still holds at unload goes before the code it would call.
class MessageWindowsFeature final : public lifecycle::Feature {
 public:
  MessageWindowsFeature() : Feature(lifecycle::Place::MessageWindows) {}
  void Unload(bool) override { ReleaseAllMessageWindows(); }
} g_messageWindows;

}  // namespace

}  // namespace qv
