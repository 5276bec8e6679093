// `TOleStream`: a COM IStream read as a stream of bytes.
#pragma once

#include <objbase.h>

#include "frame/Resources.h"

#include <objidl.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv::windows {

// A failing HRESULT of the stream.
class EOleStreamError : public std::runtime_error {
 public:
  explicit EOleStreamError(HRESULT result);
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

class TOleStream {
 public:
  enum Origin { kBeginning = STREAM_SEEK_SET, kCurrent = STREAM_SEEK_CUR, kEnd = STREAM_SEEK_END };

  explicit TOleStream(ComPtr<IStream> stream) : stream_(std::move(stream)) {}  // owns the reference
  TOleStream(const TOleStream&) = delete;
  TOleStream& operator=(const TOleStream&) = delete;

  // Each throws EOleStreamError when the stream reports a failure.
  std::int32_t Read(void* buffer, std::int32_t count);         // the number of bytes read
  std::int32_t Write(const void* buffer, std::int32_t count);  // the number of bytes written
  std::int32_t Seek(std::int32_t offset, Origin origin);       // the low 32 bits of the new position

  // The bytes from the current position to the end: the size learnt by seeking to the end and
  // back. False when the stream holds more than `limit` bytes or ends before them.
  bool ReadToEnd(std::uint32_t limit, std::vector<std::uint8_t>& bytes);

 private:
  ComPtr<IStream> stream_;
};

}  // namespace qv::windows
