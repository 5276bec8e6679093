// The system's colour and font dialogs for the publication: one hook places both, and what
// they remember (colours, font, the requested origin) lives as long as the module, in the
// dialogs' place of the lifecycle.
#pragma once

#include "desktop/DialogState.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace qv::desktop {

// Shows the colour dialog at the requested origin and returns the chosen colour in `form`,
// or the empty text when the user cancelled.
std::string ShowColorDialog(std::string_view colour, std::string_view x, std::string_view y, ColorForm form);

// The font dialog's parameters as the publication gives them (DialogState::PrepareFontDialog).
struct FontDialogRequest {
  std::string_view colour, face, size, style, charset;
  std::string_view x, y;  // the origin
};

// Shows the font dialog for the request at the requested origin, and returns the chosen font's
// description (five empty texts when the user cancelled).
FontDescription ShowFontDialog(const FontDialogRequest& request);

}  // namespace qv::desktop
