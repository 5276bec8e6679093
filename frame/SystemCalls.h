// The two rules at the border with the system.
//
// Calls into the plug-in: window procedures, hook and dialog-hook procedures, enumeration
// callbacks, thread-pool work and the exports' bodies. No exception may unwind into the frames
// of the system or the host, so each such entry runs its body through Contained, which ends an
// escaping exception there and answers the entry's fallback.
//
// Calls out of the plug-in: every answer of the system that is dropped goes through a marker
// with the reason (`why`: what a failure would mean, and why nothing is done about it), chosen
// by the kind of answer:
//   QV_IGNORED(call, why)        a yes/no answer: true, non-zero or non-null is success, and a
//                                failure's code is the thread's last error (BOOL, HANDLE, HWND);
//   QV_IGNORED_HR(call, why)     an HRESULT;
//   QV_IGNORED_CODE(call, why)   an error code, zero for success (SHFileOperation, LSTATUS);
//   QV_IGNORED_VALUE(call, why)  an answer that says nothing of success (ShowWindow's previous
//                                state, SetWindowLongPtr's previous value, a message's result),
//                                or one a wrapper of the call has passed through QV_CHECKED.
// An answer the plug-in handles as a failure is passed through QV_CHECKED (yes/no answers) or
// QV_CHECKED_HR (HRESULTs), which give it back unchanged.
//
// In the test builds (QV_FAILURE_RECORD) every failed answer that passes a marker is recorded
// with the call, its place in the source and the system's code, one line each, in the file the
// environment variable kFailureRecordVariable names (the substitute host and the test programs
// name one and read it); the product build keeps the markers free.
#pragma once

#include <utility>

namespace qv {

template <typename T, typename Body>
T Contained(T fallback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return fallback;
  }
}

template <typename Body>
void Contained(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
  }
}

// The environment variable that names the failure record's file, and the form of its lines:
// call TAB file:line TAB code TAB why, the code in decimal (last error, error code) or as
// 0x-prefixed hexadecimal (HRESULT).
inline constexpr char kFailureRecordVariable[] = "QV_FAILURE_RECORD";

namespace failure {

// Where a marker stands: the call as written, its place, and the reason for a dropped answer
// (null for a handled one).
struct Site {
  const char* call;
  const char* file;
  int line;
  const char* why;
};

enum class Code { LastError, ErrorCode, Hresult };

#ifdef QV_FAILURE_RECORD
// Appends one line to the record; keeps the thread's last error as it was.
void Record(const Site& site, Code kind, unsigned long code) noexcept;
// The thread's last error, read before anything else can change it.
unsigned long LastError() noexcept;

template <typename T>
T Verdict(T answer, const Site& site) noexcept {
  if (!answer) Record(site, Code::LastError, LastError());
  return answer;
}
template <typename T>
T Hresult(T answer, const Site& site) noexcept {
  if (answer < 0) Record(site, Code::Hresult, static_cast<unsigned long>(answer));
  return answer;
}
template <typename T>
void ErrorCode(T answer, const Site& site) noexcept {
  if (answer != 0) Record(site, Code::ErrorCode, static_cast<unsigned long>(answer));
}
#endif

}  // namespace failure
}  // namespace qv

#ifdef QV_FAILURE_RECORD
#define QV_FAILURE_SITE(call, why) (::qv::failure::Site{#call, __FILE__, __LINE__, why})
#define QV_IGNORED(call, why) static_cast<void>(::qv::failure::Verdict((call), QV_FAILURE_SITE(call, why)))
#define QV_IGNORED_HR(call, why) static_cast<void>(::qv::failure::Hresult((call), QV_FAILURE_SITE(call, why)))
#define QV_IGNORED_CODE(call, why) ::qv::failure::ErrorCode((call), QV_FAILURE_SITE(call, why))
#define QV_CHECKED(call) ::qv::failure::Verdict((call), QV_FAILURE_SITE(call, nullptr))
#define QV_CHECKED_HR(call) ::qv::failure::Hresult((call), QV_FAILURE_SITE(call, nullptr))
#else
#define QV_IGNORED(call, why) static_cast<void>(call)
#define QV_IGNORED_HR(call, why) static_cast<void>(call)
#define QV_IGNORED_CODE(call, why) static_cast<void>(call)
#define QV_CHECKED(call) (call)
#define QV_CHECKED_HR(call) (call)
#endif
#define QV_IGNORED_VALUE(call, why) static_cast<void>(call)

// An invariant a comment of a Win32 layer states: in the test builds a broken one is recorded
// as a failure of QV_ASSERT with the condition for its reason, which fails the case it broke
// in; the product build does not evaluate it. (The portable code states its invariants with
// assert, which the native test build checks.)
#ifdef QV_FAILURE_RECORD
#define QV_ASSERT(condition)                                                                         \
  ((condition) ? static_cast<void>(0)                                                                \
               : ::qv::failure::Record({"QV_ASSERT", __FILE__, __LINE__, #condition}, ::qv::failure::Code::ErrorCode, 0))
#else
#define QV_ASSERT(condition) static_cast<void>(0)
#endif
