// The dialogs and messages group: the colour and font dialogs, the tray icon with its balloon,
// and the end of the session.
#include "desktop/DialogsWin32.h"
#include "desktop/SessionEndWin32.h"
#include "desktop/TrayIconWin32.h"
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Subroutines.h"
#include "text/TextServicesWin32.h"

#include <string>

namespace qv::actions {

bool qvColorBox(const ActionArgs& args) {
  const ColorForm form = ColorFormOfWord(args[3]);
  if (args[4].empty()) return true;
  const std::string text = dialogs::ShowColorDialog(args[0], args[1], args[2], form);
  host::SetVar(args.c_str(4), text.c_str());  // empty when the user cancelled
  return true;
}

bool qvFontBox(const ActionArgs& args) {
  dialogs::State().PrepareFontDialog(args[0], args[1], args[2], args[3], args[4], dialogs::ScreenPixelsPerInch(),
                                     CurrentSystemColors(), &dialogs::DefaultDialogFont);
  const FontDescription font = dialogs::ShowFontDialog(args[5], args[6]);
  host::SetVar("[qvFontColor]", font.color.c_str());
  host::SetVar("[qvFontName]", font.face.c_str());
  host::SetVar("[qvFontSize]", font.size.c_str());
  host::SetVar("[qvFontStyle]", font.style.c_str());
  host::SetVar("[qvFontCharset]", font.charset.c_str());
  return true;
}

bool qvTrayIcon(const ActionArgs& args) {
  std::string left = SubroutineCall(args[2]);
  std::string right = SubroutineCall(args[3]);
  tray::ShowTrayIcon(args.c_str(0), args[1], std::move(left), std::move(right));
  return true;
}

bool qvTrayBalloon(const ActionArgs& args) {
  std::string click = SubroutineCall(args[3]);
  std::string timeout = SubroutineCall(args[4]);
  const std::string text = BarsToLineBreaks(args[1]);
  return tray::ShowTrayBalloon(args[0], text, args[2], std::move(click), std::move(timeout));
}

bool qvDeleteTrayIcon(const ActionArgs&) {
  tray::RemoveTrayIcon();
  return true;
}

bool qvExitWindows(const ActionArgs& args) {
  EndSessionByWord(args[0], desktop::CurrentSessionEnd());
  return true;
}

}  // namespace qv::actions
