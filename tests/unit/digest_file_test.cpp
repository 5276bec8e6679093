// Whole-file digests and the quick middle-of-file checksum, over readers in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "text/Crc32.h"
#include "text/FileDigests.h"

namespace {

// A file whose byte at offset o is Byte(o), of any size (nothing is stored). Reads return at
// most `max_read` bytes and are logged; a read touching `fail_at` fails; reads stop short of
// `hole_from` and return 0 from there up to `hole_to` (an end that later reads find moved on,
// as in a file that grows while it is hashed). Reopened copies share all that but the log.
class TPatternFile : public qv::TFileReader {
 public:
  explicit TPatternFile(std::uint64_t size,
                        std::function<std::uint8_t(std::uint64_t)> byte = Default)
      : size_(size), byte_(std::move(byte)) {}

  static std::uint8_t Default(std::uint64_t o) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(o * 2654435761u) >> 24);
  }

  std::uint64_t Size() override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    reads.emplace_back(offset, count);
    if (offset >= size_ || (offset >= hole_from && offset < hole_to)) return 0;
    const std::uint64_t end = offset < hole_from ? std::min(size_, hole_from) : size_;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>({count, max_read, end - offset}));
    if (fail_at >= offset && fail_at < offset + n) throw qv::HashReadError("device error");
    auto* out = static_cast<std::uint8_t*>(buffer);
    for (std::size_t i = 0; i < n; ++i) out[i] = byte_(offset + i);
    return n;
  }

  qv::SeekPenalty Seeks() override { return seeks; }

  std::unique_ptr<qv::TFileReader> Reopen() override {
    ++reopened;
    if (!reopenable) return nullptr;
    auto copy = std::make_unique<TPatternFile>(size_, byte_);
    copy->max_read = max_read;
    copy->fail_at = fail_at;
    copy->hole_from = hole_from;
    copy->hole_to = hole_to;
    return copy;
  }

  std::uint64_t max_read = ~std::uint64_t{0};
  std::uint64_t fail_at = ~std::uint64_t{0};
  std::uint64_t hole_from = ~std::uint64_t{0};
  std::uint64_t hole_to = ~std::uint64_t{0};
  bool reopenable = true;
  qv::SeekPenalty seeks = qv::SeekPenalty::kUnknown;
  int reopened = 0;
  std::vector<std::pair<std::uint64_t, std::size_t>> reads;

 private:
  std::uint64_t size_;
  std::function<std::uint8_t(std::uint64_t)> byte_;
};

std::vector<std::uint8_t> Content(TPatternFile& file) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = TPatternFile::Default(i);
  return bytes;
}

// The sum of the little-endian words first .. first+count-1, straight from the pattern.
std::uint32_t WordSum(const std::function<std::uint8_t(std::uint64_t)>& byte, std::uint64_t first,
                      std::uint64_t count) {
  std::uint32_t sum = 0;
  for (std::uint64_t w = first; w < first + count; ++w) {
    const std::uint64_t o = 4 * w;
    sum += byte(o) | byte(o + 1) << 8 | byte(o + 2) << 16 |
           static_cast<std::uint32_t>(byte(o + 3)) << 24;
  }
  return sum;
}

TEST(DigestFile, WholeFileDigestsDoNotDependOnHowTheFileIsRead) {
  for (std::uint64_t size : {0, 1, 63, 64, 4095, 65535, 65536, 65537, 200000}) {
    TPatternFile file(size);
    const std::vector<std::uint8_t> bytes = Content(file);
    const qv::Md5Digest md5 = qv::Md5OfBuffer(bytes.data(), bytes.size());
    const qv::Sha1Digest sha1 = qv::Sha1OfBuffer(bytes.data(), bytes.size());
    const std::uint32_t crc = qv::Crc32OfBuffer(bytes.data(), bytes.size());
    for (const qv::TReadLayout layout : {qv::TReadLayout{}, qv::TReadLayout{65536, 3}, qv::TReadLayout{4096, 1},
                                         qv::TReadLayout{4096, 64}, qv::TReadLayout{61, 15}}) {
      const std::size_t piece = layout.piece;
      for (std::uint64_t max_read : {~std::uint64_t{0}, std::uint64_t{1000}}) {
        if (piece == 61 && size > 70000) continue;  // slow enough already at 65537
        file.max_read = max_read;
        file.reads.clear();
        EXPECT_EQ(qv::Md5OfFile(file, layout), md5) << size << " " << piece << " " << max_read;
        EXPECT_EQ(qv::Sha1OfFile(file, layout), sha1) << size << " " << piece << " " << max_read;
        EXPECT_EQ(qv::Crc32OfFile(file, layout), crc) << size << " " << piece << " " << max_read;
        for (const auto& read : file.reads) EXPECT_LE(read.second, piece);
      }
    }
  }
}

// CRC-32 on several readers, each taking every n-th piece: the same as one reader in order,
// whatever the number of readers, the pieces, short reads and the last piece's length.
TEST(DigestFile, Crc32OnSeveralReadersEqualsOneReaderInOrder) {
  constexpr std::size_t kPiece = 4096;
  for (std::uint64_t size : {std::size_t{0}, std::size_t{1}, 4 * kPiece - 1, 4 * kPiece, 4 * kPiece + 1,
                             std::size_t{200000}, 7 * kPiece}) {
    TPatternFile file(size);
    const std::vector<std::uint8_t> bytes = Content(file);
    const std::uint32_t crc = qv::Crc32OfBuffer(bytes.data(), bytes.size());
    for (std::size_t piece : {kPiece, kPiece + 3}) {
      for (unsigned readers : {2u, 3u, 4u, 7u}) {
        for (std::uint64_t max_read : {~std::uint64_t{0}, std::uint64_t{1000}}) {
          file.max_read = max_read;
          file.reopened = 0;
          EXPECT_EQ(qv::Crc32OfFile(file, piece, readers), crc) << size << " " << piece << " " << readers;
          EXPECT_EQ(file.reopened != 0, size / piece >= 4) << "several readers only for several pieces";
        }
      }
    }
  }
}

// The read layout from the level-2 cache: pieces of a quarter of it within 256 KiB..1 MiB,
// seven ahead.
TEST(DigestFile, ReadLayoutFollowsTheSecondLevelCache) {
  constexpr std::size_t kKiB = 1024;
  const struct {
    std::size_t cache, piece;
  } cases[] = {
      {0, 256 * kKiB},           {1024 * kKiB, 256 * kKiB}, {512 * kKiB, 256 * kKiB},
      {2048 * kKiB, 512 * kKiB}, {3072 * kKiB, 512 * kKiB}, {64 * kKiB, 256 * kKiB},
      {32768 * kKiB, 1024 * kKiB}, {1280 * kKiB, 256 * kKiB},  // 1.25 MiB, as some cores have
  };
  for (const auto& c : cases) {
    const qv::TReadLayout layout = qv::ReadLayoutFor(c.cache);
    EXPECT_EQ(layout.piece, c.piece) << c.cache;
    EXPECT_EQ(layout.ahead, 7u) << c.cache;
  }
}

// The number of CRC-32 readers: several only for a file of several pieces on storage that
// does not seek at a cost, one per core and at most four.
TEST(DigestFile, Crc32ReaderCountByFileCoresAndSeeks) {
  using qv::SeekPenalty;
  constexpr std::size_t kMiB = 1 << 20;
  struct Case {
    std::uint64_t size;
    unsigned cores;
    SeekPenalty seeks;
    unsigned readers;
  } cases[] = {
      {4 * kMiB, 2, SeekPenalty::kNone, 2},           {4 * kMiB, 2, SeekPenalty::kUnknown, 2},
      {4 * kMiB, 2, SeekPenalty::kIncurred, 1},       {4 * kMiB - 1, 8, SeekPenalty::kNone, 1},
      {0, 8, SeekPenalty::kNone, 1},                  {1ull << 40, 8, SeekPenalty::kNone, 4},
      {1ull << 40, 3, SeekPenalty::kUnknown, 3},      {1ull << 40, 16, SeekPenalty::kIncurred, 1},
      {1ull << 40, 1, SeekPenalty::kNone, 1},         {1ull << 40, 0, SeekPenalty::kNone, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qv::Crc32ReaderCount(c.size, kMiB, c.cores, c.seeks), c.readers)
        << c.size << " bytes, " << c.cores << " cores, seeks " << static_cast<int>(c.seeks);
}

// A file on storage that seeks at a cost is read by one reader in order.
TEST(DigestFile, Crc32ReadsInOrderWhereSeeksCost) {
  constexpr std::size_t kPiece = 4096;
  TPatternFile file(64 * kPiece);
  const std::vector<std::uint8_t> bytes = Content(file);
  file.seeks = qv::SeekPenalty::kIncurred;
  EXPECT_EQ(qv::Crc32OfFile(file, kPiece), qv::Crc32OfBuffer(bytes.data(), bytes.size()));
  EXPECT_EQ(file.reopened, 0);
  file.seeks = qv::SeekPenalty::kNone;
  EXPECT_EQ(qv::Crc32OfFile(file, kPiece), qv::Crc32OfBuffer(bytes.data(), bytes.size()));
  EXPECT_EQ(file.reopened != 0, std::thread::hardware_concurrency() > 1);
}

TEST(DigestFile, Crc32ReadsInOrderWhenTheFileCannotBeReopened) {
  TPatternFile file(100000);
  const std::vector<std::uint8_t> bytes = Content(file);
  file.reopenable = false;
  EXPECT_EQ(qv::Crc32OfFile(file, 4096, 4), qv::Crc32OfBuffer(bytes.data(), bytes.size()));
  EXPECT_EQ(file.reopened, 1);
}

// One reader meets the end inside piece 5 while another still reads piece 6 or later: the file
// is read again in order, which stops at that first end, as reading in order always does.
TEST(DigestFile, Crc32ReadersThatMeetDifferentEndsFallBackToOneReader) {
  constexpr std::size_t kPiece = 4096;
  for (std::uint64_t hole_from : {5 * kPiece, 5 * kPiece + 100}) {
    TPatternFile file(20 * kPiece);
    file.hole_from = hole_from;
    file.hole_to = 6 * kPiece;
    const std::vector<std::uint8_t> bytes = Content(file);
    for (unsigned readers : {2u, 3u, 4u}) {
      file.reads.clear();
      EXPECT_EQ(qv::Crc32OfFile(file, kPiece, readers), qv::Crc32OfBuffer(bytes.data(), hole_from))
          << hole_from << " " << readers;
      EXPECT_EQ(file.reads.front().first, 0u);
      EXPECT_TRUE(std::count(file.reads.begin(), file.reads.end(), file.reads.front()) == 2)
          << "read again from the start";
    }
  }
}

TEST(DigestFile, EmptyFileDigests) {
  TPatternFile file(0);
  EXPECT_EQ(qv::DigestToHex(qv::Md5OfFile(file)), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(qv::Sha1ToHex(qv::Sha1OfFile(file)), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  EXPECT_EQ(qv::Crc32ToHex(qv::Crc32OfFile(file)), "00000000");
}

TEST(DigestFile, ReadFailureReachesTheCaller) {
  TPatternFile file(300000);
  file.fail_at = 150000;
  EXPECT_THROW(qv::Md5OfFile(file), qv::HashReadError);
  EXPECT_THROW(qv::Sha1OfFile(file), qv::HashReadError);
  EXPECT_THROW(qv::Crc32OfFile(file), qv::HashReadError);
  for (unsigned readers : {1u, 2u, 3u}) {
    EXPECT_THROW(qv::Crc32OfFile(file, 4096, readers), qv::HashReadError) << readers;
  }
}

struct WindowCase {
  std::uint64_t size;
  std::uint64_t first_word;  // window start
  std::uint64_t words;       // window length
};

// The examples of the checksum's definition, and the edges of its window.
constexpr WindowCase kWindows[] = {
    {4, 0, 0},
    {7, 0, 0},
    {11, 1, 0},
    {12, 1, 1},
    {16, 2, 1},
    {19, 2, 1},
    {4000, 500, 499},
    {4003, 500, 499},
    {4008, 501, 500},
    {10000, 1250, 500},
    {1 << 20, 1 << 17, 500},
};

TEST(DigestMiddleChecksum, SumsTheWindowFromTheMiddle) {
  for (const WindowCase& c : kWindows) {
    TPatternFile file(c.size);
    const std::uint32_t expected = WordSum(TPatternFile::Default, c.first_word, c.words);
    EXPECT_EQ(qv::FileMiddleChecksum(file), expected) << c.size;
    if (c.words != 0) {
      ASSERT_FALSE(file.reads.empty());
      EXPECT_EQ(file.reads.front().first, 4 * c.first_word) << c.size;
    }
    std::uint64_t total = 0;
    for (const auto& read : file.reads) total += read.second;
    EXPECT_EQ(total, 4 * c.words) << "reads only the window, size " << c.size;
  }
}

TEST(DigestMiddleChecksum, KnownValues) {
  // Bytes 8..11 of a 16-byte file hold the word.
  TPatternFile sixteen(
      16, [](std::uint64_t o) -> std::uint8_t { return o >= 8 && o < 12 ? 0x11 * (o - 7) : 0xEE; });
  EXPECT_EQ(qv::FileMiddleChecksum(sixteen), 0x44332211u);
  // 499 words of 0xFFFFFFFF wrap around modulo 2^32.
  TPatternFile ones(4000, [](std::uint64_t) -> std::uint8_t { return 0xFF; });
  EXPECT_EQ(qv::FileMiddleChecksum(ones), static_cast<std::uint32_t>(499u * 0xFFFFFFFFull));
  EXPECT_EQ(qv::ChecksumToText(qv::FileMiddleChecksum(ones)), "4294966797");
  EXPECT_EQ(qv::ChecksumToText(0), "0");
}

TEST(DigestMiddleChecksum, IgnoresTheFirstHalfAndTheLastWord) {
  const auto base = TPatternFile::Default;
  TPatternFile original(10007, base);
  TPatternFile changed(10007, [base](std::uint64_t o) -> std::uint8_t {
    return (o < 5000 || o >= 10000) ? static_cast<std::uint8_t>(~base(o)) : base(o);
  });
  EXPECT_EQ(qv::FileMiddleChecksum(changed), qv::FileMiddleChecksum(original));
  TPatternFile in_window(10007, [base](std::uint64_t o) -> std::uint8_t {
    return o == 5001 ? static_cast<std::uint8_t>(base(o) + 1) : base(o);
  });
  EXPECT_NE(qv::FileMiddleChecksum(in_window), qv::FileMiddleChecksum(original));
}

TEST(DigestMiddleChecksum, FilesShorterThanOneWordFail) {
  for (std::uint64_t size = 0; size < 4; ++size) {
    TPatternFile file(size);
    EXPECT_THROW(qv::FileMiddleChecksum(file), qv::HashReadError) << size;
  }
}

TEST(DigestMiddleChecksum, ShortAndFailedReads) {
  TPatternFile slow(10000);
  slow.max_read = 3;  // the window still arrives whole
  EXPECT_EQ(qv::FileMiddleChecksum(slow), WordSum(TPatternFile::Default, 1250, 500));

  TPatternFile broken(10000);
  broken.fail_at = 6000;
  EXPECT_THROW(qv::FileMiddleChecksum(broken), qv::HashReadError);
}

// Files of 4 GiB and more place the window by their whole size.
TEST(DigestMiddleChecksum, LargeFilesUseTheirTrueSize) {
  constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
  for (std::uint64_t size :
       {4 * kGiB - 4, 4 * kGiB, 4 * kGiB + 8, 4 * kGiB + 4003, 13 * kGiB + 2}) {
    TPatternFile file(size);
    const std::uint64_t first = size / 4 / 2;
    EXPECT_EQ(qv::FileMiddleChecksum(file), WordSum(TPatternFile::Default, first, 500)) << size;
    ASSERT_FALSE(file.reads.empty());
    EXPECT_EQ(file.reads.front().first, 4 * first) << size;
  }
}

}  // namespace
