// Fuzzes the byte-code reader: whatever it reads writes back into codes that read the same,
// and the codes of any text read back as that text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/StringConversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string bytes = qv::ByteCodesToText(text);
  if (bytes.size() > size / 2 + 1) std::abort();  // every byte needs a digit and a "#" or start
  if (qv::ByteCodesToText(qv::TextToByteCodes(bytes)) != bytes) std::abort();
  if (qv::ByteCodesToText(qv::TextToByteCodes(text)) != text) std::abort();
  return 0;
}
