// Every text reader of the action parameters on arbitrary bytes: no crash, no undefined
// behaviour, and the readers agree with each other.
#include "frame/ScriptTexts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int32_t value = 0;
  const bool isInteger = qv::TryTextToInt(text, value);
  if (isInteger != qv::IsIntegerText(text)) std::abort();
  bool flag = false;
  for (char separator : {'.', ','}) {
    const bool hasValue = qv::TryTextToBool(text, flag, separator);
    if (isInteger && hasValue) std::abort();  // an integer text is never a boolean
    if (qv::TextToFlag(text, separator) != (hasValue && flag)) std::abort();
  }
  // Split the input into list, separator and item at its first two zero bytes.
  const std::size_t a = text.find('\0'), b = a == text.npos ? a : text.find('\0', a + 1);
  if (b != text.npos) qv::ListHasItem(text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1));
  qv::LinesHaveItem(text, "x");
  if (qv::BarsToLineBreaks(text).size() < text.size()) std::abort();
  return 0;
}
