// Window regions from pictures: the non-white pixels of a bitmap as one region, built from
// their y-x banded rectangles in a few system calls; and a window shaped by a picture embedded
// in the publication or stored on disk.
#pragma once

#include <windows.h>
#include <objbase.h>

#include "frame/Resources.h"
#include "windows/BmpPicture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::windows {

inline constexpr std::size_t kRegionChunk = 16;

// The union of the rectangles (an empty region for none). `chunk` rectangles go into each
// ExtCreateRegion call (the system adds them one by one, each time walking what it has; 0 puts
// all in one call); the parts are then joined pairwise. Null when the system cannot make the
// region.
HRGN CreateRegionFromRects(const std::vector<MaskRect>& rects, std::size_t chunk = kRegionChunk);

// The region of the picture's pixels that are not pure white (empty for a 0 x 0 picture).
HRGN PictureToRegion(const BmpPicture& picture);

// The region of a bitmap file's bytes; false when they are not a picture (or the system cannot
// make the region), with `region` empty.
bool BitmapFileToRegion(const std::uint8_t* data, std::size_t size, UniqueRegion& region);

// Shapes the window by the picture of that name: the host's embedded picture, or else the file
// on disk (shared for reading only while it is read). False when neither is a picture the mask
// could be made of; a picture over 256 MiB, or too large for memory, is none either. Where the
// host has no stream service, only the file is tried.
bool MaskFromPicture(HWND window, const char* name);

}  // namespace qv::windows
