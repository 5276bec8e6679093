#include "desktop/SessionEndWin32.h"

#include <objbase.h>

#include "frame/MessageWindowsWin32.h"
#include "frame/Resources.h"
#include "frame/SystemCalls.h"

#include <windows.h>


namespace qv::desktop {

// The portable flags are the system's own.
static_assert(exitflags::kLogOff == EWX_LOGOFF && exitflags::kShutDown == EWX_SHUTDOWN &&
              exitflags::kReboot == EWX_REBOOT && exitflags::kForce == EWX_FORCE &&
              exitflags::kPowerOff == EWX_POWEROFF && exitflags::kForceIfHung == EWX_FORCEIFHUNG);

namespace {

class WindowsSessionEnd final : public SessionEndSystem {
 public:
  bool ExitSession(std::uint32_t flags) override {
    EnableShutdownPrivilege();
    return ExitWindowsEx(flags, 0) != FALSE;
  }

  void OpenShutDownDialog() override {
    if (HWND shell = FindWindowA("Progman", "Program Manager"))
      QV_IGNORED(SendUnlessHung(shell, WM_CLOSE, 0, 0),
                 "returns when the user has answered the shell's dialog; a hung shell shows none, and the "
                 "publication goes on instead of waiting for it");
  }

 private:
  // Every failure here is ignored: the system then refuses the request itself.
  static void EnableShutdownPrivilege() {
    UniqueHandle token;
    if (!QV_CHECKED(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put()))) return;
    TOKEN_PRIVILEGES request{};
    if (!QV_CHECKED(LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &request.Privileges[0].Luid))) return;
    request.PrivilegeCount = 1;
    request.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    TOKEN_PRIVILEGES previous{};
    static_assert(sizeof previous == 16);
    DWORD returned = 0;
    QV_IGNORED(AdjustTokenPrivileges(token.get(), FALSE, &request, sizeof previous, &previous, &returned),
            "without the privilege the system refuses the request itself");
  }
};

SessionEndSystem* g_sessionEnd = nullptr;

}  // namespace

SessionEndSystem& RealSessionEndSystem() {
  static WindowsSessionEnd system;
  return system;
}

void UseSessionEndSystem(SessionEndSystem* system) { g_sessionEnd = system; }

SessionEndSystem& CurrentSessionEnd() { return g_sessionEnd ? *g_sessionEnd : RealSessionEndSystem(); }

}  // namespace qv::desktop
