// SHA-1 message digest (FIPS 180-1).
#pragma once

#include "text/DigestKernels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

// The running state of one SHA-1 computation, owned by the caller; separate contexts may be
// used on separate threads.
struct Sha1Context {
  std::uint32_t state[5];   // H0 ... H4
  std::uint64_t count;      // number of bytes hashed so far
  std::uint8_t buffer[64];  // input not yet hashed (count mod 64 bytes of it are valid)
};

using Sha1Digest = std::array<std::uint8_t, 20>;

// Starts a computation with the initial H0 ... H4.
void Sha1Init(Sha1Context& context);
// Adds `count` bytes of input (`bytes` may be null when count is 0).
void Sha1Update(Sha1Context& context, const void* bytes, std::size_t count);
// Pads, produces the digest (H0 ... H4, each most significant byte first) and wipes the context.
Sha1Digest Sha1Final(Sha1Context& context);

// One-shot helper over a context of its own.
Sha1Digest Sha1OfBuffer(const void* bytes, std::size_t count);

// 40 upper-case hexadecimal digits: H0, H1, H2, H3, H4, each as 8 digits.
std::string Sha1ToHex(const Sha1Digest& digest);

// The compression function: hashes `block_count` consecutive 64-byte blocks into `state`, with
// the fastest code path this processor runs.
void Sha1Blocks(std::uint32_t state[5], const std::uint8_t* blocks, std::size_t block_count);

// The last piece of a message of `total_size` bytes, padded: the piece, one 0x80 byte, zeros up
// to a multiple of 64 bytes (64 more when fewer than 8 bytes were left for the length), and the
// message length in bits as a big-endian 64-bit number in the last 8 bytes.
std::vector<std::uint8_t> Sha1Pad(const std::uint8_t* last_piece, std::size_t size,
                                  std::uint64_t total_size);

// The code paths of the compression function, for tests and benchmarks. The first is the
// portable one; `available` says whether this processor can run a path.
using Sha1BlocksFn = void (*)(std::uint32_t state[5], const std::uint8_t* blocks, std::size_t block_count);
using Sha1Kernel = DigestKernel<Sha1BlocksFn>;
std::span<const Sha1Kernel> Sha1Kernels();

}  // namespace qv
