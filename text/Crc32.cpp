#include "text/Crc32.h"

#include <atomic>
#include <bit>
#include <cstring>

#include "frame/ByteOrder.h"
#include "text/CpuFeatures.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define QV_CRC32_X86 1
#endif

namespace qv {

namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;

// kTables[0] is the byte-wise table; kTables[k][i] is the register after entry i of kTables[0]
// is followed by k zero bytes, which lets 16 bytes be folded in with 16 independent lookups.
constexpr int kSlices = 16;
using Tables = std::array<std::array<std::uint32_t, 256>, kSlices>;

constexpr Tables MakeTables() {
  Tables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i;
    for (int bit = 0; bit < 8; ++bit) r = (r >> 1) ^ ((r & 1) ? kPolynomial : 0);
    t[0][i] = r;
  }
  for (int k = 1; k < kSlices; ++k) {
    for (int i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xff];
  }
  return t;
}

constexpr Tables kTables = MakeTables();
static_assert(kTables[0][1] == 0x77073096u && kTables[0][255] == 0x2D02EF8Du);

inline std::uint32_t UpdateBytewise(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
  for (; n != 0; --n) crc = (crc >> 8) ^ kTables[0][(crc ^ *p++) & 0xff];
  return crc;
}

// ---- Portable path: slicing by 16 -------------------------------------------------------

std::uint32_t UpdateTable(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
  for (; n >= 16; n -= 16, p += 16) {
    // The twelve lookups of the last 12 bytes do not depend on the register; only the four
    // of the first word wait for it.
    const std::uint32_t b = LoadLe32(p + 4);
    const std::uint32_t c = LoadLe32(p + 8);
    const std::uint32_t d = LoadLe32(p + 12);
    const std::uint32_t rest = (kTables[11][b & 0xff] ^ kTables[10][(b >> 8) & 0xff] ^
                                kTables[9][(b >> 16) & 0xff] ^ kTables[8][b >> 24]) ^
                               (kTables[7][c & 0xff] ^ kTables[6][(c >> 8) & 0xff] ^
                                kTables[5][(c >> 16) & 0xff] ^ kTables[4][c >> 24]) ^
                               (kTables[3][d & 0xff] ^ kTables[2][(d >> 8) & 0xff] ^
                                kTables[1][(d >> 16) & 0xff] ^ kTables[0][d >> 24]);
    const std::uint32_t a = LoadLe32(p) ^ crc;
    crc = rest ^ ((kTables[15][a & 0xff] ^ kTables[14][(a >> 8) & 0xff]) ^
                  (kTables[13][(a >> 16) & 0xff] ^ kTables[12][a >> 24]));
  }
  return UpdateBytewise(crc, p, n);
}

// ---- Carry-less multiplication: folding ---------------------------------------------------

// A 16-byte lane X stands for the polynomial of its 128 message bits (bit 0 of byte 0 the
// highest power). Moving X forward over D further bits means replacing it by X * x^D mod P:
// two 64x32-bit carry-less products, the low half of X (its first 8 bytes, worth x^64 more
// than the high half) times x^(D+64) mod P and the high half times x^D mod P. The result, at
// most 128 bits, is XORed into the 16 bytes found D bits further on. Each constant sits
// bit-reversed in the low 32 bits of its 64-bit lane, which in reflected order stands for the
// constant times x^32, and a carry-less product of reflected operands comes out multiplied by
// x; so the stored values are x^(D+31) mod P and x^(D-33) mod P.
//
// The wider paths do the same on 2 or 4 lanes at once (256- and 512-bit vectors, every lane
// with the same pair of constants), so only the distances D differ:
//   D = 128   one lane onto the next;
//   D = 256   a 256-bit vector onto the next one, and the first half of a 512-bit vector onto
//             its second half;
//   D = 512   four 16-byte lanes 64 bytes apart (the 128-bit path's four registers), and a
//             512-bit vector onto the next one;
//   D = 1024  four 256-bit registers that each move 128 bytes on per step;
//   D = 2048  four 512-bit registers that each move 256 bytes on per step.
struct FoldConstants {
  long long low, high;
};

// x^e mod P with the coefficient of x^i in bit i: r = 1, then e times: r <<= 1, and if bit 32
// is set r ^= 0x104C11DB7 (P with its x^32 term).
constexpr std::uint32_t XPowerModP(int e) {
  std::uint64_t r = 1;
  for (int i = 0; i < e; ++i) {
    r <<= 1;
    if (r & (std::uint64_t{1} << 32)) r ^= 0x104C11DB7u;
  }
  return static_cast<std::uint32_t>(r);
}

constexpr std::uint32_t Reverse32(std::uint32_t v) {
  std::uint32_t r = 0;
  for (int i = 0; i < 32; ++i, v >>= 1) r = (r << 1) | (v & 1);
  return r;
}

// The pair of constants that moves a lane D bits forward.
constexpr FoldConstants FoldOver(int bits) {
  return {Reverse32(XPowerModP(bits + 31)), Reverse32(XPowerModP(bits - 33))};
}

constexpr FoldConstants kFold128 = FoldOver(128);
constexpr FoldConstants kFold256 = FoldOver(256);
constexpr FoldConstants kFold512 = FoldOver(512);
constexpr FoldConstants kFold1024 = FoldOver(1024);
constexpr FoldConstants kFold2048 = FoldOver(2048);
// The two the 128-bit path was first written with, from the same recipe by hand.
static_assert(kFold128.low == 0xae689191 && kFold128.high == 0xccaa009e);
static_assert(kFold512.low == 0x8f352d95 && kFold512.high == 0x1d9513d7);

// ---- Arithmetic modulo P -----------------------------------------------------------------
// Polynomials modulo P in the reflected order of the register: the coefficient of x^0 is the
// highest bit (0x80000000), that of x^31 the lowest.

constexpr std::uint32_t kOne = 0x80000000u;  // x^0

// a * b mod P, one bit of a at a time, from x^0 up, while b is multiplied by x.
constexpr std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b) {
  std::uint32_t product = 0;
  for (std::uint32_t bit = kOne; a != 0; bit >>= 1) {
    if (a & bit) {
      product ^= b;
      a ^= bit;
    }
    b = (b & 1) ? (b >> 1) ^ kPolynomial : b >> 1;
  }
  return product;
}

// kSquares[k] = x^(2^k) mod P, for the bits of 8 * byte_count (up to 2^66 of them).
using Squares = std::array<std::uint32_t, 67>;
constexpr Squares MakeSquares() {
  Squares squares{};
  squares[0] = kOne >> 1;  // x^1
  for (std::size_t k = 1; k < squares.size(); ++k) squares[k] = MultiplyModP(squares[k - 1], squares[k - 1]);
  return squares;
}
constexpr Squares kSquares = MakeSquares();
static_assert(kSquares[5] == kPolynomial, "x^32 mod P is P without its x^32 term");

// x^e mod P by the squares, the shifter's route: the fold constants agree with it.
constexpr std::uint32_t PowerBySquares(int e) {
  std::uint32_t r = kOne;
  for (std::size_t k = 0; e != 0; ++k, e >>= 1) {
    if (e & 1) r = MultiplyModP(kSquares[k], r);
  }
  return r;
}
constexpr bool FoldConstantsAgree(const FoldConstants& k, int bits) {
  return k.low == PowerBySquares(bits + 31) && k.high == PowerBySquares(bits - 33);
}
static_assert(FoldConstantsAgree(kFold128, 128) && FoldConstantsAgree(kFold256, 256) &&
              FoldConstantsAgree(kFold512, 512) && FoldConstantsAgree(kFold1024, 1024) &&
              FoldConstantsAgree(kFold2048, 2048));

#ifdef QV_CRC32_X86

__attribute__((target("sse2"), always_inline)) inline __m128i Load(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("pclmul,sse2"), always_inline)) inline __m128i Fold(__m128i x, __m128i k,
                                                                          __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(x, k, 0x00);
  const __m128i high = _mm_clmulepi64_si128(x, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("sse2"), always_inline)) inline __m128i Constants128(const FoldConstants& k) {
  return _mm_set_epi64x(k.high, k.low);
}

// The end every path shares: x stands for everything before p; fold the whole 16-byte lanes
// that are left into it, then run the table over it and the last fewer than 16 bytes.
__attribute__((target("pclmul,sse2"), always_inline)) inline std::uint32_t FinishLane(
    __m128i x, const std::uint8_t* p, std::size_t n) {
  const __m128i k128 = Constants128(kFold128);
  for (; n >= 16; n -= 16, p += 16) x = Fold(x, k128, Load(p));
  alignas(16) std::uint8_t rest[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(rest), x);
  return UpdateBytewise(UpdateTable(0, rest, 16), p, n);
}

__attribute__((target("pclmul,sse2"), force_align_arg_pointer)) std::uint32_t UpdateClmul(
    std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
  if (n < 64) return UpdateTable(crc, p, n);

  // The register XORed into the first four bytes gives a message whose CRC from a zero
  // register is the same; the folding then carries four lanes 64 bytes at a time.
  __m128i x0 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x1 = Load(p + 16);
  __m128i x2 = Load(p + 32);
  __m128i x3 = Load(p + 48);
  p += 64;
  n -= 64;
  const __m128i k512 = Constants128(kFold512);
  for (; n >= 64; n -= 64, p += 64) {
    x0 = Fold(x0, k512, Load(p));
    x1 = Fold(x1, k512, Load(p + 16));
    x2 = Fold(x2, k512, Load(p + 32));
    x3 = Fold(x3, k512, Load(p + 48));
  }
  const __m128i k128 = Constants128(kFold128);
  return FinishLane(Fold(Fold(Fold(x0, k128, x1), k128, x2), k128, x3), p, n);
}

// ---- 256-bit vectors (AVX2 and VPCLMULQDQ) -------------------------------------------------
// Four registers of two lanes each carry 128 bytes a step. Their loads start at a multiple of
// 32 bytes (the table takes the bytes before it), so that none straddles a cache line.

#define QV_CRC32_TARGET_256 "avx2,pclmul,vpclmulqdq"

__attribute__((target(QV_CRC32_TARGET_256), always_inline)) inline __m256i Load256(
    const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target(QV_CRC32_TARGET_256), always_inline)) inline __m256i Constants256(
    const FoldConstants& k) {
  return _mm256_broadcastsi128_si256(Constants128(k));
}

__attribute__((target(QV_CRC32_TARGET_256), always_inline)) inline __m256i Fold256(__m256i x,
                                                                                 __m256i k,
                                                                                 __m256i next) {
  const __m256i low = _mm256_clmulepi64_epi128(x, k, 0x00);
  const __m256i high = _mm256_clmulepi64_epi128(x, k, 0x11);
  return _mm256_xor_si256(_mm256_xor_si256(low, high), next);
}

// The first lane of x moved 128 bits onto the second.
__attribute__((target(QV_CRC32_TARGET_256), always_inline)) inline __m128i Lanes256(__m256i x) {
  return Fold(_mm256_castsi256_si128(x), Constants128(kFold128), _mm256_extracti128_si256(x, 1));
}

constexpr std::size_t kStep256 = 128;

__attribute__((target(QV_CRC32_TARGET_256), force_align_arg_pointer)) std::uint32_t
UpdateVpclmul256(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
  if (n < kStep256 + 32) return UpdateClmul(crc, p, n);
  const std::size_t skew = (0 - reinterpret_cast<std::uintptr_t>(p)) & 31;
  crc = UpdateTable(crc, p, skew);
  p += skew;
  n -= skew;

  __m256i x0 = _mm256_xor_si256(Load256(p), _mm256_zextsi128_si256(_mm_cvtsi32_si128(static_cast<int>(crc))));
  __m256i x1 = Load256(p + 32);
  __m256i x2 = Load256(p + 64);
  __m256i x3 = Load256(p + 96);
  p += kStep256;
  n -= kStep256;
  const __m256i k1024 = Constants256(kFold1024);
  for (; n >= kStep256; n -= kStep256, p += kStep256) {
    x0 = Fold256(x0, k1024, Load256(p));
    x1 = Fold256(x1, k1024, Load256(p + 32));
    x2 = Fold256(x2, k1024, Load256(p + 64));
    x3 = Fold256(x3, k1024, Load256(p + 96));
  }
  const __m256i k256 = Constants256(kFold256);
  __m256i x = Fold256(Fold256(Fold256(x0, k256, x1), k256, x2), k256, x3);
  for (; n >= 32; n -= 32, p += 32) x = Fold256(x, k256, Load256(p));
  const std::uint32_t result = FinishLane(Lanes256(x), p, n);
  _mm256_zeroupper();
  return result;
}

// ---- 512-bit vectors (AVX-512 and VPCLMULQDQ) ----------------------------------------------
// Four registers of four lanes each carry 256 bytes a step, from a multiple of 64 bytes; the
// two products and the next data meet in one three-way XOR (VPTERNLOGD, truth table 0x96).

#define QV_CRC32_TARGET_512 "avx2,avx512f,avx512vl,pclmul,vpclmulqdq"

// GCC 12's AVX-512 headers pass an undefined vector as the unused merge source of a broadcast
// or an extraction, and its flow analysis then warns of an uninitialised value here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

__attribute__((target(QV_CRC32_TARGET_512), always_inline)) inline __m512i Load512(
    const std::uint8_t* p) {
  return _mm512_loadu_si512(p);
}

__attribute__((target(QV_CRC32_TARGET_512), always_inline)) inline __m512i Fold512(__m512i x,
                                                                                 __m512i k,
                                                                                 __m512i next) {
  const __m512i low = _mm512_clmulepi64_epi128(x, k, 0x00);
  const __m512i high = _mm512_clmulepi64_epi128(x, k, 0x11);
  return _mm512_ternarylogic_epi32(low, high, next, 0x96);
}

__attribute__((target(QV_CRC32_TARGET_512), always_inline)) inline __m512i Constants512(
    const FoldConstants& k) {
  return _mm512_broadcast_i32x4(Constants128(k));
}

constexpr std::size_t kStep512 = 256;

__attribute__((target(QV_CRC32_TARGET_512), force_align_arg_pointer)) std::uint32_t
UpdateVpclmul512(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
  if (n < kStep512 + 64) return UpdateVpclmul256(crc, p, n);
  const std::size_t skew = (0 - reinterpret_cast<std::uintptr_t>(p)) & 63;
  crc = UpdateTable(crc, p, skew);
  p += skew;
  n -= skew;

  __m512i x0 = _mm512_xor_si512(Load512(p), _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(crc))));
  __m512i x1 = Load512(p + 64);
  __m512i x2 = Load512(p + 128);
  __m512i x3 = Load512(p + 192);
  p += kStep512;
  n -= kStep512;
  const __m512i k2048 = Constants512(kFold2048);
  for (; n >= kStep512; n -= kStep512, p += kStep512) {
    x0 = Fold512(x0, k2048, Load512(p));
    x1 = Fold512(x1, k2048, Load512(p + 64));
    x2 = Fold512(x2, k2048, Load512(p + 128));
    x3 = Fold512(x3, k2048, Load512(p + 192));
  }
  const __m512i k512 = Constants512(kFold512);
  __m512i x = Fold512(Fold512(Fold512(x0, k512, x1), k512, x2), k512, x3);
  for (; n >= 64; n -= 64, p += 64) x = Fold512(x, k512, Load512(p));
  // The first half moved 256 bits onto the second, then its first lane 128 bits onto the other.
  const __m256i y = Fold256(_mm512_castsi512_si256(x), Constants256(kFold256),
                            _mm512_extracti64x4_epi64(x, 1));
  const std::uint32_t result = FinishLane(Lanes256(y), p, n);
  _mm256_zeroupper();
  return result;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif  // QV_CRC32_X86

constexpr Crc32Kernel kPortableKernel{"slice16", UpdateTable, true};

std::span<const Crc32Kernel> Kernels() {
#ifdef QV_CRC32_X86
  const ProcessorFeatures& cpu = CpuFeatures();
  const bool clmul = cpu.pclmul && cpu.sse2;
  const bool wide = clmul && cpu.avx2 && cpu.vpclmul;
  static const Crc32Kernel kernels[] = {
      kPortableKernel,
      {"pclmul", UpdateClmul, clmul},
      {"vpclmul256", UpdateVpclmul256, wide},
      {"vpclmul512", UpdateVpclmul512, wide && cpu.avx512},
  };
  return kernels;
#else
  static const Crc32Kernel kernels[] = {kPortableKernel};
  return kernels;
#endif
}

using Chosen = KernelChoice<Crc32UpdateFn, Kernels>;

}  // namespace

Crc32Shifter::Crc32Shifter(std::uint64_t byte_count) : factor_(kOne) {
  // x^(8n) = product of x^(2^(k+3)) over the bits k of n.
  for (std::size_t k = 3; byte_count != 0; ++k, byte_count >>= 1) {
    if (byte_count & 1) factor_ = MultiplyModP(kSquares[k], factor_);
  }
}

std::uint32_t Crc32Shifter::operator()(std::uint32_t crc) const { return MultiplyModP(factor_, crc); }

const std::array<std::uint32_t, 256>& Crc32Table() { return kTables[0]; }

std::span<const Crc32Kernel> Crc32Kernels() { return Kernels(); }

std::uint32_t Crc32Update(std::uint32_t crc, const void* bytes, std::size_t count) {
  if (bytes == nullptr || count == 0) return crc;
  return Chosen::Get()(crc, static_cast<const std::uint8_t*>(bytes),
                                                  count);
}

std::uint32_t Crc32OfBuffer(const void* bytes, std::size_t count) {
  return Crc32Finish(Crc32Update(kCrc32Start, bytes, count));
}

std::string Crc32ToHex(std::uint32_t crc) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, crc >>= 4) text[i] = kDigits[crc & 15];
  return text;
}

std::string Crc32ToDecimal(std::uint32_t crc) { return std::to_string(crc); }

}  // namespace qv
