#include "frame/Lifecycle.h"

#include "frame/Feature.h"
#include "frame/Subroutines.h"

#include <windows.h>

#include <array>

namespace qv::lifecycle {
namespace {

constexpr auto kPlaceCount = static_cast<std::size_t>(Place::Count);

// Filled while the module's objects are constructed; constant-initialised, so a feature
// constructed before this file's dynamic initialisation still finds it.
constinit std::array<Feature*, kPlaceCount> g_features{};

std::uint8_t g_windowsMajorVersion = 0;

void ReadWindowsVersion() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;  // the basic record, 148 bytes
  static_assert(sizeof info == 148);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  g_windowsMajorVersion = GetVersionExA(&info) ? static_cast<std::uint8_t>(info.dwMajorVersion) : 0;
#pragma GCC diagnostic pop
}

}  // namespace

Feature::Feature(Place place) : place_(place) { g_features[static_cast<std::size_t>(place)] = this; }

Feature::~Feature() {
  Feature*& slot = g_features[static_cast<std::size_t>(place_)];
  if (slot == this) slot = nullptr;
}

void OnMessage(std::int32_t code) {
  if (code == kStartNotice) ReadWindowsVersion();
  for (Feature* feature : g_features)
    if (feature) feature->OnNotice(code);
}

void OnUnload(bool processExiting) {
  ClearSubroutineList();
  for (Feature* feature : g_features)
    if (feature) feature->Unload(processExiting);
}

std::uint8_t WindowsMajorVersion() { return g_windowsMajorVersion; }

}  // namespace qv::lifecycle
