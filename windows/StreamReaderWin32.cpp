#include "windows/StreamReaderWin32.h"

#include <string>
#include <vector>

namespace qv::windows {

EOleStreamError::EOleStreamError(HRESULT result)
    : std::runtime_error("stream error " + std::to_string(static_cast<unsigned long>(result))), result_(result) {}

namespace {
void Check(HRESULT result) {
  if (FAILED(result)) throw EOleStreamError(result);
}
}  // namespace

std::int32_t TOleStream::Read(void* buffer, std::int32_t count) {
  if (!stream_) throw EOleStreamError(E_POINTER);
  ULONG done = 0;
  Check(stream_->Read(buffer, static_cast<ULONG>(count), &done));
  return static_cast<std::int32_t>(done);
}

std::int32_t TOleStream::Write(const void* buffer, std::int32_t count) {
  if (!stream_) throw EOleStreamError(E_POINTER);
  ULONG done = 0;
  Check(stream_->Write(buffer, static_cast<ULONG>(count), &done));
  return static_cast<std::int32_t>(done);
}

std::int32_t TOleStream::Seek(std::int32_t offset, Origin origin) {
  if (!stream_) throw EOleStreamError(E_POINTER);
  LARGE_INTEGER move;
  move.QuadPart = offset;  // widened with its sign
  ULARGE_INTEGER position{};
  Check(stream_->Seek(move, static_cast<DWORD>(origin), &position));
  return static_cast<std::int32_t>(position.LowPart);
}

bool TOleStream::ReadToEnd(std::uint32_t limit, std::vector<std::uint8_t>& bytes) {
  const std::uint32_t start = static_cast<std::uint32_t>(Seek(0, kCurrent));
  const std::uint32_t end = static_cast<std::uint32_t>(Seek(0, kEnd));
  Seek(static_cast<std::int32_t>(start), kBeginning);
  if (end < start || end - start > limit) return false;
  bytes.assign(end - start, 0);
  std::size_t have = 0;
  while (have < bytes.size()) {
    const std::int32_t got = Read(bytes.data() + have, static_cast<std::int32_t>(bytes.size() - have));
    if (got <= 0) return false;  // the stream ends before its size
    have += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace qv::windows
