// The host program's own application window, as the publication host has one: a top-level
// window of the class "TApplication", titled like the host variable "[AppTitle]", zero-sized
// and never painted, which carries the program's taskbar button. The program's icon is the
// resource "MAINICON" of the executable (qvhost.rc, linked into every program that uses the
// substitute host).
#pragma once

#include "frame/Resources.h"
#include "host/Host.h"

#include <windows.h>

#include <string>

namespace qvhost {

class Application {
 public:
  // Creates the window and makes the host answer "[AppTitle]" with its title (unless the
  // publication sets a value of its own).
  explicit Application(Host& host, std::string title = "qvhost");
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  HWND Handle() const { return window_.get(); }
  const std::string& Title() const { return title_; }

 private:
  std::string title_;
  qv::UniqueWindow window_;
};

// The program's main icon (resource "MAINICON"), or null when the program lacks it.
HICON MainIcon();

// Registers a window class of this program, unless it already is: the default window
// procedure (unless another is given), the arrow cursor, the system colour `background` (a
// COLOR_ index, or -1 for none) and the icon.
void RegisterHostClass(const char* name, int background, HICON icon = nullptr, WNDPROC procedure = DefWindowProcA);

}  // namespace qvhost
