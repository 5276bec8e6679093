// Digests as the actions write them: upper-case hexadecimal text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// Upper-case hexadecimal text of bytes, two digits each.
std::string HexUpper(const std::uint8_t* bytes, std::size_t size);

}  // namespace qv
