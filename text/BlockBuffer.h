// The partial block of a 64-byte-block digest (MD5, SHA-1): bytes are gathered in the
// context's buffer until a block is whole; whole blocks of the input go to the compression
// function straight from where they are. Portable.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qv {

// `filled` bytes of `buffer` are waiting; `blocks(pointer, count)` compresses whole blocks.
template <typename Blocks>
void FeedBlocks(std::uint8_t (&buffer)[64], std::size_t filled, const std::uint8_t* in, std::size_t count,
                Blocks blocks) {
  assert(filled < 64);  // a whole block never waits
  const std::size_t free_bytes = 64 - filled;
  if (count < free_bytes) {
    std::memcpy(buffer + filled, in, count);
    return;
  }
  if (filled != 0) {
    std::memcpy(buffer + filled, in, free_bytes);
    blocks(buffer, 1);
    in += free_bytes;
    count -= free_bytes;
  }
  const std::size_t whole = count / 64;
  blocks(in, whole);
  in += whole * 64;
  count -= whole * 64;
  if (count != 0) std::memcpy(buffer, in, count);
}

}  // namespace qv
