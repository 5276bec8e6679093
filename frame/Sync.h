// Threads, a mutex and a condition variable. On Windows they are the system's own: a thread
// made by the C runtime's _beginthreadex, the slim reader/writer lock and the condition
// variable. The plug-in is built with the compiler's win32 thread model, whose C++ runtime has
// no threads of its own (the posix model's layer kept handles after every unload of the
// library, and made every wake-up a hand-shake that took about 100 microseconds under Wine
// against about 15 for these). Elsewhere they are the standard ones. The mutex works with
// std::unique_lock and std::lock_guard.
#pragma once

#include <mutex>

#ifdef _WIN32
#include <windows.h>
#include <process.h>

#include "frame/Resources.h"
#include "frame/SystemCalls.h"

#include <functional>
#include <memory>
#include <system_error>
#include <utility>
#else
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>
#endif

namespace qv {

#ifdef _WIN32

class Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  friend class ConditionVariable;
  SRWLOCK lock_ = SRWLOCK_INIT;  // needs no clean-up
};

class ConditionVariable {
 public:
  ConditionVariable() = default;
  ConditionVariable(const ConditionVariable&) = delete;
  ConditionVariable& operator=(const ConditionVariable&) = delete;

  // Releases the locked mutex while it sleeps; returns with it locked and `ready()` true.
  template <typename Predicate>
  void wait(std::unique_lock<Mutex>& lock, Predicate ready) {
    while (!ready()) SleepConditionVariableSRW(&variable_, &lock.mutex()->lock_, INFINITE, 0);
  }
  void notify_one() { WakeConditionVariable(&variable_); }

 private:
  CONDITION_VARIABLE variable_ = CONDITION_VARIABLE_INIT;  // needs no clean-up
};

// A thread that runs `body` and is waited for by join() or, at the latest, by its destructor
// (as std::jthread). Throws std::system_error when the system cannot start it. An exception
// that escapes the body ends the process, as it would from a standard thread.
class Thread {
 public:
  Thread() = default;
  explicit Thread(std::function<void()> body) : body_(std::make_unique<std::function<void()>>(std::move(body))) {
    const std::uintptr_t handle = _beginthreadex(nullptr, 0, &Run, body_.get(), 0, nullptr);
    if (!handle) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    handle_.reset(reinterpret_cast<HANDLE>(handle));
  }
  ~Thread() { join(); }
  Thread(Thread&& other) noexcept : body_(std::move(other.body_)), handle_(std::move(other.handle_)) {}
  Thread& operator=(Thread&& other) noexcept {
    if (this != &other) {
      join();
      body_ = std::move(other.body_);
      handle_ = std::move(other.handle_);
    }
    return *this;
  }

  bool joinable() const { return static_cast<bool>(handle_); }
  // Lets the thread run on its own; its body stays allocated for it.
  void detach() {
    if (!handle_) return;
    handle_.reset();
    [[maybe_unused]] auto* kept = body_.release();
  }
  void join() {
    if (!handle_) return;
    QV_IGNORED(WaitForSingleObject(handle_.get(), INFINITE) != WAIT_FAILED, "an owned thread handle: the wait ends");
    handle_.reset();
    body_.reset();
  }

 private:
  static unsigned __stdcall Run(void* body) {
    (*static_cast<std::function<void()>*>(body))();
    return 0;
  }

  std::unique_ptr<std::function<void()>> body_;  // where the thread finds it, whatever moves
  UniqueHandle handle_;
};

// The number of processors the system offers this process (at least 1).
inline unsigned HardwareThreads() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors ? info.dwNumberOfProcessors : 1;
}

// Sleeps the calling thread.
inline void SleepMilliseconds(unsigned milliseconds) { Sleep(milliseconds); }

#else

using Mutex = std::mutex;
using ConditionVariable = std::condition_variable;
using Thread = std::jthread;

inline unsigned HardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

inline void SleepMilliseconds(unsigned milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

#endif

}  // namespace qv
