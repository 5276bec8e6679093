// Bitmap files (BMP) of every variety, written byte by byte for the picture and mask tests
// (native and under Wine).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qvtest::bmp {

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

struct BmpLayout {
  std::int32_t width = 0, height = 0;  // height as written: negative for top-down rows
  int bitsPerPixel = 24;
  std::uint32_t compression = kRgb;
  std::uint32_t headerSize = 40;  // 12 (core), 40, 52, 56, 108 or 124
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB, written as blue, green, red(, 0)
  std::uint32_t colorsUsed = 0;        // written as is (0: the full table)
  std::uint32_t masks[4] = {0, 0, 0, 0};
  std::uint32_t imageSize = 0;         // biSizeImage as written; ~0u: the true size
  std::uint32_t bitsOffset = ~0u;      // bfOffBits as written; ~0u: right after the table
};

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
inline void Poke32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
}

inline std::uint32_t RowBytes(std::int32_t width, int bpp) {
  return static_cast<std::uint32_t>((std::uint64_t(width) * bpp + 31) / 32 * 4);
}

// The rows of pixel values (palette indices or packed pixels), top row first, packed as the
// file stores them (bottom-up unless the height is negative).
inline std::vector<std::uint8_t> PackRows(const BmpLayout& layout, const std::vector<std::uint32_t>& values) {
  const std::int32_t h = layout.height < 0 ? -layout.height : layout.height;
  const std::uint32_t stride = RowBytes(layout.width, layout.bitsPerPixel);
  std::vector<std::uint8_t> bits(std::size_t(stride) * h, 0);
  for (std::int32_t y = 0; y < h; ++y) {
    const std::int32_t fileRow = layout.height < 0 ? y : h - 1 - y;
    std::uint8_t* row = bits.data() + std::size_t(fileRow) * stride;
    for (std::int32_t x = 0; x < layout.width; ++x) {
      const std::uint32_t v = values[std::size_t(y) * layout.width + x];
      switch (layout.bitsPerPixel) {
        case 1: row[x / 8] |= std::uint8_t((v & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= std::uint8_t((v & 15) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = std::uint8_t(v); break;
        case 16: row[2 * x] = std::uint8_t(v), row[2 * x + 1] = std::uint8_t(v >> 8); break;
        case 24: for (int i = 0; i < 3; ++i) row[3 * x + i] = std::uint8_t(v >> (8 * i)); break;
        case 32: for (int i = 0; i < 4; ++i) row[4 * x + i] = std::uint8_t(v >> (8 * i)); break;
      }
    }
  }
  return bits;
}

// A whole file: headers, masks, colour table, then `bits` as given.
inline std::vector<std::uint8_t> File(const BmpLayout& layout, const std::vector<std::uint8_t>& bits) {
  std::vector<std::uint8_t> out = {'B', 'M'};
  Put32(out, 0);  // file size, patched below
  Put32(out, 0);
  Put32(out, 0);  // bits offset, patched below
  const bool core = layout.headerSize == 12;
  Put32(out, layout.headerSize);
  if (core) {
    Put16(out, std::uint32_t(layout.width));
    Put16(out, std::uint32_t(layout.height));
    Put16(out, 1);
    Put16(out, std::uint32_t(layout.bitsPerPixel));
  } else {
    Put32(out, std::uint32_t(layout.width));
    Put32(out, std::uint32_t(layout.height));
    Put16(out, 1);
    Put16(out, std::uint32_t(layout.bitsPerPixel));
    Put32(out, layout.compression);
    Put32(out, layout.imageSize == ~0u ? std::uint32_t(bits.size()) : layout.imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, layout.colorsUsed);
    Put32(out, 0);
    // V2 and later: the masks inside the header, then zeros for the rest of it.
    if (layout.headerSize >= 52)
      for (int i = 0; i < (layout.headerSize >= 56 ? 4 : 3); ++i) Put32(out, layout.masks[i]);
    while (out.size() < 14 + layout.headerSize) out.push_back(0);
  }
  if (layout.headerSize == 40 && layout.compression == kBitFields)
    for (int i = 0; i < 3; ++i) Put32(out, layout.masks[i]);
  if (layout.headerSize == 40 && layout.compression == kAlphaBitFields)
    for (int i = 0; i < 4; ++i) Put32(out, layout.masks[i]);
  for (std::uint32_t c : layout.palette) {
    out.push_back(std::uint8_t(c));
    out.push_back(std::uint8_t(c >> 8));
    out.push_back(std::uint8_t(c >> 16));
    if (!core) out.push_back(0);
  }
  Poke32(out, 10, layout.bitsOffset == ~0u ? std::uint32_t(out.size()) : layout.bitsOffset);
  out.insert(out.end(), bits.begin(), bits.end());
  Poke32(out, 2, std::uint32_t(out.size()));
  return out;
}

// A 24-bit picture from colours 0x00RRGGBB, top row first.
inline std::vector<std::uint8_t> Rgb24(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& rgb) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  return File(layout, PackRows(layout, rgb));
}

// A deterministic pseudo-random sequence.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  std::uint32_t Below(std::uint32_t n) { return n ? Next() % n : 0; }

 private:
  std::uint32_t state_;
};

}  // namespace qvtest::bmp
