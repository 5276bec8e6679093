#include "host/MainWindow.h"

#include "host/Application.h"

#include <stdexcept>

namespace qvhost {
namespace {

constexpr char kClassName[] = "qvhostMainWindow";

}  // namespace

MainWindow::MainWindow(const char* title) {
  RegisterHostClass(kClassName, COLOR_WINDOW);  // a background, so that pictures show it
  window_.reset(CreateWindowExA(0, kClassName, title, WS_OVERLAPPEDWINDOW, 100, 100, 640, 480, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr));
  if (!window_) throw std::runtime_error("cannot create the main window");
  ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
}

}  // namespace qvhost
