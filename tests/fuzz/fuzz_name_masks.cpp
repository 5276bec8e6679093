// Name masks and filter patterns: any mask compiles or is reported invalid (with a position
// inside it or just past its end), matching never fails, and the answers agree with the rules
// that can be checked from outside.
#include "files/Masks.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::files;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // mask \n name \n pattern
  const std::size_t a = input.find('\n');
  const std::string_view mask = input.substr(0, a);
  const std::string_view rest = a == std::string_view::npos ? std::string_view{} : input.substr(a + 1);
  const std::size_t b = rest.find('\n');
  const std::string_view name = rest.substr(0, b);
  const std::string_view pattern = b == std::string_view::npos ? std::string_view{} : rest.substr(b + 1);

  CodePageRules rules = CodePageRules::Ascii();
  if (!mask.empty() && (mask[0] & 1)) rules.lead[0x81] = rules.lead[0xE0] = true;  // sometimes double-byte

  MaskError error;
  const auto compiled = NameMask::Compile(mask, &error, rules);
  if (compiled) {
    const bool matches = compiled->Matches(name);
    if (mask == "*") {
      if (!matches) std::abort();
    }
    if (mask.find_first_of("*?[") == std::string_view::npos && mask.find('\0') == std::string_view::npos &&
        name.find('\0') == std::string_view::npos && rules.lead[0x81] == false) {
      // A plain mask matches exactly the names equal to it in ASCII letter case.
      if (matches != AnsiSameText(mask, name, CodePageRules::Ascii())) std::abort();
    }
  } else {
    const std::string message = error.Message();
    if (error.position < 1 || static_cast<std::size_t>(error.position) > mask.size() + 1) std::abort();
    if (message.find("is an invalid mask at (") == std::string::npos) std::abort();
  }

  const bool wild = WildMatch(name, pattern, rules);
  if (pattern == "*" && !wild) std::abort();
  if (pattern.find_first_of("*?") == std::string_view::npos && pattern.find('\0') == std::string_view::npos &&
      name.find('\0') == std::string_view::npos && wild != AnsiSameText(name, pattern, rules))
    std::abort();
  return 0;
}
