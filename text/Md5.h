// MD5 message digest (RFC 1321).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The running state of one MD5 computation. The caller owns it; it holds nothing global, so
// separate contexts may be used on separate threads.
struct Md5Context {
  std::uint32_t state[4];   // A, B, C, D
  std::uint32_t count[2];   // number of bits hashed so far, low half first
  std::uint8_t buffer[64];  // input not yet hashed (count / 8 mod 64 bytes of it are valid)
};

using Md5Digest = std::array<std::uint8_t, 16>;

// Starts a computation: zero-fills the context and sets the initial state words.
void Md5Init(Md5Context& context);
// Adds `count` bytes of input (`bytes` may be null when count is 0).
void Md5Update(Md5Context& context, const void* bytes, std::size_t count);
// Pads, produces the digest (state words low byte first) and wipes the whole context.
Md5Digest Md5Final(Md5Context& context);

// One-shot helpers over a context of their own.
Md5Digest Md5OfBuffer(const void* bytes, std::size_t count);
// The bytes of the text, without any terminating zero.
Md5Digest Md5OfText(std::string_view text);

// 32 upper-case hexadecimal digits, two per digest byte, in digest byte order.
std::string DigestToHex(const Md5Digest& digest);

// The compression function: hashes `block_count` consecutive 64-byte blocks into `state`.
void Md5Blocks(std::uint32_t state[4], const std::uint8_t* blocks, std::size_t block_count);

}  // namespace qv
