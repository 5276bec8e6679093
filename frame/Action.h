// What an action routine sees: its parameter texts, read by the names the catalogue gives them,
// and readers for them that apply the user's regional settings.
#pragma once

#include "frame/Catalogue.h"
#include "frame/QvUtils.h"

#include <cstdint>
#include <string_view>

namespace qv {

// One enumeration per action, named as the action, of its parameters in catalogue order:
// params::qvColorBox::Left is the second parameter of qvColorBox.
namespace params {
#define QV_ACTION(id, routine, hint, gloss, ...) enum class routine { QV_PARAM_NAMES(__VA_ARGS__) };
#include "frame/Catalogue.def"
}  // namespace params

// The parameter texts of one call of the action whose enumeration is P. A parameter is named by
// its enumerator only, so a routine cannot read one its action does not have.
template <typename P>
class ActionArgs {
 public:
  explicit ActionArgs(const char* const* texts) : texts_(texts) {}

  // A missing text (a null pointer from the host) reads as empty.
  const char* c_str(P param) const {
    const char* text = texts_[static_cast<int>(param)];
    return text ? text : "";
  }
  std::string_view operator[](P param) const { return c_str(param); }

 private:
  const char* const* texts_;
};

// The decimal separator of the user's regional settings (its first byte).
char UserDecimalSeparator();

inline bool TryTextToBool(std::string_view text, bool& value) {
  return TryTextToBool(text, value, UserDecimalSeparator());
}
inline bool TextToFlag(std::string_view text) { return TextToFlag(text, UserDecimalSeparator()); }

// The routine of every action, named as the action. A routine's body starts with
// "using enum params::<action>;" and then reads args[Name].
namespace actions {
#define QV_ACTION(id, routine, ...) bool routine(const ActionArgs<params::routine>& args);
#include "frame/Catalogue.def"
}  // namespace actions

}  // namespace qv
