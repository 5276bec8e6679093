// Bitmap pictures and their mask regions against the system itself: every BMP variety is decoded
// to the colours GetPixel reports for the bitmap the system loads from the same file, and the
// region built from the non-white runs equals the region made pixel by pixel.
#include "tests/unit/windows_bmp_builder.h"
#include "windows/BmpPicture.h"
#include "windows/MaskRegionWin32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qv::windows {
namespace {

namespace b = qvtest::bmp;

std::uint32_t U32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

// The system's own reading of the bitmap a file holds: a DIB section made from the file's header
// and colour table (or masks), its pixels copied in (RLE data is expanded by SetDIBits into an
// uncompressed section of the same format), then GetPixel on every pixel.
bool SystemColours(const std::vector<std::uint8_t>& file, std::int32_t& width, std::int32_t& height,
                   std::vector<Colour>& colours) {
  const std::uint32_t offset = U32(file.data() + 10);
  const std::uint32_t headerSize = U32(file.data() + 14);
  std::vector<std::uint8_t> info(file.begin() + 14, file.begin() + offset);  // header, masks, table
  const auto* original = reinterpret_cast<const BITMAPINFO*>(info.data());
  std::int32_t bpp;
  std::uint32_t compression = BI_RGB;
  if (headerSize == sizeof(BITMAPCOREHEADER)) {
    const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(info.data());
    width = core->bcWidth, height = core->bcHeight, bpp = core->bcBitCount;
  } else {
    width = original->bmiHeader.biWidth, height = original->bmiHeader.biHeight;
    bpp = original->bmiHeader.biBitCount, compression = original->bmiHeader.biCompression;
  }
  const std::int32_t rows = height < 0 ? -height : height;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap;
  if (compression == BI_RLE8 || compression == BI_RLE4) {
    std::vector<std::uint8_t> plain = info;
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(plain.data());
    header->biCompression = BI_RGB;
    header->biSizeImage = 0;
    bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(plain.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && SetDIBits(dc, bitmap, 0, rows, file.data() + offset, original, DIB_RGB_COLORS) == 0) {
      DeleteObject(bitmap);
      bitmap = nullptr;
    }
  } else {
    bitmap = CreateDIBSection(dc, original, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) std::memcpy(bits, file.data() + offset, b::RowBytes(width, bpp) * std::size_t(rows));
  }
  if (!bitmap) {
    DeleteDC(dc);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  height = rows;
  colours.resize(std::size_t(width) * height);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) colours[std::size_t(y) * width + x] = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return true;
}

std::vector<Colour> OurColours(const BmpPicture& picture) {
  std::vector<Colour> colours(std::size_t(picture.Width()) * picture.Height());
  for (std::int32_t y = 0; y < picture.Height(); ++y)
    picture.ReadRow(y, colours.data() + std::size_t(y) * picture.Width());
  return colours;
}

// The region of the non-white pixels, one pixel at a time, from the system's colours.
HRGN ReferenceRegion(std::int32_t width, std::int32_t height, const std::vector<Colour>& colours) {
  HRGN region = CreateRectRgn(0, 0, width, height);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      if (colours[std::size_t(y) * width + x] == kPureWhite) {
        HRGN hole = CreateRectRgn(x, y, x + 1, y + 1);
        CombineRgn(region, region, hole, RGN_DIFF);
        DeleteObject(hole);
      }
  return region;
}

void ExpectSameAsSystem(const std::vector<std::uint8_t>& file, const std::string& what) {
  std::int32_t w = 0, h = 0;
  std::vector<Colour> expected;
  ASSERT_TRUE(SystemColours(file, w, h, expected)) << what;
  BmpPicture picture;
  ASSERT_TRUE(picture.Load(file.data(), file.size())) << what;
  ASSERT_EQ(picture.Width(), w) << what;
  ASSERT_EQ(picture.Height(), h) << what;
  const std::vector<Colour> ours = OurColours(picture);
  for (std::size_t i = 0; i < ours.size(); ++i)
    if (ours[i] != expected[i]) {
      ADD_FAILURE() << what << ": pixel (" << i % w << ", " << i / w << ") is " << std::hex << ours[i]
                    << ", the system reports " << expected[i];
      return;
    }
  HRGN reference = ReferenceRegion(w, h, expected);
  HRGN built = PictureToRegion(picture);
  ASSERT_NE(built, nullptr) << what;
  EXPECT_TRUE(EqualRgn(reference, built)) << what;
  DeleteObject(reference);
  DeleteObject(built);
}

// Pixel values with plenty of pure white, in runs, so that the regions have holes.
std::vector<std::uint32_t> Values(b::Random& random, std::int32_t w, std::int32_t h, std::uint32_t range,
                                  std::uint32_t white) {
  std::vector<std::uint32_t> v(std::size_t(w) * h);
  for (std::size_t i = 0; i < v.size();) {
    const std::uint32_t run = 1 + random.Below(6);
    const std::uint32_t value = random.Below(3) == 0 ? white : random.Below(range);
    for (std::uint32_t k = 0; k < run && i < v.size(); ++k) v[i++] = value;
  }
  return v;
}

std::vector<std::uint32_t> Palette(b::Random& random, std::size_t n) {
  std::vector<std::uint32_t> p(n);
  for (auto& c : p) c = random.Next() & 0xFFFFFF;
  if (n > 1) p[1] = 0xFFFFFF;  // index 1 is white
  if (n > 3) p[3] = 0xFEFFFF;  // and 3 almost
  return p;
}

TEST(PictureColours, IndexedVarieties) {
  b::Random random(7);
  for (int bpp : {1, 4, 8})
    for (std::int32_t height : {13, -13})
      for (std::uint32_t colorsUsed : {0u, 2u, 3u})
        for (std::uint32_t headerSize : {12u, 40u, 124u}) {
          if (headerSize == 12 && (height < 0 || colorsUsed != 0)) continue;
          b::BmpLayout layout;
          layout.width = 37;
          layout.height = height;
          layout.bitsPerPixel = bpp;
          layout.headerSize = headerSize;
          layout.colorsUsed = colorsUsed;
          layout.palette = Palette(random, colorsUsed ? colorsUsed : 1u << bpp);
          const auto file = b::File(layout, b::PackRows(layout, Values(random, 37, 13, 1u << bpp, 1)));
          ExpectSameAsSystem(file, "bpp " + std::to_string(bpp) + " height " + std::to_string(height) + " colours " +
                                       std::to_string(colorsUsed) + " header " + std::to_string(headerSize));
        }
}

TEST(PictureColours, DirectVarieties) {
  b::Random random(11);
  struct Case {
    int bpp;
    std::uint32_t compression, headerSize;
    std::uint32_t masks[4];
    std::uint32_t white;
  } cases[] = {
      {16, b::kRgb, 40, {}, 0x7FFF},
      {16, b::kRgb, 40, {}, 0xFFFF},  // the unused top bit set
      {16, b::kBitFields, 40, {0xF800, 0x07E0, 0x001F}, 0xFFFF},
      {16, b::kBitFields, 40, {0x7C00, 0x03E0, 0x001F}, 0x7FFF},
      {16, b::kBitFields, 40, {0x0F00, 0x00F0, 0x000F}, 0x0FFF},  // 4 bits each
      {16, b::kBitFields, 40, {0xC000, 0x3000, 0x0C00}, 0xFC00},  // 2 bits each
      {16, b::kBitFields, 108, {0xF800, 0x07E0, 0x001F}, 0xFFFF},
      {24, b::kRgb, 40, {}, 0xFFFFFF},
      {24, b::kRgb, 12, {}, 0xFFFFFF},
      {32, b::kRgb, 40, {}, 0x00FFFFFF},
      {32, b::kRgb, 124, {}, 0xFFFFFFFF},
      {32, b::kBitFields, 40, {0xFF0000, 0x00FF00, 0x0000FF}, 0xFFFFFF},
      {32, b::kBitFields, 40, {0x0000FF, 0x00FF00, 0xFF0000}, 0xFFFFFF},
      {32, b::kBitFields, 40, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x3FFFFFFF},  // 10 bits each
      {32, b::kBitFields, 56, {0xFF000000, 0x00FF0000, 0x0000FF00, 0xFF}, 0xFFFFFF00},
  };
  for (const Case& c : cases)
    for (std::int32_t height : {9, -9}) {
      b::BmpLayout layout;
      layout.width = 29;
      layout.height = height;
      layout.bitsPerPixel = c.bpp;
      layout.compression = c.compression;
      layout.headerSize = c.headerSize;
      std::memcpy(layout.masks, c.masks, sizeof layout.masks);
      if (c.headerSize == 12 && height < 0) continue;
      const std::uint32_t range = c.bpp == 32 ? 0xFFFFFFFF : (1u << c.bpp) - 1;
      std::vector<std::uint32_t> values = Values(random, 29, 9, range, c.white);
      for (auto& v : values)
        if (v != c.white) v = random.Next() & range;
      ExpectSameAsSystem(b::File(layout, b::PackRows(layout, values)),
                         "bpp " + std::to_string(c.bpp) + " compression " + std::to_string(c.compression) +
                             " masks " + std::to_string(c.masks[0]) + " height " + std::to_string(height));
    }
}

// Random RLE instructions: encoded runs, absolute runs, deltas, line ends; with or without the
// end-of-bitmap mark.
std::vector<std::uint8_t> RandomRle(b::Random& random, bool rle4, std::int32_t width, std::int32_t height,
                                    bool endMark) {
  std::vector<std::uint8_t> d;
  std::int32_t x = 0, y = 0;
  while (y < height) {
    switch (random.Below(8)) {
      case 0:
        d.insert(d.end(), {0, 0});  // end of line
        x = 0;
        ++y;
        break;
      case 1: {  // delta
        const std::uint8_t dx = std::uint8_t(random.Below(5)), dy = std::uint8_t(random.Below(2));
        d.insert(d.end(), {0, 2, dx, dy});
        x += dx;
        y += dy;
        break;
      }
      case 2: case 3: {  // absolute
        const std::uint8_t n = std::uint8_t(3 + random.Below(9));
        d.insert(d.end(), {0, n});
        const std::size_t bytes = rle4 ? (n + 1) / 2 : n;
        for (std::size_t k = 0; k < bytes; ++k) d.push_back(std::uint8_t(random.Next()));
        if (bytes % 2) d.push_back(0);
        x += n;
        break;
      }
      default: {  // encoded, sometimes past the right edge
        const std::uint8_t n = std::uint8_t(1 + random.Below(x > width - 4 ? 12 : 9));
        d.insert(d.end(), {n, std::uint8_t(random.Below(4) == 0 ? (rle4 ? 0x11 : 1) : random.Next())});
        x += n;
        break;
      }
    }
  }
  if (endMark) d.insert(d.end(), {0, 1});
  return d;
}

TEST(PictureColours, RunLengthEncoded) {
  b::Random random(3);
  for (bool rle4 : {false, true})
    for (int round = 0; round < 6; ++round) {
      b::BmpLayout layout;
      layout.width = 23;
      layout.height = 11;
      layout.bitsPerPixel = rle4 ? 4 : 8;
      layout.compression = rle4 ? b::kRle4 : b::kRle8;
      layout.palette = Palette(random, rle4 ? 16 : 256);
      layout.imageSize = ~0u;
      ExpectSameAsSystem(b::File(layout, RandomRle(random, rle4, 23, 11, round % 2 == 0)),
                         std::string(rle4 ? "RLE4" : "RLE8") + " round " + std::to_string(round));
    }
}

TEST(MaskRegion, AnyChunkSizeGivesTheSameRegion) {
  b::Random random(5);
  std::vector<std::uint32_t> rgb = Values(random, 64, 48, 0xFFFFFF, 0xFFFFFF);
  const auto file = b::Rgb24(64, 48, rgb);
  BmpPicture picture;
  ASSERT_TRUE(picture.Load(file.data(), file.size()));
  const auto rects = NonWhiteRects(picture);
  HRGN reference = CreateRegionFromRects(rects, 1);
  for (std::size_t chunk : {2u, 3u, 7u, 64u, 100000u}) {
    HRGN region = CreateRegionFromRects(rects, chunk);
    EXPECT_TRUE(EqualRgn(reference, region)) << chunk;
    DeleteObject(region);
  }
  DeleteObject(reference);
}

TEST(MaskRegion, TheSystemKeepsTheSameRectangles) {
  // NonWhiteRects gives the banded form the system stores: reading the region back gives them.
  b::Random random(9);
  std::vector<std::uint32_t> rgb(40 * 30, 0x123456);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if ((y / 4 + x / 5) % 3 == 0 || (x == 7 && y % 2)) rgb[y * 40 + x] = 0xFFFFFF;
  const auto file = b::Rgb24(40, 30, rgb);
  BmpPicture picture;
  ASSERT_TRUE(picture.Load(file.data(), file.size()));
  const auto rects = NonWhiteRects(picture);
  HRGN region = CreateRegionFromRects(rects);
  const DWORD bytes = GetRegionData(region, 0, nullptr);
  std::vector<std::uint8_t> data(bytes);
  ASSERT_EQ(GetRegionData(region, bytes, reinterpret_cast<RGNDATA*>(data.data())), bytes);
  const auto* header = reinterpret_cast<const RGNDATA*>(data.data());
  ASSERT_EQ(header->rdh.nCount, rects.size());
  const auto* stored = reinterpret_cast<const RECT*>(header->Buffer);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(stored[i].left, rects[i].left) << i;
    EXPECT_EQ(stored[i].top, rects[i].top) << i;
    EXPECT_EQ(stored[i].right, rects[i].right) << i;
    EXPECT_EQ(stored[i].bottom, rects[i].bottom) << i;
  }
  DeleteObject(region);
}

}  // namespace
}  // namespace qv::windows
