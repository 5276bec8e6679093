// The calling convention of the host boundary: the first three arguments in EAX, EDX and ECX,
// further arguments pushed in declaration order (the fourth first) and removed by the callee,
// a boolean result in AL, EBX/ESI/EDI/EBP preserved.
//
// GCC's regparm(3) + stdcall gives the registers and the callee clean-up, but pushes stack
// arguments right to left. With one stack argument the two orders agree; with more, the stack
// arguments are declared here in reverse, so that the compiler's order is the host's.
#pragma once

#include <windows.h>

#include <cstdint>

#define QV_REGISTER __attribute__((regparm(3), stdcall))

namespace qv::boundary {

// HostAddAction(id, name, hint, kinds, lastIndex, count): kinds is pushed first, count last.
using AddActionFn = void(QV_REGISTER*)(std::int32_t id, const char* name, const char* hint,
                                       std::int32_t count, std::int32_t lastIndex,
                                       const std::uint8_t* kinds);
using GetVarFn = void(QV_REGISTER*)(const char* name, char** value);
using SetVarFn = void(QV_REGISTER*)(const char* name, const char* value);
using PlayActionFn = void(QV_REGISTER*)(const char* line);
using InterfaceAccessFn = void(QV_REGISTER*)(std::int32_t code, char** text);
using StreamAccessFn = bool(QV_REGISTER*)(const char* name, void** stream);

}  // namespace qv::boundary
