#pragma once

// The digests of whole files and the library's quick file checksum, written over an abstract
// reader so that the logic is the same on every platform; the Win32 layer supplies a reader
// over a file handle (opened with the sharing each engine asks for).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "text/Md5.h"
#include "text/Sha1.h"

namespace qv {

// Raised when a file cannot be read, or is too short for FileMiddleChecksum.
class THashReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether moving between places of a file costs the storage under it time of its own: a
// rotating disk's head seeks, a solid-state or memory-backed one does not.
enum class SeekPenalty { kUnknown, kNone, kIncurred };

// A file opened for reading.
class TFileReader {
 public:
  virtual ~TFileReader() = default;
  // The size of the file in bytes, all 64 bits of it.
  virtual std::uint64_t Size() = 0;
  // Reads up to `count` bytes at byte `offset` into `buffer` and returns how many were read;
  // 0 means the end of the file. Throws THashReadError when the read fails.
  virtual std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) = 0;
  // Another reader of the same file, with a position of its own, for reading it on several
  // threads at once; null when the file cannot be opened again.
  virtual std::unique_ptr<TFileReader> Reopen() { return nullptr; }
  // What the storage of the file answers about seeking.
  virtual SeekPenalty Seeks() { return SeekPenalty::kUnknown; }
};

// Files are hashed in pieces of this many bytes, never loaded whole; a file being hashed holds
// a ring of four buffers of this size (the piece in hand and three read ahead), or for CRC-32
// one per reader. The results do not depend on it. Measured with bench/digest_bench over a
// file in the page cache, pieces of 4 KiB to 4 MiB: smaller pieces lose to the cost of each
// read call (CRC-32 with 4 KiB pieces reaches about half of its speed with 1 MiB ones), and
// 1 MiB is within 2% of the best for all three engines. Under Wine (bench/hash) 512 KiB, 1 MiB
// and 2 MiB pieces end within 5% of each other; 256 KiB and less lose to the cost of each
// hand-over between the two threads.
inline constexpr std::size_t kFileReadPiece = 1024 * 1024;

// How many readers CRC-32 uses for a file of `size` bytes read in `piece`-byte pieces on a
// machine with `cores` cores: one per core, at most 4, when the file has at least 4 pieces and
// its storage seeks for free. Interleaved readers make a rotating disk's head go back and forth
// between their pieces, slower than one reader in order; where the storage does not say
// (network shares, Wine), the pieces are most likely in a cache and several readers win.
unsigned Crc32ReaderCount(std::uint64_t size, std::size_t piece, unsigned cores, SeekPenalty seeks);

// The standard digests of the whole file. MD5 reads until Size() bytes have been hashed or a
// read returns 0; CRC-32 and SHA-1 read until a read returns 0. `piece` is the read size.
// CRC-32 reads a file of several pieces on up to `readers` threads at once (0: as many as
// Crc32ReaderCount chooses), each over a reader of its own from Reopen(); the result is the same.
Md5Digest Md5OfFile(TFileReader& file, std::size_t piece = kFileReadPiece);
std::uint32_t Crc32OfFile(TFileReader& file, std::size_t piece = kFileReadPiece, unsigned readers = 0);
Sha1Digest Sha1OfFile(TFileReader& file, std::size_t piece = kFileReadPiece);

// The quick checksum: the sum modulo 2^32 of 32-bit little-endian words from the middle of
// the file. With N the number of whole 4-byte words in the file (its true 64-bit size / 4),
// the words summed are those from index N/2 up to, not including, the last whole word, at most
// kMiddleChecksumWords of them; 1 to 3 trailing bytes never count. Only that window is read.
// Throws THashReadError for a file shorter than 4 bytes or when the window cannot be read.
inline constexpr std::size_t kMiddleChecksumWords = 500;
std::uint32_t FileMiddleChecksum(TFileReader& file);

// The text form of FileMiddleChecksum: an unsigned decimal number.
std::string ChecksumToText(std::uint32_t checksum);

}  // namespace qv
