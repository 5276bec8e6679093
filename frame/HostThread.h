// The host's thread: the one that gives the start notice. The host services, the features'
// state and the message windows' map belong to it; any other thread (the search's worker, a
// thread of the system's) reaches them only by posting to a window of the host's thread.
//
// Where that rule holds, QV_ON_HOST_THREAD() says so. In the test builds a call from another
// thread is recorded in the failure record (SystemCalls.h) as a failure of the marker itself,
// with the calling thread's id for its code; the product build keeps it free.
#pragma once

namespace qv::host {

// The start notice takes the calling thread as the host's; the unload of an ending process,
// whose notices come from whichever thread ends it, lets go of it.
void TakeThread() noexcept;
void ForgetThread() noexcept;

// Whether the calling thread is the host's; also true while no thread is taken.
bool OnHostThread() noexcept;

#ifdef QV_FAILURE_RECORD
void CheckThread(const char* file, int line) noexcept;
#endif

}  // namespace qv::host

#ifdef QV_FAILURE_RECORD
#define QV_ON_HOST_THREAD() ::qv::host::CheckThread(__FILE__, __LINE__)
#else
#define QV_ON_HOST_THREAD() static_cast<void>(0)
#endif
