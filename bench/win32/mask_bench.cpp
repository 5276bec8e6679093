// Window masks from pictures: the region of a picture's non-white pixels built the fast way
// (decode once, collect the non-white runs, merge repeated rows into bands, a few region calls)
// beside the per-pixel way (one GetPixel per pixel, one CombineRgn subtraction per white run),
// which is kept here only as the reference. Both start from the file and must give equal
// regions (EqualRgn). Also timed: creating the region from the rectangles, and handing it to a
// visible window with SetWindowRgn.
//
//   mask_bench [--check] [WIDTH HEIGHT]
// --check: a small picture, equality only (the exit code tells), for the test run.
#include "tests/unit/windows_bmp_builder.h"
#include "windows/BmpPicture.h"
#include "windows/MaskRegionWin32.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using qv::windows::BmpPicture;
using qv::windows::MaskRect;
namespace b = qvtest::bmp;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A picture with about 30% white pixels: white runs across and down over a coloured ground.
std::vector<std::uint8_t> MakePicture(std::int32_t w, std::int32_t h, double& whiteShare) {
  b::Random random(2024);
  std::vector<std::uint32_t> rgb(std::size_t(w) * h);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) rgb[std::size_t(y) * w + x] = 0x203040 + ((x / 16 + y / 16) % 7) * 0x101010;
  std::size_t white = 0;
  const std::size_t target = rgb.size() * 3 / 10;
  while (white < target) {
    const bool across = random.Below(2) == 0;
    const std::int32_t length = 4 + static_cast<std::int32_t>(random.Below(across ? 120 : 90));
    const std::int32_t thickness = 1 + static_cast<std::int32_t>(random.Below(4));
    const std::int32_t x0 = static_cast<std::int32_t>(random.Below(w)), y0 = static_cast<std::int32_t>(random.Below(h));
    for (std::int32_t a = 0; a < length; ++a)
      for (std::int32_t t = 0; t < thickness; ++t) {
        const std::int32_t x = across ? x0 + a : x0 + t, y = across ? y0 + t : y0 + a;
        if (x >= w || y >= h) continue;
        std::uint32_t& p = rgb[std::size_t(y) * w + x];
        if (p != 0xFFFFFF) ++white, p = 0xFFFFFF;
      }
  }
  whiteShare = double(white) / double(rgb.size());
  return b::Rgb24(w, h, rgb);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

// The per-pixel way, from the file: the system's bitmap of the file (a DIB section of its
// format), GetPixel on every pixel, and one region subtraction per white run.
HRGN PerPixelRegion(const std::string& path) {
  const std::vector<std::uint8_t> file = ReadFileBytes(path);
  const std::uint32_t offset = file[10] | file[11] << 8 | file[12] << 16 | std::uint32_t(file[13]) << 24;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + 14);
  const std::int32_t w = info->bmiHeader.biWidth, h = std::abs(info->bmiHeader.biHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::memcpy(bits, file.data() + offset, b::RowBytes(w, info->bmiHeader.biBitCount) * std::size_t(h));
  HGDIOBJ old = SelectObject(dc, bitmap);
  HRGN region = CreateRectRgn(0, 0, w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    std::int32_t start = 0;
    COLORREF colour = GetPixel(dc, 0, y);
    for (std::int32_t x = 1; x <= w; ++x) {
      const COLORREF next = x < w ? GetPixel(dc, x, y) : CLR_INVALID;
      if (x < w && next == colour) continue;
      if (colour == 0xFFFFFF) {
        HRGN run = CreateRectRgn(start, y, x, y + 1);
        CombineRgn(region, region, run, RGN_DIFF);
        DeleteObject(run);
      }
      start = x;
      colour = next;
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return region;
}

DWORD RectCount(HRGN region) {
  const DWORD bytes = GetRegionData(region, 0, nullptr);
  std::vector<std::uint8_t> data(bytes);
  GetRegionData(region, bytes, reinterpret_cast<RGNDATA*>(data.data()));
  return reinterpret_cast<const RGNDATA*>(data.data())->rdh.nCount;
}

// Hands a copy of the region to a visible window and takes it back off; the time of the
// hand-over alone.
double HandOver(HWND window, HRGN region) {
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(copy, region, nullptr, RGN_COPY);
  const auto start = Clock::now();
  SetWindowRgn(window, copy, TRUE);
  const double ms = Ms(Clock::now() - start);
  SetWindowRgn(window, nullptr, TRUE);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::int32_t w = 1024, h = 768;
  std::vector<std::string> numbers;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
      w = 256, h = 192;
    } else {
      numbers.push_back(argv[i]);
    }
  }
  if (numbers.size() == 2) w = std::stoi(numbers[0]), h = std::stoi(numbers[1]);

  double whiteShare = 0;
  const std::vector<std::uint8_t> picture = MakePicture(w, h, whiteShare);
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + "qv_mask_bench_" + std::to_string(GetCurrentProcessId()) + ".bmp";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(picture.data()), picture.size());

  // The fast way, several times; the best run counts.
  double best = 1e300, bestRead = 0, bestRuns = 0, bestRegion = 0;
  std::size_t rowRuns = 0, bandRects = 0;
  HRGN fast = nullptr;
  for (int round = 0; round < (check ? 1 : 7); ++round) {
    const auto t0 = Clock::now();
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    const auto t1 = Clock::now();
    BmpPicture decoded;
    if (!decoded.Load(bytes.data(), bytes.size())) {
      std::fprintf(stderr, "the picture does not load\n");
      return 1;
    }
    const std::vector<MaskRect> rects = NonWhiteRects(decoded);
    const auto t2 = Clock::now();
    HRGN region = qv::windows::CreateRegionFromRects(rects);
    const auto t3 = Clock::now();
    if (Ms(t3 - t0) < best) best = Ms(t3 - t0), bestRead = Ms(t1 - t0), bestRuns = Ms(t2 - t1), bestRegion = Ms(t3 - t2);
    bandRects = rects.size();
    rowRuns = 0;
    for (const MaskRect& r : rects) rowRuns += std::size_t(r.bottom - r.top);
    if (fast) DeleteObject(fast);
    fast = region;
  }

  const auto r0 = Clock::now();
  HRGN reference = PerPixelRegion(path);
  const double referenceMs = Ms(Clock::now() - r0);
  DeleteFileA(path.c_str());

  const bool equal = EqualRgn(reference, fast) != FALSE;
  std::printf("picture %d x %d, 24 bits, %.1f%% white; region of %lu rectangles\n", w, h, whiteShare * 100,
              static_cast<unsigned long>(RectCount(fast)));
  std::printf("per-pixel reference (GetPixel + CombineRgn per white run): %10.1f ms\n", referenceMs);
  std::printf("decoded runs, banded, few region calls:                    %10.2f ms  (%.0fx faster)\n", best,
              referenceMs / best);
  std::printf("  read file %.2f ms, decode and collect runs %.2f ms, create region %.2f ms\n", bestRead, bestRuns,
              bestRegion);
  std::printf("  %zu row runs merged into %zu band rectangles\n", rowRuns, bandRects);
  std::printf("regions equal (EqualRgn): %s\n", equal ? "yes" : "NO");

  if (!check) {
    // Creating the region from the same rectangles in one ExtCreateRegion call (the system adds
    // them one at a time) and in chunks joined pairwise.
    BmpPicture decoded;
    decoded.Load(picture.data(), picture.size());
    const std::vector<MaskRect> rects = NonWhiteRects(decoded);
    for (std::size_t chunk : {std::size_t(1), std::size_t(4), std::size_t(16), std::size_t(64), rects.size()}) {
      const auto c0 = Clock::now();
      HRGN region = qv::windows::CreateRegionFromRects(rects, chunk);
      const double ms = Ms(Clock::now() - c0);
      std::printf("create region, %6zu rectangles per ExtCreateRegion call: %9.2f ms%s\n", chunk, ms,
                  EqualRgn(region, fast) ? "" : "  (differs!)");
      DeleteObject(region);
    }
    // Hand-over to a visible window, with redraw.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "qvMaskBench";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "mask bench", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    double handOver = 1e300;
    for (int round = 0; round < 5; ++round) handOver = std::min(handOver, HandOver(window, fast));
    std::printf("SetWindowRgn with redraw on a visible %d x %d window:     %9.2f ms\n", w, h, handOver);
    DestroyWindow(window);
  }

  DeleteObject(reference);
  DeleteObject(fast);
  return equal ? 0 : 1;
}
