#include "text/TextDigest.h"

#include "frame/Keywords.h"
#include "frame/QvUtils.h"
#include "text/Crc32.h"
#include "text/Md5.h"

namespace qv {

std::optional<std::string> TextDigest(std::string_view text, std::string_view mode, std::string_view form) {
  enum class Engine { Md5, Crc32 };
  static constexpr Keyword<Engine> kModes[] = {{"MD5", Engine::Md5}, {"CRC32", Engine::Crc32}};
  const std::optional<Engine> engine = FindKeyword(kModes, mode);
  if (!engine) return std::nullopt;
  if (*engine == Engine::Md5) return DigestToHex(Md5OfText(text));
  const std::uint32_t crc = Crc32OfBuffer(text.data(), text.size());
  return SameTextAscii(form, "Int") ? Crc32ToDecimal(crc) : Crc32ToHex(crc);
}

}  // namespace qv
