// The publication's own windows, as the host keeps them: named custom windows (real top-level
// windows whose handles the host publishes in "[Name.WinHandle]") and Rectangle objects (child
// windows of the main window that the host reports by name, query code 7).
#pragma once

#include "host/Names.h"

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

namespace qvhost {

class Host;

class CustomWindows {
 public:
  explicit CustomWindows(Host& host) : host_(host) {}
  ~CustomWindows();  // destroys the windows that are still alive
  CustomWindows(const CustomWindows&) = delete;
  CustomWindows& operator=(const CustomWindows&) = delete;

  // A captioned, sizeable top-level window titled `name`, with its outer rectangle at (x, y),
  // w x h, shown without being activated; "[name.WinHandle]" := its handle in decimal.
  HWND AddCustomWindow(const std::string& name, int x, int y, int w, int h);

  // A child window of the main window at (x, y) of its client area, w x h, reported by name.
  // Throws when the host has no main window yet.
  HWND AddRectangle(const std::string& name, int x, int y, int w, int h);

  // The custom window or Rectangle object made under that name (any letter case), or null.
  HWND CustomWindow(std::string_view name) const { return Find(customs_, name); }
  HWND Rectangle(std::string_view name) const { return Find(rectangles_, name); }

 private:
  using Windows = std::map<std::string, HWND, NameLess>;
  static HWND Find(const Windows& windows, std::string_view name);

  Host& host_;
  Windows customs_, rectangles_;
};

}  // namespace qvhost
