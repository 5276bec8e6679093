// The digests of whole files and the library's quick file checksum, written over an abstract
// reader so that the logic is the same on every platform; the Win32 layer supplies a reader
// over a file handle (opened with the sharing each engine asks for).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/Keywords.h"
#include "text/Md5.h"
#include "text/Sha1.h"

namespace qv {

// Raised when a file cannot be read, or is too short for FileMiddleChecksum.
class HashReadError : public std::runtime_error {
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
  // 0 means the end of the file. Throws HashReadError when the read fails.
  virtual std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) = 0;
  // Another reader of the same file, with a position of its own, for reading it on several
  // threads at once; null when the file cannot be opened again.
  virtual std::unique_ptr<TFileReader> Reopen() { return nullptr; }
  // What the storage of the file answers about seeking.
  virtual SeekPenalty Seeks() { return SeekPenalty::kUnknown; }
};

// How a file is read for hashing: in pieces of `piece` bytes, never loaded whole, with up to
// `ahead` pieces read ahead of the one being hashed (a ring of ahead + 1 buffers; CRC-32 holds
// one buffer per reader instead). The results do not depend on it; the speed does.
inline constexpr std::size_t kSmallestReadPiece = 256 * 1024;
inline constexpr unsigned kReadAhead = 7;
struct TReadLayout {
  // By default the layout ReadLayoutFor gives a processor whose cache it does not know.
  TReadLayout(std::size_t piece_bytes = kSmallestReadPiece, unsigned pieces_ahead = kReadAhead)
      : piece(piece_bytes), ahead(pieces_ahead) {}
  std::size_t piece;
  unsigned ahead;
};
inline constexpr unsigned kMaxAhead = 64;

// The read layout for a processor whose cores have `secondLevelCache` bytes of level-2 cache
// each (0: not known, taken as 1 MiB): pieces of a quarter of it (a power of two from 256 KiB to
// 1 MiB), seven of them read ahead, so that the ring of eight holds twice one core's cache.
//
// Why, measured with bench/hash (a 1 GiB file in the page cache, the 64-bit build under Wine,
// every layout and the engines in memory timed in the same rounds) and bench/digest_bench (the
// same code natively over pread), on a processor with 1 MiB of level-2 cache per core, on a
// shared virtual machine whose runs vary by up to 15%: the reading thread copies a piece and
// the hashing thread, on the other core, reads it while it is still in a cache, which small
// pieces keep it in. Under Wine, with 256 KiB pieces, MD5 hashes the file in 1.06, 1.02 and 0.97
// times its time in memory with 3, 7 and 15 pieces ahead, SHA-1 in 1.17, 1.10 and 1.11 (pieces
// of 128 KiB to 1 MiB within 2% of each other at a depth of 7 or more); ReadFile alone reads the
// file in 0.084 to 0.12 s in 256 KiB pieces against 0.104 to 0.120 in 1 MiB ones. Natively, where
// a read call costs less, a deeper ring lets the copies leave the cache before they are hashed:
// SHA-1 reads a file at 1,490 to 1,600 MB/s with 3 pieces of 256 KiB ahead, 1,400 to 1,460 with
// 7 and 1,180 to 1,300 with 15. Seven ahead is the depth that neither loses more than 7%. Below
// 256 KiB, CRC-32 (each of its readers reads and hashes its own pieces) loses 15 to 60% under
// Wine to the cost of each read call.
//
// A mapped view of the file, hashed in place without a copy, loses under Wine: MD5 1.5, SHA-1
// 2 and CRC-32 7 times the time of ReadFile into a buffer, because each first touch of a page of
// the view is a fault. And a file cut short by another program while it is mapped would end the
// host with an in-page error where a read only fails. So the digests read.
TReadLayout ReadLayoutFor(std::size_t secondLevelCache);

// How many readers CRC-32 uses for a file of `size` bytes read in `piece`-byte pieces on a
// machine with `cores` cores: one per core, at most 4, when the file has at least 4 pieces and
// its storage seeks for free. Interleaved readers make a rotating disk's head go back and forth
// between their pieces, slower than one reader in order; where the storage does not say
// (network shares, Wine), the pieces are most likely in a cache and several readers win.
unsigned Crc32ReaderCount(std::uint64_t size, std::size_t piece, unsigned cores, SeekPenalty seeks);

// The standard digests of the whole file. MD5 reads until Size() bytes have been hashed or a
// read returns 0; CRC-32 and SHA-1 read until a read returns 0. `layout` says how it is read.
// CRC-32 reads a file of several pieces on up to `readers` threads at once (0: as many as
// Crc32ReaderCount chooses), each over a reader of its own from Reopen(); the result is the same.
Md5Digest Md5OfFile(TFileReader& file, TReadLayout layout = {});
std::uint32_t Crc32OfFile(TFileReader& file, TReadLayout layout = {}, unsigned readers = 0);
Sha1Digest Sha1OfFile(TFileReader& file, TReadLayout layout = {});

// The quick checksum: the sum modulo 2^32 of 32-bit little-endian words from the middle of
// the file. With N the number of whole 4-byte words in the file (its true 64-bit size / 4),
// the words summed are those from index N/2 up to, not including, the last whole word, at most
// kMiddleChecksumWords of them; 1 to 3 trailing bytes never count. Only that window is read.
// Throws HashReadError for a file shorter than 4 bytes or when the window cannot be read.
inline constexpr std::size_t kMiddleChecksumWords = 500;
std::uint32_t FileMiddleChecksum(TFileReader& file);

// The text form of FileMiddleChecksum: an unsigned decimal number.
std::string ChecksumToText(std::uint32_t checksum);

// The digests of qvGetFileHash, by the words of its mode.
enum class FileDigest { Md5, MiddleChecksum, Crc32, Sha1 };
inline constexpr Keyword<FileDigest> kFileDigestWords[] = {
    {"MD5", FileDigest::Md5}, {"CRC", FileDigest::MiddleChecksum}, {"CRC32", FileDigest::Crc32}, {"SHA1", FileDigest::Sha1}};

}  // namespace qv
