// The custom windows group: the host's named custom windows, moved, sized, shown, tested,
// enabled, made translucent, animated, shaped by a picture and docked into the publication;
// and repainting every window.
#include "frame/Action.h"
#include "frame/Cp1251.h"
#include "frame/Handles.h"
#include "frame/HostServices.h"
#include "frame/Lifecycle.h"
#include "windows/MaskRegionWin32.h"
#include "windows/WindowTexts.h"
#include "windows/WindowsWin32.h"

#include <new>
#include <string>

namespace qv {

using namespace windows;

namespace {

constexpr std::int32_t kQueryObjectWindow = 7;

// The window of a publication object, as the host reports it; nothing when it has none.
std::optional<HWND> ObjectWindowHandle(const char* name) {
  if (!host::CanQuery()) return std::nullopt;
  const auto answer = host::Query(kQueryObjectWindow, name);
  if (!answer) {
    host::SetLastError(cp1251<"Не удалось запросить у программы окно объекта публикации">);
    return std::nullopt;
  }
  std::uint32_t handle = 0;
  if (!TryTextToHandle(*answer, handle) || handle == 0) return std::nullopt;
  return ToWindow(handle);
}

}  // namespace

bool actions::qvSetCustomWindowPos(const ActionArgs& args) {
  if (args[0].empty()) return true;
  const auto window = CustomWindowHandle(args[0]);
  if (!window || !*window) return false;
  RECT outer{}, client{};
  GetWindowRect(*window, &outer);
  // MoveWindow places a docked window (one with a parent, after qvShowInRectangle) in its
  // parent's client coordinates: the place it keeps must be read in the same ones.
  if (HWND parent = GetAncestor(*window, GA_PARENT); parent && parent != GetDesktopWindow())
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&outer), 2);
  GetClientRect(*window, &client);
  const MovePlan plan = PlanCustomWindowPos(args[1], args[2], args[3], args[4], args[5],
                                            {outer.left, outer.top, outer.right, outer.bottom},
                                            {client.left, client.top, client.right, client.bottom},
                                            [](const char* variable) { return host::GetVar(variable); });
  if (!args[6].empty()) SetWindowTextA(*window, args.c_str(6));
  MoveWindow(*window, plan.x, plan.y, plan.width, plan.height, TRUE);
  return true;
}

bool actions::qvShowCustomWindow(const ActionArgs& args) {
  return ShowNamedWindow(CustomWindowHandle, args[0], args[1], ShowCommandOfState);
}

bool actions::qvIsCustomWindow(const ActionArgs& args) {
  if (args[0].empty()) return false;
  return TestNamedWindow(CustomWindowHandle, args[0], args[1], args.c_str(2));
}

bool actions::qvEnableCustomWindow(const ActionArgs& args) {
  return EnableNamedWindow(CustomWindowHandle, args[0], true);
}

bool actions::qvDisableCustomWindow(const ActionArgs& args) {
  return EnableNamedWindow(CustomWindowHandle, args[0], false);
}

bool actions::qvSetCustomWindowTransparent(const ActionArgs& args) {
  if (args[0].empty()) return true;
  const auto window = CustomWindowHandle(args[0]);
  if (!window || !*window) return false;
  ApplyTransparency(*window, args[1]);
  return true;
}

bool actions::qvCancelCustomWindowTransparency(const ActionArgs& args) {
  if (args[0].empty()) return false;
  const auto window = CustomWindowHandle(args[0]);
  if (!window || !*window) return false;
  ClearTransparency(*window);
  return true;
}

bool actions::qvAnimateCustomWindow(const ActionArgs& args) {
  if (args[0].empty()) return false;
  const auto window = CustomWindowHandle(args[0]);
  if (!window) return false;
  if (!*window || !IsWindow(*window)) return true;
  const AnimationPlan plan = PlanAnimation(args[1], args[2], TextToFlag(args[3]), TextToFlag(args[4]));
  if (plan.run) {
    AnimateWindow(*window, plan.duration, plan.flags);
    if (plan.repaint) RepaintAllWindows();
  }
  return true;
}

bool actions::qvSetCustomWindowMask(const ActionArgs& args) {
  const auto window = CustomWindowHandle(args[1]);
  if (!window) return false;
  // A picture too large for memory is no picture either.
  auto attempt = [&](bool (*source)(HWND, const char*)) {
    try {
      return source(*window, args.c_str(0));
    } catch (const std::bad_alloc&) {
      return false;
    }
  };
  if (!attempt(MaskFromEmbeddedPicture) && !attempt(MaskFromFile)) host::SetLastError(cp1251<"Файл не найден">);
  return true;
}

bool actions::qvRefreshWindows(const ActionArgs&) {
  if (lifecycle::WindowsMajorVersion() > 5) RepaintAllWindows();
  return true;
}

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
