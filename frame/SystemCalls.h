// The two rules at the border with the system.
//
// Calls into the plug-in: window procedures, hook and dialog-hook procedures, enumeration
// callbacks, thread-pool work and the exports' bodies. No exception may unwind into the frames
// of the system or the host, so each such entry runs its body through Contained, which ends an
// escaping exception there and answers the entry's fallback; the test builds record it (the
// call "exception", its type and text, where it was stopped), so it fails the test it happened
// in unless the test expects it.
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
// An answer the plug-in handles as a failure is passed through QV_CHECKED (yes/no answers),
// QV_CHECKED_HR (HRESULTs), QV_CHECKED_COUNT (a length or count, 0 on failure) or
// QV_CHECKED_LOOKUP (a lookup of a path, whose "names nothing" is an answer), which give it back
// unchanged.
//
// In the test builds (QV_FAILURE_RECORD) every failed answer that passes a marker is recorded
// with the call, its place in the source and the system's code, one line each, in the file the
// environment variable kFailureRecordVariable names (the substitute host and the test programs
// name one and read it); the product build keeps the markers free.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace qv {

namespace failure {
#ifdef QV_FAILURE_RECORD
// Inside a handler of an exception stopped at the border: records it as a failure of the call
// "exception", with its type, its text and where it was stopped (`place`: the entry, or the
// action whose routine threw). A test that does not expect it fails.
void RecordException(const char* place, const char* file, int line) noexcept;
#define QV_RECORD_EXCEPTION(place, file, line) ::qv::failure::RecordException(place, file, line)
#else
#define QV_RECORD_EXCEPTION(place, file, line) (static_cast<void>(place), static_cast<void>(file), static_cast<void>(line))
#endif
}  // namespace failure

// The entry's place comes from the caller (the compilers' source-location built-ins).
template <typename T, typename Body>
T Contained(T fallback, Body&& body, const char* function = __builtin_FUNCTION(), const char* file = __builtin_FILE(),
            int line = __builtin_LINE()) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    QV_RECORD_EXCEPTION(function, file, line);
    return fallback;
  }
}

template <typename Body>
void Contained(Body&& body, const char* function = __builtin_FUNCTION(), const char* file = __builtin_FILE(),
               int line = __builtin_LINE()) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
    QV_RECORD_EXCEPTION(function, file, line);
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

// The kind of answer each marker takes; another does not compile (as WIL's verify_BOOL refuses
// all but a BOOL). A yes/no answer: a BOOL, a bool, a handle or pointer, or an unsigned number
// that is 0 on failure (an atom, a timer, a message number); never an HRESULT (long) or a
// DWORD (unsigned long, an error code or a count). An HRESULT is HRESULT only. An error code is
// a number, never a bool or a handle.
template <typename T>
concept YesNoAnswer = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_pointer_v<T> ||
                      (std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, unsigned long>);
template <typename T>
concept HresultAnswer = std::is_same_v<T, long>;  // HRESULT
// A length or a count the call fills in, 0 on failure with the thread's last error (a path's
// length from GetFullPathNameW and its kind).
template <typename T>
concept CountAnswer = std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>;
// A lookup's answer: a handle, a BOOL, or an attribute word (a DWORD, all bits set on failure).
template <typename T>
concept LookupAnswer = std::is_pointer_v<T> || std::is_same_v<T, int> || std::is_same_v<T, unsigned long>;
template <typename T>
concept ErrorCodeAnswer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <YesNoAnswer T>
constexpr T YesNo(T answer) noexcept { return answer; }
template <HresultAnswer T>
constexpr T HresultOnly(T answer) noexcept { return answer; }
template <ErrorCodeAnswer T>
constexpr T CodeOnly(T answer) noexcept { return answer; }
template <CountAnswer T>
constexpr T CountOnly(T answer) noexcept { return answer; }
template <LookupAnswer T>
constexpr T LookupOnly(T answer) noexcept { return answer; }

#ifdef QV_FAILURE_RECORD
// Appends one line to the record; keeps the thread's last error as it was.
void Record(const Site& site, Code kind, unsigned long code) noexcept;
// The thread's last error, read before anything else can change it.
unsigned long LastError() noexcept;

template <YesNoAnswer T>
T Verdict(T answer, const Site& site) noexcept {
  if (!answer) Record(site, Code::LastError, LastError());
  return answer;
}
// A lookup of a path or of a listing's next entry: a failure that says the path names nothing
// (no such file or folder, a name the file system cannot hold, the end of the listing) is the
// lookup's answer and is not recorded; any other (access denied, a file in use) is. A handle
// fails as null or as INVALID_HANDLE_VALUE, an attribute word as INVALID_FILE_ATTRIBUTES.
bool NamesNothing(unsigned long code) noexcept;
template <typename T>
bool LookupFailed(T answer) noexcept {
  if constexpr (std::is_pointer_v<T>) return !answer || answer == reinterpret_cast<T>(~std::uintptr_t{0});
  else if constexpr (std::is_same_v<T, unsigned long>) return answer == ~0ul;
  else return !answer;
}
template <LookupAnswer T>
T Lookup(T answer, const Site& site) noexcept {
  if (LookupFailed(answer)) {
    const unsigned long code = LastError();
    if (!NamesNothing(code)) Record(site, Code::LastError, code);
  }
  return answer;
}
template <CountAnswer T>
T Count(T answer, const Site& site) noexcept {
  if (answer == 0) Record(site, Code::LastError, LastError());
  return answer;
}
template <HresultAnswer T>
T Hresult(T answer, const Site& site) noexcept {
  if (answer < 0) Record(site, Code::Hresult, static_cast<unsigned long>(answer));
  return answer;
}
template <ErrorCodeAnswer T>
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
#define QV_CHECKED_COUNT(call) ::qv::failure::Count((call), QV_FAILURE_SITE(call, nullptr))
#define QV_CHECKED_LOOKUP(call) ::qv::failure::Lookup((call), QV_FAILURE_SITE(call, nullptr))
#else
#define QV_IGNORED(call, why) static_cast<void>(::qv::failure::YesNo(call))
#define QV_IGNORED_HR(call, why) static_cast<void>(::qv::failure::HresultOnly(call))
#define QV_IGNORED_CODE(call, why) static_cast<void>(::qv::failure::CodeOnly(call))
#define QV_CHECKED(call) ::qv::failure::YesNo(call)
#define QV_CHECKED_HR(call) ::qv::failure::HresultOnly(call)
#define QV_CHECKED_COUNT(call) ::qv::failure::CountOnly(call)
#define QV_CHECKED_LOOKUP(call) ::qv::failure::LookupOnly(call)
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
