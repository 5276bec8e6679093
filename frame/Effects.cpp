#include "frame/Effects.h"

namespace qv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool MatchesFilledIn(std::string_view text, std::string_view value) {
  if (text.empty()) return value.empty();
  if (text.size() >= 2 && text[0] == '%' && text[1] == 's') {
    for (std::size_t skip = 0; skip <= value.size(); ++skip)
      if (MatchesFilledIn(text.substr(2), value.substr(skip))) return true;
    return false;
  }
  if (text.size() >= 2 && text[0] == '%' && text[1] == 'd') {
    std::size_t i = !value.empty() && value[0] == '-' ? 1 : 0;
    const std::size_t first = i;
    while (i < value.size() && IsDigit(value[i])) ++i;
    if (i == first) return false;
    // The longest run of digits, and each shorter one where the text goes on with a digit.
    for (std::size_t end = i; end > first; --end)
      if (MatchesFilledIn(text.substr(2), value.substr(end))) return true;
    return false;
  }
  return !value.empty() && value[0] == text[0] && MatchesFilledIn(text.substr(1), value.substr(1));
}

std::string VariableOfPattern(VariablePattern pattern, std::string_view text) {
  return FillIn(PatternOf(pattern), {text.substr(0, 255)});
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> fields) {
  std::string out;
  out.reserve(text.size());
  auto field = fields.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd') && field != fields.end()) {
      out += *field++;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace qv
