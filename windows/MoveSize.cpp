#include "windows/MoveSize.h"

#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Subroutines.h"

#include <string>

namespace qv {
namespace {

struct Subscription {
  std::string command;  // the GoSub line, or empty
  bool armed = false;
};

Subscription& OnMoveSize() {
  static Subscription subscription;
  return subscription;
}

}  // namespace

namespace movesize {

void OnNotice() {
  const Subscription& s = OnMoveSize();
  if (s.armed && !s.command.empty()) host::PlayAction(s.command.c_str());
}

void Disarm() { OnMoveSize().armed = false; }

void Clear() {
  std::string().swap(OnMoveSize().command);
  OnMoveSize().armed = false;
}

}  // namespace movesize

bool actions::qvSetOnMoveSize(const ActionArgs& args) {
  Subscription& s = OnMoveSize();
  s.command = SubroutineCall(args[0]);
  s.armed = !s.command.empty();
  return true;
}

}  // namespace qv
