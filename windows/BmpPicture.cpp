#include "windows/BmpPicture.h"

#include "frame/ByteOrder.h"

#include <algorithm>
#include <climits>

namespace qv::windows {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV2HeaderSize = 52;  // the first with the colour masks inside

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

std::uint16_t U16(const std::uint8_t* p) { return LoadLe16(p); }
std::uint32_t U32(const std::uint8_t* p) { return LoadLe32(p); }

Colour Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) { return red | green << 8 | blue << 16; }

// Expands RLE4 or RLE8 data into one palette index per pixel, rows top-down. Pixels the data
// skips (end of line, delta) keep index 0, as in a fresh bitmap the data is written into; runs
// past the right edge are cut there. Data that stops inside an instruction is truncated.
bool ExpandRle(const std::uint8_t* p, std::size_t n, bool rle4, std::int32_t width, std::int32_t height,
               std::vector<std::uint8_t>& out) {
  out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  std::int64_t x = 0, y = 0;  // y counts rows from the bottom
  auto put = [&](std::uint8_t index) {
    if (x < width) out[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + x] = index;
    ++x;
  };
  std::size_t i = 0;
  while (y < height && i < n) {  // the end of the data without an end-of-bitmap mark ends it too
    if (n - i < 2) return false;
    const std::uint8_t count = p[i], value = p[i + 1];
    i += 2;
    if (count > 0) {  // encoded run
      for (int k = 0; k < count; ++k) put(rle4 ? (k & 1 ? value & 0x0F : value >> 4) : value);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return true;
      case 2:  // delta
        if (n - i < 2) return false;
        x += p[i];
        y += p[i + 1];
        i += 2;
        break;
      default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
        const std::size_t bytes = rle4 ? (value + 1u) / 2 : value;
        if (n - i < bytes) return false;
        for (int k = 0; k < value; ++k)
          put(rle4 ? (k & 1 ? p[i + k / 2] & 0x0F : p[i + k / 2] >> 4) : p[i + k]);
        i += std::min<std::size_t>((bytes + 1) & ~std::size_t(1), n - i);
        break;
      }
    }
  }
  return true;
}

}  // namespace

std::uint32_t BmpPicture::Field::Extract(std::uint32_t pixel) const {
  // The field's top 8 bits; a shorter field has its top bits repeated below it.
  if (length == 0) return 0;
  const int s = shift - (8 - length);
  std::uint32_t f = s < 0 ? pixel << -s : pixel >> s;
  f &= length >= 8 ? 0xFFu : (0xFFu << (8 - length)) & 0xFFu;
  if (length < 8) f |= f >> length;
  return f;
}

void BmpPicture::Clear() {
  width_ = height_ = 0;
  topDown_ = false;
  bitsPerPixel_ = 0;
  layout_ = Layout::Indexed;
  palette_.clear();
  bits_ = nullptr;
  stride_ = 0;
  std::vector<std::uint8_t>().swap(expanded_);
}

bool BmpPicture::Load(const std::uint8_t* data, std::size_t size) {
  Clear();
  if (size == 0) return true;
  if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t bitsOffset = U32(data + 10);
  const std::uint32_t headerSize = U32(data + kFileHeaderSize);
  if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) return false;
  if (headerSize > size - kFileHeaderSize) return false;
  const std::uint8_t* h = data + kFileHeaderSize;

  const bool core = headerSize == kCoreHeaderSize;
  std::int64_t width, height;
  std::uint32_t compression = kRgb, imageSize = 0, colorsUsed = 0;
  int bpp;
  if (core) {
    width = U16(h + 4);
    height = U16(h + 6);
    bpp = U16(h + 10);
  } else {
    width = static_cast<std::int32_t>(U32(h + 4));
    height = static_cast<std::int32_t>(U32(h + 8));
    bpp = U16(h + 14);
    compression = U32(h + 16);
    imageSize = U32(h + 20);
    colorsUsed = U32(h + 32);
  }

  switch (bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  const bool rle = compression == kRle8 || compression == kRle4;
  const bool masks = compression == kBitFields || compression == kAlphaBitFields;
  if (compression == kRle8 && bpp != 8) return false;
  if (compression == kRle4 && bpp != 4) return false;
  if (masks && bpp != 16 && bpp != 32) return false;
  if (compression != kRgb && !rle && !masks) return false;

  if (width < 0) return false;
  const bool topDown = height < 0;
  if (topDown) {
    if (rle) return false;
    height = -height;
  }
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels) return false;

  std::uint64_t pos = kFileHeaderSize + headerSize;
  std::uint32_t fieldMasks[3] = {0, 0, 0};
  if (masks) {
    const std::uint8_t* m;
    if (headerSize == kInfoHeaderSize) {  // the masks follow the header
      const std::uint64_t count = compression == kAlphaBitFields ? 4 : 3;
      if (pos + 4 * count > size) return false;
      m = data + pos;
      pos += 4 * count;
    } else if (headerSize >= kV2HeaderSize) {
      m = h + kInfoHeaderSize;
    } else {
      return false;
    }
    for (int k = 0; k < 3; ++k) fieldMasks[k] = U32(m + 4 * k);
  } else if (bpp == 16) {
    fieldMasks[0] = 0x7C00, fieldMasks[1] = 0x03E0, fieldMasks[2] = 0x001F;
  } else if (bpp == 32) {
    fieldMasks[0] = 0xFF0000, fieldMasks[1] = 0x00FF00, fieldMasks[2] = 0x0000FF;
  }

  std::vector<Colour> palette;
  if (bpp <= 8) {
    const std::uint32_t full = 1u << bpp;
    const std::uint32_t count = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
    const std::uint32_t entry = core ? 3 : 4;
    if (pos + std::uint64_t(count) * entry > size) return false;
    palette.assign(full, 0);  // indices past the table read as black
    for (std::uint32_t k = 0; k < count; ++k) {
      const std::uint8_t* q = data + pos + std::uint64_t(k) * entry;
      palette[k] = Rgb(q[2], q[1], q[0]);
    }
    pos += std::uint64_t(count) * entry;
  } else {
    pos += std::uint64_t(colorsUsed) * 4;  // an optional table, only in the way of the pixels
  }

  const std::uint64_t bitsStart = bitsOffset != 0 ? bitsOffset : pos;
  if (bitsStart > size) return false;
  const std::uint64_t available = size - bitsStart;

  std::vector<std::uint8_t> expanded;
  std::size_t stride = 0;
  if (width > 0 && height > 0) {
    if (rle) {
      std::uint64_t length = available;
      if (imageSize != 0) {
        if (imageSize > available) return false;
        length = imageSize;
      }
      if (!ExpandRle(data + bitsStart, static_cast<std::size_t>(length), compression == kRle4,
                     static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), expanded))
        return false;
    } else {
      const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bpp + 31) / 32 * 4;
      if (rowBytes * static_cast<std::uint64_t>(height) > available) return false;
      stride = static_cast<std::size_t>(rowBytes);
    }
  }

  width_ = static_cast<std::int32_t>(width);
  height_ = static_cast<std::int32_t>(height);
  topDown_ = topDown;
  bitsPerPixel_ = bpp;
  layout_ = bpp <= 8 ? Layout::Indexed : Layout::Masks;
  palette_ = std::move(palette);
  auto field = [](std::uint32_t mask) {
    Field f;
    if (mask == 0) return f;
    while (!(mask & 1)) mask >>= 1, ++f.shift;
    while (mask & 1) mask >>= 1, ++f.length;
    return f;
  };
  red_ = field(fieldMasks[0]);
  green_ = field(fieldMasks[1]);
  blue_ = field(fieldMasks[2]);
  bits_ = data + bitsStart;
  stride_ = stride;
  expanded_ = std::move(expanded);
  return true;
}

void BmpPicture::ReadRow(std::int32_t y, Colour* colours) const {
  const std::int32_t w = width_;
  if (!expanded_.empty()) {
    const std::uint8_t* row = expanded_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (std::int32_t x = 0; x < w; ++x) colours[x] = palette_[row[x]];
    return;
  }
  const std::int32_t fileRow = topDown_ ? y : height_ - 1 - y;
  const std::uint8_t* p = bits_ + static_cast<std::size_t>(fileRow) * stride_;
  switch (bitsPerPixel_) {
    case 1:
      for (std::int32_t x = 0; x < w; ++x) colours[x] = palette_[(p[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      for (std::int32_t x = 0; x < w; ++x) colours[x] = palette_[(p[x >> 1] >> (x & 1 ? 0 : 4)) & 0x0F];
      break;
    case 8:
      for (std::int32_t x = 0; x < w; ++x) colours[x] = palette_[p[x]];
      break;
    case 16:
      for (std::int32_t x = 0; x < w; ++x) {
        const std::uint32_t v = U16(p + 2 * x);
        colours[x] = Rgb(red_.Extract(v), green_.Extract(v), blue_.Extract(v));
      }
      break;
    case 24:
      for (std::int32_t x = 0; x < w; ++x) colours[x] = Rgb(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
      break;
    case 32:
      if (red_.shift == 16 && red_.length == 8 && green_.shift == 8 && green_.length == 8 && blue_.shift == 0 &&
          blue_.length == 8) {
        for (std::int32_t x = 0; x < w; ++x) colours[x] = Rgb(p[4 * x + 2], p[4 * x + 1], p[4 * x]);
      } else {
        for (std::int32_t x = 0; x < w; ++x) {
          const std::uint32_t v = U32(p + 4 * x);
          colours[x] = Rgb(red_.Extract(v), green_.Extract(v), blue_.Extract(v));
        }
      }
      break;
    default:
      break;
  }
}

std::vector<MaskRect> NonWhiteRects(const BmpPicture& picture) {
  std::vector<MaskRect> rects;
  const std::int32_t w = picture.Width(), h = picture.Height();
  if (w <= 0 || h <= 0) return rects;
  std::vector<Colour> row(static_cast<std::size_t>(w));
  std::vector<std::pair<std::int32_t, std::int32_t>> runs, previous;
  std::size_t bandStart = 0;  // the first rectangle of the last band
  for (std::int32_t y = 0; y < h; ++y) {
    picture.ReadRow(y, row.data());
    runs.clear();
    for (std::int32_t x = 0; x < w;) {
      while (x < w && row[static_cast<std::size_t>(x)] == kPureWhite) ++x;
      if (x == w) break;
      const std::int32_t start = x;
      while (x < w && row[static_cast<std::size_t>(x)] != kPureWhite) ++x;
      runs.emplace_back(start, x);
    }
    if (!runs.empty() && runs == previous && rects.size() > bandStart && rects.back().bottom == y) {
      for (std::size_t k = bandStart; k < rects.size(); ++k) rects[k].bottom = y + 1;
    } else {
      bandStart = rects.size();
      for (const auto& [left, right] : runs) rects.push_back({left, y, right, y + 1});
    }
    std::swap(runs, previous);
  }
  return rects;
}

}  // namespace qv::windows
