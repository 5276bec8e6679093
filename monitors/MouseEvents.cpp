#include "monitors/MouseEvents.h"

#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"

#include <array>
#include <utility>

namespace qv::monitors {

TProps MatchProp(std::string_view word) { return FindKeyword(kPropWords, word).value_or(TProps::None); }

std::string_view EventCode(std::uint32_t message) {
  switch (message) {
    case 0x0201: return "qvLBD";
    case 0x0202: return "qvLBU";
    case 0x0204: return "qvRBD";
    case 0x0205: return "qvRBU";
    case 0x0207: return "qvMBD";
    case 0x0208: return "qvMBU";
    case kMouseWheel: return kWheelCode;
    default: return {};
  }
}

std::int32_t WheelNotches(std::uint32_t mouseData) {
  const auto delta = static_cast<std::int16_t>(mouseData >> 16);
  return delta / 120;  // C++ division truncates toward zero
}

std::string MouseCodeLine(std::string_view code) { return LineOf(Line::SetVariable, {NameOf(Variable::MouseCode), code}); }

}  // namespace qv::monitors
