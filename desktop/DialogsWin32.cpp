#include "desktop/DialogsWin32.h"
#include "frame/SystemCalls.h"
#include "frame/Width.h"

#include <objbase.h>

#include "frame/Feature.h"
#include "frame/HostServices.h"
#include "frame/ModuleWin32.h"
#include "frame/Resources.h"
#include "text/TextServicesWin32.h"

#include <commdlg.h>

#include <bit>
#include <cstddef>

namespace qv::desktop {
namespace {

static_assert(sizeof(LOGFONTA) == sizeof(FontRecord));
static_assert(offsetof(LOGFONTA, lfWeight) == offsetof(FontRecord, weight) &&
              offsetof(LOGFONTA, lfItalic) == offsetof(FontRecord, italic) &&
              offsetof(LOGFONTA, lfCharSet) == offsetof(FontRecord, charSet) &&
              offsetof(LOGFONTA, lfPitchAndFamily) == offsetof(FontRecord, pitchAndFamily) &&
              offsetof(LOGFONTA, lfFaceName) == offsetof(FontRecord, faceName));
static_assert(sizeof(CHOOSECOLORA) == ByWidth(36, 72) && sizeof(CHOOSEFONTA) == ByWidth(60, 104));

FontRecord ToRecord(const LOGFONTA& font) { return std::bit_cast<FontRecord>(font); }
LOGFONTA ToLogFont(const FontRecord& record) { return std::bit_cast<LOGFONTA>(record); }

// What the dialogs remember between actions: plain values, nothing to release at unload.
class DialogsFeature final : public lifecycle::Feature {
 public:
  DialogsFeature() : Feature(lifecycle::Place::Dialogs) {}
  void Unload(bool) override {}

  DialogState state;
  COLORREF customColors[16] = {};  // handed to every colour dialog, which keeps the user's choices there
} g_dialogs;

// The window that owns a dialog: the root owner of the active window.
HWND DialogOwner() {
  HWND active = GetActiveWindow();
  return active ? GetAncestor(active, GA_ROOTOWNER) : nullptr;
}

void PlaceDialog(HWND dialog) {
  RECT rect;
  if (!QV_CHECKED(GetWindowRect(dialog, &rect))) return;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  const DialogOrigin origin =
      g_dialogs.state.TakeOrigin(width, height, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  QV_IGNORED(MoveWindow(dialog, origin.left, origin.top, width, height, FALSE), "the dialog then shows where the system put it");
}

// The hook of both dialogs: on the dialog's initialisation, places it by the requested origin
// or centres it on the primary display. Always 0, so the dialog's own processing goes on.
UINT_PTR CALLBACK DialogHook(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) Contained([&] { PlaceDialog(window); });
  return 0;
}

// The system's menu font, or the fallback font when the system does not name it.
FontRecord DefaultDialogFont() {
  NONCLIENTMETRICSA metrics{};
  constexpr UINT kClassicSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);  // the 340-byte record
  static_assert(kClassicSize == 340);
  metrics.cbSize = kClassicSize;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kClassicSize, &metrics, 0)) return ToRecord(metrics.lfMenuFont);
  return FallbackDialogFont();
}

// The screen's pixels per logical inch (96 when it cannot be read).
int ScreenPixelsPerInch() {
  WindowDc screen(nullptr);
  return screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
}

}  // namespace

std::string ShowColorDialog(std::string_view colour, std::string_view x, std::string_view y, ColorForm form) {
  DialogState& state = g_dialogs.state;
  const SystemColors& system = CurrentSystemColors();
  const DialogState::ColorRequest request = state.BeginColorDialog(colour, x, y, system);
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = DialogOwner();
  dialog.hInstance = reinterpret_cast<HWND>(ThisModule());
  dialog.rgbResult = request.initialColor;
  dialog.lpCustColors = g_dialogs.customColors;
  dialog.Flags = request.flags;
  dialog.lpfnHook = &DialogHook;
  const bool confirmed = ChooseColorA(&dialog) != FALSE;
  return state.EndColorDialog(confirmed ? std::optional<std::uint32_t>(dialog.rgbResult) : std::nullopt, form,
                              system);
}

FontDescription ShowFontDialog(const FontDialogRequest& request) {
  DialogState& state = g_dialogs.state;
  state.PrepareFontDialog(request.colour, request.face, request.size, request.style, request.charset,
                          ScreenPixelsPerInch(), CurrentSystemColors(), &DefaultDialogFont);
  state.BeginFontDialog(request.x, request.y);
  LOGFONTA working = ToLogFont(state.dialogFont);
  CHOOSEFONTA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = DialogOwner();
  dialog.lpLogFont = &working;
  dialog.rgbColors = state.FontDialogStartColor();
  dialog.lpfnHook = &DialogHook;
  dialog.hInstance = host::Instance();
  dialog.Flags = CF_SCREENFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;  // 0x0149
  std::optional<ChosenFont> chosen;
  if (ChooseFontA(&dialog)) chosen = ChosenFont{ToRecord(working), dialog.iPointSize, dialog.rgbColors};
  return state.EndFontDialog(chosen, CurrentSystemColors());
}


}  // namespace qv::desktop
