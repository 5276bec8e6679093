#pragma once

// A mutex and a condition variable for threads that hand work to each other often. On Windows
// they are the system's slim reader/writer lock and condition variable: the C++ runtime's own
// (winpthreads, with this toolchain) make every wake-up a hand-shake between the two threads,
// which took about 100 microseconds under Wine against about 15 for these. Elsewhere they are
// the standard ones. Both work with std::unique_lock and std::lock_guard.

#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <condition_variable>
#endif

namespace qv {

#ifdef _WIN32

class TMutex {
 public:
  TMutex() = default;
  TMutex(const TMutex&) = delete;
  TMutex& operator=(const TMutex&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  friend class TConditionVariable;
  SRWLOCK lock_ = SRWLOCK_INIT;  // needs no clean-up
};

class TConditionVariable {
 public:
  TConditionVariable() = default;
  TConditionVariable(const TConditionVariable&) = delete;
  TConditionVariable& operator=(const TConditionVariable&) = delete;

  // Releases the locked mutex while it sleeps; returns with it locked and `ready()` true.
  template <typename Predicate>
  void wait(std::unique_lock<TMutex>& lock, Predicate ready) {
    while (!ready()) SleepConditionVariableSRW(&variable_, &lock.mutex()->lock_, INFINITE, 0);
  }
  void notify_one() { WakeConditionVariable(&variable_); }

 private:
  CONDITION_VARIABLE variable_ = CONDITION_VARIABLE_INIT;  // needs no clean-up
};

#else

using TMutex = std::mutex;
using TConditionVariable = std::condition_variable;

#endif

}  // namespace qv
