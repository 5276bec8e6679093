/*
 * Computes a text's MD5 or CRC-32 digest and returns it as text, with keyword tables choosing the
 * algorithm and the CRC's number form.
 */
#include "text/TextDigest.h"

#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"
#include "text/Crc32.h"
#include "text/Md5.h"

namespace qv {

std::optional<std::string> TextDigest(std::string_view text, std::string_view mode, std::string_view form) {
  const std::optional<TextDigestEngine> engine = FindKeyword(kTextDigestWords, mode);
  if (!engine) return std::nullopt;
  // MD5 returns before form is looked at.
  if (*engine == TextDigestEngine::Md5) return DigestToHex(Md5OfText(text));
  const std::uint32_t crc = Crc32OfBuffer(text.data(), text.size());
  // An unknown form word means hexadecimal.
  const CrcForm crcForm = FindKeyword(kCrcFormWords, form).value_or(CrcForm::Hex);
  return crcForm == CrcForm::Decimal ? Crc32ToDecimal(crc) : Crc32ToHex(crc);
}

}  // namespace qv
