// Window regions from pictures: the non-white pixels of a bitmap as one region, built from
// their y-x banded rectangles in a few system calls; and a window shaped by a picture embedded
// in the publication or stored on disk.
#pragma once

#include <windows.h>
#include <objbase.h>  // before the owners: ComScope needs COM

#include "frame/Resources.h"
#include "windows/BmpPicture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::windows {

inline constexpr std::size_t kRegionChunk = 16;

// The union of the rectangles. `chunk` rectangles go into each ExtCreateRegion call (the system
// adds them one by one, each time walking what it has); the parts are then joined pairwise.
// Null when the system cannot make the region.
HRGN CreateRegionFromRects(const std::vector<MaskRect>& rects, std::size_t chunk = kRegionChunk);

// BitmapToRegion: the pixels of the picture that are not pure white (empty for a 0 x 0 picture).
HRGN PictureToRegion(const BmpPicture& picture);

// The region of a bitmap file's bytes; false when they are not a picture (or the system cannot
// make the region), with `region` empty.
bool BitmapFileToRegion(const std::uint8_t* data, std::size_t size, UniqueRegion& region);

// Whether the host provided the picture and the mask was set. A stream that fails, or holds no
// picture, counts as not provided, so that the file of that name can be tried next. A host
// without the stream service is told so with an alert box.
bool MaskFromEmbeddedPicture(HWND window, const char* name);

// Whether the file was read and the mask was set. The file is shared for reading only while it
// is read.
bool MaskFromFile(HWND window, const char* name);

}  // namespace qv::windows
