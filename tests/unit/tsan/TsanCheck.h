// Checks for the ThreadSanitizer programs, which run without a test framework: a failed CHECK
// is reported and counted, and Finish turns the count into the exit status.
#pragma once

#include <cstdio>

namespace qvtest {

inline int g_checkFailures = 0;

// The program's exit status: 0 when every check passed, else 1 with the count on stderr.
inline int Finish(const char* passedMessage) {
  if (g_checkFailures) {
    std::fprintf(stderr, "%d checks failed\n", g_checkFailures);
    return 1;
  }
  std::puts(passedMessage);
  return 0;
}

}  // namespace qvtest

#define CHECK(condition)                                                                   \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      ++qvtest::g_checkFailures;                                                           \
    }                                                                                      \
  } while (0)
