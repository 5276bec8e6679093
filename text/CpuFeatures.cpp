#include "text/CpuFeatures.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define QV_X86 1
#endif

namespace qv {

namespace {

#ifdef QV_X86
// The register states the system saves (XCR0), read with XGETBV; only asked once CPUID says
// the system has enabled the instruction (OSXSAVE).
unsigned long long SavedRegisterStates() {
  unsigned lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (static_cast<unsigned long long>(hi) << 32) | lo;
}
#endif

ProcessorFeatures Detect() {
  ProcessorFeatures f;
#ifdef QV_X86
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) return f;  // no CPUID at all
  const unsigned max_leaf = eax;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return f;
  f.sse2 = (edx >> 26) & 1;
  f.ssse3 = (ecx >> 9) & 1;
  f.sse41 = (ecx >> 19) & 1;
  f.pclmul = (ecx >> 1) & 1;
  const bool osxsave = (ecx >> 27) & 1;
  const bool avx = (ecx >> 28) & 1;
  if (max_leaf >= 7) {
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    f.sha = (ebx >> 29) & 1;
    f.avx2 = (ebx >> 5) & 1;
    f.avx512 = ((ebx >> 16) & 1) && ((ebx >> 31) & 1);  // AVX512F and AVX512VL
    f.vpclmul = (ecx >> 10) & 1;
  }
  // XCR0 bits 1 and 2: the XMM and upper YMM halves; bits 5 to 7: the mask registers, the
  // upper ZMM halves and ZMM16-31. A system that saves fewer gets none of these paths.
  const unsigned long long saved = (osxsave && avx) ? SavedRegisterStates() : 0;
  const bool ymm_saved = (saved & 0x06) == 0x06;
  const bool zmm_saved = (saved & 0xE6) == 0xE6;
  if (!ymm_saved) f.avx2 = f.vpclmul = false;
  if (!zmm_saved) f.avx512 = false;
  // Leaf 0x80000006 gives the level-2 cache in KiB in bits 31-16 of ECX, on AMD and Intel alike.
  if (__get_cpuid(0x80000000, &eax, &ebx, &ecx, &edx) && eax >= 0x80000006 &&
      __get_cpuid(0x80000006, &eax, &ebx, &ecx, &edx))
    f.secondLevelCache = std::size_t{ecx >> 16} * 1024;
  // The 128-bit SSE registers are saved by every supported Windows and Linux; the wide ones
  // were checked above. A path also needs the levels it builds on.
  if (!f.sse2) f.ssse3 = false;
  if (!f.ssse3) f.sse41 = false;
#endif
  return f;
}

}  // namespace

const ProcessorFeatures& CpuFeatures() {
  static const ProcessorFeatures features = Detect();
  return features;
}

}  // namespace qv
