#include "frame/Action.h"

#include "frame/HostServices.h"

#include <windows.h>

#include <string>
#include <utility>

namespace qv {

char UserDecimalSeparator() {
  char text[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text) > 1) return text[0];
  return '.';
}

std::string ReadVariable(const char* name) { return host::GetVar(name); }

}  // namespace qv
