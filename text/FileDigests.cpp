#include "text/FileDigests.h"

#include <algorithm>
#include <memory>

#include "text/CRC32unit.h"

namespace qv {

namespace {

// Calls `consume(bytes, count)` for each piece of the file from its start, until a read
// returns 0 or `limit` bytes have been passed on.
template <typename Consume>
void ReadPieces(TFileReader& file, std::size_t piece, std::uint64_t limit, Consume consume) {
  piece = std::max<std::size_t>(piece, 1);
  const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[piece]);
  std::uint64_t offset = 0;
  while (offset < limit) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece, limit - offset));
    const std::size_t got = file.ReadAt(offset, buffer.get(), wanted);
    if (got == 0) break;
    if (got > wanted) throw THashReadError("read returned more than asked for");
    consume(buffer.get(), got);
    offset += got;
  }
}

constexpr std::uint64_t kToEnd = ~std::uint64_t{0};

}  // namespace

Md5Digest Md5OfFile(TFileReader& file, std::size_t piece) {
  Md5Context context;
  Md5Init(context);
  ReadPieces(file, piece, file.Size(), [&](const std::uint8_t* bytes, std::size_t count) {
    Md5Update(context, bytes, count);
  });
  return Md5Final(context);
}

std::uint32_t Crc32OfFile(TFileReader& file, std::size_t piece) {
  std::uint32_t crc = kCrc32Start;
  ReadPieces(file, piece, kToEnd, [&](const std::uint8_t* bytes, std::size_t count) {
    crc = Crc32Update(crc, bytes, count);
  });
  return Crc32Finish(crc);
}

Sha1Digest Sha1OfFile(TFileReader& file, std::size_t piece) {
  Sha1Context context;
  Sha1Init(context);
  ReadPieces(file, piece, kToEnd, [&](const std::uint8_t* bytes, std::size_t count) {
    Sha1Update(context, bytes, count);
  });
  return Sha1Final(context);
}

std::uint32_t FileMiddleChecksum(TFileReader& file) {
  const std::uint64_t words = file.Size() / 4;
  if (words == 0) throw THashReadError("file shorter than one 32-bit word");
  const std::uint64_t first = words / 2;
  const auto count =
      static_cast<std::size_t>(std::min<std::uint64_t>(words - 1 - first, kMiddleChecksumWords));

  std::uint8_t window[kMiddleChecksumWords * 4];
  const std::size_t size = count * 4;
  for (std::size_t done = 0; done < size;) {
    const std::size_t got = file.ReadAt(first * 4 + done, window + done, size - done);
    if (got == 0 || got > size - done)
      throw THashReadError("file ended inside the checksum window");
    done += got;
  }

  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < size; i += 4) {
    sum += static_cast<std::uint32_t>(window[i]) | static_cast<std::uint32_t>(window[i + 1]) << 8 |
           static_cast<std::uint32_t>(window[i + 2]) << 16 |
           static_cast<std::uint32_t>(window[i + 3]) << 24;
  }
  return sum;
}

std::string ChecksumToText(std::uint32_t checksum) { return std::to_string(checksum); }

}  // namespace qv
