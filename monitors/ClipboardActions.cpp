// The clipboard group: qvClipboardMonitor.
#include "frame/Action.h"
#include "frame/Subroutines.h"
#include "monitors/ClipboardMonitorWin32.h"

namespace qv::actions {

bool qvClipboardMonitor(const ActionArgs<params::qvClipboardMonitor>& args) {
  using enum params::qvClipboardMonitor;
  if (args.IsTrue(On))
    monitors::StartClipboardMonitor(SubroutineCall(args[Subroutine]));
  else
    monitors::StopClipboardMonitor();
  return true;
}

}  // namespace qv::actions
