// The system's colour and font dialogs for the publication (qvColorBox, qvFontBox): one hook
// places both, and their state lives as long as the module.
#pragma once

#include "desktop/DialogState.h"

#include <windows.h>

namespace qv::dialogs {

// The module's dialog state (the host's user-interface thread only).
DialogState& State();

// The custom colours handed to every colour dialog.
COLORREF* CustomColors();

// The hook of both dialogs: on the dialog's initialisation, places it by the requested origin
// or centres it on the primary display. Always 0, so the dialog's own processing goes on.
UINT_PTR CALLBACK DialogHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qv::dialogs
