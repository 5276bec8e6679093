// The host boundary: the order in which the host calls the plug-in, and the calling convention.
//
// The host's call sequence (frame/zoVerudoduz.cpp holds the seven exports):
//   1. load            the library is loaded; its objects are made (no window, hook, timer or
//                      thread: each long-lived feature starts only when an action starts it)
//   2. init            nbInitPlugIn(host window, &title, &author, &description): the host's
//                      main window is kept; the three texts are handed over (SetHostText)
//   3. register        nbRegisterPlugIn(HostAddAction, a second entry kept unused, HostGetVar,
//                      HostSetVar): the services are kept and every row of the catalogue is added
//   4. the three optional registrations, each or none: nbRegisterScriptProcessor
//                      (HostPlayAction: the lines the plug-in plays), nbRegisterInterfaceAccess
//                      (the host's questions), nbRegisterStreamAccess (embedded files)
//   5. messages        nbMessage(code) at any time from here on: 1 the start notice (the
//                      thread that gives it is the host's), 5 the main window moved or sized
//   6. actions         nbExecAction(id, parameters) for every line of the publication that
//                      names an action; features started by one call back between them (and
//                      while an action waits for the user, in a dialog or a shell question)
//   7. closing notice  nbMessage(2): what calls back into the publication stops
//   8. unload          the library is unloaded: every hook, window, timer and thread goes
//                      before the code (lifecycle::OnUnload)
// A host that keeps the library loaded for its next publication goes from 7 back to 5.
//
// 32-bit (the product): the first three arguments in EAX, EDX and ECX, further arguments pushed
// in declaration order (the fourth first) and removed by the callee, a boolean result in AL,
// EBX/ESI/EDI/EBP preserved. GCC's regparm(3) + stdcall gives the registers and the callee
// clean-up, but pushes stack arguments right to left. With one stack argument the two orders
// agree; with more, the stack arguments are declared here in reverse, so that the compiler's
// order is the host's.
//
// 64-bit (the test build, never shipped): the platform's one calling convention, the same
// parameters in the order the host lists them, handles and texts pointer-wide.
#pragma once

#include <windows.h>

#include <cstdint>

#ifdef _WIN64
#define QV_REGISTER
#else
#define QV_REGISTER __attribute__((regparm(3), stdcall))
#endif

namespace qv::boundary {

#ifdef _WIN64
using AddActionFn = void (*)(std::int32_t id, const char* name, const char* hint, const std::uint8_t* kinds,
                             std::int32_t lastIndex, std::int32_t count);
#else
// HostAddAction(id, name, hint, kinds, lastIndex, count): kinds is pushed first, count last.
using AddActionFn = void(QV_REGISTER*)(std::int32_t id, const char* name, const char* hint,
                                       std::int32_t count, std::int32_t lastIndex,
                                       const std::uint8_t* kinds);
#endif
using GetVarFn = void(QV_REGISTER*)(const char* name, char** value);
using SetVarFn = void(QV_REGISTER*)(const char* name, const char* value);
using PlayActionFn = void(QV_REGISTER*)(const char* line);
using InterfaceAccessFn = void(QV_REGISTER*)(std::int32_t code, char** text);
using StreamAccessFn = bool(QV_REGISTER*)(const char* name, void** stream);

}  // namespace qv::boundary
