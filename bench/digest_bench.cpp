// Throughput of the digest engines against the best libraries on this machine, in memory on
// one buffer, and of the file digests by read-piece size (the layout ReadLayoutFor chooses marked).
//
//   digest_bench [--mib N] [--repeat N] [--no-files]
//
// Every figure is the best of --repeat runs; ratios are ours / peer (above 1: we are faster).
// The first row of an engine is what the library runs, with the path it chose in brackets.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "text/Crc32.h"
#include "text/CpuFeatures.h"
#include "text/FileDigests.h"
#include "text/Md5.h"
#include "text/Sha1.h"

#if QV_BENCH_OPENSSL
#include <openssl/evp.h>
#endif
#if QV_BENCH_ZLIB
#include <zlib.h>
#endif
#if QV_BENCH_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace {

// Runs in two stages over the same pseudo-random bytes. main parses the options, fills one buffer
// and, for each engine, gives Compare a list of closures, which it times in turn and whose hex
// results it checks against each other. FilePieces then writes the front of that buffer to a
// temporary file and times the file digests through TPosixFile and BestMBps. The closures borrow
// the buffer, so it must outlive them, and g_repeat, shared by both timers, must be set before the
// first timing and stay at least 1.
int g_repeat = 5;

// Best throughput in MB/s (10^6 bytes per second) of `run` over `bytes` bytes.
double BestMBps(std::size_t bytes, const std::function<void()>& run) {
  // Larger than any real time, so the first run replaces it.
  double best = 1e300;
  for (int i = 0; i < g_repeat; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds);
  }
  // Decimal megabytes, although buffer sizes are given in MiB: 256 MiB is 268,435,456 bytes, so a
  // best time of 0.1 s gives 2684 MB/s.
  return static_cast<double>(bytes) / best / 1e6;
}

struct Contender {
  std::string name;
  std::function<std::string()> run;  // returns the result, to check that all agree
};

// Times the contenders in turn, `g_repeat` rounds, each round running every contender once so
// that a busy moment on the machine does not fall on one of them only.
void Compare(const char* engine, std::size_t bytes, const std::vector<Contender>& ours,
             const std::vector<Contender>& peers) {
  // Ours go first: an index below ours.size() marks one of our rows, and row 0 becomes the
  // reference for the results.
  std::vector<Contender> all = ours;
  all.insert(all.end(), peers.begin(), peers.end());
  std::vector<double> best(all.size(), 1e300);
  std::vector<std::string> results(all.size());
  for (int round = 0; round < g_repeat; ++round) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      results[i] = all[i].run();
      const double s =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      best[i] = std::min(best[i], s);
    }
  }
  std::printf("%s\n", engine);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const double mbps = static_cast<double>(bytes) / best[i] / 1e6;
    std::printf("  %-24s %9.0f MB/s", all[i].name.c_str(), mbps);
    if (i < ours.size()) {
      for (std::size_t p = ours.size(); p < all.size(); ++p) {
        // Both rows cover the same bytes, so the inverse ratio of times is the ratio of speeds:
        // peer 0.20 s, ours 0.10 s prints 2.000x.
        std::printf("  %5.3fx %s", best[p] / best[i], all[p].name.c_str());
      }
    }
    if (results[i] != results[0]) std::printf("  RESULT DIFFERS: %s", results[i].c_str());
    std::printf("\n");
  }
  if (peers.empty()) std::printf("  (no peer library installed)\n");
}

// SHA-1 with one given path doing all the compression.
qv::Sha1Digest Sha1WithPath(const qv::Sha1Kernel& path, const std::uint8_t* data,
                            std::size_t size) {
  std::uint32_t state[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
  // A path takes whole 64-byte blocks only; the 0 to 63 bytes left over go through the padding
  // below.
  const std::size_t whole = size / 64;
  path.run(state, data, whole);
  // The total size is passed too, because SHA-1 padding ends with the length of the whole message,
  // not of the tail. For 100 bytes, one block runs directly and 36 bytes are padded to one more;
  // for 120 bytes, the 56 left leave no room for the marker and the 8-byte length, so the tail
  // takes two blocks.
  const std::vector<std::uint8_t> tail = qv::Sha1Pad(data + whole * 64, size - whole * 64, size);
  path.run(state, tail.data(), tail.size() / 64);
  qv::Sha1Digest digest;
  // SHA-1 writes its words high byte first: byte 5 is state[1] shifted right by 16.
  for (int i = 0; i < 20; ++i)
    digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

// A file read with pread, as the Win32 layer reads with ReadFile at an offset.
class TPosixFile : public qv::TFileReader {
 public:
  explicit TPosixFile(const char* path) : fd_(open(path, O_RDONLY)) {}
  ~TPosixFile() override {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Moving the file position here does not disturb ReadAt, which passes its own offset.
  std::uint64_t Size() override { return static_cast<std::uint64_t>(lseek(fd_, 0, SEEK_END)); }
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    const ssize_t n = pread(fd_, buffer, count, static_cast<off_t>(offset));
    // Thrown before the cast, which would turn -1 into a huge count. A short read, or 0 at the end
    // of the file, is returned as it is.
    if (n < 0) throw qv::HashReadError("read failed");
    return static_cast<std::size_t>(n);
  }

 private:
  // Owned and closed by the destructor; negative if the open failed.
  int fd_;
};

void FilePieces(const std::vector<std::uint8_t>& data) {
  // At most 64 MiB: the default 256 MiB buffer gives a 64 MiB file, a 16 MiB buffer a 16 MiB one.
  const std::size_t size = std::min<std::size_t>(data.size(), std::size_t{64} << 20);
  // A writable array, since mkstemp replaces the X's in place.
  char path[] = "/tmp/qv_digest_benchXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0 || write(fd, data.data(), size) != static_cast<ssize_t>(size)) {
    std::printf("file pieces: cannot write a temporary file, skipped\n");
    return;
  }
  close(fd);
  TPosixFile file(path);
  std::printf("\nfile digests by read piece (%zu MiB file in the page cache, MB/s)\n", size >> 20);
  // Every piece with the chosen depth of read-ahead; the chosen piece also with deeper rings.
  const qv::TReadLayout chosen = qv::ReadLayoutFor(qv::CpuFeatures().secondLevelCache);
  std::vector<qv::TReadLayout> layouts;
  // Doubling from 4 KiB to 4 MiB gives 11 pieces. The chosen layout gets its mark only if its
  // piece is one of these.
  for (std::size_t piece = 4096; piece <= (std::size_t{4} << 20); piece *= 2) {
    layouts.push_back({piece, chosen.ahead});
    if (piece == chosen.piece)
      for (unsigned ahead : {7u, 15u}) layouts.push_back({piece, ahead});
  }
  std::printf("  %8s %5s %9s %9s %9s\n", "piece", "ahead", "MD5", "SHA-1", "CRC-32");
  for (const qv::TReadLayout& layout : layouts) {
    const double md5 = BestMBps(size, [&] { qv::Md5OfFile(file, layout); });
    const double sha1 = BestMBps(size, [&] { qv::Sha1OfFile(file, layout); });
    const double crc = BestMBps(size, [&] { qv::Crc32OfFile(file, layout); });
    const bool isChosen = layout.piece == chosen.piece && layout.ahead == chosen.ahead;
    std::printf("  %7zuK %5u %9.0f %9.0f %9.0f%s\n", layout.piece >> 10, layout.ahead, md5, sha1, crc,
                isChosen ? "   <- ReadLayoutFor this processor's level-2 cache" : "");
  }
  // The reader still has the file open; its data goes once that descriptor is closed on return.
  unlink(path);
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t mib = 256;
  bool files = true;
  for (int i = 1; i < argc; ++i) {
    // An option that lacks its value fails the i + 1 test and ends in the usage message.
    if (!std::strcmp(argv[i], "--mib") && i + 1 < argc) {
      mib = std::strtoul(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
      // atoi gives 0 for text that is no number; at least one round is needed for a best time.
      g_repeat = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--no-files")) {
      files = false;
    } else {
      std::fprintf(stderr, "usage: %s [--mib N] [--repeat N] [--no-files]\n", argv[0]);
      return 2;
    }
  }

  const std::size_t size = mib << 20;
  std::vector<std::uint8_t> data(size);
  // A fixed seed gives the same bytes, and so the same digests, on every run of a given size.
  std::mt19937_64 generator(42);
  // A whole number of MiB is a multiple of 8, so no tail is left unfilled.
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const std::uint64_t v = generator();
    std::memcpy(&data[i], &v, 8);
  }
  const std::uint8_t* bytes = data.data();

  const qv::ProcessorFeatures& cpu = qv::CpuFeatures();
  std::printf(
      "%zu MiB buffer, best of %d; processor: pclmul=%d sha=%d sse4.1=%d avx2=%d avx512=%d "
      "vpclmul=%d, level-2 cache %zu KiB\n\n",
      mib, g_repeat, cpu.pclmul, cpu.sha, cpu.sse41, cpu.avx2, cpu.avx512, cpu.vpclmul,
      cpu.secondLevelCache >> 10);

  // MD5 ----------------------------------------------------------------------------------
  {
    std::vector<Contender> peers;
#if QV_BENCH_OPENSSL
    peers.push_back({"OpenSSL EVP", [&] {
                       unsigned char md[EVP_MAX_MD_SIZE];
                       unsigned int len = 0;
                       EVP_Digest(bytes, size, md, &len, EVP_md5(), nullptr);
                       return qv::DigestToHex(*reinterpret_cast<qv::Md5Digest*>(md));
                     }});
#endif
    Compare("MD5", size, {{"ours", [&] { return qv::DigestToHex(qv::Md5OfBuffer(bytes, size)); }}},
            peers);
  }

  // SHA-1 --------------------------------------------------------------------------------
  {
    // This row goes through the library's own entry point; the rows added below call each path
    // directly, so the two can be compared.
    std::vector<Contender> ours{
        {std::string("ours (") + qv::FastestKernelOf(qv::Sha1Kernels()).name + ")",
         [&] { return qv::Sha1ToHex(qv::Sha1OfBuffer(bytes, size)); }}};
    for (const qv::Sha1Kernel& kernel : qv::Sha1Kernels()) {
      // Running a path whose instructions the processor lacks would end the program.
      if (!kernel.available) continue;
      // The kernel is captured by reference, so the list it comes from must live until Compare has
      // run.
      ours.push_back({std::string("ours, ") + kernel.name + " path", [&kernel, bytes, size] {
                        return qv::Sha1ToHex(Sha1WithPath(kernel, bytes, size));
                      }});
    }
    std::vector<Contender> peers;
#if QV_BENCH_OPENSSL
    peers.push_back({"OpenSSL EVP", [&] {
                       unsigned char md[EVP_MAX_MD_SIZE];
                       unsigned int len = 0;
                       EVP_Digest(bytes, size, md, &len, EVP_sha1(), nullptr);
                       return qv::Sha1ToHex(*reinterpret_cast<qv::Sha1Digest*>(md));
                     }});
#endif
    Compare("SHA-1", size, ours, peers);
  }

  // CRC-32 -------------------------------------------------------------------------------
  {
    std::vector<Contender> ours{
        {std::string("ours (") + qv::FastestKernelOf(qv::Crc32Kernels()).name + ")",
         [&] { return qv::Crc32ToHex(qv::Crc32OfBuffer(bytes, size)); }}};
    for (const qv::Crc32Kernel& kernel : qv::Crc32Kernels()) {
      if (!kernel.available) continue;
      ours.push_back({std::string("ours, ") + kernel.name + " path", [&kernel, bytes, size] {
                        // The path works on the raw register, so the starting ones and the final
                        // inversion are applied here; the peers' functions do both themselves.
                        // With no bytes, the result is ~0xFFFFFFFF, which is 0.
                        return qv::Crc32ToHex(~kernel.run(0xFFFFFFFFu, bytes, size));
                      }});
    }
    std::vector<Contender> peers;
#if QV_BENCH_LIBDEFLATE
    peers.push_back(
        {"libdeflate", [&] { return qv::Crc32ToHex(libdeflate_crc32(0, bytes, size)); }});
#endif
#if QV_BENCH_ZLIB
    peers.push_back({"zlib", [&] {
                       // zlib takes a 32-bit length.
                       uLong crc = crc32(0L, Z_NULL, 0);
                       // Each call continues from the previous CRC, so the pieces give the CRC of
                       // the whole: 2560 MiB goes as 1024, 1024 and 512 MiB. In a single call,
                       // 4096 MiB would be cut to a length of 0.
                       for (std::size_t at = 0; at < size;) {
                         const std::size_t n = std::min<std::size_t>(size - at, 1u << 30);
                         crc = crc32(crc, bytes + at, static_cast<uInt>(n));
                         at += n;
                       }
                       return qv::Crc32ToHex(static_cast<std::uint32_t>(crc));
                     }});
#endif
    Compare("CRC-32", size, ours, peers);
  }

  if (files) FilePieces(data);
  return 0;
}
