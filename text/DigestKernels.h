// The code paths of a digest engine and the choice among them. An engine lists its paths from
// the portable one to the fastest, each with whether this processor runs it (CpuFeatures); the
// engine's first use picks the last one available, and later uses go straight to it.
// Portable.
#pragma once

#include <atomic>
#include <span>

namespace qv {

template <typename Fn>
struct DigestKernel {
  const char* name;
  Fn run;
  bool available;
};

// The fastest path of the list that this processor runs (the first one always runs).
template <typename Fn>
const DigestKernel<Fn>& FastestKernelOf(std::span<const DigestKernel<Fn>> kernels) {
  const DigestKernel<Fn>* best = &kernels.front();
  for (const DigestKernel<Fn>& kernel : kernels)
    if (kernel.available) best = &kernel;
  return *best;
}

template <typename Fn>
Fn FastestKernel(std::span<const DigestKernel<Fn>> kernels) {
  return FastestKernelOf(kernels).run;
}

// The path an engine runs, chosen on first use from the list `Kernels` returns. Safe from any
// thread: a race only makes two threads choose the same path.
template <typename Fn, std::span<const DigestKernel<Fn>> (*Kernels)()>
class KernelChoice {
 public:
  static Fn Get() {
    Fn chosen = chosen_.load(std::memory_order_relaxed);
    if (!chosen) {
      chosen = FastestKernel(Kernels());
      chosen_.store(chosen, std::memory_order_relaxed);
    }
    return chosen;
  }

 private:
  static inline std::atomic<Fn> chosen_{nullptr};
};

}  // namespace qv
