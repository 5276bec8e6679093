#include "windows/MoveSizeWin32.h"

#include "frame/Deliveries.h"
#include "frame/Feature.h"
#include "frame/Port.h"
#include "frame/Lifecycle.h"

namespace qv::windows {
namespace {

// What the subscription plays in the publication, while it is armed.
constexpr Port<FeatureOf<lifecycle::Place::MoveSize>> kPort;

// The feature: the subscribed line, run on each notice while armed.
class MoveSizeFeature final : public lifecycle::Feature {
 public:
  MoveSizeFeature() : Feature(lifecycle::Place::MoveSize) {}

  void OnNotice(std::int32_t code) override {
    if (code == lifecycle::kMoveSizeNotice) {
      // A notice that comes while the subroutine runs (the subroutine moving the main window)
      // runs it again once it has returned.
      if (armed && !command.empty()) deliveries.Deliver([this] {
        if (armed) kPort.PlayKept(Line::SubroutineCall, command);  // a copy: the script may subscribe anew
      });
    } else if (code == lifecycle::kClosingNotice) {
      if (armed) lifecycle::Running(lifecycle::Place::MoveSize, false);
      armed = false;  // the line is kept, no longer run
      deliveries.Drop();
    }
  }

  void Unload(bool) override {
    if (armed) lifecycle::Running(lifecycle::Place::MoveSize, false);
    std::string().swap(command);
    armed = false;
    deliveries.Drop();
  }

  std::string command;  // the GoSub line, or empty
  bool armed = false;
  Deliveries deliveries;  // the notices' subroutine calls, one at a time
} g_moveSize;

}  // namespace

void Subscribe(std::string command) {
  g_moveSize.deliveries.Drop();  // notices of the earlier subscription run nothing
  g_moveSize.command = std::move(command);
  if (g_moveSize.armed) lifecycle::Running(lifecycle::Place::MoveSize, false);
  g_moveSize.armed = !g_moveSize.command.empty();
  if (g_moveSize.armed) lifecycle::Running(lifecycle::Place::MoveSize, true);
}

}  // namespace qv::windows
