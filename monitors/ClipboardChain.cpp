#include "monitors/ClipboardChain.h"

namespace qv::monitors {

bool ViewerChainLink::OnDraw() {
  if (skipFirstDraw_) {
    skipFirstDraw_ = false;
    return false;
  }
  return true;
}

ViewerChainLink::Window ViewerChainLink::OnChainChange(Window leaving, Window following) {
  if (leaving == next_) {
    next_ = following;
    return 0;
  }
  return next_;
}

}  // namespace qv::monitors
