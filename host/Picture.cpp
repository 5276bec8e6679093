/*
 * Copies a rectangle of the screen into memory and encodes it as a PNG through the Windows Imaging
 * Component. SavePicture refuses an empty area, lets CopyScreen fetch the pixels as packed rows,
 * and only then opens the output file, so a failed copy leaves an existing file alone. Check turns
 * a failed imaging call into a std::runtime_error that names the step.
 */
#include "host/Picture.h"

#include <objbase.h>
#include <wincodec.h>

#include "frame/Resources.h"
#include "host/AnsiText.h"

#include <stdexcept>
#include <vector>

namespace qvhost {
namespace {

void Check(HRESULT result, const char* step) {
  if (FAILED(result)) {
    char code[16];
    wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
    throw std::runtime_error(std::string("picture: ") + step + " failed (" + code + ")");
  }
}

// The screen's pixels in the area, rows top-down, 3 bytes each (blue, green, red).
std::vector<BYTE> CopyScreen(const RECT& area, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  qv::WindowDc screen(nullptr);
  qv::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  void* bits = nullptr;
  qv::UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  bool copied = false;
  std::vector<BYTE> rows;
  if (memory && bitmap) {
    HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    // CAPTUREBLT takes in layered windows lying over the area as well.
    copied = BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY | CAPTUREBLT) !=
             FALSE;
    // GDI may batch its drawing, so the memory behind bits is read only after the flush.
    GdiFlush();
    if (copied) {
      rows.resize(static_cast<std::size_t>(width) * height * 3);
      const auto* in = static_cast<const BYTE*>(bits);
      // Drops the fourth byte of each pixel: pixel 2 goes from bytes 8 to 10 to bytes 6 to 8.
      for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
        for (int c = 0; c < 3; ++c) rows[i * 3 + c] = in[i * 4 + c];
    }
    // A bitmap must not be deleted while selected into a device context, so the old one goes back
    // first.
    SelectObject(memory.get(), old);
  }
  if (!copied) throw std::runtime_error("picture: the screen could not be copied");
  return rows;
}

}  // namespace

void SavePicture(const RECT& area, const std::string& file) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) throw std::runtime_error("picture: the area is empty");
  const std::vector<BYTE> rows = CopyScreen(area, width, height);

  // Declared outside the inner block, so that the interface pointers are gone before it ends.
  const qv::ComScope com;
  const std::wstring path = Widened(file);
  {
    qv::ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           factory.put_void()),
          "the imaging factory");
    qv::ComPtr<IWICStream> stream;
    Check(factory->CreateStream(stream.put()), "a stream");
    Check(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE), ("the file " + file).c_str());
    qv::ComPtr<IWICBitmapEncoder> encoder;
    Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put()), "the PNG encoder");
    Check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "the encoder");
    qv::ComPtr<IWICBitmapFrameEncode> frame;
    Check(encoder->CreateNewFrame(frame.put(), nullptr), "a frame");
    Check(frame->Initialize(nullptr), "the frame");
    Check(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)), "the size");
    // SetPixelFormat may replace this value by a format the encoder supports; the rows fit only
    // this one, hence the comparison afterwards.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    Check(frame->SetPixelFormat(&format), "the pixel format");
    if (format != GUID_WICPixelFormat24bppBGR) throw std::runtime_error("picture: the encoder wants another pixel format");
    // Rows have no padding: a picture 5 pixels wide has 15 bytes a row.
    Check(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 3, static_cast<UINT>(rows.size()),
                             const_cast<BYTE*>(rows.data())),
          "writing the pixels");
    // The frame must be committed before the encoder.
    Check(frame->Commit(), "the frame's end");
    Check(encoder->Commit(), "the file's end");
  }
}

}  // namespace qvhost
