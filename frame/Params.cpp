#include "frame/Action.h"

#include "frame/HostServices.h"

#include <windows.h>

#include <string>

namespace qv {

char UserDecimalSeparator() {
  char text[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text) > 1) return text[0];
  return '.';
}

void WriteResult(NameUse use, const char* name, const char* value) {
  switch (use) {
    case NameUse::AsGiven: host::SetVar(name, value); break;
    case NameUse::IfNamed:
      if (*name) host::SetVar(name, value);
      break;
    case NameUse::Bracketed: {
      const std::string bracketed = "[" + std::string(std::string_view(name).substr(0, 255)) + "]";
      host::SetVar(bracketed.c_str(), value);
      break;
    }
  }
}

}  // namespace qv
