// The clipboard group: qvClipboardMonitor.
#include "frame/Action.h"
#include "frame/Subroutines.h"
#include "monitors/ClipboardMonitorWin32.h"

namespace qv::actions {

bool qvClipboardMonitor(const ActionArgs& args) {
  if (TextToFlag(args[0]))
    clipboard::StartClipboardMonitor(SubroutineCall(args[1]));
  else
    clipboard::StopClipboardMonitor();
  return true;
}

}  // namespace qv::actions
