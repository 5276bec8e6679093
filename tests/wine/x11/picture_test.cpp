// Pictures saved by the substitute host on the virtual X display, read back with the system's
// PNG decoder: the picture of a custom window shaped by a bitmap mask has the window's size, a
// pixel the mask cut away shows what lay behind the window, and a pixel it kept shows the
// window.
#include "host/Picture.h"
#include "host/Script.h"
#include "host/ScriptTargets.h"
#include "tests/unit/windows_bmp_builder.h"
#include "tests/wine/Session.h"

#include <objbase.h>
#include <wincodec.h>

#include <fstream>

namespace qvtest {
namespace {

// A default-constructed picture is 0 by 0 with no pixels, which is also what ReadPng returns on
// failure. The tests must therefore check the size before they look at a pixel.
struct Png {
  UINT width = 0, height = 0;
  std::vector<BYTE> bgr;  // 3 bytes a pixel, rows top-down
  // Does no bounds check. Rows follow each other without padding, so with a width of 200 the pixel
  // (50, 80) starts at byte (80 * 200 + 50) * 3 = 48150. The bytes are stored blue first, and
  // RGB() puts red in the lowest byte, so the result compares directly with GetSysColor.
  COLORREF At(UINT x, UINT y) const {
    const BYTE* p = &bgr[(static_cast<std::size_t>(y) * width + x) * 3];
    return RGB(p[2], p[1], p[0]);
  }
};

// The && chain stops at the first step that fails, leaving the later pointers null and the picture
// empty. The converter brings whatever pixel format the file has to 24-bit BGR, the one layout At
// understands.
Png ReadPng(const std::string& file) {
  Png png;
  CoInitialize(nullptr);
  IWICImagingFactory* factory = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICFormatConverter* converter = nullptr;
  const std::wstring path(file.begin(), file.end());
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                   &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
      SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                      WICBitmapPaletteTypeCustom)) &&
      SUCCEEDED(converter->GetSize(&png.width, &png.height))) {
    png.bgr.resize(static_cast<std::size_t>(png.width) * png.height * 3);
    // The stride is exactly width * 3, with no rounding up to 4 bytes, because At assumes packed
    // rows. A failed copy also resets the size, so that a blank buffer can't pass for a picture.
    if (FAILED(converter->CopyPixels(nullptr, png.width * 3, static_cast<UINT>(png.bgr.size()), png.bgr.data())))
      png = {};
  }
  // Users are released before what they were made from, and all of them before CoUninitialize.
  for (IUnknown* p : std::initializer_list<IUnknown*>{converter, frame, decoder, factory})
    if (p) p->Release();
  CoUninitialize();
  return png;
}

std::string TempFile(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + name;
}

TEST(Picture, AShapedWindowShowsWhatLiesBehindItsHoles) {
  Session s;
  HWND window = s.host.windows.AddCustomWindow("Shaped", 780, 580, 200, 120);  // clear of the main window
  RECT outer{};
  ASSERT_TRUE(GetWindowRect(window, &outer));
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;

  // The mask cuts the left half away (pure white) and keeps the right half.
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(w) * h);
  // With w = 200, columns 0 to 99 are white and 100 to 199 black, the same in every row.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgb[static_cast<std::size_t>(y) * w + x] = x < w / 2 ? 0xFFFFFF : 0x000000;
  const std::vector<std::uint8_t> bmp = bmp::Rgb24(w, h, rgb);
  const std::string maskFile = TempFile("qv_picture_mask.bmp");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the plug-in is asked to read it.
  std::ofstream(maskFile, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), bmp.size());

  // The background has to be taken while the window is hidden, and from the same rectangle, so
  // that equal coordinates in both pictures mean the same screen point. Pumping messages gives the
  // windows underneath time to repaint.
  ShowWindow(window, SW_HIDE);
  qvhost::Script::PumpMessages(500);
  const std::string behindFile = TempFile("qv_picture_behind.png"), shapedFile = TempFile("qv_picture_shaped.png");
  qvhost::SavePicture(outer, behindFile);
  ASSERT_TRUE(s.Run("qvSetCustomWindowMask", {maskFile, "Shaped"}));
  ShowWindow(window, SW_SHOWNOACTIVATE);
  qvhost::Script::PumpMessages(500);
  const auto target = qvhost::FindTarget(s.host, "Shaped");
  ASSERT_TRUE(target);
  qvhost::SavePicture(qvhost::TargetArea(*target), shapedFile);

  const Png behind = ReadPng(behindFile), shaped = ReadPng(shapedFile);
  // These are assertions rather than expectations because At would index outside the buffer if a
  // picture were empty or narrower.
  ASSERT_EQ(shaped.width, static_cast<UINT>(w));
  ASSERT_EQ(shaped.height, static_cast<UINT>(h));
  ASSERT_EQ(behind.width, shaped.width);
  // For a 200 by 120 window this gives columns 50 and 150 in row 80: the middle of each half, well
  // away from the mask's edge at 100.
  const UINT hole = static_cast<UINT>(w / 4), kept = static_cast<UINT>(3 * w / 4), row = static_cast<UINT>(h * 2 / 3);
  EXPECT_EQ(shaped.At(hole, row), behind.At(hole, row)) << "a pixel cut away shows what lies behind";
  EXPECT_EQ(shaped.At(kept, row), GetSysColor(COLOR_WINDOW)) << "a pixel kept shows the window's client area";
  // Without this check the previous one would prove nothing: a background of the same colour would
  // pass even if the window were not drawn.
  EXPECT_NE(behind.At(kept, row), GetSysColor(COLOR_WINDOW)) << "behind the window is not the window's colour";
  for (const std::string& f : {maskFile, behindFile, shapedFile}) DeleteFileA(f.c_str());
}

TEST(Picture, AWindowThatIsNoneIsRefusedAndAnEmptyAreaSaysSo) {
  Session s;
  EXPECT_FALSE(qvhost::FindTarget(s.host, "NoSuchWindow"));
  EXPECT_TRUE(qvhost::FindTarget(s.host, "MainWindow"));
  // Left equals right, so the area is 0 wide though 10 high; one empty dimension is enough for the
  // exception.
  EXPECT_THROW(qvhost::SavePicture(RECT{10, 10, 10, 20}, TempFile("qv_empty.png")), std::runtime_error);
}

}  // namespace
}  // namespace qvtest
