// The main window group: qvSetOnMoveSize.
#include "frame/Action.h"
#include "frame/Subroutines.h"
#include "windows/MoveSizeWin32.h"

namespace qv::actions {

bool qvSetOnMoveSize(const ActionArgs<params::qvSetOnMoveSize>& args) {
  using enum params::qvSetOnMoveSize;
  windows::Subscribe(SubroutineCall(args[Subroutine]));
  return true;
}

}  // namespace qv::actions
