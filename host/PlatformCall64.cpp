// The boundary of the 64-bit test build: the platform's one calling convention, so a call is an
// ordinary call and the service entries are ordinary functions that hand their arguments on.
#include "host/Boundary.h"

#include <stdexcept>

namespace {

using Uint = std::uintptr_t;

template <typename T>
Uint Arg(T value) {
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<Uint>(value);
  else
    return static_cast<Uint>(value);
}

}  // namespace

extern "C" {

// Every export takes at most four arguments. The x64 convention lets a caller pass more
// arguments than the callee reads (they travel in registers and the caller owns the stack), so
// one signature calls them all.
void qvhost_call_register(const void* function, RegisterCall* call) {
  if (call->stackCount > 1) throw std::invalid_argument("an export takes at most four arguments");
  using Export = Uint (*)(Uint, Uint, Uint, Uint);
  const Uint fourth = call->stackCount ? call->stack[0] : 0;
  call->result = reinterpret_cast<Export>(function)(call->eax, call->edx, call->ecx, fourth);
  call->stackError = 0;
  call->clobbered = 0;
}

void qvhost_AddAction(std::int32_t id, const char* name, const char* hint, const std::uint8_t* kinds,
                      std::int32_t lastIndex, std::int32_t count) {
  qvhost_AddAction_handler(Arg(id), Arg(name), Arg(hint), Arg(kinds), Arg(lastIndex), Arg(count));
}
void qvhost_SecondEntry() { qvhost_SecondEntry_handler(0, 0, 0); }
void qvhost_GetVar(const char* name, char** value) { qvhost_GetVar_handler(Arg(name), Arg(value), 0); }
void qvhost_SetVar(const char* name, const char* value) { qvhost_SetVar_handler(Arg(name), Arg(value), 0); }
void qvhost_PlayAction(const char* line) { qvhost_PlayAction_handler(Arg(line), 0, 0); }
void qvhost_InterfaceAccess(std::int32_t code, char** text) { qvhost_InterfaceAccess_handler(Arg(code), Arg(text), 0); }
bool qvhost_StreamAccess(const char* name, void** stream) {
  return qvhost_StreamAccess_handler(Arg(name), Arg(stream), 0) != 0;
}

}  // extern "C"
