#include "text/FileDigests.h"

#include "frame/ByteOrder.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "frame/Sync.h"
#include "text/Crc32.h"

namespace qv {

namespace {

// One read, checked: a reader may return less than asked for, never more.
std::size_t ReadChecked(TFileReader& file, std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
  const std::size_t got = file.ReadAt(offset, buffer, count);
  if (got > count) throw HashReadError("read returned more than asked for");
  return got;
}

// Reads until `count` bytes are in or a read returns 0 (the end of the file); returns how many.
std::size_t ReadUpTo(TFileReader& file, std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const std::size_t got = ReadChecked(file, offset + done, buffer + done, count - done);
    if (got == 0) break;
    done += got;
  }
  return done;
}

// Reads a file from its start, in pieces, ahead of its consumer: after the first piece the
// reads run on a second thread into a small ring of buffers while the caller hashes the pieces
// already read, so reading and hashing overlap (on two cores a file costs about the slower of
// the two instead of their sum). The pieces and their order are exactly those of plain
// sequential reads; the thread never outlives the object.
//
// Waking the other thread is the expensive part (a system call at least; hence the system's
// own lock and condition variable from frame/Sync.h, which cut the wakes of a 1 GiB SHA-1
// under Wine from about 35 ms to 5), so each side sleeps only when it must and is woken in
// batches: the reader, usually the faster side, once half the ring is free again (WakeAt), and
// then fills the free slots in one go; the consumer only when it is actually waiting for the
// piece just read.
class ReadAhead {
 public:
  ReadAhead(TFileReader& file, TReadLayout layout, std::uint64_t limit)
      : file_(file),
        piece_(std::max<std::size_t>(layout.piece, 1)),
        limit_(limit),
        slots_(std::clamp(layout.ahead, 1u, kMaxAhead) + 1) {
    for (Slot& slot : slots_) slot.bytes.reset(new std::uint8_t[piece_]);
  }

  ~ReadAhead() {
    if (worker_.joinable()) {
      {
        std::lock_guard<Mutex> lock(mutex_);
        stopping_ = true;
      }
      readerWake_.notify_one();
      worker_.join();
    }
  }

  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next piece, or an empty span at the end. Throws the read's HashReadError.
  std::span<const std::uint8_t> Next() {
    if (!worker_.joinable()) {
      // Read here while pieces come back short: a file that fits in one piece ends with the
      // next read and never starts the thread.
      if (finished_) return {};
      Slot& slot = slots_[0];
      const std::size_t got = ReadOne(slot);
      if (got == 0) {
        finished_ = true;
        return {};
      }
      if (got == lastWanted_ && offset_ < limit_) {
        slot.state = Slot::Filled;  // in the caller's hands until its next call
        next_ = 1;
        worker_ = Thread([this] { Produce(1); });
      }
      return {slot.bytes.get(), got};
    }
    std::unique_lock<Mutex> lock(mutex_);
    slots_[(next_ - 1) % slots_.size()].state = Slot::Free;  // the caller is done with the last piece
    // A waiting reader fills no slot, so every slot not Free is filled or in the caller's hands.
    if (readerWaiting_ && FreeSlots() >= WakeAt()) {
      readerWaiting_ = false;
      readerWake_.notify_one();
    }
    Slot& slot = slots_[next_ % slots_.size()];
    if (slot.state == Slot::Free) {
      consumerWaiting_ = true;
      consumerWake_.wait(lock, [&] { return slot.state != Slot::Free; });
    }
    if (slot.state == Slot::Failed) std::rethrow_exception(slot.error);
    if (slot.state == Slot::End) return {};
    ++next_;
    return {slot.bytes.get(), slot.size};
  }

 private:
  struct Slot {
    enum State { Free, Filled, End, Failed } state = Free;
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::exception_ptr error;
  };

  std::size_t FreeSlots() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.state == Slot::Free; }));
  }

  // A sleeping reader is woken once this many slots are free: half the ring, so that one wake
  // covers several pieces and the caller still has the other half to hash meanwhile.
  std::size_t WakeAt() const { return std::max<std::size_t>(1, slots_.size() / 2); }

  // Reads the piece at offset_ into a slot and advances offset_ (on one side at a time: the
  // caller's before the thread starts, the thread's afterwards).
  std::size_t ReadOne(Slot& slot) {
    lastWanted_ = static_cast<std::size_t>(std::min<std::uint64_t>(piece_, limit_ - offset_));
    if (lastWanted_ == 0) return 0;
    const std::size_t got = ReadChecked(file_, offset_, slot.bytes.get(), lastWanted_);
    offset_ += got;
    return got;
  }

  // The reading thread: fills the slots in turn until the end, a failure or a stop.
  void Produce(std::uint64_t index) {
    for (;; ++index) {
      Slot& slot = slots_[index % slots_.size()];
      {
        std::unique_lock<Mutex> lock(mutex_);
        if (!stopping_ && slot.state != Slot::Free) {
          readerWaiting_ = true;
          readerWake_.wait(lock, [&] { return stopping_ || slot.state == Slot::Free; });
        }
        if (stopping_) return;
      }
      Slot::State state = Slot::Filled;
      std::size_t got = 0;
      std::exception_ptr error;
      try {
        got = ReadOne(slot);
        if (got == 0) state = Slot::End;
      } catch (...) {
        error = std::current_exception();
        state = Slot::Failed;
      }
      bool wake = false;
      {
        std::lock_guard<Mutex> lock(mutex_);
        slot.size = got;
        slot.error = error;
        slot.state = state;
        wake = consumerWaiting_;
        consumerWaiting_ = false;
      }
      if (wake) consumerWake_.notify_one();
      if (state != Slot::Filled) return;
    }
  }

  TFileReader& file_;
  const std::size_t piece_;
  const std::uint64_t limit_;
  std::uint64_t offset_ = 0;  // next byte to read (the reading side's)
  std::size_t lastWanted_ = 0;
  std::uint64_t next_ = 0;    // next piece to hand out (the consuming side's, once threaded)
  bool finished_ = false;
  std::vector<Slot> slots_;
  Mutex mutex_;
  bool readerWaiting_ = false;   // the reader sleeps until half the slots are free
  bool consumerWaiting_ = false; // the caller sleeps until its next piece is read
  ConditionVariable readerWake_;
  ConditionVariable consumerWake_;
  bool stopping_ = false;
  Thread worker_;
};

// Calls `consume(bytes, count)` for each piece of the file from its start, until a read
// returns 0 or `limit` bytes have been passed on.
template <typename Consume>
void ReadPieces(TFileReader& file, TReadLayout layout, std::uint64_t limit, Consume consume) {
  ReadAhead ahead(file, layout, limit);
  for (auto bytes = ahead.Next(); !bytes.empty(); bytes = ahead.Next()) consume(bytes.data(), bytes.size());
}

constexpr std::uint64_t kToEnd = ~std::uint64_t{0};

// ---- CRC-32 on several readers -----------------------------------------------------------
// CRC-32 can be computed in any order: the CRCs of separate pieces, each shifted past the bytes
// that follow it, combine into that of the whole. So with n readers, reader k takes pieces k,
// k+n, k+2n, ... (the reads stay close together, as a disk likes them), each on a handle of its
// own, and runs the CRC over a piece while it is still in its own core's cache. Under Wine on
// two cores this hashes a cached file in about the time of merely reading it on one, where
// handing pieces from a reading thread to a hashing one took 1.1 to 1.7 times as long (the
// data has to move between the cores; measured with bench/hash).

// What one reader found.
struct CrcPart {
  std::uint32_t crc = 0;             // its pieces, each shifted to `end` and combined
  std::uint64_t end = 0;             // the end of its last piece; 0 when it read nothing
  std::uint64_t last = 0;            // the index of its last piece
  std::uint64_t stop = kToEnd;       // the index of the piece where it met the end of the file
  std::exception_ptr error;
};

// Reads pieces `first`, `first + step`, ... whole (or up to the end of the file) until one ends
// short, which is the file's end.
void CrcEveryNthPiece(TFileReader& file, std::size_t piece, std::uint64_t first, std::uint64_t step,
                      CrcPart& part) noexcept {
  try {
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[piece]);
    for (std::uint64_t index = first;; index += step) {
      const std::uint64_t offset = index * piece;
      const std::size_t got = ReadUpTo(file, offset, buffer.get(), piece);
      if (got != 0) {
        const std::uint32_t crc = Crc32OfBuffer(buffer.get(), got);
        part.crc = part.end != 0 ? Crc32Shifter(offset + got - part.end)(part.crc) ^ crc : crc;
        part.end = offset + got;
        part.last = index;
      }
      if (got < piece) {
        part.stop = index;
        return;
      }
    }
  } catch (...) {
    part.error = std::current_exception();
  }
}

// The standard CRC-32 of the file read by several readers; nothing when the readers found
// different ends (the file grew or shrank meanwhile), so that it is read again in order.
std::optional<std::uint32_t> Crc32OnReaders(std::span<TFileReader* const> readers, std::size_t piece) {
  const std::size_t n = readers.size();
  std::vector<CrcPart> parts(n);
  {
    std::vector<Thread> threads;
    std::vector<std::size_t> unstarted;
    for (std::size_t k = 1; k < n; ++k) {
      try {
        threads.emplace_back([&, k] { CrcEveryNthPiece(*readers[k], piece, k, n, parts[k]); });
      } catch (const std::system_error&) {
        unstarted.push_back(k);  // no thread to spare: read those pieces here
      }
    }
    CrcEveryNthPiece(*readers[0], piece, 0, n, parts[0]);
    for (std::size_t k : unstarted) CrcEveryNthPiece(*readers[k], piece, k, n, parts[k]);
  }  // the threads are joined here

  std::uint64_t stop = kToEnd, end = 0;
  for (const CrcPart& part : parts) {
    if (part.error) std::rethrow_exception(part.error);
    stop = std::min(stop, part.stop);
    end = std::max(end, part.end);
  }
  std::uint32_t crc = 0;  // the standard CRC of no bytes
  for (const CrcPart& part : parts) {
    if (part.end == 0) continue;
    if (part.last > stop) return std::nullopt;  // a piece beyond the end another reader met
    crc ^= Crc32Shifter(end - part.end)(part.crc);
  }
  return crc;
}

}  // namespace

Md5Digest Md5OfFile(TFileReader& file, TReadLayout layout) {
  Md5Context context;
  Md5Init(context);
  ReadPieces(file, layout, file.Size(), [&](const std::uint8_t* bytes, std::size_t count) {
    Md5Update(context, bytes, count);
  });
  return Md5Final(context);
}

TReadLayout ReadLayoutFor(std::size_t secondLevelCache) {
  constexpr std::size_t kKiB = 1024, kMiB = 1024 * kKiB;
  const std::size_t cache = secondLevelCache != 0 ? secondLevelCache : kMiB;
  std::size_t piece = kSmallestReadPiece;
  while (piece * 2 <= cache / 4 && piece < kMiB) piece *= 2;
  return {piece, kReadAhead};
}

unsigned Crc32ReaderCount(std::uint64_t size, std::size_t piece, unsigned cores, SeekPenalty seeks) {
  if (seeks == SeekPenalty::kIncurred || size / std::max<std::size_t>(piece, 1) < 4) return 1;
  return std::clamp(cores, 1u, 4u);
}

std::uint32_t Crc32OfFile(TFileReader& file, TReadLayout layout, unsigned readers) {
  const std::size_t piece = std::max<std::size_t>(layout.piece, 1);
  std::uint64_t size = 0;
  try {
    size = file.Size();  // only to tell whether the file is worth more than one reader
  } catch (const HashReadError&) {
  }
  if (readers == 0 && size / piece >= 4)
    readers = Crc32ReaderCount(size, piece, HardwareThreads(), file.Seeks());
  if (readers > 1 && size / piece >= 4) {
    std::vector<std::unique_ptr<TFileReader>> others;
    std::vector<TFileReader*> all{&file};
    while (all.size() < readers) {
      std::unique_ptr<TFileReader> again = file.Reopen();
      if (!again) break;
      all.push_back(again.get());
      others.push_back(std::move(again));
    }
    if (all.size() > 1) {
      if (const auto crc = Crc32OnReaders(all, piece)) return *crc;
    }
  }
  std::uint32_t crc = kCrc32Start;
  ReadPieces(file, layout, kToEnd, [&](const std::uint8_t* bytes, std::size_t count) {
    crc = Crc32Update(crc, bytes, count);
  });
  return Crc32Finish(crc);
}

Sha1Digest Sha1OfFile(TFileReader& file, TReadLayout layout) {
  Sha1Context context;
  Sha1Init(context);
  ReadPieces(file, layout, kToEnd, [&](const std::uint8_t* bytes, std::size_t count) {
    Sha1Update(context, bytes, count);
  });
  return Sha1Final(context);
}

std::uint32_t FileMiddleChecksum(TFileReader& file) {
  const std::uint64_t words = file.Size() / 4;
  if (words == 0) throw HashReadError("file shorter than one 32-bit word");
  const std::uint64_t first = words / 2;
  const auto count =
      static_cast<std::size_t>(std::min<std::uint64_t>(words - 1 - first, kMiddleChecksumWords));

  std::uint8_t window[kMiddleChecksumWords * 4];
  const std::size_t size = count * 4;
  if (ReadUpTo(file, first * 4, window, size) != size) throw HashReadError("file ended inside the checksum window");

  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < size; i += 4) sum += LoadLe32(window + i);
  return sum;
}

std::string ChecksumToText(std::uint32_t checksum) { return std::to_string(checksum); }

}  // namespace qv
