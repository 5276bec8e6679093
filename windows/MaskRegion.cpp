/*
 * Turns the bytes of a bitmap file into a region that leaves out the pure white pixels. The
 * picture is loaded, reduced to banded rectangles, and these become regions chunk by chunk, which
 * are then merged into one. A raw handle returned here belongs to the caller, and null means that
 * the system refused a step.
 */
#include "windows/MaskRegion.h"

#include <algorithm>
#include <cstring>

namespace qv::windows {
namespace {

// Needs at least one rectangle, since rects[0] starts the bounds. The buffer holds the header and
// then the rectangles, 32 + 2 * 16 = 64 bytes for two, and is reused from chunk to chunk.
HRGN RegionOfChunk(const MaskRect* rects, std::size_t count, std::vector<std::uint8_t>& buffer) {
  const std::size_t bytes = sizeof(RGNDATAHEADER) + count * sizeof(RECT);
  buffer.assign(bytes, 0);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(count);
  data->rdh.nRgnSize = static_cast<DWORD>(count * sizeof(RECT));
  RECT bounds{rects[0].left, rects[0].top, rects[0].right, rects[0].bottom};
  auto* out = reinterpret_cast<RECT*>(data->Buffer);
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = RECT{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
    bounds.left = std::min(bounds.left, out[i].left);
    bounds.top = std::min(bounds.top, out[i].top);
    bounds.right = std::max(bounds.right, out[i].right);
    bounds.bottom = std::max(bounds.bottom, out[i].bottom);
  }
  data->rdh.rcBound = bounds;
  return ExtCreateRegion(nullptr, static_cast<DWORD>(bytes), data);
}

}  // namespace

HRGN CreateRegionFromRects(const std::vector<MaskRect>& rects, std::size_t chunk) {
  // No rectangles give an empty region, not null, because null stands for failure.
  if (rects.empty()) return CreateRectRgn(0, 0, 0, 0);
  if (chunk == 0) chunk = rects.size();
  // Parts of 1, 2, 4 ... chunks, joined as a binary counter joins its carries, so every
  // rectangle takes part in about log2(parts) joins.
  struct Part {
    UniqueRegion region;
    int level;
  };
  std::vector<Part> parts;
  std::vector<std::uint8_t> buffer;
  for (std::size_t first = 0; first < rects.size(); first += chunk) {
    UniqueRegion region(RegionOfChunk(rects.data() + first, std::min(chunk, rects.size() - first), buffer));
    if (!region) return nullptr;
    int level = 0;
    // Equal levels merge and carry upwards: after chunks 1 to 5 the levels on the stack are 0; 1;
    // 1, 0; 2; 2, 0.
    while (!parts.empty() && parts.back().level == level) {
      if (CombineRgn(parts.back().region.get(), parts.back().region.get(), region.get(), RGN_OR) == ERROR)
        return nullptr;
      region = std::move(parts.back().region);
      parts.pop_back();
      ++level;
    }
    parts.push_back({std::move(region), level});
  }
  // At least one part exists, as rects is not empty. The leftovers are joined from the smallest
  // up.
  UniqueRegion result = std::move(parts.back().region);
  parts.pop_back();
  while (!parts.empty()) {
    if (CombineRgn(result.get(), parts.back().region.get(), result.get(), RGN_OR) == ERROR) return nullptr;
    parts.pop_back();
  }
  return result.release();
}

HRGN PictureToRegion(const BmpPicture& picture) { return CreateRegionFromRects(NonWhiteRects(picture)); }

bool BitmapFileToRegion(const std::uint8_t* data, std::size_t size, UniqueRegion& region) {
  // Cleared first, so a failed load leaves the caller with no old region.
  region.reset();
  BmpPicture picture;
  if (!picture.Load(data, size)) return false;
  region.reset(PictureToRegion(picture));
  return static_cast<bool>(region);
}

}  // namespace qv::windows
