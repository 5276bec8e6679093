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
#include "frame/MessageWindowsWin32.h"
#include "frame/SystemCalls.h"

#include <shellapi.h>

#include <cstddef>
#include <memory>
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

// The window that receives the shell's notifications for the icon, and the shell's broadcast
// that the taskbar was created anew: a top-level window, since message-only windows get no
// broadcasts.
class TBalloonMessage {
 public:
  TBalloonMessage() : window_([this](WindowMessage& m) { HandleTrayMessage(m); }) {
    // A host that runs elevated only gets the broadcast of the (unelevated) shell when it lets
    // the message through.
    if (window_ && TaskbarCreatedMessage())
      QV_IGNORED(ChangeWindowMessageFilterEx(window_.get(), TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr),
              "an unelevated host receives the broadcast without it");
  }
  HWND Window() const { return window_.get(); }

 private:
  void HandleTrayMessage(WindowMessage& m);
  MessageWindow window_;
};

// The feature: the icon's record, its window, the icon loaded from a file and the commands of
// its events.
class TrayIconFeature final : public lifecycle::Feature {
 public:
  TrayIconFeature() : Feature(lifecycle::Place::TrayIcon) {}

  void OnNotice(std::int32_t code) override {
    // Also an icon whose balloon was refused: its window would otherwise keep calling back.
    if (code == lifecycle::kClosingNotice && (iconShown || balloonMessage)) Delete();
  }

  // An icon still shown: its window must not outlive the code.
  void Unload(bool) override {
    if (balloonMessage) Delete();
    fileIcon.reset();
    for (std::string* command : {&leftClickCommand, &rightClickCommand, &balloonClickCommand, &balloonTimeoutCommand})
      std::string().swap(*command);
  }

  // Every request to the shell: a refusal is recorded here, and each caller says why it can go
  // without the answer or what it does with it.
  BOOL Notify(DWORD request) { return Notify(request, record); }
  static BOOL Notify(DWORD request, TrayIconRecord& r) {
    return QV_CHECKED(Shell_NotifyIconA(request, reinterpret_cast<NOTIFYICONDATAA*>(&r)));
  }

  // The taskbar was created anew: the icon comes back with its tip, its clicks and the version
  // its balloons asked for; a balloon already shown is not shown again.
  void AddAgain() {
    if (!balloonMessage) return;
    TrayIconRecord again = RecordToAddAgain(record);
    QV_IGNORED_VALUE(Notify(NIM_ADD, again), "a refusal is not reported, as when the icon was first added");
    if (!versionSet) return;
    FillVersion(again);
    QV_IGNORED_VALUE(Notify(NIM_SETVERSION, again), "the icon is back; its balloons asked for this version");
  }

  void Delete() {
    // Removed before its window goes, so that no event reaches a window being destroyed.
    if (record.window != 0) QV_IGNORED_VALUE(Notify(NIM_DELETE), "an icon the shell no longer has is gone already");
    record.window = 0;  // removed once: a second removal asks nothing
    deliveries.Drop();  // events still waiting run nothing
    if (balloonMessage) lifecycle::Running(lifecycle::Place::TrayIcon, false);
    balloonMessage.reset();
    fileIcon.reset();  // the shell keeps no reference to it once the icon is gone
    versionSet = false;
  }

  void Create(const char* file, std::string_view tip, std::string left, std::string right);

  std::unique_ptr<TBalloonMessage> balloonMessage;
  TrayIconRecord record;
  bool iconShown = false;
  bool versionSet = false;  // a balloon asked the shell for the icon's version
  std::string leftClickCommand, rightClickCommand, balloonClickCommand, balloonTimeoutCommand;
  UniqueIcon fileIcon;  // an icon loaded from a file: the shell may draw it while the icon is shown
  Deliveries deliveries;  // the events' subroutine calls, one at a time
} g_tray;

void TBalloonMessage::HandleTrayMessage(WindowMessage& m) {
  if (m.message == TaskbarCreatedMessage() && m.message != 0) {
    g_tray.AddAgain();
    m.result = 0;
    return;
  }
  if (m.message != kCallbackMessage) {
    DefaultHandling(Window(), m);
    return;
  }
  std::string command;
  switch (TrayEventOf(static_cast<std::uint32_t>(m.lParam))) {
    case TrayEvent::LeftClick: command = g_tray.leftClickCommand; break;
    case TrayEvent::RightClick: command = g_tray.rightClickCommand; break;
    case TrayEvent::BalloonClick: command = g_tray.balloonClickCommand; break;
    case TrayEvent::BalloonTimeout: command = g_tray.balloonTimeoutCommand; break;
    case TrayEvent::None: break;
  }
  m.result = 0;
  // The subroutine may remove the icon and with it this object: nothing of it is used after.
  // A click that comes while the subroutine of an earlier event runs (the subroutine clicking
  // the icon, a click while a dialog of the subroutine is open) runs once that one returned.
  if (!command.empty())
    g_tray.deliveries.Deliver(
        [command = std::move(command)]() mutable { kPort.PlayKept(Line::SubroutineCall, std::move(command)); });
}

void TrayIconFeature::Create(const char* file, std::string_view tip, std::string left, std::string right) {
  Delete();
  balloonMessage = std::make_unique<TBalloonMessage>();
  lifecycle::Running(lifecycle::Place::TrayIcon, true);
  leftClickCommand = std::move(left);
  rightClickCommand = std::move(right);
  HICON icon = nullptr;
  if (IsExistingFile(file)) {
    fileIcon.reset(static_cast<HICON>(LoadImageA(nullptr, file, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    icon = fileIcon.get();
  } else {
    icon = LoadIconA(host::Instance(), "MAINICON");  // shared: never destroyed
  }
  FillNewIcon(record, RecordHandle(balloonMessage->Window()), RecordHandle(icon), tip);
  QV_IGNORED_VALUE(Notify(NIM_ADD), "a refusal is not reported: the icon comes when the taskbar is made again");
}

}  // namespace

void ShowTrayIcon(const char* file, std::string_view tip, std::string left, std::string right) {
  g_tray.Create(file, tip, std::move(left), std::move(right));
  g_tray.iconShown = true;
}

bool ShowTrayBalloon(std::string_view title, std::string_view text, std::string_view iconWord, std::string click,
                     std::string timeout) {
  if (!g_tray.balloonMessage) g_tray.Create("", "", {}, {});
  g_tray.balloonClickCommand = std::move(click);
  g_tray.balloonTimeoutCommand = std::move(timeout);
  FillBalloon(g_tray.record, title, text, BalloonIconKind(iconWord));
  QV_IGNORED_VALUE(g_tray.Notify(NIM_MODIFY), "the version request below answers whether the balloon shows");
  FillVersion(g_tray.record);
  const bool shown = g_tray.Notify(NIM_SETVERSION) != FALSE;
  if (shown) g_tray.iconShown = g_tray.versionSet = true;
  return shown;
}

void RemoveTrayIcon() {
  g_tray.Delete();
  g_tray.iconShown = false;
}

const TrayIconRecord& CurrentRecord() { return g_tray.record; }

HWND TrayWindow() { return g_tray.balloonMessage ? g_tray.balloonMessage->Window() : nullptr; }

}  // namespace qv::desktop
