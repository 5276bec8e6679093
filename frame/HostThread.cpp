#include "frame/HostThread.h"

#include "frame/SystemCalls.h"

#include <windows.h>

#include <atomic>

namespace qv::host {
namespace {

std::atomic<DWORD> g_thread{0};  // 0: none taken

}  // namespace

void TakeThread() noexcept { g_thread = GetCurrentThreadId(); }
void ForgetThread() noexcept { g_thread = 0; }

bool OnHostThread() noexcept {
  const DWORD thread = g_thread;
  return thread == 0 || thread == GetCurrentThreadId();
}

#ifdef QV_FAILURE_RECORD
void CheckThread(const char* file, int line) noexcept {
  if (OnHostThread()) return;
  failure::Record({"QV_ON_HOST_THREAD", file, line, "a host service, a feature's state or a window map off the host's thread"},
                  failure::Code::ErrorCode, GetCurrentThreadId());
}
#endif

}  // namespace qv::host
