// What an action routine sees: its parameter texts in catalogue order, and readers for them
// that apply the user's regional settings.
#pragma once

#include "frame/QvUtils.h"

#include <cstdint>
#include <string_view>

namespace qv {

class ActionArgs {
 public:
  ActionArgs(const char* const* texts, int count) : texts_(texts), count_(count) {}

  int size() const { return count_; }
  // The i-th parameter; a missing text (a null pointer from the host) reads as empty.
  const char* c_str(int i) const { return texts_[i] ? texts_[i] : ""; }
  std::string_view operator[](int i) const { return c_str(i); }

 private:
  const char* const* texts_;
  int count_;
};

using ActionRoutine = bool (*)(const ActionArgs&);

// The decimal separator of the user's regional settings (its first byte).
char UserDecimalSeparator();

inline bool TryTextToBool(std::string_view text, bool& value) {
  return TryTextToBool(text, value, UserDecimalSeparator());
}
inline bool TextToFlag(std::string_view text) { return TextToFlag(text, UserDecimalSeparator()); }

// The routine of every action, named as the action.
namespace actions {
#define QV_ACTION(id, routine, ...) bool routine(const ActionArgs& args);
#include "frame/Catalogue.def"
}  // namespace actions

}  // namespace qv
