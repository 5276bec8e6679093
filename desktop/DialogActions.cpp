// The dialogs and messages group: the colour and font dialogs, the tray icon with its balloon,
// and the end of the session.
#include "desktop/DialogsWin32.h"
#include "desktop/SessionEndWin32.h"
#include "desktop/TrayIconWin32.h"
#include "frame/Action.h"
#include "frame/Subroutines.h"
#include "text/TextServicesWin32.h"

#include <string>

namespace qv::actions {

bool qvColorBox(const ActionArgs<params::qvColorBox>& args) {
  using enum params::qvColorBox;
  const ColorForm form = ColorFormOfWord(args[Form]);
  if (!args.Wanted(Result)) return true;
  args.Write(Result, desktop::ShowColorDialog(args[Colour], args[Left], args[Top], form));  // empty when cancelled
  return true;
}

bool qvFontBox(const ActionArgs<params::qvFontBox>& args) {
  using enum params::qvFontBox;
  const desktop::FontDescription font = desktop::ShowFontDialog(
      {args[Colour], args[Face], args[Size], args[Style], args[Charset], args[Left], args[Top]});
  args.Write(Variable::FontColor, font.color);
  args.Write(Variable::FontName, font.face);
  args.Write(Variable::FontSize, font.size);
  args.Write(Variable::FontStyle, font.style);
  args.Write(Variable::FontCharset, font.charset);
  return true;
}

bool qvTrayIcon(const ActionArgs<params::qvTrayIcon>& args) {
  using enum params::qvTrayIcon;
  std::string left = SubroutineCall(args[OnLeftClick]);
  std::string right = SubroutineCall(args[OnRightClick]);
  desktop::ShowTrayIcon(args.c_str(IconFile), args[Tip], std::move(left), std::move(right));
  return true;
}

bool qvTrayBalloon(const ActionArgs<params::qvTrayBalloon>& args) {
  using enum params::qvTrayBalloon;
  std::string click = SubroutineCall(args[OnClick]);
  std::string timeout = SubroutineCall(args[OnTimeout]);
  const std::string text = BarsToLineBreaks(args[Text]);
  return desktop::ShowTrayBalloon(args[Title], text, args[Icon], std::move(click), std::move(timeout));
}

bool qvDeleteTrayIcon(const ActionArgs<params::qvDeleteTrayIcon>&) {
  desktop::RemoveTrayIcon();
  return true;
}

bool qvExitWindows(const ActionArgs<params::qvExitWindows>& args) {
  using enum params::qvExitWindows;
  EndSessionByWord(args[Style], desktop::CurrentSessionEnd());
  return true;
}

}  // namespace qv::actions
