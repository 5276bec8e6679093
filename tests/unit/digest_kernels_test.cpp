// The code paths of the digest engines give exactly what the portable paths (SHA-1) or an
// independent CRC-32 (zlib's) give, for every length, alignment and split of the input. A path
// this processor lacks is reported as skipped, by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "text/Crc32.h"
#include "text/CpuFeatures.h"
#include "text/Md5.h"
#include "text/Sha1.h"

#if QV_CRC_ORACLE_ZLIB
#include <zlib.h>
#endif

namespace {

constexpr std::size_t kSmallMax = 300;  // every length from 0 to this
constexpr std::size_t kMaxOffset = 16;  // starts at every offset below this
constexpr std::size_t kLarge = (1 << 20) + 4093;

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> data(size);
  for (auto& b : data) b = static_cast<std::uint8_t>(generator());
  return data;
}

// The standard SHA-1 of a message with one kernel doing all the compression: whole blocks
// straight from the message, then the padded last piece.
qv::Sha1Digest Sha1With(const qv::Sha1Kernel& kernel, const std::uint8_t* data, std::size_t size) {
  std::uint32_t state[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
  const std::size_t whole = size / 64;
  kernel.run(state, data, whole);
  const std::vector<std::uint8_t> tail = qv::Sha1Pad(data + whole * 64, size - whole * 64, size);
  kernel.run(state, tail.data(), tail.size() / 64);
  qv::Sha1Digest digest;
  for (int i = 0; i < 5; ++i) {
    for (int b = 0; b < 4; ++b)
      digest[4 * i + b] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * b));
  }
  return digest;
}

TEST(DigestKernels, PortablePathsComeFirstAndAlwaysRun) {
  ASSERT_FALSE(qv::Crc32Kernels().empty());
  ASSERT_FALSE(qv::Sha1Kernels().empty());
  EXPECT_TRUE(qv::Crc32Kernels()[0].available);
  EXPECT_TRUE(qv::Sha1Kernels()[0].available);
}

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
TEST(DigestKernels, DetectionAgreesWithTheKernel) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line) && line.rfind("flags", 0) != 0) {
  }
  std::istringstream words(line);
  const std::set<std::string> flags{std::istream_iterator<std::string>(words), {}};
  ASSERT_TRUE(flags.count("flags"));
  EXPECT_EQ(qv::CpuFeatures().pclmul, flags.count("pclmulqdq") == 1);
  EXPECT_EQ(qv::CpuFeatures().sha, flags.count("sha_ni") == 1);
  EXPECT_EQ(qv::CpuFeatures().sse41, flags.count("sse4_1") == 1);
  EXPECT_EQ(qv::CpuFeatures().ssse3, flags.count("ssse3") == 1);
  EXPECT_EQ(qv::CpuFeatures().avx2, flags.count("avx2") == 1);
  EXPECT_EQ(qv::CpuFeatures().avx512, flags.count("avx512f") == 1 && flags.count("avx512vl") == 1);
  EXPECT_EQ(qv::CpuFeatures().vpclmul, flags.count("vpclmulqdq") == 1);
}
#endif

// The CRC-32 paths, the portable one included, against an independent CRC-32 carried as the
// same register (no complements): zlib's where the test links it (the native build), and
// otherwise (the Windows builds) a byte-table one made here, itself checked against zlib by
// the native build (OracleEqualsZlib).
constexpr std::size_t kCrcMaxOffset = 64;    // starts at every offset below this
constexpr std::size_t kCrcSmallMax = 1100;   // every length up to several steps of the widest path

std::uint32_t TableOracle(std::uint32_t reg, const std::uint8_t* p, std::size_t n) {
  static const std::vector<std::uint32_t> table = [] {
    std::vector<std::uint32_t> t(256);
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i;
      for (int bit = 0; bit < 8; ++bit) r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
      t[i] = r;
    }
    return t;
  }();
  for (; n != 0; --n) reg = (reg >> 8) ^ table[(reg ^ *p++) & 0xff];
  return reg;
}

#if QV_CRC_ORACLE_ZLIB
const char* const kOracleName = "zlib";
std::uint32_t Oracle(std::uint32_t reg, const std::uint8_t* p, std::size_t n) {
  // zlib takes and gives the complemented register, and a 32-bit length.
  uLong crc = ~reg;
  for (; n != 0;) {
    const std::size_t piece = std::min<std::size_t>(n, 1u << 30);
    crc = crc32(crc, p, static_cast<uInt>(piece));
    p += piece;
    n -= piece;
  }
  return ~static_cast<std::uint32_t>(crc);
}

TEST(DigestKernels, OracleEqualsZlib) {
  const std::vector<std::uint8_t> data = RandomBytes(4096, 8);
  for (std::uint32_t start : {0xFFFFFFFFu, 0u, 0x9E3779B9u}) {
    for (std::size_t size : {0, 1, 15, 16, 17, 255, 4096})
      EXPECT_EQ(TableOracle(start, data.data(), size), Oracle(start, data.data(), size)) << size;
  }
}
#else
const char* const kOracleName = "a byte table";
std::uint32_t Oracle(std::uint32_t reg, const std::uint8_t* p, std::size_t n) {
  return TableOracle(reg, p, n);
}
#endif

// Parameter: the index of a path, the portable one first.
class Crc32Path : public testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    if (!Path().available)
      GTEST_SKIP() << "CRC-32 path " << Path().name
                   << " not checked: this processor lacks its instructions, or the system does "
                      "not save their registers";
    std::printf("CRC-32 path %s against %s\n", Path().name, kOracleName);
  }
  const qv::Crc32Kernel& Path() const { return qv::Crc32Kernels()[GetParam()]; }
};

// Every length from 0 to several steps of the widest path, from every offset in a cache line,
// from three registers; the oracle moves on one byte at a time beside it.
TEST_P(Crc32Path, EqualsOracleForEveryLengthAndAlignment) {
  const auto fast = Path().run;
  const std::vector<std::uint8_t> data = RandomBytes(kCrcSmallMax + kCrcMaxOffset, 1);
  for (std::uint32_t start : {0xFFFFFFFFu, 0u, 0x9E3779B9u}) {
    for (std::size_t offset = 0; offset < kCrcMaxOffset; ++offset) {
      const std::uint8_t* p = data.data() + offset;
      std::uint32_t expected = start;
      for (std::size_t size = 0; size <= kCrcSmallMax; ++size) {
        if (size != 0) expected = Oracle(expected, p + size - 1, 1);
        ASSERT_EQ(fast(start, p, size), expected)
            << "size " << size << " offset " << offset << " start " << start;
      }
    }
  }
}

TEST_P(Crc32Path, EqualsOracleOnLargeInputs) {
  const auto fast = Path().run;
  const std::vector<std::uint8_t> data = RandomBytes(kLarge + kCrcMaxOffset, 2);
  for (std::size_t offset : {0, 1, 7, 15, 16, 33, 63}) {
    for (std::size_t size : {kLarge, kLarge - 1, std::size_t{1} << 20, std::size_t{4096 + 48}}) {
      EXPECT_EQ(fast(~0u, data.data() + offset, size), Oracle(~0u, data.data() + offset, size))
          << "size " << size << " offset " << offset;
    }
  }
}

TEST_P(Crc32Path, SplitAnywhereContinuesTheRegister) {
  const auto fast = Path().run;
  const std::vector<std::uint8_t> data = RandomBytes(kCrcSmallMax, 3);
  const std::uint32_t whole = fast(~0u, data.data(), data.size());
  for (std::size_t split = 0; split <= data.size(); ++split) {
    const std::uint32_t first = fast(~0u, data.data(), split);
    ASSERT_EQ(fast(first, data.data() + split, data.size() - split), whole) << split;
  }
}

INSTANTIATE_TEST_SUITE_P(Digest, Crc32Path,
                         testing::Range<std::size_t>(0, qv::Crc32Kernels().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return std::string(qv::Crc32Kernels()[info.param].name);
                         });

// The library runs the fastest path the processor has.
TEST(DigestKernels, EngineRunsTheFastestAvailablePath) {
  const qv::Crc32Kernel& chosen = qv::FastestKernelOf(qv::Crc32Kernels());
  std::printf("CRC-32 runs %s\n", chosen.name);
  for (std::size_t i = &chosen - qv::Crc32Kernels().data() + 1; i < qv::Crc32Kernels().size(); ++i)
    EXPECT_FALSE(qv::Crc32Kernels()[i].available) << qv::Crc32Kernels()[i].name;
  const std::vector<std::uint8_t> data = RandomBytes(5000, 9);
  EXPECT_EQ(qv::Crc32Update(~0u, data.data(), data.size()), chosen.run(~0u, data.data(), data.size()));
}

// Parameter: the index of a path after the portable one.
class Sha1Path : public testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    if (!Path().available) GTEST_SKIP() << Path().name << " needs a newer processor";
  }
  static const qv::Sha1Kernel& Portable() { return qv::Sha1Kernels()[0]; }
  const qv::Sha1Kernel& Path() const { return qv::Sha1Kernels()[GetParam()]; }
};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Sha1Path);

TEST_P(Sha1Path, EqualsPortableForEveryLengthAndAlignment) {
  const std::vector<std::uint8_t> data = RandomBytes(kSmallMax + kMaxOffset, 4);
  for (std::size_t offset = 0; offset < kMaxOffset; ++offset) {
    for (std::size_t size = 0; size <= kSmallMax; ++size) {
      ASSERT_EQ(Sha1With(Path(), data.data() + offset, size),
                Sha1With(Portable(), data.data() + offset, size))
          << "size " << size << " offset " << offset;
    }
  }
}

TEST_P(Sha1Path, EqualsPortableOnLargeInputs) {
  const std::vector<std::uint8_t> data = RandomBytes(kLarge + kMaxOffset, 5);
  for (std::size_t offset : {0, 1, 7, 15}) {
    EXPECT_EQ(Sha1With(Path(), data.data() + offset, kLarge),
              Sha1With(Portable(), data.data() + offset, kLarge))
        << offset;
  }
}

INSTANTIATE_TEST_SUITE_P(Digest, Sha1Path, testing::Range<std::size_t>(1, qv::Sha1Kernels().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           std::string name = qv::Sha1Kernels()[info.param].name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// The streaming engines (on the fastest path) against one-shot digests of the portable path,
// with the input split in two at every offset.
TEST(DigestStreaming, SplitAtEveryOffsetOfSmallInputs) {
  const std::vector<std::uint8_t> data = RandomBytes(kSmallMax, 6);
  for (std::size_t size = 0; size <= kSmallMax; ++size) {
    const qv::Sha1Digest sha1 = Sha1With(qv::Sha1Kernels()[0], data.data(), size);
    const qv::Md5Digest md5 = qv::Md5OfBuffer(data.data(), size);
    for (std::size_t split = 0; split <= size; ++split) {
      qv::Sha1Context sha1_context;
      qv::Sha1Init(sha1_context);
      qv::Sha1Update(sha1_context, data.data(), split);
      qv::Sha1Update(sha1_context, data.data() + split, size - split);
      ASSERT_EQ(qv::Sha1Final(sha1_context), sha1) << "size " << size << " split " << split;

      qv::Md5Context md5_context;
      qv::Md5Init(md5_context);
      qv::Md5Update(md5_context, data.data(), split);
      qv::Md5Update(md5_context, data.data() + split, size - split);
      ASSERT_EQ(qv::Md5Final(md5_context), md5) << "size " << size << " split " << split;
    }
  }
}

TEST(DigestStreaming, ByteByByteEqualsOneShot) {
  const std::vector<std::uint8_t> data = RandomBytes(1000, 7);
  qv::Md5Context md5;
  qv::Sha1Context sha1;
  qv::Md5Init(md5);
  qv::Sha1Init(sha1);
  std::uint32_t crc = qv::kCrc32Start;
  for (std::uint8_t b : data) {
    qv::Md5Update(md5, &b, 1);
    qv::Sha1Update(sha1, &b, 1);
    crc = qv::Crc32Update(crc, &b, 1);
  }
  EXPECT_EQ(qv::Md5Final(md5), qv::Md5OfBuffer(data.data(), data.size()));
  EXPECT_EQ(qv::Sha1Final(sha1), qv::Sha1OfBuffer(data.data(), data.size()));
  EXPECT_EQ(qv::Crc32Finish(crc), qv::Crc32OfBuffer(data.data(), data.size()));
}

}  // namespace
