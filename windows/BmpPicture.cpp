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

// What the file and bitmap headers say of the picture.
struct BitmapHeader {
  std::uint32_t bitsOffset = 0;  // of the pixels, from the file header; 0: right after the tables
  std::uint32_t size = 0;        // of the bitmap header
  bool core = false;             // the 12-byte header: 16-bit sizes, 3-byte palette entries
  std::int64_t width = 0, height = 0;
  int bitsPerPixel = 0;
  std::uint32_t compression = kRgb, imageSize = 0, colorsUsed = 0;
  bool topDown = false;

  bool RunLength() const { return compression == kRle8 || compression == kRle4; }
  bool BitFields() const { return compression == kBitFields || compression == kAlphaBitFields; }
};

// The file header ("BM" and the pixels' offset) and the size of the bitmap header after it:
// the core header's, or 40 bytes or more, all within the data.
bool ReadFileHeader(const std::uint8_t* data, std::size_t size, BitmapHeader& header) {
  if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return false;
  header.bitsOffset = U32(data + 10);
  header.size = U32(data + kFileHeaderSize);
  if (header.size != kCoreHeaderSize && header.size < kInfoHeaderSize) return false;
  return header.size <= size - kFileHeaderSize;
}

// The fields of the bitmap header at `h`: the core header's, or those of the 40-byte header,
// which every longer header begins with.
void ReadBitmapHeader(const std::uint8_t* h, BitmapHeader& header) {
  header.core = header.size == kCoreHeaderSize;
  if (header.core) {
    header.width = U16(h + 4);
    header.height = U16(h + 6);
    header.bitsPerPixel = U16(h + 10);
    return;
  }
  header.width = static_cast<std::int32_t>(U32(h + 4));
  header.height = static_cast<std::int32_t>(U32(h + 8));
  header.bitsPerPixel = U16(h + 14);
  header.compression = U32(h + 16);
  header.imageSize = U32(h + 20);
  header.colorsUsed = U32(h + 32);
}

// A depth the reader knows, with a compression that fits it: RLE8 only at 8 bits, RLE4 only at
// 4, bit fields only at 16 and 32.
bool IsReadableFormat(const BitmapHeader& header) {
  const int bpp = header.bitsPerPixel;
  switch (bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (header.compression == kRle8 && bpp != 8) return false;
  if (header.compression == kRle4 && bpp != 4) return false;
  if (header.BitFields() && bpp != 16 && bpp != 32) return false;
  return header.compression == kRgb || header.RunLength() || header.BitFields();
}

// A negative height stores the rows top-down, which compressed data cannot do; the height is
// made positive here. The width may not be negative, and the picture not larger than the
// reader's limit.
bool TakeDimensions(BitmapHeader& header) {
  if (header.width < 0) return false;
  header.topDown = header.height < 0;
  if (header.topDown) {
    if (header.RunLength()) return false;
    header.height = -header.height;
  }
  return static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height) <= BmpPicture::kMaxPixels;
}

// The red, green and blue masks of 16- and 32-bit pixels. Bit-field compression gives them: in
// the header from the 52-byte one on, or right after the 40-byte header (with a fourth, alpha,
// mask for alpha bit fields), where `pos` then moves past them. Without it those depths have
// their fixed masks (5-5-5 and 8-8-8); the other depths need none.
bool ReadColourMasks(const std::uint8_t* data, std::size_t size, const BitmapHeader& header, std::uint64_t& pos,
                     std::uint32_t (&masks)[3]) {
  if (header.BitFields()) {
    const std::uint8_t* m;
    if (header.size == kInfoHeaderSize) {
      const std::uint64_t count = header.compression == kAlphaBitFields ? 4 : 3;
      if (pos + 4 * count > size) return false;
      m = data + pos;
      pos += 4 * count;
    } else if (header.size >= kV2HeaderSize) {
      m = data + kFileHeaderSize + kInfoHeaderSize;
    } else {
      return false;
    }
    for (int k = 0; k < 3; ++k) masks[k] = U32(m + 4 * k);
  } else if (header.bitsPerPixel == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (header.bitsPerPixel == 32) {
    masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
  }
  return true;
}

// The colour table at `pos`, which `pos` then moves past. Indexed depths read as many entries
// as the header says are used (all when it says none or too many) into a full table whose
// other entries are black; the table must lie within the data. The other depths may carry a
// table too, which only stands in the way of the pixels.
bool ReadPalette(const std::uint8_t* data, std::size_t size, const BitmapHeader& header, std::uint64_t& pos,
                 std::vector<Colour>& palette) {
  if (header.bitsPerPixel > 8) {
    pos += std::uint64_t(header.colorsUsed) * 4;
    return true;
  }
  const std::uint32_t full = 1u << header.bitsPerPixel;
  const std::uint32_t count = header.colorsUsed == 0 || header.colorsUsed > full ? full : header.colorsUsed;
  const std::uint32_t entry = header.core ? 3 : 4;
  if (pos + std::uint64_t(count) * entry > size) return false;
  palette.assign(full, 0);
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint8_t* q = data + pos + std::uint64_t(k) * entry;
    palette[k] = Rgb(q[2], q[1], q[0]);
  }
  pos += std::uint64_t(count) * entry;
  return true;
}

// Where the pixel rows are and, for compressed data, the rows expanded.
struct PixelRows {
  std::uint64_t start = 0;
  std::size_t stride = 0;              // of uncompressed rows
  std::vector<std::uint8_t> expanded;  // of compressed ones
};

// Compressed rows: the image size the header gives, when it gives one, must lie within the
// available bytes, and the data they hold must expand.
bool ExpandRows(const std::uint8_t* bits, std::uint64_t available, const BitmapHeader& header, PixelRows& rows) {
  std::uint64_t length = available;
  if (header.imageSize != 0) {
    if (header.imageSize > available) return false;
    length = header.imageSize;
  }
  return ExpandRle(bits, static_cast<std::size_t>(length), header.compression == kRle4,
                   static_cast<std::int32_t>(header.width), static_cast<std::int32_t>(header.height), rows.expanded);
}

// Uncompressed rows, each padded to four bytes: all of them must lie within the available bytes.
bool MeasureRows(std::uint64_t available, const BitmapHeader& header, PixelRows& rows) {
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(header.width) * header.bitsPerPixel + 31) / 32 * 4;
  if (rowBytes * static_cast<std::uint64_t>(header.height) > available) return false;
  rows.stride = static_cast<std::size_t>(rowBytes);
  return true;
}

// The pixel rows, at the file header's offset or else right after the tables at `pos`; a
// picture without pixels needs none.
bool LocateRows(const std::uint8_t* data, std::size_t size, const BitmapHeader& header, std::uint64_t pos,
                PixelRows& rows) {
  rows.start = header.bitsOffset != 0 ? header.bitsOffset : pos;
  if (rows.start > size) return false;
  if (header.width == 0 || header.height == 0) return true;
  const std::uint64_t available = size - rows.start;
  return header.RunLength() ? ExpandRows(data + rows.start, available, header, rows)
                            : MeasureRows(available, header, rows);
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

BmpPicture::Field BmpPicture::Field::FromMask(std::uint32_t mask) {
  Field f;
  if (mask == 0) return f;
  while (!(mask & 1)) mask >>= 1, ++f.shift;
  while (mask & 1) mask >>= 1, ++f.length;
  return f;
}

bool BmpPicture::Load(const std::uint8_t* data, std::size_t size) {
  Clear();
  if (size == 0) return true;
  BitmapHeader header;
  if (!ReadFileHeader(data, size, header)) return false;
  ReadBitmapHeader(data + kFileHeaderSize, header);
  if (!IsReadableFormat(header) || !TakeDimensions(header)) return false;

  std::uint64_t pos = kFileHeaderSize + header.size;  // the tables after the bitmap header
  std::uint32_t masks[3] = {0, 0, 0};
  std::vector<Colour> palette;
  PixelRows rows;
  if (!ReadColourMasks(data, size, header, pos, masks) || !ReadPalette(data, size, header, pos, palette) ||
      !LocateRows(data, size, header, pos, rows))
    return false;

  width_ = static_cast<std::int32_t>(header.width);
  height_ = static_cast<std::int32_t>(header.height);
  topDown_ = header.topDown;
  bitsPerPixel_ = header.bitsPerPixel;
  layout_ = header.bitsPerPixel <= 8 ? Layout::Indexed : Layout::Masks;
  palette_ = std::move(palette);
  red_ = Field::FromMask(masks[0]);
  green_ = Field::FromMask(masks[1]);
  blue_ = Field::FromMask(masks[2]);
  bits_ = data + rows.start;
  stride_ = rows.stride;
  expanded_ = std::move(rows.expanded);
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
