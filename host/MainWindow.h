// The substitute host's main window, the one a publication shows.
#pragma once

#include "frame/Resources.h"

#include <windows.h>

namespace qvhost {

// The publication's main window: a real top-level window owned by the host's thread.
class MainWindow {
 public:
  explicit MainWindow(const char* title = "qvhost publication");
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  HWND Handle() const { return window_.get(); }

 private:
  qv::UniqueWindow window_;
};

}  // namespace qvhost
