// The calling convention of the host boundary.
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
