// The substitute host's main window, the one a publication shows.
#pragma once

#include <windows.h>

namespace qvhost {

// The publication's main window: a real top-level window owned by the host's thread.
class MainWindow {
 public:
  explicit MainWindow(const char* title = "qvhost publication");
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  HWND Handle() const { return window_; }

 private:
  HWND window_ = nullptr;
};

}  // namespace qvhost
