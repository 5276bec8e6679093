// The main window group: qvSetOnMoveSize.
#include "frame/Action.h"
#include "frame/Subroutines.h"
#include "windows/MoveSizeWin32.h"

namespace qv::actions {

bool qvSetOnMoveSize(const ActionArgs& args) {
  movesize::Subscribe(SubroutineCall(args[0]));
  return true;
}

}  // namespace qv::actions
