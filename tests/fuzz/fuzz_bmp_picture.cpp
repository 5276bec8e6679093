// Bitmap pictures from arbitrary bytes: loading never reads outside them, and a loaded picture
// gives every row and its banded non-white rectangles.
#include "windows/BmpPicture.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Pictures the header claims to be large take long to expand; the reader's own limit is tested
  // elsewhere.
  if (size >= 26) {
    auto at = [&](std::size_t i) { return std::uint32_t(data[i]) | std::uint32_t(data[i + 1]) << 8; };
    const bool core = data[14] == 12;
    const std::uint64_t w = core ? at(18) : (at(18) | std::uint64_t(at(20)) << 16);
    std::int64_t h = core ? at(20) : static_cast<std::int32_t>(at(22) | std::uint32_t(at(24)) << 16);
    if (h < 0) h = -h;
    if (w * std::uint64_t(h) > (1u << 22)) return 0;
  }
  // A copy of exactly `size` bytes, so that any read past them is caught.
  std::vector<std::uint8_t> bytes(data, data + size);
  qv::windows::BmpPicture picture;
  if (!picture.Load(bytes.data(), bytes.size())) return 0;
  const auto rects = qv::windows::NonWhiteRects(picture);
  for (const auto& r : rects)
    if (r.left < 0 || r.top < 0 || r.right > picture.Width() || r.bottom > picture.Height() || r.left >= r.right ||
        r.top >= r.bottom)
      std::abort();
  return 0;
}
