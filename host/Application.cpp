#include "host/Application.h"

#include <stdexcept>

namespace qvhost {
namespace {

constexpr char kClassName[] = "TApplication";

ATOM RegisterApplicationClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hIcon = MainIcon();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  return RegisterClassA(&wc);
}

}  // namespace

HICON MainIcon() { return LoadIconA(GetModuleHandleA(nullptr), "MAINICON"); }

Application::Application(Host& host, std::string title) : title_(std::move(title)) {
  static const ATOM atom = RegisterApplicationClass();
  (void)atom;
  // The styles of the class library's application window: a captioned pop-up of no size in
  // the middle of the screen, shown, so that the taskbar lists it.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
  window_ = CreateWindowExA(0, kClassName, title_.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window_) throw std::runtime_error("cannot create the application window");
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  host.SetBuiltinVar("[AppTitle]", title_);
}

Application::~Application() { DestroyWindow(window_); }

}  // namespace qvhost
