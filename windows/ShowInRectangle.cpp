// qvShowInRectangle: a custom window docked inside a Rectangle object of the publication, the
// host's main window, or back on the desktop.
#include "frame/Action.h"
#include "frame/Cp1251.h"
#include "frame/HostServices.h"
#include "windows/WindowShared.h"
#include "windows/WindowTexts.h"

namespace qv {
namespace windows {
namespace {

constexpr std::int32_t kQueryObjectWindow = 7;

// The window of a publication object, as the host reports it; nothing when it has none.
std::optional<HWND> ObjectWindowHandle(const char* name) {
  if (!host::Services().interfaceAccess) return std::nullopt;
  const auto answer = host::Query(kQueryObjectWindow, name);
  if (!answer) {
    host::SetVar("[LastError]", cp1251<"Не удалось запросить у программы окно объекта публикации">);
    return std::nullopt;
  }
  std::uint32_t handle = 0;
  if (!TryTextToHandle(*answer, handle) || handle == 0) return std::nullopt;
  return ToWindow(handle);
}

}  // namespace
}  // namespace windows

using namespace windows;

bool actions::qvShowInRectangle(const ActionArgs& args) {
  const auto window = CustomWindowHandle(args[0]);
  if (!window) return false;
  HWND parent;
  if (const auto object = ObjectWindowHandle(args.c_str(1)))
    parent = *object;
  else if (SameTextAscii(args[1], "MainWindow"))
    parent = host::Window();
  else if (SameTextAscii(args[1], "DeskTop"))
    parent = nullptr;
  else
    return true;
  RECT outer{};
  GetWindowRect(*window, &outer);
  std::int32_t x = 0, y = 0;
  TryTextToInt(args[2], x);
  TryTextToInt(args[3], y);
  SetParent(*window, parent);
  const Box box{outer.left, outer.top, outer.right, outer.bottom};
  MoveWindow(*window, x, y, box.Width(), box.Height(), TRUE);
  return true;
}

}  // namespace qv
