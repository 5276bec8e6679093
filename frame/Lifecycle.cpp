#include "frame/Lifecycle.h"

#include "frame/Feature.h"

#include "frame/Effects.h"
#include "frame/HostThread.h"
#include "frame/SystemCalls.h"

#include <windows.h>

#include <array>
#include <string>

namespace qv::lifecycle {
namespace {

constexpr auto kPlaceCount = static_cast<std::size_t>(Place::Count);

// Filled while the module's objects are constructed; constant-initialised, so a feature
// constructed before this file's dynamic initialisation still finds it.
constinit std::array<Feature*, kPlaceCount> g_features{};

#ifdef QV_FAILURE_RECORD
// Since which start each feature runs; 0 while it does not.
std::array<unsigned, kPlaceCount> g_running{};
unsigned g_starts = 0;
#endif

}  // namespace

void Running(Place place, bool running) {
#ifdef QV_FAILURE_RECORD
  QV_ON_HOST_THREAD();
  g_running[static_cast<std::size_t>(place)] = running ? ++g_starts : 0;
  std::string said;
  for (std::size_t i = 0; i < kPlaceCount; ++i)
    if (g_running[i])
      said += (said.empty() ? "" : " ") + std::string(PlaceName(static_cast<Place>(i))) + ":" + std::to_string(g_running[i]);
  QV_IGNORED(SetEnvironmentVariableA(kRunningFeaturesVariable, said.c_str()),
             "the host then sees the features as they were: a stopped one's words are breaches still");
#else
  (void)place;
  (void)running;
#endif
}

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
