#include "frame/HostServices.h"

#include "frame/Effects.h"
#include "frame/Port.h"
#include "frame/HostThread.h"
#include "frame/ModuleWin32.h"
#include "frame/ScriptTexts.h"

namespace qv::host {

ServiceTable& Services() {
  QV_ON_HOST_THREAD();
  static ServiceTable table;
  return table;
}

HINSTANCE Instance() { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Window(), GWLP_HINSTANCE)); }

std::string GetVar(const char* name) {
  const auto getVar = Services().getVar;
  if (!getVar) return {};
  char* text = nullptr;
  getVar(name, &text);
  std::string value = text ? text : "";
  FreeHostText(&text);
  return value;
}


void AddAction(std::int32_t id, const char* name, const char* hint, const std::uint8_t* kinds,
               std::int32_t lastIndex, std::int32_t count) {
  const auto addAction = Services().addAction;
  if (!addAction) return;
#ifdef _WIN64
  addAction(id, name, hint, kinds, lastIndex, count);
#else
  addAction(id, name, hint, count, lastIndex, kinds);  // stack arguments declared in reverse
#endif
}


std::optional<std::string> Query(HostQuery query, const char* input) {
  const auto access = Services().interfaceAccess;
  if (!access) return std::nullopt;
  char* text = nullptr;
  if (input && !SetHostText(&text, input)) return std::nullopt;
  access(static_cast<std::int32_t>(query), &text);
  std::string answer = text ? text : "";
  FreeHostText(&text);
  return answer;
}

bool CanQuery() { return Services().interfaceAccess != nullptr; }

ComPtr<IStream> OpenEmbeddedStream(const char* name) {
  const auto access = Services().streamAccess;
  IStream* answer = nullptr;
  // On a refusal nothing is ours, whatever the slot holds.
  if (!access || !access(name, reinterpret_cast<void**>(&answer))) return {};
  return ComPtr<IStream>(answer);  // the host hands over one reference
}

bool CanOpenEmbeddedFiles() { return Services().streamAccess != nullptr; }

}  // namespace qv::host

namespace qv {

void HostWrites::SetVar(const char* name, const char* value) {
  if (const auto setVar = host::Services().setVar) setVar(name, value);
}

void HostWrites::PlayLine(std::string line) {
  if (const auto playAction = host::Services().playAction) playAction(line.c_str());
}

}  // namespace qv
