#include "tests/stress/ProcessCounters.h"

#include <tlhelp32.h>

namespace qvstress {
namespace {

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int CountThreads() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  CloseHandle(snapshot);
  return count;
}

}  // namespace

ProcessCounters ProcessCounters::Now() {
  ProcessCounters c;
  // Top-level windows, and the hidden message windows (also top-level, never shown).
  EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&c.windows));
  // GDI handles: a handle value without its generation bits matches the live object in its
  // slot, so probing every slot finds every object.
  for (UINT_PTR slot = 1; slot < 0x10000; ++slot)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot))) ++c.gdiObjects;
  // Kernel handles are multiples of 4.
  DWORD flags;
  for (UINT_PTR h = 4; h < 0x20000; h += 4)
    if (GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags)) ++c.kernelHandles;
  c.threads = CountThreads();
  MEMORY_BASIC_INFORMATION info;
  for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) c.committed += info.RegionSize;
    const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return c;
}

std::string ProcessCounters::Text() const {
  return "windows " + std::to_string(windows) + ", GDI objects " + std::to_string(gdiObjects) + ", handles " +
         std::to_string(kernelHandles) + ", threads " + std::to_string(threads) + ", committed " +
         std::to_string(committed / 1024) + " KiB";
}

}  // namespace qvstress
