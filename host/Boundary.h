// The substitute host's side of the boundary: calls into a plug-in and the service entries it
// hands over, all in hand-written assembly (RegisterCall.S).
#pragma once

#include <cstdint>

extern "C" {

struct RegisterCall {
  std::uint32_t eax = 0, edx = 0, ecx = 0;
  std::uint32_t stackCount = 0;
  const std::uint32_t* stack = nullptr;  // in declaration order: the fourth argument first
  std::uint32_t result = 0;
  std::int32_t stackError = 0;           // bytes the callee failed to remove (negative: removed too many)
  std::uint32_t clobbered = 0;           // bit 0 EBX, 1 ESI, 2 EDI, 3 EBP
};

void qvhost_call_register(const void* function, RegisterCall* call);

// Service entries (register convention) and the cdecl handlers they forward to.
void qvhost_AddAction();
void qvhost_SecondEntry();
void qvhost_GetVar();
void qvhost_SetVar();
void qvhost_PlayAction();
void qvhost_InterfaceAccess();
void qvhost_StreamAccess();

std::uint32_t qvhost_AddAction_handler(std::uint32_t id, std::uint32_t name, std::uint32_t hint,
                                       std::uint32_t kinds, std::uint32_t lastIndex, std::uint32_t count);
std::uint32_t qvhost_SecondEntry_handler(std::uint32_t, std::uint32_t, std::uint32_t);
std::uint32_t qvhost_GetVar_handler(std::uint32_t name, std::uint32_t value, std::uint32_t);
std::uint32_t qvhost_SetVar_handler(std::uint32_t name, std::uint32_t value, std::uint32_t);
std::uint32_t qvhost_PlayAction_handler(std::uint32_t line, std::uint32_t, std::uint32_t);
std::uint32_t qvhost_InterfaceAccess_handler(std::uint32_t code, std::uint32_t text, std::uint32_t);
std::uint32_t qvhost_StreamAccess_handler(std::uint32_t name, std::uint32_t stream, std::uint32_t);

}  // extern "C"
