// The digest of a text, as the hash action writes it.
#pragma once

#include "frame/Keywords.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The digest of `text` in the mode the word names ("MD5" or "CRC32", in any letter case):
// MD5 as 32 upper-case hexadecimal digits; CRC-32 as 8 of them, or as an unsigned decimal number
// when `form` is "Int" (any letter case). Nothing for another mode word.
enum class TextDigestEngine { Md5, Crc32 };
inline constexpr Keyword<TextDigestEngine> kTextDigestWords[] = {{"MD5", TextDigestEngine::Md5},
                                                                 {"CRC32", TextDigestEngine::Crc32}};
enum class CrcForm { Hex, Decimal };
inline constexpr Keyword<CrcForm> kCrcFormWords[] = {{"Int", CrcForm::Decimal}};
std::optional<std::string> TextDigest(std::string_view text, std::string_view mode, std::string_view form);

}  // namespace qv
