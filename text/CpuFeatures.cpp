#include "text/CpuFeatures.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define QV_X86 1
#endif

namespace qv {

namespace {

TCpuFeatures Detect() {
  TCpuFeatures f;
#ifdef QV_X86
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) return f;  // no CPUID at all
  const unsigned max_leaf = eax;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return f;
  f.sse2 = (edx >> 26) & 1;
  f.ssse3 = (ecx >> 9) & 1;
  f.sse41 = (ecx >> 19) & 1;
  f.pclmul = (ecx >> 1) & 1;
  if (max_leaf >= 7) {
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    f.sha = (ebx >> 29) & 1;
  }
  // Leaf 0x80000006 gives the level-2 cache in KiB in bits 31-16 of ECX, on AMD and Intel alike.
  if (__get_cpuid(0x80000000, &eax, &ebx, &ecx, &edx) && eax >= 0x80000006 &&
      __get_cpuid(0x80000006, &eax, &ebx, &ecx, &edx))
    f.secondLevelCache = std::size_t{ecx >> 16} * 1024;
  // The fast paths only use 128-bit SSE registers, whose state every supported Windows and
  // Linux saves, so no XGETBV check is needed. A path also needs the SSE levels it builds on.
  if (!f.sse2) f.ssse3 = false;
  if (!f.ssse3) f.sse41 = false;
#endif
  return f;
}

}  // namespace

const TCpuFeatures& CpuFeatures() {
  static const TCpuFeatures features = Detect();
  return features;
}

}  // namespace qv
