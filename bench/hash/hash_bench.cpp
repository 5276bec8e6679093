// Times the file digests inside the substitute host (so Wine's process start is not counted)
// on one file, each engine beside the same engine over the same bytes already in memory, beside
// a mapped view of the file hashed in place, and beside the floor: reading the file with
// ReadFile in the pieces the library reads and doing nothing else. bench/hash/run.sh adds the
// native peers and prints the table.
//   hash_bench.exe PLUGIN FILE [REPEATS] [--layouts]
// Prints tab-separated rows; with --layouts also the file digests at other read layouts.
#include "host/Host.h"
#include "host/MainWindow.h"
#include "host/Plugin.h"
#include "frame/PathsWin32.h"
#include "frame/Resources.h"
#include "frame/Sync.h"
#include "text/Crc32.h"
#include "text/FileDigests.h"
#include "text/FileHashWin32.h"
#include "text/Md5.h"
#include "text/Sha1.h"

#include <windows.h>
#include <cpuid.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

int g_repeats = 3;

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return double(counter.QuadPart) / double(frequency.QuadPart);
}

// The best time of `g_repeats` runs, and the result of the last one.
double Best(const std::function<std::string()>& run, std::string* result = nullptr) {
  double best = 1e300;
  for (int r = 0; r < g_repeats; ++r) {
    const double start = Now();
    std::string got = run();
    best = std::min(best, Now() - start);
    if (result) *result = std::move(got);
  }
  return best;
}

std::string ProcessorName() {
  unsigned words[12] = {};
  if (__get_cpuid_max(0x80000000, nullptr) < 0x80000004) return "unknown processor";
  for (unsigned leaf = 0; leaf < 3; ++leaf)
    __get_cpuid(0x80000002 + leaf, &words[4 * leaf], &words[4 * leaf + 1], &words[4 * leaf + 2], &words[4 * leaf + 3]);
  std::string name(reinterpret_cast<const char*>(words), sizeof words);
  name.erase(name.find_last_not_of(std::string(" \0", 2)) + 1);
  name.erase(0, name.find_first_not_of(' '));
  return name;
}

// The file's bytes, to hash in memory: all of them, or in a 32-bit process at most 256 MiB
// (the address space has no room for a 1 GiB buffer beside the rest).
std::vector<std::uint8_t> Load(const std::wstring& path, std::uint64_t& fileSize) {
  const auto file = qv::OpenForDigest(path, false);
  fileSize = file->Size();
  constexpr std::uint64_t kMost = sizeof(void*) >= 8 ? ~std::uint64_t{0} : std::uint64_t{256} << 20;
  std::vector<std::uint8_t> bytes(std::size_t(std::min(fileSize, kMost)));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t got = file->ReadAt(done, bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 1 << 26));
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

// Reads the whole file in pieces of the library's size, and does nothing else.
std::string ReadFloor(const char* path, std::size_t piece) {
  const qv::UniqueFileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  std::vector<char> buffer(piece);
  DWORD read = 0;
  while (ReadFile(file.get(), buffer.data(), DWORD(buffer.size()), &read, nullptr) && read > 0) {
  }
  return {};
}

// The same reads on `readers` threads at once, each with a handle of its own and every
// readers-th piece, as CRC-32 reads: the floor of a digest that both reads and hashes on each.
std::string ReadFloorOnReaders(const std::wstring& path, std::size_t piece, unsigned readers) {
  std::vector<qv::Thread> threads;
  for (unsigned k = 0; k < readers; ++k) {
    threads.emplace_back([=] {
      const auto file = qv::OpenForDigest(path, false);
      std::vector<std::uint8_t> buffer(piece);
      for (std::uint64_t index = k;; index += readers)
        if (file->ReadAt(index * piece, buffer.data(), piece) < piece) break;
    });
  }
  return {};
}

// The engine run over a mapped view of the file, a window at a time, on this thread.
template <typename Engine>
void OverMappedView(const char* path, Engine engine) {
  const qv::UniqueFileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size;
  GetFileSizeEx(file.get(), &size);
  const qv::UniqueHandle mapping(CreateFileMappingA(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  constexpr std::uint64_t kWindow = std::uint64_t{64} << 20;
  for (std::uint64_t at = 0; at < std::uint64_t(size.QuadPart); at += kWindow) {
    const std::size_t length = std::size_t(std::min<std::uint64_t>(kWindow, size.QuadPart - at));
    void* view = MapViewOfFile(mapping.get(), FILE_MAP_READ, DWORD(at >> 32), DWORD(at), length);
    engine(static_cast<const std::uint8_t*>(view), length);
    UnmapViewOfFile(view);
  }
}

struct Engine {
  const char* mode;  // qvGetFileHash's word
  std::function<std::string(const std::uint8_t*, std::size_t)> memory;
  std::function<std::string(qv::TFileReader&, qv::TReadLayout)> file;
  std::function<std::string(const char*)> mapped;
};

std::vector<Engine> Engines() {
  return {
      {"MD5", [](const std::uint8_t* p, std::size_t n) { return qv::DigestToHex(qv::Md5OfBuffer(p, n)); },
       [](qv::TFileReader& f, qv::TReadLayout l) { return qv::DigestToHex(qv::Md5OfFile(f, l)); },
       [](const char* path) {
         qv::Md5Context context;
         qv::Md5Init(context);
         OverMappedView(path, [&](const std::uint8_t* p, std::size_t n) { qv::Md5Update(context, p, n); });
         return qv::DigestToHex(qv::Md5Final(context));
       }},
      {"SHA1", [](const std::uint8_t* p, std::size_t n) { return qv::Sha1ToHex(qv::Sha1OfBuffer(p, n)); },
       [](qv::TFileReader& f, qv::TReadLayout l) { return qv::Sha1ToHex(qv::Sha1OfFile(f, l)); },
       [](const char* path) {
         qv::Sha1Context context;
         qv::Sha1Init(context);
         OverMappedView(path, [&](const std::uint8_t* p, std::size_t n) { qv::Sha1Update(context, p, n); });
         return qv::Sha1ToHex(qv::Sha1Final(context));
       }},
      {"CRC32", [](const std::uint8_t* p, std::size_t n) { return qv::Crc32ToHex(qv::Crc32OfBuffer(p, n)); },
       [](qv::TFileReader& f, qv::TReadLayout l) { return qv::Crc32ToHex(qv::Crc32OfFile(f, l)); },
       [](const char* path) {
         std::uint32_t crc = qv::kCrc32Start;
         OverMappedView(path, [&](const std::uint8_t* p, std::size_t n) { crc = qv::Crc32Update(crc, p, n); });
         return qv::Crc32ToHex(qv::Crc32Finish(crc));
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hash_bench PLUGIN FILE [REPEATS] [--layouts]\n");
    return 1;
  }
  bool layouts = false;
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--layouts")) layouts = true;
    else g_repeats = std::max(1, std::atoi(argv[i]));
  }
  const char* path = argv[2];
  const std::optional<std::wstring> systemPath = qv::SystemPath(path);  // as the plug-in opens it
  if (!systemPath) {
    std::fprintf(stderr, "hash_bench: %s names no path\n", path);
    return 1;
  }
  qvhost::Host host;
  qvhost::MainWindow window;
  qvhost::Plugin plugin(argv[1]);
  plugin.Start(host, window.Handle());
  std::int32_t id = 0;
  for (const auto& a : host.catalogue)
    if (a.name == "qvGetFileHash") id = a.id;

  const qv::TReadLayout layout = qv::DigestReadLayout();
  std::printf("processor\t%s\n", ProcessorName().c_str());
  std::printf("width\t%d\n", int(sizeof(void*) * 8));
  std::printf("layout\t%zu\t%u\t%s\n", layout.piece, layout.ahead, qv::DigestReadLayoutSource().c_str());
  const unsigned readers = qv::Crc32ReaderCount(~std::uint64_t{0}, 1, qv::HardwareThreads(), qv::SeekPenalty::kNone);
  std::printf("floor\t%.6f\n", Best([&] { return ReadFloor(path, layout.piece); }));
  std::printf("floor on readers\t%u\t%.6f\n", readers,
              Best([&] { return ReadFloorOnReaders(*systemPath, layout.piece, readers); }));

  std::uint64_t fileSize = 0;
  const std::vector<std::uint8_t> bytes = Load(*systemPath, fileSize);
  const bool whole = bytes.size() == fileSize;
  for (const Engine& engine : Engines()) {
    std::string inMemory, ours, mapped;
    // Over part of the file: the time scaled to the whole, and no digest to compare.
    const double memorySeconds = Best([&] { return engine.memory(bytes.data(), bytes.size()); }, &inMemory) *
                                 double(fileSize) / double(std::max<std::size_t>(bytes.size(), 1));
    if (!whole) inMemory = "(part)";
    const double fileSeconds = Best(
        [&] {
          plugin.Exec(id, {path, "[h]", engine.mode});
          return host.GetVar("[h]");
        },
        &ours);
    const double mappedSeconds = Best([&] { return engine.mapped(path); }, &mapped);
    std::printf("engine\t%s\t%.6f\t%.6f\t%.6f\t%s\t%s\t%s\n", engine.mode, memorySeconds, fileSeconds, mappedSeconds,
                ours.c_str(), inMemory.c_str(), mapped.c_str());
  }
  if (layouts) {
    // Other read layouts, in rounds (each round times every row once, so that a slow spell of
    // the machine falls on all of them alike): SHA-1 and MD5 by piece and depth of the ring,
    // beside the same engines in memory;
    // CRC-32 (whose readers use no ring) by piece, and on one reader, handing its pieces to this
    // thread as SHA-1 does.
    using FileRun = std::function<std::string(qv::TFileReader&, qv::TReadLayout)>;
    const std::vector<Engine> engines = Engines();
    const FileRun crcOneReader = [](qv::TFileReader& f, qv::TReadLayout l) {
      return qv::Crc32ToHex(qv::Crc32OfFile(f, l, 1));
    };
    struct Row {
      std::string name;
      FileRun run;
      qv::TReadLayout layout;
      double best = 1e300;
    };
    std::vector<Row> rows;
    // The engines over the bytes in memory, in the same rounds, for the ratio (layout 0).
    for (const std::size_t e : {std::size_t{0}, std::size_t{1}}) {
      if (!whole) break;  // only part of the file is in memory
      const auto memory = engines[e].memory;
      rows.push_back({std::string(engines[e].mode) + " in memory",
                      [&bytes, memory](qv::TFileReader&, qv::TReadLayout) { return memory(bytes.data(), bytes.size()); },
                      {0, 0}});
    }
    for (std::size_t piece : {128u << 10, 256u << 10, 512u << 10, 1024u << 10}) {
      for (unsigned ahead : {3u, 7u, 15u}) {
        rows.push_back({"SHA1", engines[1].file, {piece, ahead}});
        if (piece == layout.piece) rows.push_back({"MD5", engines[0].file, {piece, ahead}});
      }
      rows.push_back({"CRC32", engines[2].file, {piece, 3}});
      rows.push_back({"CRC32/1", crcOneReader, {piece, 3}});
    }
    const int rounds = g_repeats;
    g_repeats = 1;
    for (int round = 0; round < rounds; ++round) {
      for (Row& row : rows) {
        row.best = std::min(row.best, Best([&] {
          const auto file = qv::OpenForDigest(*systemPath, false);
          return row.run(*file, row.layout);
        }));
      }
    }
    for (const Row& row : rows)
      std::printf("at\t%s\t%zu\t%u\t%.4f\n", row.name.c_str(), row.layout.piece, row.layout.ahead, row.best);
  }
  return 0;
}
