// The substitute host's main window, the one a publication shows.
#pragma once

#include "frame/Resources.h"

#include <windows.h>

#include <functional>

namespace qvhost {

// The publication's main window: a real top-level window owned by the host's thread, of the
// class "qvhostMainWindow", its outer rectangle at first 640 x 480 pixels at (100, 100) of the
// screen, shown without being activated.
class MainWindow {
 public:
  explicit MainWindow(const char* title = "qvhost publication");
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  HWND Handle() const { return window_.get(); }

  // What the window does whenever it has moved or changed size, however that came about (the
  // user, the script, the plug-in, another program), as the publication host sends the plug-in
  // its move/size notice: once per change of its outer rectangle, after the change, on the
  // host's thread, also while an action is running. A change made while the handler runs (the
  // notice's subroutine moving the window itself) is not noticed again. Empty: nothing.
  void OnMoveOrSize(std::function<void()> handler) { handler_ = std::move(handler); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PlaceChanged();

  std::function<void()> handler_;
  bool handling_ = false;
  RECT place_{};  // the outer rectangle last noticed
  qv::UniqueWindow window_;
};

}  // namespace qvhost
