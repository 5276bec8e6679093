/*
 * Creates the host's main window and turns changes of its outer rectangle into handler calls. The
 * window procedure reaches its object through the window's user data, which the constructor sets
 * last, so the messages of creating and showing the window find no object; the destructor clears
 * it again. PlaceChanged compares the rectangle with the last one and goes on only when they
 * differ.
 */
#include "host/MainWindow.h"

#include "frame/SystemCalls.h"
#include "host/Application.h"

#include <stdexcept>

namespace qvhost {
namespace {

constexpr char kClassName[] = "qvhostMainWindow";

}  // namespace

MainWindow::MainWindow(const char* title) {
  RegisterHostClass(kClassName, COLOR_WINDOW, nullptr, &MainWindow::Procedure);  // a background, so that pictures show it
  window_.reset(CreateWindowExA(0, kClassName, title, WS_OVERLAPPEDWINDOW, 100, 100, 640, 480, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr));
  if (!window_) throw std::runtime_error("cannot create the main window");
  ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
  GetWindowRect(window_.get(), &place_);
  SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MainWindow::~MainWindow() {
  handler_ = nullptr;
  if (window_) SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_WINDOWPOSCHANGED) {
    const auto& place = *reinterpret_cast<const WINDOWPOS*>(lParam);
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // True when at least one of the two flags is absent: with only SWP_NOMOVE set, the size may
    // still be new.
    if (self && (~place.flags & (SWP_NOMOVE | SWP_NOSIZE))) qv::Contained([self] { self->PlaceChanged(); });
  }
  return result;
}

void MainWindow::PlaceChanged() {
  RECT now{};
  if (!GetWindowRect(window_.get(), &now) || EqualRect(&now, &place_)) return;
  // Stored before the handler is considered, so a move made inside the handler counts as known
  // afterwards.
  place_ = now;
  if (!handler_ || handling_) return;
  struct Handling {
    bool& flag;
    explicit Handling(bool& f) : flag(f) { flag = true; }
    ~Handling() { flag = false; }
  } handling(handling_);
  handler_();
}

}  // namespace qvhost
