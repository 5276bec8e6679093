// CRC-32 of ISO 3309 / ITU-T V.42, as used by zlib and PKZIP: the reflected polynomial
// 0xEDB88320, register started at 0xFFFFFFFF and complemented at the end.
#pragma once

#include "text/DigestKernels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qv {

// Streaming: start a register at kCrc32Start, run it over the pieces in order with
// Crc32Update, and complement it (Crc32Finish) for the standard value.
inline constexpr std::uint32_t kCrc32Start = 0xFFFFFFFFu;
constexpr std::uint32_t Crc32Finish(std::uint32_t crc) { return ~crc; }

// Runs the register `crc` over the bytes, with no initial or final complement. A null pointer
// or a count of 0 returns crc unchanged.
std::uint32_t Crc32Update(std::uint32_t crc, const void* bytes, std::size_t count);

// One-shot: the standard CRC-32 of the bytes, ~Crc32Update(0xFFFFFFFF, bytes, count); equals
// zlib's crc32(0, bytes, count).
std::uint32_t Crc32OfBuffer(const void* bytes, std::size_t count);

// Moving a CRC past bytes that follow it. CRC-32 is linear over GF(2): with crc(X) the standard
// value of X, crc(A followed by B) = Shift(crc(A), |B|) XOR crc(B), where Shift multiplies by
// x^(8|B|) modulo the polynomial. A shifter is made once for a byte count (about 64
// multiplications) and then applied cheaply (one); lengths may be any 64-bit count.
class Crc32Shifter {
 public:
  explicit Crc32Shifter(std::uint64_t byte_count);
  std::uint32_t operator()(std::uint32_t crc) const;

 private:
  std::uint32_t factor_;  // x^(8 * byte_count) mod P, reflected
};

// The byte-wise table: entry i is i passed eight times through the one-bit step (shift right;
// XOR 0xEDB88320 when the bit shifted out was 1). Computed at compile time, read-only.
const std::array<std::uint32_t, 256>& Crc32Table();

// 8 upper-case hexadecimal digits, most significant first, zero-padded.
std::string Crc32ToHex(std::uint32_t crc);
// Unsigned decimal number.
std::string Crc32ToDecimal(std::uint32_t crc);

// The code paths of Crc32Update, for tests and benchmarks. The first is the portable one;
// `available` says whether this processor can run a path.
using Crc32UpdateFn = std::uint32_t (*)(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count);
using Crc32Kernel = DigestKernel<Crc32UpdateFn>;
std::span<const Crc32Kernel> Crc32Kernels();

}  // namespace qv
