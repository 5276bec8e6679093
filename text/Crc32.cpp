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

#ifdef QV_CRC32_X86

// A 16-byte lane X stands for the polynomial of its 128 message bits (bit 0 of byte 0 the
// highest power). Moving X forward over D further bits means replacing it by X * x^D mod P:
// two 64x32-bit carry-less products, the low half of X (its first 8 bytes, worth x^64 more
// than the high half) times x^(D+64) mod P and the high half times x^D mod P. The result, at
// most 128 bits, is XORed into the 16 bytes found D bits further on. Each constant sits
// bit-reversed in the low 32 bits of its 64-bit lane, which in reflected order stands for the
// constant times x^32, and a carry-less product of reflected operands comes out multiplied by
// x; so the stored values are x^(D+31) mod P and x^(D-33) mod P, computed as: r = 1, then
// e times: r <<= 1, and if bit 32 is set r ^= 0x104C11DB7; then reverse the 32 bits of r.
struct FoldConstants {
  long long low, high;
};
constexpr FoldConstants kFold128{0xae689191, 0xccaa009e};
constexpr FoldConstants kFold512{0x8f352d95, 0x1d9513d7};

__attribute__((target("sse2"), always_inline)) inline __m128i Load(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("pclmul,sse2"), always_inline)) inline __m128i Fold(__m128i x, __m128i k,
                                                                          __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(x, k, 0x00);
  const __m128i high = _mm_clmulepi64_si128(x, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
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
  const __m128i k512 = _mm_set_epi64x(kFold512.high, kFold512.low);
  for (; n >= 64; n -= 64, p += 64) {
    x0 = Fold(x0, k512, Load(p));
    x1 = Fold(x1, k512, Load(p + 16));
    x2 = Fold(x2, k512, Load(p + 32));
    x3 = Fold(x3, k512, Load(p + 48));
  }
  const __m128i k128 = _mm_set_epi64x(kFold128.high, kFold128.low);
  __m128i x = Fold(Fold(Fold(x0, k128, x1), k128, x2), k128, x3);
  for (; n >= 16; n -= 16, p += 16) x = Fold(x, k128, Load(p));

  // What is left is 16 bytes standing for everything so far, then fewer than 16 bytes.
  alignas(16) std::uint8_t rest[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(rest), x);
  return UpdateBytewise(UpdateTable(0, rest, 16), p, n);
}

#endif  // QV_CRC32_X86

constexpr Crc32Kernel kPortableKernel{"slice16", UpdateTable, true};

std::span<const Crc32Kernel> Kernels() {
#ifdef QV_CRC32_X86
  static const Crc32Kernel kernels[] = {
      kPortableKernel,
      {"pclmul", UpdateClmul, CpuFeatures().pclmul && CpuFeatures().sse2},
  };
  return kernels;
#else
  static const Crc32Kernel kernels[] = {kPortableKernel};
  return kernels;
#endif
}

using Chosen = KernelChoice<Crc32UpdateFn, Kernels>;

// ---- Shifting a CRC ----------------------------------------------------------------------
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
