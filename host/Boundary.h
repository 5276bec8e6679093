// The substitute host's side of the boundary: calls into a plug-in and the service entries it
// hands over.
//
// 32-bit (the product's width): hand-written assembly (RegisterCall.S) in the host's register
// convention, which also checks that the callee kept the stack and the preserved registers.
// 64-bit (the test build): the platform's one calling convention (PlatformCall64.cpp); the
// compiler keeps that convention on both sides, so there is nothing to check.
#pragma once

#include <cstdint>

extern "C" {

struct RegisterCall {
  // The first three arguments (EAX, EDX, ECX on 32-bit).
  std::uintptr_t eax = 0, edx = 0, ecx = 0;
  std::uintptr_t stackCount = 0;
  const std::uintptr_t* stack = nullptr;  // in declaration order: the fourth argument first
  std::uintptr_t result = 0;
  std::intptr_t stackError = 0;           // bytes the callee failed to remove (negative: removed too many)
  std::uintptr_t clobbered = 0;           // bit 0 EBX, 1 ESI, 2 EDI, 3 EBP
};

void qvhost_call_register(const void* function, RegisterCall* call);

// Service entries and the handlers they forward to, with the arguments in the host's order:
//   uintptr_t handler(first, second, third, fourth, ...)
#ifdef _WIN64
void qvhost_AddAction(std::int32_t id, const char* name, const char* hint, const std::uint8_t* kinds,
                      std::int32_t lastIndex, std::int32_t count);
void qvhost_SecondEntry();
void qvhost_GetVar(const char* name, char** value);
void qvhost_SetVar(const char* name, const char* value);
void qvhost_PlayAction(const char* line);
void qvhost_InterfaceAccess(std::int32_t code, char** text);
bool qvhost_StreamAccess(const char* name, void** stream);
#else
// Register convention (RegisterCall.S); the handlers are cdecl.
void qvhost_AddAction();
void qvhost_SecondEntry();
void qvhost_GetVar();
void qvhost_SetVar();
void qvhost_PlayAction();
void qvhost_InterfaceAccess();
void qvhost_StreamAccess();
#endif

std::uintptr_t qvhost_AddAction_handler(std::uintptr_t id, std::uintptr_t name, std::uintptr_t hint,
                                        std::uintptr_t kinds, std::uintptr_t lastIndex, std::uintptr_t count);
std::uintptr_t qvhost_SecondEntry_handler(std::uintptr_t, std::uintptr_t, std::uintptr_t);
std::uintptr_t qvhost_GetVar_handler(std::uintptr_t name, std::uintptr_t value, std::uintptr_t);
std::uintptr_t qvhost_SetVar_handler(std::uintptr_t name, std::uintptr_t value, std::uintptr_t);
std::uintptr_t qvhost_PlayAction_handler(std::uintptr_t line, std::uintptr_t, std::uintptr_t);
std::uintptr_t qvhost_InterfaceAccess_handler(std::uintptr_t code, std::uintptr_t text, std::uintptr_t);
std::uintptr_t qvhost_StreamAccess_handler(std::uintptr_t name, std::uintptr_t stream, std::uintptr_t);

}  // extern "C"
