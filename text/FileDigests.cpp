#include "text/FileDigests.h"

#include <algorithm>
#include <iterator>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "text/CRC32unit.h"

namespace qv {

namespace {

// Reads a file from its start, in pieces, ahead of its consumer: after the first piece the
// reads run on a second thread into a small ring of buffers while the caller hashes the pieces
// already read, so reading and hashing overlap (on two cores a file costs about the slower of
// the two instead of their sum). The pieces and their order are exactly those of plain
// sequential reads; the thread never outlives the object.
//
// Waking the other thread is the expensive part (under Wine each wake is a round trip through
// the Wine server, about as long as reading a 1 MiB piece), so each side sleeps only when it
// must and is woken in batches: the reader, usually the faster side, once every slot but the
// consumer's is free again, and then fills them all in one go; the consumer only when it is
// actually waiting for the piece just read.
class ReadAhead {
 public:
  ReadAhead(TFileReader& file, std::size_t piece, std::uint64_t limit)
      : file_(file), piece_(std::max<std::size_t>(piece, 1)), limit_(limit) {
    for (Slot& slot : slots_) slot.bytes.reset(new std::uint8_t[piece_]);
  }

  ~ReadAhead() {
    if (worker_.joinable()) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
      }
      readerWake_.notify_one();
      worker_.join();
    }
  }

  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next piece, or an empty span at the end. Throws the read's THashReadError.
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
        worker_ = std::thread([this] { Produce(1); });
      }
      return {slot.bytes.get(), got};
    }
    std::unique_lock<std::mutex> lock(mutex_);
    slots_[(next_ - 1) % kSlots].state = Slot::Free;  // the caller is done with the last piece
    // A waiting reader fills no slot, so every slot not Free is filled or in the caller's hands.
    if (readerWaiting_ && FreeSlots() >= kSlots - 1) {
      readerWaiting_ = false;
      readerWake_.notify_one();
    }
    Slot& slot = slots_[next_ % kSlots];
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
  // Four 1 MiB slots: the consumer's piece and three read ahead, so that one wake of the
  // reader covers three pieces.
  static constexpr int kSlots = 4;
  struct Slot {
    enum State { Free, Filled, End, Failed } state = Free;
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::exception_ptr error;
  };

  int FreeSlots() const {
    return static_cast<int>(std::count_if(std::begin(slots_), std::end(slots_),
                                          [](const Slot& slot) { return slot.state == Slot::Free; }));
  }

  // Reads the piece at offset_ into a slot and advances offset_ (on one side at a time: the
  // caller's before the thread starts, the thread's afterwards).
  std::size_t ReadOne(Slot& slot) {
    lastWanted_ = static_cast<std::size_t>(std::min<std::uint64_t>(piece_, limit_ - offset_));
    if (lastWanted_ == 0) return 0;
    const std::size_t got = file_.ReadAt(offset_, slot.bytes.get(), lastWanted_);
    if (got > lastWanted_) throw THashReadError("read returned more than asked for");
    offset_ += got;
    return got;
  }

  // The reading thread: fills the slots in turn until the end, a failure or a stop.
  void Produce(std::uint64_t index) {
    for (;; ++index) {
      Slot& slot = slots_[index % kSlots];
      {
        std::unique_lock<std::mutex> lock(mutex_);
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
        std::lock_guard<std::mutex> lock(mutex_);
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
  Slot slots_[kSlots];
  std::mutex mutex_;
  bool readerWaiting_ = false;   // the reader sleeps until most slots are free
  bool consumerWaiting_ = false; // the caller sleeps until its next piece is read
  std::condition_variable readerWake_;
  std::condition_variable consumerWake_;
  bool stopping_ = false;
  std::thread worker_;
};

// Calls `consume(bytes, count)` for each piece of the file from its start, until a read
// returns 0 or `limit` bytes have been passed on.
template <typename Consume>
void ReadPieces(TFileReader& file, std::size_t piece, std::uint64_t limit, Consume consume) {
  ReadAhead ahead(file, piece, limit);
  for (auto bytes = ahead.Next(); !bytes.empty(); bytes = ahead.Next()) consume(bytes.data(), bytes.size());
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
