#include "frame/HostServices.h"

#include "frame/PlugInUtils.h"

namespace qv::host {

ServiceTable& Services() {
  static ServiceTable table;
  return table;
}

std::string GetVar(const char* name) {
  char* text = nullptr;
  Services().getVar(name, &text);
  std::string value = text ? text : "";
  FreeHostText(&text);
  return value;
}

void SetVar(const char* name, const char* value) { Services().setVar(name, value); }

void PlayAction(const char* line) { Services().playAction(line); }

std::optional<std::string> Query(std::int32_t code, const char* input) {
  const auto access = Services().interfaceAccess;
  if (!access) return std::nullopt;
  char* text = nullptr;
  if (input && !SetHostText(&text, input)) return std::nullopt;
  access(code, &text);
  std::string answer = text ? text : "";
  FreeHostText(&text);
  return answer;
}

}  // namespace qv::host
