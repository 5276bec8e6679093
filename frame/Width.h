// Sizes of system records, which differ between the two widths of the Windows build: the
// product is 32-bit, the test build 64-bit. A check of a record's layout names both.
#pragma once

#include <cstddef>

namespace qv {

inline constexpr bool kWide = sizeof(void*) == 8;

constexpr std::size_t ByWidth(std::size_t on32, std::size_t on64) { return kWide ? on64 : on32; }

}  // namespace qv
