// The C++ runtime linked into the library (libgcc's exception-frame registry and its emulated
// thread-local storage, in the compiler's win32 thread model) gives each of its internal locks
// a semaphore when it first uses it, and never closes it: every load and unload of the library
// left its semaphores in the host's process. The runtime reaches CreateSemaphoreW through the
// import slot `__imp__CreateSemaphoreW@16` (`__imp_CreateSemaphoreW` in the 64-bit build); this
// file defines that slot itself, so the linker takes it instead of the system library's, and
// every semaphore made through it is recorded and closed with the library.
#include "frame/RuntimeSemaphores.h"
#include "frame/SystemCalls.h"

#include <windows.h>

#include <algorithm>
#include <array>

namespace qv {
namespace {

std::array<HANDLE, 64> g_semaphores{};  // the runtime makes a few; more are simply not tracked
long g_made = 0;

HANDLE WINAPI CreateRecordedSemaphore(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum, LPCWSTR name) {
  // Not CreateSemaphoreW: its import slot is the one below.
  const HANDLE semaphore = CreateSemaphoreExW(security, initial, maximum, name, 0, SEMAPHORE_ALL_ACCESS);
  if (semaphore) {
    const long slot = InterlockedIncrement(&g_made) - 1;
    if (slot < static_cast<long>(g_semaphores.size())) g_semaphores[slot] = semaphore;
  }
  return semaphore;
}

}  // namespace

void CloseRuntimeSemaphores() {
  const long made = std::min<long>(InterlockedExchange(&g_made, 0), g_semaphores.size());
  for (long slot = 0; slot < made; ++slot) {
    if (g_semaphores[slot]) QV_IGNORED(CloseHandle(g_semaphores[slot]), "nothing more can be done at unload");
    g_semaphores[slot] = nullptr;
  }
}

}  // namespace qv

// The import slot, as the runtime's objects name it (32-bit: stdcall, 16 bytes of arguments).
#ifdef _WIN64
#define QV_CREATE_SEMAPHORE_SLOT "__imp_CreateSemaphoreW"
#else
#define QV_CREATE_SEMAPHORE_SLOT "__imp__CreateSemaphoreW@16"
#endif
extern "C" {
extern decltype(&CreateSemaphoreW) const qv_CreateSemaphoreSlot __asm__(QV_CREATE_SEMAPHORE_SLOT);
decltype(&CreateSemaphoreW) const qv_CreateSemaphoreSlot = &qv::CreateRecordedSemaphore;
}
