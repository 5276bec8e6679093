// The host services the plug-in was given, and typed helpers to call them. The table is
// filled by the registration entry points and never cleared while the library is loaded.
#pragma once

#include "frame/Boundary.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv::host {

struct ServiceTable {
  HWND window = nullptr;
  boundary::AddActionFn addAction = nullptr;
  void* secondEntry = nullptr;  // stored, never called
  boundary::GetVarFn getVar = nullptr;
  boundary::SetVarFn setVar = nullptr;
  boundary::PlayActionFn playAction = nullptr;
  boundary::InterfaceAccessFn interfaceAccess = nullptr;
  boundary::StreamAccessFn streamAccess = nullptr;
};

ServiceTable& Services();

inline HWND Window() { return Services().window; }

// The variable's current value ("[Name]" with its brackets); empty when the host gives none.
std::string GetVar(const char* name);
void SetVar(const char* name, const char* value);
inline void SetVar(const std::string& name, const std::string& value) { SetVar(name.c_str(), value.c_str()); }
void PlayAction(const char* line);

// HostInterfaceAccess: the host's answer to a query, or nothing when the service is missing or
// the input could not be handed over.
std::optional<std::string> Query(std::int32_t code, const char* input);

}  // namespace qv::host
