#include "desktop/TrayIconWin32.h"

#include <objbase.h>

#include "desktop/TrayRecord.h"
#include "frame/Deliveries.h"
#include "frame/Feature.h"
#include "frame/Handles.h"
#include "frame/HostServices.h"
#include "frame/Lifecycle.h"
#include "frame/Port.h"
#include "frame/PathsWin32.h"
#include "frame/Resources.h"
#include "frame/ShellIconWin32.h"
#include "frame/MessageWindowsWin32.h"
#include "frame/SystemCalls.h"

#include <shellapi.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace qv::desktop {
namespace {

// The shell reads the record as its own single-byte notification-icon record of this width, up
// to the balloon's fields (488 bytes in the 32-bit build).
static_assert(offsetof(NOTIFYICONDATAA, guidItem) == sizeof(TrayIconRecord) &&
              offsetof(NOTIFYICONDATAA, hWnd) == offsetof(TrayIconRecord, window) &&
              offsetof(NOTIFYICONDATAA, hIcon) == offsetof(TrayIconRecord, icon) &&
              offsetof(NOTIFYICONDATAA, szTip) == offsetof(TrayIconRecord, tip) &&
              offsetof(NOTIFYICONDATAA, szInfo) == offsetof(TrayIconRecord, info) &&
              offsetof(NOTIFYICONDATAA, uTimeout) == offsetof(TrayIconRecord, timeoutOrVersion) &&
              offsetof(NOTIFYICONDATAA, szInfoTitle) == offsetof(TrayIconRecord, infoTitle) &&
              offsetof(NOTIFYICONDATAA, dwInfoFlags) == offsetof(TrayIconRecord, infoFlags));
static_assert(sizeof(HWND) == sizeof(TrayIconRecord::window) && sizeof(HICON) == sizeof(TrayIconRecord::icon));
static_assert(kCreateFlags == (NIF_MESSAGE | NIF_ICON | NIF_TIP) && kBalloonFlags == NIF_INFO &&
              kVersion == NOTIFYICON_VERSION);

// What the icon plays in the publication, while it is shown.
constexpr Port<FeatureOf<lifecycle::Place::TrayIcon>> kPort;

// A handle as the record holds it.
auto RecordHandle(const void* handle) {
  return static_cast<decltype(TrayIconRecord::window)>(reinterpret_cast<std::uintptr_t>(handle));
}

// The message the shell broadcasts to every top-level window when the taskbar was created
// anew (Explorer restarted): the icons it showed are gone.
UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

NOTIFYICONDATAA& AsShellRecord(TrayIconRecord& record) { return *reinterpret_cast<NOTIFYICONDATAA*>(&record); }

// One icon shown: the window that receives the shell's notifications for it (and the shell's
// broadcast that the taskbar was created anew: a top-level window, since message-only windows
// get no broadcasts), its registration with the shell, the icon loaded from a file and the
// commands of its events. Removing the icon is destroying this object: the registration goes
// first, so that no event reaches a window being destroyed, then the loaded icon (the shell
// keeps no reference to it once the icon is gone), then the window.
class TBalloonMessage {
 public:
  TBalloonMessage(TrayIconRecord& record, Deliveries& deliveries, const char* file, std::string_view tip,
                  std::string left, std::string right)
      : LeftClickCommand(std::move(left)),
        RightClickCommand(std::move(right)),
        record_(record),
        deliveries_(deliveries),
        window_([this](WindowMessage& m) { HandleTrayMessage(m); }) {
    // A host that runs elevated only gets the broadcast of the (unelevated) shell when it lets
    // the message through.
    if (window_ && TaskbarCreatedMessage())
      QV_IGNORED(ChangeWindowMessageFilterEx(window_.get(), TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr),
                 "an unelevated host receives the broadcast without it");
    HICON icon = nullptr;
    if (IsExistingFile(file)) {
      // Through the long-form system path: past 260 characters and with names that end in a dot
      // or a space the file loads like any other.
      if (const std::optional<std::wstring> path = SystemPath(file))
        fileIcon_.reset(static_cast<HICON>(
            LoadImageW(nullptr, path->c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
      icon = fileIcon_.get();
    } else {
      icon = LoadIconA(host::Instance(), "MAINICON");  // shared: never destroyed
    }
    FillNewIcon(record_, RecordHandle(window_.get()), RecordHandle(icon), tip);
    registration_.emplace(AsShellRecord(record_));
  }
  ~TBalloonMessage() {
    registration_.reset();
    record_.window = 0;  // removed once: the record names no icon now
  }

  HWND Window() const { return window_.get(); }
  // Shows a balloon at the icon; false when the shell refuses its version request.
  bool ShowBalloon(std::string_view title, std::string_view text, std::string_view iconWord);

  std::string LeftClickCommand, RightClickCommand, BalloonClickCommand, BalloonTimeoutCommand;

 private:
  void HandleTrayMessage(WindowMessage& m);
  // The taskbar was created anew: the icon comes back with its tip, its clicks and the version
  // its balloons asked for; a balloon already shown is not shown again.
  void AddAgain();

  TrayIconRecord& record_;   // the feature's, kept for its whole life
  Deliveries& deliveries_;   // the feature's: the events' subroutine calls, one at a time
  MessageWindow window_;
  UniqueIcon fileIcon_;      // an icon loaded from a file: the shell may draw it while the icon is shown
  std::optional<ShellIconRegistration> registration_;
  bool versionSet_ = false;  // a balloon asked the shell for the icon's version
};

void TBalloonMessage::HandleTrayMessage(WindowMessage& m) {
  if (m.message == TaskbarCreatedMessage() && m.message != 0) {
    AddAgain();
    m.result = 0;
    return;
  }
  if (m.message != kCallbackMessage) {
    DefaultHandling(Window(), m);
    return;
  }
  std::string command;
  switch (TrayEventOf(static_cast<std::uint32_t>(m.lParam))) {
    case TrayEvent::LeftClick: command = LeftClickCommand; break;
    case TrayEvent::RightClick: command = RightClickCommand; break;
    case TrayEvent::BalloonClick: command = BalloonClickCommand; break;
    case TrayEvent::BalloonTimeout: command = BalloonTimeoutCommand; break;
    case TrayEvent::None: break;
  }
  m.result = 0;
  // The subroutine may remove the icon and with it this object: nothing of it is used after.
  // A click that comes while the subroutine of an earlier event runs (the subroutine clicking
  // the icon, a click while a dialog of the subroutine is open) runs once that one returned.
  if (!command.empty())
    deliveries_.Deliver(
        [command = std::move(command)]() mutable { kPort.PlayKept(Line::SubroutineCall, std::move(command)); });
}

void TBalloonMessage::AddAgain() {
  TrayIconRecord again = RecordToAddAgain(record_);
  QV_IGNORED_VALUE(ShellIconRegistration::Notify(NIM_ADD, AsShellRecord(again)),
                   "a refusal is not reported, as when the icon was first added");
  if (!versionSet_) return;
  FillVersion(again);
  QV_IGNORED_VALUE(ShellIconRegistration::Notify(NIM_SETVERSION, AsShellRecord(again)),
                   "the icon is back; its balloons asked for this version");
}

bool TBalloonMessage::ShowBalloon(std::string_view title, std::string_view text, std::string_view iconWord) {
  FillBalloon(record_, title, text, BalloonIconKind(iconWord));
  QV_IGNORED_VALUE(registration_->Notify(NIM_MODIFY), "the version request below answers whether the balloon shows");
  FillVersion(record_);
  const bool shown = registration_->Notify(NIM_SETVERSION) != FALSE;
  if (shown) versionSet_ = true;
  return shown;
}

// The feature: the record every request sends (module-wide: a field an operation does not set
// keeps what the previous one left), and the icon shown, if any.
class TrayIconFeature final : public lifecycle::Feature {
 public:
  TrayIconFeature() : Feature(lifecycle::Place::TrayIcon) {}

  void OnNotice(std::int32_t code) override {
    // Also an icon whose balloon was refused: its window would otherwise keep calling back.
    if (code == lifecycle::kClosingNotice) Remove();
  }
  // An icon still shown: its window must not outlive the code.
  void Unload(bool) override { Remove(); }

  void Show(const char* file, std::string_view tip, std::string left, std::string right) {
    Remove();
    icon = std::make_unique<TBalloonMessage>(record, deliveries, file, tip, std::move(left), std::move(right));
    lifecycle::Running(lifecycle::Place::TrayIcon, true);
  }
  void Remove() {
    if (!icon) return;
    deliveries.Drop();  // events still waiting run nothing
    icon.reset();
    lifecycle::Running(lifecycle::Place::TrayIcon, false);
  }

  TrayIconRecord record;
  Deliveries deliveries;
  std::unique_ptr<TBalloonMessage> icon;  // after the record and the deliveries it refers to
} g_tray;

}  // namespace

void ShowTrayIcon(const char* file, std::string_view tip, std::string left, std::string right) {
  g_tray.Show(file, tip, std::move(left), std::move(right));
}

bool ShowTrayBalloon(std::string_view title, std::string_view text, std::string_view iconWord, std::string click,
                     std::string timeout) {
  if (!g_tray.icon) g_tray.Show("", "", {}, {});  // the host's main icon, no tip, no clicks
  g_tray.icon->BalloonClickCommand = std::move(click);
  g_tray.icon->BalloonTimeoutCommand = std::move(timeout);
  return g_tray.icon->ShowBalloon(title, text, iconWord);
}

void RemoveTrayIcon() { g_tray.Remove(); }

const TrayIconRecord& CurrentRecord() { return g_tray.record; }

HWND TrayWindow() { return g_tray.icon ? g_tray.icon->Window() : nullptr; }

}  // namespace qv::desktop
