#include "frame/Action.h"

#include <windows.h>

namespace qv {

char UserDecimalSeparator() {
  char text[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text) > 1) return text[0];
  return '.';
}

}  // namespace qv
