#include "windows/MaskRegionWin32.h"

#include "frame/HostServices.h"
#include "frame/PathsWin32.h"
#include "frame/SystemCalls.h"
#include "windows/StreamReaderWin32.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>

namespace qv::windows {
namespace {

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
    while (!parts.empty() && parts.back().level == level) {
      if (CombineRgn(parts.back().region.get(), parts.back().region.get(), region.get(), RGN_OR) == ERROR)
        return nullptr;
      region = std::move(parts.back().region);
      parts.pop_back();
      ++level;
    }
    parts.push_back({std::move(region), level});
  }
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
  region.reset();
  BmpPicture picture;
  if (!picture.Load(data, size)) return false;
  region.reset(PictureToRegion(picture));
  return static_cast<bool>(region);
}

namespace {

constexpr std::uint32_t kMaxPictureBytes = 256u << 20;

// Hands the region to the window; a region the system refuses stays the plug-in's to release.
void ApplyRegion(HWND window, UniqueRegion region) {
  if (SetWindowRgn(window, region.get(), TRUE)) region.release();
}

bool MaskFromBytes(HWND window, const std::vector<std::uint8_t>& bytes) {
  UniqueRegion region;
  if (!BitmapFileToRegion(bytes.data(), bytes.size(), region)) return false;
  ApplyRegion(window, std::move(region));
  return true;
}

// Whether the host provided the picture and the mask was set. A host without the stream
// service, a stream that fails, or one that holds no picture, counts as not provided, so that
// the file of that name can be tried next.
bool MaskFromEmbeddedPicture(HWND window, const char* name) {
  if (!host::CanOpenEmbeddedFiles()) return false;
  ComPtr<IStream> stream = host::OpenEmbeddedStream(name);
  if (!stream) return false;
  std::vector<std::uint8_t> bytes;
  try {
    TOleStream reader(std::move(stream));
    if (!reader.ReadToEnd(kMaxPictureBytes, bytes)) return false;
  } catch (const EOleStreamError&) {
    return false;
  }
  return MaskFromBytes(window, bytes);
}

// The file through its long-form system path: paths past 260 characters and names that end in a
// dot or a space open like any other.
bool MaskFromFile(HWND window, const char* name) {
  const std::optional<std::wstring> path = SystemPath(name);
  if (!path) return false;
  std::vector<std::uint8_t> bytes;
  {
    UniqueFileHandle file(QV_CHECKED_LOOKUP(CreateFileW(path->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file) return false;
    LARGE_INTEGER size{};
    if (!QV_CHECKED(GetFileSizeEx(file.get(), &size)) || size.QuadPart > kMaxPictureBytes) return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t have = 0;
    while (have < bytes.size()) {
      DWORD got = 0;
      if (!QV_CHECKED(ReadFile(file.get(), bytes.data() + have, static_cast<DWORD>(bytes.size() - have), &got, nullptr)) ||
          got == 0)
        return false;
      have += got;
    }
  }
  return MaskFromBytes(window, bytes);
}

}  // namespace

bool MaskFromPicture(HWND window, const char* name) {
  const auto attempt = [&](bool (*source)(HWND, const char*)) {
    try {
      return source(window, name);
    } catch (const std::bad_alloc&) {
      return false;
    }
  };
  return attempt(MaskFromEmbeddedPicture) || attempt(MaskFromFile);
}

}  // namespace qv::windows
