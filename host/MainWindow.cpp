#include "host/MainWindow.h"

#include <stdexcept>

namespace qvhost {
namespace {

constexpr char kClassName[] = "qvhostMainWindow";

ATOM RegisterMainClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClassName;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);  // so that pictures show it
  return RegisterClassA(&wc);
}

}  // namespace

MainWindow::MainWindow(const char* title) {
  static const ATOM atom = RegisterMainClass();
  (void)atom;
  window_ = CreateWindowExA(0, kClassName, title, WS_OVERLAPPEDWINDOW, 100, 100, 640, 480, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!window_) throw std::runtime_error("cannot create the main window");
  ShowWindow(window_, SW_SHOWNOACTIVATE);
}

MainWindow::~MainWindow() { DestroyWindow(window_); }

}  // namespace qvhost
