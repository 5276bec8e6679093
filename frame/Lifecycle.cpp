#include "frame/Lifecycle.h"

#include "frame/Feature.h"

#include <windows.h>

#include <array>

namespace qv::lifecycle {
namespace {

constexpr auto kPlaceCount = static_cast<std::size_t>(Place::Count);

// Filled while the module's objects are constructed; constant-initialised, so a feature
// constructed before this file's dynamic initialisation still finds it.
constinit std::array<Feature*, kPlaceCount> g_features{};

}  // namespace

Feature::Feature(Place place) : place_(place) { g_features[static_cast<std::size_t>(place)] = this; }

Feature::~Feature() {
  Feature*& slot = g_features[static_cast<std::size_t>(place_)];
  if (slot == this) slot = nullptr;
}

void OnMessage(std::int32_t code) {
  for (Feature* feature : g_features)
    if (feature) feature->OnNotice(code);
}

void OnUnload(bool processExiting) {
  for (Feature* feature : g_features)
    if (feature) feature->Unload(processExiting);
}

namespace {

// The system's major version, read at the host's start notice.
class WindowsVersion final : public Feature {
 public:
  WindowsVersion() : Feature(Place::WindowsVersion) {}

  void OnNotice(std::int32_t code) override {
    if (code != kStartNotice) return;
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;  // the basic record, 148 bytes
    static_assert(sizeof info == 148);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    major = GetVersionExA(&info) ? static_cast<std::uint8_t>(info.dwMajorVersion) : 0;
#pragma GCC diagnostic pop
  }
  void Unload(bool) override {}  // nothing held

  std::uint8_t major = 0;
} g_windowsVersion;

}  // namespace

std::uint8_t WindowsMajorVersion() { return g_windowsVersion.major; }

}  // namespace qv::lifecycle
