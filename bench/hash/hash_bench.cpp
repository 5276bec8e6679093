// Times qvGetFileHash inside the substitute host (so Wine's process start is not counted) on
// one file, for each engine, against the floor: reading the same file in the same pieces.
//   hash_bench.exe PLUGIN FILE [REPEATS]
#include "host/Host.h"
#include "host/MainWindow.h"
#include "host/Plugin.h"
#include "text/FileDigests.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return double(counter.QuadPart) / double(frequency.QuadPart);
}

// Reads the whole file in pieces of the size the engines use, and does nothing else.
double ReadFloor(const char* path) {
  const double start = Now();
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  std::vector<char> piece(qv::kFileReadPiece);
  DWORD read = 0;
  while (ReadFile(file, piece.data(), DWORD(piece.size()), &read, nullptr) && read > 0) {
  }
  CloseHandle(file);
  return Now() - start;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hash_bench PLUGIN FILE [REPEATS]\n");
    return 1;
  }
  const int repeats = argc > 3 ? std::atoi(argv[3]) : 3;
  qvhost::Host host;
  qvhost::MainWindow window;
  qvhost::Plugin plugin(argv[1]);
  plugin.Start(host, window.Handle());
  std::int32_t id = 0;
  for (const auto& a : host.catalogue)
    if (a.name == "qvGetFileHash") id = a.id;

  double floor = 1e9;
  for (int r = 0; r < repeats; ++r) floor = std::min(floor, ReadFloor(argv[2]));
  std::printf("read-only floor\t%.3f\n", floor);
  for (const char* mode : {"MD5", "SHA1", "CRC32"}) {
    double best = 1e9;
    for (int r = 0; r < repeats; ++r) {
      const double start = Now();
      plugin.Exec(id, {argv[2], "[h]", mode});
      best = std::min(best, Now() - start);
    }
    std::printf("%s\t%.3f\t%s\n", mode, best, host.GetVar("[h]").c_str());
  }
  return 0;
}
