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

void WriteResult(const ResultTarget& target, const char* value) {
  if (const auto name = target.VariableName()) host::SetVar(name->c_str(), value);
}

void WriteVariable(Variable variable, const char* value) { host::SetVar(NameOf(variable), value); }

void WriteLastError(const std::string& text) { host::SetLastError(text); }

void PlayLine(std::string line) { host::PlayLine(std::move(line)); }

std::string ReadVariable(const char* name) { return host::GetVar(name); }

}  // namespace qv
