#include "text/Sha1.h"

#include <atomic>
#include <bit>
#include <cstring>

#include "frame/ByteOrder.h"
#include "text/BlockBuffer.h"
#include "text/CpuFeatures.h"
#include "text/HexText.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define QV_SHA1_X86 1
#endif

namespace qv {

namespace {

// ---- Portable path ------------------------------------------------------------------------

// The 80-word schedule is kept as a ring of 16 words, expanded as the rounds go; QV_SHA1_R is
// one round.
#define QV_SHA1_W(t) \
  (w[(t)&15] = std::rotl(w[((t) + 13) & 15] ^ w[((t) + 8) & 15] ^ w[((t) + 2) & 15] ^ w[(t)&15], 1))
#define QV_SHA1_R(a, b, c, d, e, f, k, wt)   \
  do {                                       \
    e += std::rotl(a, 5) + (f) + (k) + (wt); \
    b = std::rotl(b, 30);                    \
  } while (0)
#define QV_SHA1_CH(b, c, d) ((d) ^ ((b) & ((c) ^ (d))))
#define QV_SHA1_PAR(b, c, d) ((b) ^ (c) ^ (d))
#define QV_SHA1_MAJ(b, c, d) (((b) & (c)) + ((d) & ((b) ^ (c))))

// Five rounds rotate the names of the working variables back to where they started.
#define QV_SHA1_R5(F, K, t, WT)                         \
  QV_SHA1_R(a, b, c, d, e, F(b, c, d), K, WT(t));       \
  QV_SHA1_R(e, a, b, c, d, F(a, b, c), K, WT((t) + 1)); \
  QV_SHA1_R(d, e, a, b, c, F(e, a, b), K, WT((t) + 2)); \
  QV_SHA1_R(c, d, e, a, b, F(d, e, a), K, WT((t) + 3)); \
  QV_SHA1_R(b, c, d, e, a, F(c, d, e), K, WT((t) + 4))
#define QV_SHA1_W0(t) (w[t] = LoadBe32(block + 4 * (t)))

void BlocksPortable(std::uint32_t state[5], const std::uint8_t* block, std::size_t block_count) {
  for (; block_count != 0; --block_count, block += 64) {
    std::uint32_t w[16];
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    QV_SHA1_R5(QV_SHA1_CH, 0x5a827999u, 0, QV_SHA1_W0);
    QV_SHA1_R5(QV_SHA1_CH, 0x5a827999u, 5, QV_SHA1_W0);
    QV_SHA1_R5(QV_SHA1_CH, 0x5a827999u, 10, QV_SHA1_W0);
    QV_SHA1_R(a, b, c, d, e, QV_SHA1_CH(b, c, d), 0x5a827999u, QV_SHA1_W0(15));
    QV_SHA1_R(e, a, b, c, d, QV_SHA1_CH(a, b, c), 0x5a827999u, QV_SHA1_W(16));
    QV_SHA1_R(d, e, a, b, c, QV_SHA1_CH(e, a, b), 0x5a827999u, QV_SHA1_W(17));
    QV_SHA1_R(c, d, e, a, b, QV_SHA1_CH(d, e, a), 0x5a827999u, QV_SHA1_W(18));
    QV_SHA1_R(b, c, d, e, a, QV_SHA1_CH(c, d, e), 0x5a827999u, QV_SHA1_W(19));
    QV_SHA1_R5(QV_SHA1_PAR, 0x6ed9eba1u, 20, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_PAR, 0x6ed9eba1u, 25, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_PAR, 0x6ed9eba1u, 30, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_PAR, 0x6ed9eba1u, 35, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_MAJ, 0x8f1bbcdcu, 40, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_MAJ, 0x8f1bbcdcu, 45, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_MAJ, 0x8f1bbcdcu, 50, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_MAJ, 0x8f1bbcdcu, 55, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_PAR, 0xca62c1d6u, 60, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_PAR, 0xca62c1d6u, 65, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_PAR, 0xca62c1d6u, 70, QV_SHA1_W);
    QV_SHA1_R5(QV_SHA1_PAR, 0xca62c1d6u, 75, QV_SHA1_W);
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
  }
}

// ---- SHA extensions -----------------------------------------------------------------------

#ifdef QV_SHA1_X86

// Four rounds per SHA1RNDS4, the only instruction on the critical path: each group starts
// with it, then prepares the E of the next group (SHA1NEXTE from the ABCD this group started
// with, plus the next group's words), then advances the message schedule one stage for three
// later groups: SHA1MSG2 finishes group j+2, the XOR adds group j+1 to group j+3, SHA1MSG1
// starts group j+4 in the slot of group j. m[j & 3] holds the words 4j ... 4j+3 of group j.
// With 16 vector registers (x86-64), from group 15 on each group also loads the next block's
// words into the slot it has just freed, so that they are ready when that block starts. With
// only 8 (32-bit x86) that would push the running ABCD out to memory between blocks, which
// costs more than it saves.
#ifdef __x86_64__
constexpr bool kPreload = true;
#else
constexpr bool kPreload = false;
#endif
//
// SHA1RNDS4 and SHA1NEXTE both overwrite their first operand, so one of them must work on a
// copy of ABCD. The empty asm makes the copy a value of its own, handed to SHA1NEXTE; left to
// itself, GCC gives the copy to SHA1RNDS4 instead, which puts a register move on the critical
// path of every group (about 3% of the speed on 32-bit x86; measured).
#define QV_SHA1NI_GROUP(j)                                                              \
  do {                                                                                  \
    __m128i abcd_before = abcd;                                                         \
    asm("" : "+x"(abcd_before));                                                        \
    abcd = _mm_sha1rnds4_epu32(abcd, e, (j) / 5);                                       \
    if constexpr ((j) <= 18) e = _mm_sha1nexte_epu32(abcd_before, m[((j) + 1) & 3]);    \
    if constexpr ((j) == 19) e = _mm_sha1nexte_epu32(abcd_before, e_saved);             \
    if constexpr ((j) >= 2 && (j) <= 17) {                                              \
      m[((j) + 2) & 3] = _mm_sha1msg2_epu32(m[((j) + 2) & 3], m[((j) + 1) & 3]);        \
    }                                                                                   \
    if constexpr ((j) >= 1 && (j) <= 16) {                                              \
      m[((j) + 3) & 3] = _mm_xor_si128(m[((j) + 3) & 3], m[((j) + 1) & 3]);             \
    }                                                                                   \
    if constexpr ((j) <= 15) m[(j)&3] = _mm_sha1msg1_epu32(m[(j)&3], m[((j) + 1) & 3]); \
    if constexpr (kPreload && (j) >= 15 && (j) <= 18)                                   \
      m[((j) + 1) & 3] = LoadWords(next + 16 * (((j) + 1) & 3));                        \
  } while (0)

// Four message words, most significant byte first.
__attribute__((target("sha,sse4.1"), always_inline)) inline __m128i LoadWords(
    const std::uint8_t* p) {
  const __m128i byte_swap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), byte_swap);
}

__attribute__((target("sha,sse4.1"), always_inline)) inline void LoadBlock(__m128i m[4],
                                                                           const std::uint8_t* p) {
  m[0] = LoadWords(p);
  m[1] = LoadWords(p + 16);
  m[2] = LoadWords(p + 32);
  m[3] = LoadWords(p + 48);
}

__attribute__((target("sha,sse4.1"), force_align_arg_pointer)) void BlocksShaNi(
    std::uint32_t state[5], const std::uint8_t* block, std::size_t block_count) {
  if (block_count == 0) return;
  // A in the highest lane, D in the lowest; E in the highest lane of its own register.
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1b);
  __m128i e_start = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
  __m128i m[4];
  if constexpr (kPreload) LoadBlock(m, block);

  for (; block_count != 0; --block_count) {
    if constexpr (!kPreload) LoadBlock(m, block);
    // The last block "preloads" itself again rather than read past the end.
    const std::uint8_t* next = block_count > 1 ? block + 64 : block;
    block = next;
    __m128i abcd_start = abcd;
    __m128i e_saved = e_start;
    // With 8 vector registers the block's starting ABCD and E wait in memory: they are needed
    // again only at its end, where loading them is off the critical path. Otherwise GCC keeps
    // them in registers and moves the running E through memory between blocks instead, about
    // 4% slower.
    if constexpr (!kPreload) asm("" : "+m"(abcd_start), "+m"(e_saved));
    __m128i e = _mm_add_epi32(e_start, m[0]);
    QV_SHA1NI_GROUP(0);
    QV_SHA1NI_GROUP(1);
    QV_SHA1NI_GROUP(2);
    QV_SHA1NI_GROUP(3);
    QV_SHA1NI_GROUP(4);
    QV_SHA1NI_GROUP(5);
    QV_SHA1NI_GROUP(6);
    QV_SHA1NI_GROUP(7);
    QV_SHA1NI_GROUP(8);
    QV_SHA1NI_GROUP(9);
    QV_SHA1NI_GROUP(10);
    QV_SHA1NI_GROUP(11);
    QV_SHA1NI_GROUP(12);
    QV_SHA1NI_GROUP(13);
    QV_SHA1NI_GROUP(14);
    QV_SHA1NI_GROUP(15);
    QV_SHA1NI_GROUP(16);
    QV_SHA1NI_GROUP(17);
    QV_SHA1NI_GROUP(18);
    QV_SHA1NI_GROUP(19);
    // Group 19 has formed the next E: the block's starting E plus the rotated A of its last
    // four rounds.
    e_start = e;
    abcd = _mm_add_epi32(abcd, abcd_start);
  }

  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1b));
  state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e_start, 3));
}

#endif  // QV_SHA1_X86

constexpr Sha1Kernel kPortableKernel{"portable", BlocksPortable, true};

std::span<const Sha1Kernel> Kernels() {
#ifdef QV_SHA1_X86
  static const Sha1Kernel kernels[] = {
      kPortableKernel,
      {"sha-ni", BlocksShaNi, CpuFeatures().sha && CpuFeatures().sse41},
  };
  return kernels;
#else
  static const Sha1Kernel kernels[] = {kPortableKernel};
  return kernels;
#endif
}

using Chosen = KernelChoice<Sha1BlocksFn, Kernels>;

}  // namespace

std::span<const Sha1Kernel> Sha1Kernels() { return Kernels(); }

void Sha1Blocks(std::uint32_t state[5], const std::uint8_t* blocks, std::size_t block_count) {
  if (block_count != 0) Chosen::Get()(state, blocks, block_count);
}

void Sha1Init(Sha1Context& context) {
  std::memset(&context, 0, sizeof context);
  context.state[0] = 0x67452301;
  context.state[1] = 0xefcdab89;
  context.state[2] = 0x98badcfe;
  context.state[3] = 0x10325476;
  context.state[4] = 0xc3d2e1f0;
}

void Sha1Update(Sha1Context& context, const void* bytes, std::size_t count) {
  if (count == 0) return;
  const auto* in = static_cast<const std::uint8_t*>(bytes);
  const std::size_t index = static_cast<std::size_t>(context.count & 63);
  context.count += count;

  FeedBlocks(context.buffer, index, in, count,
             [&](const std::uint8_t* blocks, std::size_t n) { Sha1Blocks(context.state, blocks, n); });
}

Sha1Digest Sha1Final(Sha1Context& context) {
  const std::size_t index = static_cast<std::size_t>(context.count & 63);
  const std::uint64_t bits = context.count << 3;
  std::uint8_t* buffer = context.buffer;
  buffer[index] = 0x80;
  if (index >= 56) {
    std::memset(buffer + index + 1, 0, 63 - index);
    Sha1Blocks(context.state, buffer, 1);
    std::memset(buffer, 0, 56);
  } else {
    std::memset(buffer + index + 1, 0, 55 - index);
  }
  StoreBe32(buffer + 56, static_cast<std::uint32_t>(bits >> 32));
  StoreBe32(buffer + 60, static_cast<std::uint32_t>(bits));
  Sha1Blocks(context.state, buffer, 1);

  Sha1Digest digest;
  for (int i = 0; i < 5; ++i) StoreBe32(digest.data() + 4 * i, context.state[i]);
  std::memset(&context, 0, sizeof context);
  return digest;
}

Sha1Digest Sha1OfBuffer(const void* bytes, std::size_t count) {
  Sha1Context context;
  Sha1Init(context);
  Sha1Update(context, bytes, count);
  return Sha1Final(context);
}

std::string Sha1ToHex(const Sha1Digest& digest) { return HexUpper(digest.data(), digest.size()); }

std::vector<std::uint8_t> Sha1Pad(const std::uint8_t* last_piece, std::size_t size,
                                  std::uint64_t total_size) {
  std::size_t padded = (size + 1 + 63) / 64 * 64;
  if (size % 64 >= 56) padded += 64;
  std::vector<std::uint8_t> out(padded, 0);
  if (size != 0) std::memcpy(out.data(), last_piece, size);
  out[size] = 0x80;
  const std::uint64_t bits = total_size << 3;
  StoreBe32(out.data() + padded - 8, static_cast<std::uint32_t>(bits >> 32));
  StoreBe32(out.data() + padded - 4, static_cast<std::uint32_t>(bits));
  return out;
}

}  // namespace qv
