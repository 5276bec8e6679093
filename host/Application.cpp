#include "host/Application.h"

#include <stdexcept>

namespace qvhost {
namespace {

constexpr char kClassName[] = "TApplication";

}  // namespace

HICON MainIcon() { return LoadIconA(GetModuleHandleA(nullptr), "MAINICON"); }

void RegisterHostClass(const char* name, int background, HICON icon, WNDPROC procedure) {
  WNDCLASSA existing{};
  if (GetClassInfoA(GetModuleHandleA(nullptr), name, &existing)) return;
  WNDCLASSA wc{};
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpfnWndProc = procedure;
  wc.hIcon = icon;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background < 0 ? nullptr : reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background) + 1);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

Application::Application(Host& host, std::string title) : title_(std::move(title)) {
  RegisterHostClass(kClassName, -1, MainIcon());
  // The styles of the class library's application window: a captioned pop-up of no size in
  // the middle of the screen, shown, so that the taskbar lists it.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
  window_.reset(CreateWindowExA(0, kClassName, title_.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
  if (!window_) throw std::runtime_error("cannot create the application window");
  ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
  host.SetBuiltinVar("[AppTitle]", title_);
}

}  // namespace qvhost
