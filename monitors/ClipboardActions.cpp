// The clipboard group: qvClipboardMonitor.
#include "frame/Action.h"
#include "frame/Handles.h"
#include "frame/ScriptTexts.h"
#include "frame/Subroutines.h"
#include "monitors/ClipboardMonitorWin32.h"

namespace qv::actions {

bool qvClipboardMonitor(const ActionArgs<params::qvClipboardMonitor>& args) {
  using enum params::qvClipboardMonitor;
  if (args.IsTrue(On)) {
    // The identifier is the viewer window's handle, written as a signed number.
    if (const HWND viewer = monitors::StartClipboardMonitor(SubroutineCall(args[Subroutine])))
      args.Write(Variable::ClipboardMonitorId, SignedHandleText(HandleValue(viewer)));
  } else if (monitors::StopClipboardMonitor()) {
    args.Write(Variable::ClipboardMonitorId, "");
  }
  return true;
}

}  // namespace qv::actions
