/*
 * Computes MD5 in pieces or in one call. A computation runs Md5Init, then Md5Update as often as
 * needed, then Md5Final; between calls the context carries the state words, the bit count and the
 * bytes short of a full 64-byte block. Md5Update passes whole blocks through FeedBlocks to
 * Md5Blocks, which runs Compress on each, and Md5Final sends the padding and length down the same
 * path. Md5Blocks called directly on a state neither counts nor pads.
 */
#include "text/Md5.h"

#include <bit>
#include <cstring>

#include "frame/ByteOrder.h"
#include "text/BlockBuffer.h"
#include "text/HexText.h"

namespace qv {

namespace {

// The four steps, written so that as little work as possible waits for b, the result of the
// previous step: the message word and constant are added first, and the parts of each round
// function that do not need b are formed independently of it.
template <int S>
inline void StepF(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t w, std::uint32_t k) {
  a += w + k;
  // Picks c where a bit of b is 1 (d ^ c ^ d) and d where it is 0.
  a += d ^ (b & (c ^ d));
  a = std::rotl(a, S) + b;
}

template <int S>
inline void StepG(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t w, std::uint32_t k) {
  // G = (b & d) | (c & ~d); the two halves never share a bit, so they may be added.
  a += w + k;
  a += c & ~d;
  a += b & d;
  a = std::rotl(a, S) + b;
}

template <int S>
inline void StepH(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t w, std::uint32_t k) {
  a += w + k;
  a += b ^ (c ^ d);
  a = std::rotl(a, S) + b;
}

template <int S>
inline void StepI(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  std::uint32_t w, std::uint32_t k) {
  a += w + k;
  a += c ^ (b | ~d);
  a = std::rotl(a, S) + b;
}

// The steps rotate the roles of a, b, c and d instead of moving values: the variable one step
// writes is the next step's b, and after four steps the names line up again.
void Compress(std::uint32_t state[4], const std::uint8_t* block) {
  std::uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LoadLe32(block + 4 * i);
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

  StepF<7>(a, b, c, d, x[0], 0xd76aa478);
  StepF<12>(d, a, b, c, x[1], 0xe8c7b756);
  StepF<17>(c, d, a, b, x[2], 0x242070db);
  StepF<22>(b, c, d, a, x[3], 0xc1bdceee);
  StepF<7>(a, b, c, d, x[4], 0xf57c0faf);
  StepF<12>(d, a, b, c, x[5], 0x4787c62a);
  StepF<17>(c, d, a, b, x[6], 0xa8304613);
  StepF<22>(b, c, d, a, x[7], 0xfd469501);
  StepF<7>(a, b, c, d, x[8], 0x698098d8);
  StepF<12>(d, a, b, c, x[9], 0x8b44f7af);
  StepF<17>(c, d, a, b, x[10], 0xffff5bb1);
  StepF<22>(b, c, d, a, x[11], 0x895cd7be);
  StepF<7>(a, b, c, d, x[12], 0x6b901122);
  StepF<12>(d, a, b, c, x[13], 0xfd987193);
  StepF<17>(c, d, a, b, x[14], 0xa679438e);
  StepF<22>(b, c, d, a, x[15], 0x49b40821);

  // The second round takes word (5i + 1) mod 16 at its step i: 1, 6, 11, 0 and so on.
  StepG<5>(a, b, c, d, x[1], 0xf61e2562);
  StepG<9>(d, a, b, c, x[6], 0xc040b340);
  StepG<14>(c, d, a, b, x[11], 0x265e5a51);
  StepG<20>(b, c, d, a, x[0], 0xe9b6c7aa);
  StepG<5>(a, b, c, d, x[5], 0xd62f105d);
  StepG<9>(d, a, b, c, x[10], 0x02441453);
  StepG<14>(c, d, a, b, x[15], 0xd8a1e681);
  StepG<20>(b, c, d, a, x[4], 0xe7d3fbc8);
  StepG<5>(a, b, c, d, x[9], 0x21e1cde6);
  StepG<9>(d, a, b, c, x[14], 0xc33707d6);
  StepG<14>(c, d, a, b, x[3], 0xf4d50d87);
  StepG<20>(b, c, d, a, x[8], 0x455a14ed);
  StepG<5>(a, b, c, d, x[13], 0xa9e3e905);
  StepG<9>(d, a, b, c, x[2], 0xfcefa3f8);
  StepG<14>(c, d, a, b, x[7], 0x676f02d9);
  StepG<20>(b, c, d, a, x[12], 0x8d2a4c8a);

  // Here the word is (3i + 5) mod 16: 5, 8, 11, 14, 1.
  StepH<4>(a, b, c, d, x[5], 0xfffa3942);
  StepH<11>(d, a, b, c, x[8], 0x8771f681);
  StepH<16>(c, d, a, b, x[11], 0x6d9d6122);
  StepH<23>(b, c, d, a, x[14], 0xfde5380c);
  StepH<4>(a, b, c, d, x[1], 0xa4beea44);
  StepH<11>(d, a, b, c, x[4], 0x4bdecfa9);
  StepH<16>(c, d, a, b, x[7], 0xf6bb4b60);
  StepH<23>(b, c, d, a, x[10], 0xbebfbc70);
  StepH<4>(a, b, c, d, x[13], 0x289b7ec6);
  StepH<11>(d, a, b, c, x[0], 0xeaa127fa);
  StepH<16>(c, d, a, b, x[3], 0xd4ef3085);
  StepH<23>(b, c, d, a, x[6], 0x04881d05);
  StepH<4>(a, b, c, d, x[9], 0xd9d4d039);
  StepH<11>(d, a, b, c, x[12], 0xe6db99e5);
  StepH<16>(c, d, a, b, x[15], 0x1fa27cf8);
  StepH<23>(b, c, d, a, x[2], 0xc4ac5665);

  // Here the word is 7i mod 16: 0, 7, 14, 5, 12.
  StepI<6>(a, b, c, d, x[0], 0xf4292244);
  StepI<10>(d, a, b, c, x[7], 0x432aff97);
  StepI<15>(c, d, a, b, x[14], 0xab9423a7);
  StepI<21>(b, c, d, a, x[5], 0xfc93a039);
  StepI<6>(a, b, c, d, x[12], 0x655b59c3);
  StepI<10>(d, a, b, c, x[3], 0x8f0ccc92);
  StepI<15>(c, d, a, b, x[10], 0xffeff47d);
  StepI<21>(b, c, d, a, x[1], 0x85845dd1);
  StepI<6>(a, b, c, d, x[8], 0x6fa87e4f);
  StepI<10>(d, a, b, c, x[15], 0xfe2ce6e0);
  StepI<15>(c, d, a, b, x[6], 0xa3014314);
  StepI<21>(b, c, d, a, x[13], 0x4e0811a1);
  StepI<6>(a, b, c, d, x[4], 0xf7537e82);
  StepI<10>(d, a, b, c, x[11], 0xbd3af235);
  StepI<15>(c, d, a, b, x[2], 0x2ad7d2bb);
  StepI<21>(b, c, d, a, x[9], 0xeb86d391);

  // The steps alone can be run backwards; adding the state the block started from is what prevents
  // that.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

void Md5Blocks(std::uint32_t state[4], const std::uint8_t* blocks, std::size_t block_count) {
  for (; block_count != 0; --block_count, blocks += 64) Compress(state, blocks);
}

void Md5Init(Md5Context& context) {
  std::memset(&context, 0, sizeof context);
  context.state[0] = 0x67452301;
  context.state[1] = 0xefcdab89;
  context.state[2] = 0x98badcfe;
  context.state[3] = 0x10325476;
}

void Md5Update(Md5Context& context, const void* bytes, std::size_t count) {
  if (count == 0) return;
  const auto* in = static_cast<const std::uint8_t*>(bytes);
  // Bytes already waiting in the buffer, so it must be taken before the count grows: after 70
  // bytes the count is 560 bits, and 70 & 63 = 6.
  const std::size_t index = (context.count[0] >> 3) & 63;

  // The 64-bit bit count grows by 8 * count, carried from the low half into the high one.
  const auto bits_low = static_cast<std::uint32_t>(count << 3);
  context.count[0] += bits_low;
  // A sum smaller than what was added has wrapped: 0xfffffff8 + 16 leaves 8, so one is carried.
  if (context.count[0] < bits_low) ++context.count[1];
  // The bits that count << 3 pushes past the low word: a piece of 2^29 bytes adds 0 there and 1
  // here.
  context.count[1] += static_cast<std::uint32_t>(static_cast<std::uint64_t>(count) >> 29);

  FeedBlocks(context.buffer, index, in, count,
             [&](const std::uint8_t* blocks, std::size_t n) { Md5Blocks(context.state, blocks, n); });
}

Md5Digest Md5Final(Md5Context& context) {
  std::uint8_t length[8];
  // The length is saved before padding, because Md5Update counts the padding bytes too.
  StoreLe32(length, context.count[0]);
  StoreLe32(length + 4, context.count[1]);

  static constexpr std::uint8_t kPadding[64] = {0x80};
  const std::size_t index = (context.count[0] >> 3) & 63;
  // Fills up to byte 56 of a block, leaving 8 for the length, and always adds at least the 0x80
  // byte: index 55 takes 1 byte, index 56 takes 64 and runs into another block.
  Md5Update(context, kPadding, index < 56 ? 56 - index : 120 - index);
  Md5Update(context, length, 8);

  Md5Digest digest;
  for (int i = 0; i < 4; ++i) StoreLe32(digest.data() + 4 * i, context.state[i]);
  // Zeros are not MD5's starting state, so the context needs Md5Init before it is used again.
  std::memset(&context, 0, sizeof context);
  return digest;
}

// With a count of 0 only the one padding block is hashed.
Md5Digest Md5OfBuffer(const void* bytes, std::size_t count) {
  Md5Context context;
  Md5Init(context);
  Md5Update(context, bytes, count);
  return Md5Final(context);
}

Md5Digest Md5OfText(std::string_view text) { return Md5OfBuffer(text.data(), text.size()); }

std::string DigestToHex(const Md5Digest& digest) { return HexUpper(digest.data(), digest.size()); }

}  // namespace qv
