#include "desktop/TaskbarScreenSaver.h"

#include <objbase.h>  // before Resources.h, which needs COM

#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Resources.h"

#include <windows.h>

#include <string>

namespace qv {
namespace desktop {
namespace {

class WindowsSessionEnd final : public SessionEndSystem {
 public:
  bool ExitSession(std::uint32_t flags) override {
    EnableShutdownPrivilege();
    return ExitWindowsEx(flags, 0) != FALSE;
  }

  void OpenShutDownDialog() override {
    if (HWND shell = FindWindowA("Progman", "Program Manager")) SendMessageA(shell, WM_CLOSE, 0, 0);
  }

 private:
  // On the NT family only; every failure here is ignored (the system then refuses the request).
  static void EnableShutdownPrivilege() {
    if (GetVersion() & 0x80000000u) return;  // the Windows 9x family has no privileges
    UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put())) return;
    TOKEN_PRIVILEGES request{};
    if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &request.Privileges[0].Luid)) return;
    request.PrivilegeCount = 1;
    request.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    TOKEN_PRIVILEGES previous{};
    static_assert(sizeof previous == 16);
    DWORD returned = 0;
    AdjustTokenPrivileges(token.get(), FALSE, &request, sizeof previous, &previous, &returned);
  }
};

SessionEndSystem* g_sessionEnd = nullptr;

SessionEndSystem& CurrentSessionEnd() { return g_sessionEnd ? *g_sessionEnd : RealSessionEndSystem(); }

// The screen-saver-active setting: true when its lowest byte is not zero, false when it cannot
// be read.
bool ScreenSaverActive() {
  std::int32_t active = 0;
  if (!SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0)) return false;
  return (active & 0xFF) != 0;
}

// Shows (5) or hides (0) a top-level window found by class and title, when the flag is a
// boolean text; anything missing is ignored.
void ShowFoundWindow(const char* className, const char* title, std::string_view flag) {
  HWND window = FindWindowA(className, title);
  if (!window) return;
  bool show = false;
  if (!TryTextToBool(flag, show)) return;
  ShowWindow(window, show ? SW_SHOW : SW_HIDE);
}

}  // namespace

SessionEndSystem& RealSessionEndSystem() {
  static WindowsSessionEnd system;
  return system;
}

void UseSessionEndSystem(SessionEndSystem* system) { g_sessionEnd = system; }

}  // namespace desktop

namespace actions {

bool qvShowIcon(const ActionArgs& args) {
  // The host's application window carries its taskbar button; its title is "[AppTitle]".
  const std::string title = host::GetVar("[AppTitle]");
  desktop::ShowFoundWindow("TApplication", title.c_str(), args[0]);
  return true;
}

bool qvShowTaskBar(const ActionArgs& args) {
  desktop::ShowFoundWindow("Shell_TrayWnd", nullptr, args[0]);
  return true;
}

bool qvScreenSaverStatus(const ActionArgs& args) {
  host::SetVar(args.c_str(0), desktop::ScreenSaverActive() ? "True" : "False");
  return true;
}

bool qvScreenSaverOn(const ActionArgs& args) {
  bool on = false;
  // Neither written to the user profile nor broadcast.
  if (TryTextToBool(args[0], on)) SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, on ? 1 : 0, nullptr, 0);
  return true;
}

bool qvScreenSaverRun(const ActionArgs&) {
  if (!desktop::ScreenSaverActive()) return false;
  PostMessageA(GetDesktopWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0);
  return true;
}

bool qvExitWindows(const ActionArgs& args) {
  EndSessionByWord(args[0], desktop::CurrentSessionEnd());
  return true;
}

}  // namespace actions
}  // namespace qv
