// The system's colour and font dialogs for the publication: one hook places both, and their
// state lives as long as the module.
#pragma once

#include "desktop/DialogState.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace qv::desktop {

// The module's dialog state (the host's user-interface thread only).
DialogState& State();

// The custom colours handed to every colour dialog.
COLORREF* CustomColors();

// The hook of both dialogs: on the dialog's initialisation, places it by the requested origin
// or centres it on the primary display. Always 0, so the dialog's own processing goes on.
UINT_PTR CALLBACK DialogHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The system's menu font, or the fallback font when the system does not name it.
FontRecord DefaultDialogFont();

// The screen's pixels per logical inch (96 when it cannot be read).
int ScreenPixelsPerInch();

// Shows the colour dialog at the requested origin and returns the chosen colour in `form`,
// or the empty text when the user cancelled.
std::string ShowColorDialog(std::string_view colour, std::string_view x, std::string_view y, ColorForm form);

// Shows the font dialog prepared in State() at the requested origin.
FontDescription ShowFontDialog(std::string_view x, std::string_view y);

}  // namespace qv::desktop
