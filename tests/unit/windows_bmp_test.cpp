// Bitmap pictures for window masks: the varieties, the colours they give, what is not a
// picture, and the banded rectangles of the non-white pixels. (The colours are checked against
// the system's own pixel query under Wine, in tests/wine/component/windows_picture_test.cpp.)
#include "tests/unit/windows_bmp_builder.h"
#include "windows/BmpPicture.h"

#include <gtest/gtest.h>

namespace qv::windows {
namespace {

namespace b = qvtest::bmp;
using Bytes = std::vector<std::uint8_t>;

std::vector<Colour> ColoursOf(const Bytes& file) {
  BmpPicture p;
  EXPECT_TRUE(p.Load(file.data(), file.size()));
  std::vector<Colour> c(std::size_t(p.Width()) * p.Height());
  for (std::int32_t y = 0; y < p.Height(); ++y) p.ReadRow(y, c.data() + std::size_t(y) * p.Width());
  return c;
}

bool Loads(const Bytes& file) {
  BmpPicture p;
  return p.Load(file.data(), file.size());
}

TEST(BmpPicture, NoBytesIsAnEmptyPicture) {
  BmpPicture p;
  EXPECT_TRUE(p.Load(nullptr, 0));
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(p.Height(), 0);
  EXPECT_TRUE(NonWhiteRects(p).empty());
}

TEST(BmpPicture, RowsTopFirstWhicheverWayTheFileStoresThem) {
  for (std::int32_t height : {2, -2}) {
    b::BmpLayout layout;
    layout.width = 3;
    layout.height = height;
    const auto file = b::File(layout, b::PackRows(layout, {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0xFFFFFF}));
    // Colours come back as 0x00BBGGRR.
    EXPECT_EQ(ColoursOf(file), (std::vector<Colour>{0x332211, 0x665544, 0x998877, 0xCCBBAA, 0xFFEEDD, 0xFFFFFF}))
        << height;
  }
}

TEST(BmpPicture, PalettesAndTheirGaps) {
  b::BmpLayout layout;
  layout.width = 4;
  layout.height = 1;
  layout.bitsPerPixel = 4;
  layout.colorsUsed = 2;
  layout.palette = {0x0000FF, 0xFFFFFF};
  // Indices past a short table read as black.
  EXPECT_EQ(ColoursOf(b::File(layout, b::PackRows(layout, {0, 1, 2, 15}))),
            (std::vector<Colour>{0xFF0000, 0xFFFFFF, 0, 0}));
  layout.headerSize = 12;  // the old core header: three-byte table entries, always full
  layout.colorsUsed = 0;
  layout.palette.assign(16, 0x010203);
  layout.palette[5] = 0xFFFFFF;
  EXPECT_EQ(ColoursOf(b::File(layout, b::PackRows(layout, {5, 0, 5, 1}))),
            (std::vector<Colour>{0xFFFFFF, 0x030201, 0xFFFFFF, 0x030201}));
}

TEST(BmpPicture, SixteenBitFieldsRepeatTheirTopBits) {
  b::BmpLayout layout;
  layout.width = 3;
  layout.height = 1;
  layout.bitsPerPixel = 16;
  // 5-5-5: 31 -> 255, 16 -> 132 (10000b -> 10000100b).
  EXPECT_EQ(ColoursOf(b::File(layout, b::PackRows(layout, {0x7FFF, 0x4210, 0x8000}))),
            (std::vector<Colour>{0xFFFFFF, 0x848484, 0}));
  layout.compression = b::kBitFields;
  layout.masks[0] = 0xF800, layout.masks[1] = 0x07E0, layout.masks[2] = 0x001F;  // 5-6-5
  EXPECT_EQ(ColoursOf(b::File(layout, b::PackRows(layout, {0xFFFF, 0xFFDF, 0x001F}))),
            (std::vector<Colour>{0xFFFFFF, 0xFFFBFF, 0xFF0000}));
}

TEST(BmpPicture, RunLengthEncoding) {
  b::BmpLayout layout;
  layout.width = 5;
  layout.height = 2;
  layout.bitsPerPixel = 4;
  layout.compression = b::kRle4;
  layout.palette.assign(16, 0x000000);
  layout.palette[1] = 0xFFFFFF;
  layout.palette[2] = 0x0000FF;
  layout.imageSize = ~0u;
  // Bottom row: 1,2,1,2 then an absolute run 2,1,(pad); end of line; top row: delta 1, run of 9 1s
  // cut at the edge; end of bitmap.
  const Bytes data = {4, 0x12, 0, 3, 0x21, 0x20, 0, 0, 0, 2, 1, 0, 9, 0x11, 0, 1};
  EXPECT_EQ(ColoursOf(b::File(layout, data)), (std::vector<Colour>{0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,  //
                                                                  0xFFFFFF, 0xFF0000, 0xFFFFFF, 0xFF0000, 0xFF0000}));
}

TEST(BmpPicture, WhatIsNotAPicture) {
  b::BmpLayout layout;
  layout.width = 4;
  layout.height = 3;
  const Bytes good = b::File(layout, b::PackRows(layout, std::vector<std::uint32_t>(12, 0)));
  ASSERT_TRUE(Loads(good));
  auto changed = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
    Bytes f = good;
    for (std::size_t i = 0; i < bytes.size(); ++i) f[at + i] = bytes[i];
    return f;
  };
  EXPECT_FALSE(Loads(changed(0, {'B', 'A'})));             // signature
  EXPECT_FALSE(Loads(changed(14, {20, 0, 0, 0})));         // no header of that size
  EXPECT_FALSE(Loads(changed(14, {0xFF, 0xFF, 0, 0})));    // a header larger than the file
  EXPECT_FALSE(Loads(changed(28, {2, 0})));                // 2 bits per pixel
  EXPECT_FALSE(Loads(changed(30, {1, 0, 0, 0})));          // RLE8 on 24 bits
  EXPECT_FALSE(Loads(changed(30, {4, 0, 0, 0})));          // JPEG inside
  EXPECT_FALSE(Loads(changed(18, {0xFF, 0xFF, 0xFF, 0xFF})));  // negative width
  EXPECT_FALSE(Loads(changed(22, {0, 0, 0, 0x80})));       // the smallest height has no size
  EXPECT_FALSE(Loads(changed(18, {0, 0, 1, 0})));          // 65536 wide: more than the data holds
  EXPECT_FALSE(Loads(changed(10, {0xFF, 0xFF, 0, 0})));    // pixels past the end
  EXPECT_FALSE(Loads(changed(18, {1, 0x20, 0, 0, 0, 0x20, 0, 0})));  // 8193 x 8192: too large
  for (std::size_t cut = 1; cut < good.size(); ++cut)   // truncated anywhere
    EXPECT_FALSE(Loads(Bytes(good.begin(), good.begin() + cut))) << cut;
  EXPECT_TRUE(Loads(changed(18, {0, 0, 0, 0})));           // 0 wide: an empty picture
}

// A black and white RLE8 picture of that size whose data length the reader takes from the file.
b::BmpLayout BlackAndWhiteRle8(std::int32_t width, std::int32_t height) {
  b::BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bitsPerPixel = 8;
  layout.compression = b::kRle8;
  layout.palette = {0, 0xFFFFFF};
  layout.colorsUsed = 2;
  layout.imageSize = ~0u;
  return layout;
}

TEST(BmpPicture, TruncatedOrOverclaimingRunLengthData) {
  b::BmpLayout layout = BlackAndWhiteRle8(8, 2);
  const Bytes data = {0, 4, 1, 0, 1, 0, 0, 0, 8, 1, 0, 1};
  ASSERT_TRUE(Loads(b::File(layout, data)));
  EXPECT_TRUE(Loads(b::File(layout, Bytes(data.begin(), data.end() - 2))));  // ends without the mark
  EXPECT_FALSE(Loads(b::File(layout, Bytes(data.begin(), data.begin() + 4))));  // inside an absolute run
  EXPECT_FALSE(Loads(b::File(layout, Bytes(data.begin(), data.begin() + 1))));  // half an instruction
  layout.imageSize = 100;  // claims more than there is
  EXPECT_FALSE(Loads(b::File(layout, data)));
  layout.imageSize = 6;  // less: the rest is not read
  const auto colours = ColoursOf(b::File(layout, data));
  EXPECT_EQ(colours[8], 0xFFFFFFu);   // bottom row, written
  EXPECT_EQ(colours[0], 0u);          // top row, never reached
  layout.height = -2;                   // run-length data cannot be top-down
  layout.imageSize = ~0u;
  EXPECT_FALSE(Loads(b::File(layout, data)));
}

TEST(BmpPicture, DeltasAndRunsOutsideThePictureAreCut) {
  const b::BmpLayout layout = BlackAndWhiteRle8(3, 2);
  const Bytes data = {255, 1, 0, 2, 200, 200, 7, 1, 0, 2, 0, 255, 5, 1};
  EXPECT_EQ(ColoursOf(b::File(layout, data)), (std::vector<Colour>{0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
}

TEST(NonWhiteRects, RunsOfEachRowAndBandsOfEqualRows) {
  const std::uint32_t W = 0xFFFFFF, k = 0x000000;
  const std::vector<std::uint32_t> rgb = {
      k, k, W, k, W,  // row 0: two runs
      k, k, W, k, W,  // row 1: the same runs: one band
      W, W, W, W, W,  // row 2: nothing
      W, k, k, k, k,  // row 3: a run to the right edge
      k, k, W, k, W,  // row 4: as rows 0 and 1, but not next to them
  };
  BmpPicture p;
  const auto file = b::Rgb24(5, 5, rgb);
  ASSERT_TRUE(p.Load(file.data(), file.size()));
  EXPECT_EQ(NonWhiteRects(p), (std::vector<MaskRect>{{0, 0, 2, 2}, {3, 0, 4, 2}, {1, 3, 5, 4}, {0, 4, 2, 5}, {3, 4, 4, 5}}));
}

TEST(NonWhiteRects, AllWhiteAndNoWhite) {
  BmpPicture p;
  auto white = b::Rgb24(4, 3, std::vector<std::uint32_t>(12, 0xFFFFFF));
  ASSERT_TRUE(p.Load(white.data(), white.size()));
  EXPECT_TRUE(NonWhiteRects(p).empty());
  auto black = b::Rgb24(4, 3, std::vector<std::uint32_t>(12, 0xFEFFFF));
  ASSERT_TRUE(p.Load(black.data(), black.size()));
  EXPECT_EQ(NonWhiteRects(p), (std::vector<MaskRect>{{0, 0, 4, 3}}));
}

}  // namespace
}  // namespace qv::windows
