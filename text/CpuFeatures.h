// Instruction-set extensions of the processor we run on, detected once with CPUID and cached.
// The digest engines use them to pick their fastest code path at run time; everything else in
// the library is compiled for the baseline processor.
#pragma once

#include <cstddef>

namespace qv {

struct ProcessorFeatures {
  bool sse2 = false;
  bool ssse3 = false;
  bool sse41 = false;
  bool pclmul = false;  // carry-less multiplication (PCLMULQDQ)
  bool sha = false;     // SHA extensions (SHA1RNDS4 and friends)
  // The wide vectors count only where the system also saves their registers across thread
  // switches (XGETBV): 256-bit YMM for avx2, the ZMM and mask registers for avx512.
  bool avx2 = false;
  bool avx512 = false;      // AVX-512 foundation with its 128/256-bit forms (F and VL)
  bool vpclmul = false;     // carry-less multiplication on YMM and ZMM vectors (VPCLMULQDQ)
  std::size_t secondLevelCache = 0;  // bytes of one core's level-2 cache; 0 when not reported
};

// The features of this processor; detected on the first call, thread-safe.
const ProcessorFeatures& CpuFeatures();

}  // namespace qv
