// The host services the plug-in was given, and the one way the plug-in calls them. The table is
// filled by the registration entry points and never cleared while the library is loaded.
//
// The rule for a service the host did not give: nothing is called, a read answers empty (or
// nothing, where the caller must tell), a write or a script line is dropped. Only this file's
// functions call the table's entry points.
#pragma once

#include <objbase.h>

#include "frame/Boundary.h"
#include "frame/Effects.h"
#include "frame/Resources.h"

#include <objidl.h>

#include <cstddef>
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
// The host program's module (that of its main window), whose "MAINICON" is its main icon.
HINSTANCE Instance();

// The variable's current value ("[Name]" with its brackets); empty when the host gives none.
// (Writes and script lines go through the port, frame/Port.h.)
std::string GetVar(const char* name);
// HostAddAction, in the order the host lists its parameters on either width.
void AddAction(std::int32_t id, const char* name, const char* hint, const std::uint8_t* kinds,
               std::int32_t lastIndex, std::int32_t count);

// HostInterfaceAccess: the host's answer to a question (QV_HOST_QUERY in the catalogue), or
// nothing when the service is missing or the input could not be handed over.
std::optional<std::string> Query(HostQuery query, const char* input);
bool CanQuery();  // the host gave the query service

// HostStreamAccess: the publication's embedded file of that name as a stream the caller owns;
// empty when the host has no such file.
ComPtr<IStream> OpenEmbeddedStream(const char* name);
bool CanOpenEmbeddedFiles();  // the host gave the stream service

}  // namespace qv::host
