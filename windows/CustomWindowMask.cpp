// qvSetCustomWindowMask: a custom window shaped by a picture, embedded in the publication or
// stored on disk; every pure white pixel is a hole.
#include "frame/Action.h"
#include "frame/Cp1251.h"
#include "frame/HostServices.h"
#include <windows.h>
#include <objbase.h>  // before the owners: ComScope needs COM

#include "frame/Resources.h"
#include "windows/MaskRegion.h"
#include "windows/MyAxCtrls.h"
#include "windows/WindowShared.h"

#include <new>
#include <vector>

namespace qv {
namespace windows {
namespace {

constexpr char kAlertLine[] = "AlertBox \"Error\" \"This feature requires NeoBook 5.0.0 or higher\"";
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

// Whether the host provided the picture and the mask was set. A stream that fails, or holds no
// picture, counts as not provided, so that the file of that name is tried next.
bool MaskFromEmbeddedPicture(HWND window, const char* name) {
  const auto streamAccess = host::Services().streamAccess;
  if (!streamAccess) {
    host::PlayAction(kAlertLine);
    return false;
  }
  IStream* answer = nullptr;
  if (!streamAccess(name, reinterpret_cast<void**>(&answer))) return false;  // then nothing is ours
  ComPtr<IStream> stream(answer);
  if (!stream) return false;
  std::vector<std::uint8_t> bytes;
  try {
    TOleStream reader(stream.get());
    if (!reader.ReadToEnd(kMaxPictureBytes, bytes)) return false;
  } catch (const EOleStreamError&) {
    return false;
  }
  return MaskFromBytes(window, bytes);
}

// Whether the file was read and the mask was set. The file is shared for reading only while it
// is read.
bool MaskFromFile(HWND window, const char* name) {
  std::vector<std::uint8_t> bytes;
  {
    UniqueFileHandle file(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kMaxPictureBytes) return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t have = 0;
    while (have < bytes.size()) {
      DWORD got = 0;
      if (!ReadFile(file.get(), bytes.data() + have, static_cast<DWORD>(bytes.size() - have), &got, nullptr) || got == 0)
        return false;
      have += got;
    }
  }
  return MaskFromBytes(window, bytes);
}

}  // namespace
}  // namespace windows

bool actions::qvSetCustomWindowMask(const ActionArgs& args) {
  const auto window = windows::CustomWindowHandle(args[1]);
  if (!window) return false;
  // A picture too large for memory is no picture either.
  auto attempt = [&](bool (*source)(HWND, const char*)) {
    try {
      return source(*window, args.c_str(0));
    } catch (const std::bad_alloc&) {
      return false;
    }
  };
  if (!attempt(windows::MaskFromEmbeddedPicture) && !attempt(windows::MaskFromFile))
    host::SetVar("[LastError]", cp1251<"Файл не найден">);
  return true;
}

}  // namespace qv
