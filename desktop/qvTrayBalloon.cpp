#include "desktop/qvTrayBalloon.h"

#include <objbase.h>  // before Resources.h, which needs COM

#include "desktop/TrayRecord.h"
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Resources.h"
#include "frame/Subroutines.h"
#include "monitors/qvAllocateHWnd.h"

#include <shellapi.h>

#include <cstddef>
#include <memory>
#include <string>

namespace qv::tray {
namespace {

// The shell reads the record as its own single-byte notification-icon record of 488 bytes.
static_assert(offsetof(NOTIFYICONDATAA, hIcon) == offsetof(TrayIconRecord, icon) &&
              offsetof(NOTIFYICONDATAA, szTip) == offsetof(TrayIconRecord, tip) &&
              offsetof(NOTIFYICONDATAA, szInfo) == offsetof(TrayIconRecord, info) &&
              offsetof(NOTIFYICONDATAA, uTimeout) == offsetof(TrayIconRecord, timeoutOrVersion) &&
              offsetof(NOTIFYICONDATAA, szInfoTitle) == offsetof(TrayIconRecord, infoTitle) &&
              offsetof(NOTIFYICONDATAA, dwInfoFlags) == offsetof(TrayIconRecord, infoFlags));
static_assert(sizeof(HWND) == 4 && sizeof(HICON) == 4);

std::uint32_t HandleValue(const void* handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

// The owner of the window that receives the shell's notifications.
class TBalloonMessage {
 public:
  TBalloonMessage() : window_(AllocateMessageWindow([this](WindowMessage& m) { HandleTrayMessage(m); })) {}
  ~TBalloonMessage() { ReleaseMessageWindow(window_); }
  TBalloonMessage(const TBalloonMessage&) = delete;
  TBalloonMessage& operator=(const TBalloonMessage&) = delete;
  HWND Window() const { return window_; }

 private:
  void HandleTrayMessage(WindowMessage& m);
  HWND window_;
};

struct TrayState {
  std::unique_ptr<TBalloonMessage> balloonMessage;
  TrayIconRecord record;
  bool iconShown = false;
  std::string leftClickCommand, rightClickCommand, balloonClickCommand, balloonTimeoutCommand;
  UniqueIcon fileIcon;  // an icon loaded from a file: the shell may draw it while the icon is shown
};

TrayState& State() {
  static TrayState state;
  return state;
}

BOOL Notify(DWORD request) {
  return Shell_NotifyIconA(request, reinterpret_cast<NOTIFYICONDATAA*>(&State().record));
}

void TBalloonMessage::HandleTrayMessage(WindowMessage& m) {
  if (m.message != kCallbackMessage) {
    DefaultHandling(window_, m);
    return;
  }
  const TrayState& state = State();
  std::string command;
  switch (TrayEventOf(static_cast<std::uint32_t>(m.lParam))) {
    case TrayEvent::LeftClick: command = state.leftClickCommand; break;
    case TrayEvent::RightClick: command = state.rightClickCommand; break;
    case TrayEvent::BalloonClick: command = state.balloonClickCommand; break;
    case TrayEvent::BalloonTimeout: command = state.balloonTimeoutCommand; break;
    case TrayEvent::None: break;
  }
  m.result = 0;
  // The subroutine may remove the icon and with it this object: nothing of it is used after.
  if (!command.empty()) host::PlayAction(command.c_str());
}

bool FileExists(const char* name) {
  const DWORD attributes = GetFileAttributesA(name);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The host program's module, whose "MAINICON" is its main icon.
HINSTANCE HostInstance() {
  return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(host::Window(), GWLP_HINSTANCE));
}

bool DeleteTrayIcon() {
  TrayState& state = State();
  // Removed before its window goes, so that no event reaches a window being destroyed.
  if (state.record.window != 0) Notify(NIM_DELETE);
  state.balloonMessage.reset();
  state.fileIcon.reset();  // the shell keeps no reference to it once the icon is gone
  return true;
}

bool CreateTrayIcon(const char* file, std::string_view tip, std::string left, std::string right) {
  DeleteTrayIcon();
  TrayState& state = State();
  state.balloonMessage = std::make_unique<TBalloonMessage>();
  state.leftClickCommand = std::move(left);
  state.rightClickCommand = std::move(right);
  HICON icon = nullptr;
  if (FileExists(file)) {
    state.fileIcon.reset(static_cast<HICON>(
        LoadImageA(nullptr, file, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    icon = state.fileIcon.get();
  } else {
    icon = LoadIconA(HostInstance(), "MAINICON");  // shared: never destroyed
  }
  FillNewIcon(state.record, HandleValue(state.balloonMessage->Window()), HandleValue(icon), tip);
  Notify(NIM_ADD);  // a refusal is not reported
  return true;
}

bool ShowTrayBalloon(std::string_view title, std::string_view text, std::string_view word, std::string click,
                     std::string timeout) {
  TrayState& state = State();
  if (!state.balloonMessage) CreateTrayIcon("", "", {}, {});
  state.balloonClickCommand = std::move(click);
  state.balloonTimeoutCommand = std::move(timeout);
  FillBalloon(state.record, title, text, BalloonIconKind(word));
  Notify(NIM_MODIFY);
  FillVersion(state.record);
  return Notify(NIM_SETVERSION) != FALSE;
}

}  // namespace

void OnClosingNotice() {
  // Also an icon whose balloon was refused: its window would otherwise keep calling back.
  if (State().iconShown || State().balloonMessage) DeleteTrayIcon();
}

void UnloadTrayIcon() {
  TrayState& state = State();
  if (state.balloonMessage) DeleteTrayIcon();
  state.fileIcon.reset();
  for (std::string* command : {&state.leftClickCommand, &state.rightClickCommand, &state.balloonClickCommand,
                               &state.balloonTimeoutCommand})
    std::string().swap(*command);
}

const TrayIconRecord& CurrentRecord() { return State().record; }

HWND TrayWindow() { return State().balloonMessage ? State().balloonMessage->Window() : nullptr; }

}  // namespace qv::tray

namespace qv::actions {

bool qvTrayIcon(const ActionArgs& args) {
  std::string left = SubroutineCall(args[2]);
  std::string right = SubroutineCall(args[3]);
  tray::CreateTrayIcon(args.c_str(0), args[1], std::move(left), std::move(right));
  tray::State().iconShown = true;
  return true;
}

bool qvTrayBalloon(const ActionArgs& args) {
  std::string click = SubroutineCall(args[3]);
  std::string timeout = SubroutineCall(args[4]);
  const std::string text = BarsToLineBreaks(args[1]);
  const bool shown = tray::ShowTrayBalloon(args[0], text, args[2], std::move(click), std::move(timeout));
  if (shown) tray::State().iconShown = true;
  return shown;
}

bool qvDeleteTrayIcon(const ActionArgs&) {
  tray::DeleteTrayIcon();
  tray::State().iconShown = false;
  return true;
}

}  // namespace qv::actions
