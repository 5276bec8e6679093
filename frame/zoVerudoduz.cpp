// The seven entry points the host calls, and the library's load and unload.
// Exported undecorated, with fixed ordinals, through zoVerudoduz.def.
#include "frame/Boundary.h"
#include "frame/Cp1251.h"
#include "frame/Dispatch.h"
#include "frame/HostServices.h"
#include "frame/Lifecycle.h"
#include "frame/ModuleWin32.h"
#include "frame/RuntimeSemaphores.h"
#include "frame/SystemCalls.h"

namespace __gnu_cxx {
void __freeres();  // libstdc++: frees what the runtime allocated for itself
}

namespace {

constexpr const char* kTitle = "zoVerudoduz 1.0b";
constexpr const char* kAuthor = "zoVerudoduz";
constexpr const char* kDescription = qv::cp1251<"Некоторые простые функции.">;

}  // namespace

extern "C" {

void QV_REGISTER nbInitPlugIn(HWND hostWindow, char** title, char** author, char** description) {
  qv::host::Services().window = hostWindow;
  qv::SetHostText(title, kTitle);
  qv::SetHostText(author, kAuthor);
  qv::SetHostText(description, kDescription);
}

void QV_REGISTER nbRegisterPlugIn(qv::boundary::AddActionFn addAction, void* secondEntry,
                                  qv::boundary::GetVarFn getVar, qv::boundary::SetVarFn setVar) {
  auto& services = qv::host::Services();
  services.getVar = getVar;
  services.setVar = setVar;
  services.addAction = addAction;
  services.secondEntry = secondEntry;
  qv::Contained([] { qv::RegisterCatalogue(); });
}

void QV_REGISTER nbRegisterScriptProcessor(qv::boundary::PlayActionFn playAction) {
  qv::host::Services().playAction = playAction;
}

void QV_REGISTER nbRegisterInterfaceAccess(qv::boundary::InterfaceAccessFn interfaceAccess) {
  qv::host::Services().interfaceAccess = interfaceAccess;
}

void QV_REGISTER nbRegisterStreamAccess(qv::boundary::StreamAccessFn streamAccess) {
  qv::host::Services().streamAccess = streamAccess;
}

void QV_REGISTER nbMessage(std::int32_t code) {
  qv::Contained([code] { qv::lifecycle::OnMessage(code); });
}

bool QV_REGISTER nbExecAction(std::uint32_t actionId, const char* const* params) {
  return qv::Dispatch(actionId, params);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  switch (reason) {
    // The thread notices are left on: the library holds static thread-local storage (the C++
    // runtime's), for which the system refuses DisableThreadLibraryCalls.
    case DLL_PROCESS_DETACH:
      qv::Contained([reserved] { qv::lifecycle::OnUnload(reserved != nullptr); });
      if (!reserved) {  // last: nothing of the plug-in runs now
        // The C++ runtime's emergency exception pool is taken from the process's heap when the
        // library loads and is otherwise never given back (about 70 KiB a load, 64-bit).
        __gnu_cxx::__freeres();
        qv::CloseRuntimeSemaphores();
      }
      break;
  }
  return TRUE;
}

}  // extern "C"
