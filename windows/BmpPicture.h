// Windows bitmap files (BMP) read for window masks: every variety a user may have — 1, 4, 8,
// 16, 24 and 32 bits per pixel, colour tables, bit-field masks, bottom-up and top-down rows,
// RLE4 and RLE8 compression, the old 12-byte core header and the 40- to 124-byte headers — with
// each pixel's colour exactly as the system's pixel query (GetPixel on the bitmap) reports it.
//
// Nothing is read outside the bytes given: a header that claims more than the data holds, or
// data that ends inside a run, is not a picture. Portable: no Windows calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::windows {

// A colour as the system reports it: 0x00BBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour kPureWhite = 0x00FFFFFF;

class BmpPicture {
 public:
  // Reads a bitmap file held in `data` (the 14-byte file header with "BM", then the bitmap).
  // No bytes at all are a 0 x 0 picture. False when the bytes are not a readable picture; the
  // picture is then empty. Uncompressed pixels are read from `data`, which must outlive the
  // picture; compressed ones are expanded here.
  bool Load(const std::uint8_t* data, std::size_t size);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  // The colours of row y (0 is the top row), Width() of them.
  void ReadRow(std::int32_t y, Colour* colours) const;

  // Pictures larger than this many pixels are not read.
  static constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 26;

 private:
  struct Field {
    int shift = 0, length = 0;
    static Field FromMask(std::uint32_t mask);  // the lowest run of set bits; no bits: empty
    std::uint32_t Extract(std::uint32_t pixel) const;
  };
  enum class Layout { Indexed, Masks };

  void Clear();

  std::int32_t width_ = 0, height_ = 0;
  bool topDown_ = false;
  int bitsPerPixel_ = 0;
  Layout layout_ = Layout::Indexed;
  std::vector<Colour> palette_;       // 2^bitsPerPixel entries for indexed layouts
  Field red_, green_, blue_;          // for Masks
  const std::uint8_t* bits_ = nullptr;  // uncompressed rows in file order
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> expanded_;  // RLE: one palette index per pixel, rows top-down
};

// A rectangle of a mask: left and top inclusive, right and bottom exclusive.
struct MaskRect {
  std::int32_t left, top, right, bottom;
  friend bool operator==(const MaskRect&, const MaskRect&) = default;
};

// The pixels that are not pure white, as y-x banded rectangles: each row's maximal non-white
// runs, left to right; consecutive rows with the same runs share one band of taller
// rectangles. This is the form in which the system keeps a region.
std::vector<MaskRect> NonWhiteRects(const BmpPicture& picture);

}  // namespace qv::windows
