/*
 * Creates real windows for a publication and keeps their handles by name, so that the host can
 * look them up later. Both creators register the window classes first, then create the window,
 * store its handle and report it to the host: a custom window through a host variable, a Rectangle
 * object through the host's table of objects. A Rectangle object also needs the main window to be
 * set beforehand. The destructor destroys what is left.
 */
#include "host/CustomWindows.h"

#include "host/Application.h"
#include "host/Host.h"

#include <cstdint>
#include <stdexcept>

namespace qvhost {
namespace {

constexpr char kCustomClass[] = "qvhostCustomWindow";
constexpr char kRectangleClass[] = "qvhostRectangle";

void RegisterClasses() {
  RegisterHostClass(kCustomClass, COLOR_WINDOW);
  RegisterHostClass(kRectangleClass, COLOR_BTNFACE);
}

}  // namespace

// DestroyWindow fails for a window of another thread, and the system may reuse the handle value of
// a closed one, hence both tests.
CustomWindows::~CustomWindows() {
  // Children of the main window are gone with it; a custom window may have been closed by the
  // publication. Only windows of this thread that still exist are destroyed.
  for (const Windows* windows : {&customs_, &rectangles_})
    for (const auto& [name, window] : *windows)
      if (IsWindow(window) && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        DestroyWindow(window);
}

HWND CustomWindows::AddCustomWindow(const std::string& name, int x, int y, int w, int h) {
  RegisterClasses();
  HWND window = CreateWindowExA(0, kCustomClass, name.c_str(), WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (!window) throw std::runtime_error("cannot create the custom window " + name);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  customs_.insert_or_assign(name, window);
  // Window handles carry only 32 significant bits, even in a 64-bit process, so the cut to 32 bits
  // loses nothing.
  host_.SetVar("[" + name + ".WinHandle]",
               std::to_string(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window))));
  return window;
}

HWND CustomWindows::AddRectangle(const std::string& name, int x, int y, int w, int h) {
  RegisterClasses();
  if (!host_.MainWindow()) throw std::runtime_error("a Rectangle object needs the main window");
  HWND window = CreateWindowExA(0, kRectangleClass, name.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, w,
                                h, host_.MainWindow(), nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) throw std::runtime_error("cannot create the Rectangle object " + name);
  rectangles_.insert_or_assign(name, window);
  host_.SetObjectWindow(name, window);
  return window;
}

HWND CustomWindows::Find(const Windows& windows, std::string_view name) {
  auto it = windows.find(name);
  return it == windows.end() ? nullptr : it->second;
}

}  // namespace qvhost
