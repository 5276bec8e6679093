// The file digests' read-ahead under ThreadSanitizer: files of many sizes read in small pieces
// (so that the reader and the consumer hand over thousands of times), with either side
// sometimes slow so that each of them waits for the other, and reads that fail part-way; and
// CRC-32 on several readers at once, the same way. Every digest must equal the digest of the
// same bytes in memory; any data race, lost wake-up (a hang) or leaked thread makes this
// program fail. The Windows build runs it too, without the sanitizer, over the system's lock
// and condition variable.
#include "text/Crc32.h"
#include "text/FileDigests.h"
#include "tests/unit/tsan/TsanCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <thread>
#endif

namespace {

// A short pause of the calling thread, so that the other side runs meanwhile.
void Pause() {
#ifdef _WIN32
  Sleep(0);
#else
  std::this_thread::sleep_for(std::chrono::microseconds(50));
#endif
}

std::uint8_t ByteAt(std::uint64_t offset) { return static_cast<std::uint8_t>((offset * 2654435761u) >> 24); }

// A file in memory whose reads sometimes pause (the reader is then the slower side) and may
// fail at one offset.
class SlowFile final : public qv::TFileReader {
 public:
  SlowFile(std::uint64_t size, unsigned seed, int pauseOneIn) : size_(size), random_(seed), pauseOneIn_(pauseOneIn) {}
  std::uint64_t Size() override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    if (pauseOneIn_ && random_() % pauseOneIn_ == 0) Pause();
    if (offset >= size_) return 0;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
    if (failAt >= offset && failAt < offset + n) throw qv::HashReadError("device error");
    auto* out = static_cast<std::uint8_t*>(buffer);
    for (std::size_t i = 0; i < n; ++i) out[i] = ByteAt(offset + i);
    return n;
  }
  std::unique_ptr<qv::TFileReader> Reopen() override {
    auto copy = std::make_unique<SlowFile>(size_, static_cast<unsigned>(random_()), pauseOneIn_);
    copy->failAt = failAt;
    return copy;
  }
  std::uint64_t failAt = ~std::uint64_t{0};

 private:
  std::uint64_t size_;
  std::minstd_rand random_;  // used on one side at a time, as the reads are
  int pauseOneIn_;
};

template <typename Call>
bool ThrowsReadError(Call call) {
  try {
    call();
  } catch (const qv::HashReadError&) {
    return true;
  }
  return false;
}

}  // namespace

int main() {
  std::mt19937 random(4242);
  int rounds = 0;
  for (std::uint64_t size : {0, 1, 4095, 4096, 4097, 12288, 100000, 1000003}) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ByteAt(i);
    const qv::Md5Digest md5 = qv::Md5OfBuffer(bytes.data(), bytes.size());
    const qv::Sha1Digest sha1 = qv::Sha1OfBuffer(bytes.data(), bytes.size());
    const std::uint32_t crc = qv::Crc32OfBuffer(bytes.data(), bytes.size());
    for (const qv::TReadLayout piece : {qv::TReadLayout{512, 1}, qv::TReadLayout{4096, 15}, qv::TReadLayout{}}) {
      for (int pause : {0, 3, 50}) {  // never, often and sometimes a slow read
        SlowFile file(size, random(), pause);
        CHECK(qv::Md5OfFile(file, piece) == md5);
        CHECK(qv::Sha1OfFile(file, piece) == sha1);
        CHECK(qv::Crc32OfFile(file, piece) == crc);
        for (unsigned readers : {2u, 3u}) CHECK(qv::Crc32OfFile(file, piece, readers) == crc);
        ++rounds;
      }
    }
  }
  // A read that fails part-way reaches the caller, and the reading thread ends with the call.
  for (int i = 0; i < 50; ++i) {
    SlowFile file(200000, random(), i % 4);
    file.failAt = random() % 200000;
    CHECK(ThrowsReadError([&] { qv::Sha1OfFile(file, 1024); }));
    CHECK(ThrowsReadError([&] { qv::Crc32OfFile(file, 1024, 2 + i % 3); }));
  }
  std::printf("read-ahead digests: %d rounds\n", rounds);
  return qvtest::Finish("read-ahead digests: all checks passed");
}
