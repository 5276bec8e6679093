#include "frame/Lifecycle.h"

#include "frame/Feature.h"
#include "frame/HostThread.h"
#include "frame/SystemCalls.h"

#include <array>

namespace qv::lifecycle {
namespace {

constexpr auto kPlaceCount = static_cast<std::size_t>(Place::Count);

// Filled while the module's objects are constructed; constant-initialised, so a feature
// constructed before this file's dynamic initialisation still finds it.
constinit std::array<Feature*, kPlaceCount> g_features{};

}  // namespace

Feature::Feature(Place place) : place_(place) {
  Feature*& slot = g_features[static_cast<std::size_t>(place)];
  QV_ASSERT(slot == nullptr);  // one feature a place: a second would take the notices of the first
  slot = this;
}

Feature::~Feature() {
  Feature*& slot = g_features[static_cast<std::size_t>(place_)];
  if (slot == this) slot = nullptr;
}

void OnMessage(std::int32_t code) {
  if (code == kStartNotice) host::TakeThread();
  QV_ON_HOST_THREAD();
  for (Feature* feature : g_features)
    if (feature) feature->OnNotice(code);
}

void OnUnload(bool processExiting) {
  if (processExiting) host::ForgetThread();
  QV_ON_HOST_THREAD();
  for (Feature* feature : g_features)
    if (feature) feature->Unload(processExiting);
}

}  // namespace qv::lifecycle
