#include "frame/Effects.h"

namespace qv {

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
