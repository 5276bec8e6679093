#include "monitors/qvMouseMonitor.h"

#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Subroutines.h"
#include "monitors/MouseEvents.h"
#include "monitors/SimpleTimer.h"
#include "monitors/qvAllocateHWnd.h"

#include <memory>
#include <string>

extern "C" IMAGE_DOS_HEADER __ImageBase;  // this module

namespace qv::mouse {
namespace {

class TMouseMonitor;
void RearmJournalHook(const TMouseMonitor* owner);

// The running monitor: its options, its windows and the journal hook's re-arm timer.
class TMouseMonitor {
 public:
  TMouseMonitor(std::string command, bool play) : Command(std::move(command)), PlayCommand(play) {
    RearmTimer.SetInterval(1000);
    RearmTimer.SetOnTimer([this](TSimpleTimer&) { RearmJournalHook(this); });
  }
  ~TMouseMonitor() {
    ReleaseMessageWindow(EventWindow);
    if (RearmWindow) ReleaseMessageWindow(RearmWindow);
  }
  TMouseMonitor(const TMouseMonitor&) = delete;
  TMouseMonitor& operator=(const TMouseMonitor&) = delete;

  TSimpleTimer RearmTimer;
  std::string Command;
  bool PlayCommand;
  bool TrackPointer = false;
  HWND EventWindow = nullptr;
  HWND RearmWindow = nullptr;
};

struct State {
  // Shared, so that a handler keeps its monitor alive while the publication's subroutine,
  // run from that handler, stops or replaces it.
  std::shared_ptr<TMouseMonitor> monitor;
  bool active = false;  // a hook was installed by the last start and not yet removed
  bool global = false;
  HHOOK hook = nullptr;
  HHOOK cancelWatch = nullptr;  // global mode: brings the journal-cancel notice to RearmWindow
  HWND eventWindow = nullptr;   // read by the hook procedures
  HWND rearmWindow = nullptr;
};

State& S() {
  static State state;
  return state;
}

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

LRESULT CALLBACK LocalMouseHook(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  // A message that is only looked at (HC_NOREMOVE) comes again with HC_ACTION when it is taken
  // from the queue: reporting both would report one click twice.
  if (code != HC_ACTION) return next;
  LPARAM notches = 0;
  if (wParam == WM_MOUSEWHEEL && lParam)
    notches = WheelNotches(reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(lParam)->mouseData);
  if (const HWND window = S().eventWindow) PostMessageA(window, kMouseEventMessage, wParam, notches);
  return next;
}

LRESULT CALLBACK JournalMouseHook(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  if (code == HC_ACTION && lParam) {
    const auto* event = reinterpret_cast<const EVENTMSG*>(lParam);
    if (const HWND window = S().eventWindow) PostMessageA(window, kMouseEventMessage, event->message, 0);
  }
  return next;
}

// The journal-cancel notice is posted to the installing thread with no window, where the
// host's message loop would drop it. While a journal hook runs, a message hook on the same
// thread watches for it and posts it on to the monitor's re-arm window.
LRESULT CALLBACK CancelWatchHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg->message == kCancelJournal && !msg->hwnd && S().rearmWindow)
      PostMessageA(S().rearmWindow, kCancelJournal, msg->wParam, msg->lParam);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

HHOOK SetJournalHook() {
  return SetWindowsHookExA(WH_JOURNALRECORD, &JournalMouseHook, ModuleInstance(), 0);
}

void RemoveHooks() {
  State& s = S();
  if (s.hook) UnhookWindowsHookEx(s.hook);
  if (s.cancelWatch) UnhookWindowsHookEx(s.cancelWatch);
  s.hook = nullptr;
  s.cancelWatch = nullptr;
}

std::string Unsigned(const void* handle) {
  return std::to_string(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle)));
}

void ClearPointerVariables() {
  for (const char* name : {kWindowHandleVar, kXVar, kYVar, kWindowTitleVar}) host::SetVar(name, "");
}

void ClearMouseVariables() {
  for (const char* name : {kMonitorIdVar, kCodeVar, kWindowHandleVar, kXVar, kYVar, kWindowTitleVar, kWheelDeltaVar})
    host::SetVar(name, "");
}

// Returns false when the monitor went away during a host call.
bool UpdatePointerVariables(const TMouseMonitor* self) {
  POINT point{};
  GetCursorPos(&point);
  host::SetVar(kXVar, std::to_string(point.x).c_str());
  host::SetVar(kYVar, std::to_string(point.y).c_str());
  if (S().monitor.get() != self) return false;
  const HWND window = WindowFromPoint(point);
  host::SetVar(kWindowHandleVar, Unsigned(window).c_str());
  std::string title;
  const int length = window ? GetWindowTextLengthA(window) : 0;
  if (length > 0) {
    title.assign(static_cast<std::size_t>(length) + 1, '\0');  // at most length characters and the zero
    const int read = GetWindowTextA(window, title.data(), length + 1);
    title.resize(static_cast<std::size_t>(read > 0 ? read : 0));
  }
  host::SetVar(kWindowTitleVar, title.c_str());
  return S().monitor.get() == self;
}

void HandleMouseEvent(const TMouseMonitor* owner, WindowMessage& m) {
  const std::shared_ptr<TMouseMonitor> self = S().monitor;  // alive until this handler returns
  if (m.message != kMouseEventMessage || self.get() != owner) {
    if (self.get() == owner && self->EventWindow) DefaultHandling(self->EventWindow, m);
    return;
  }
  const auto mouseMessage = static_cast<std::uint32_t>(m.wParam);
  if (self->TrackPointer && mouseMessage == kMouseMove && !UpdatePointerVariables(self.get())) return;
  const std::string_view code = EventCode(mouseMessage);
  if (code.empty()) return;
  if (code == kWheelCode && !S().global) {
    host::SetVar(kWheelDeltaVar, std::to_string(static_cast<std::int32_t>(m.lParam)).c_str());
    if (S().monitor != self) return;
  }
  host::PlayAction(MouseCodeLine(code).c_str());
  // The line may have run script that stopped or replaced the monitor.
  if (S().monitor != self) return;
  if (!self->Command.empty() && self->PlayCommand) host::PlayAction(self->Command.c_str());
}

void HandleJournalCancel(const TMouseMonitor* owner, WindowMessage& m) {
  State& s = S();
  if (!s.monitor || s.monitor.get() != owner) return;
  if (m.message != kCancelJournal) {
    DefaultHandling(s.monitor->RearmWindow, m);
    return;
  }
  if (s.active && s.global) {
    // The system has already dropped the hook; removing it again is harmless.
    if (s.hook) UnhookWindowsHookEx(s.hook);
    s.hook = nullptr;
    s.monitor->RearmTimer.SetEnabled(true);
  }
}

bool InstallMouseHook(bool global) {
  State& s = S();
  if (s.active) return false;
  TMouseMonitor* monitor = s.monitor.get();
  monitor->EventWindow = AllocateMessageWindow([monitor](WindowMessage& m) { HandleMouseEvent(monitor, m); });
  s.eventWindow = monitor->EventWindow;
  HHOOK hook = nullptr;
  if (global) {
    monitor->RearmWindow =
        AllocateMessageWindow([monitor](WindowMessage& m) { HandleJournalCancel(monitor, m); });
    s.rearmWindow = monitor->RearmWindow;
    hook = SetJournalHook();
  } else {
    DWORD thread = GetWindowThreadProcessId(host::Window(), nullptr);
    if (!thread) thread = GetCurrentThreadId();  // no host window: the calling thread is the host's
    hook = SetWindowsHookExA(WH_MOUSE, &LocalMouseHook, nullptr, thread);
  }
  if (!hook) return false;
  s.hook = hook;
  if (global) s.cancelWatch = SetWindowsHookExA(WH_GETMESSAGE, &CancelWatchHook, nullptr, GetCurrentThreadId());
  s.global = global;
  s.active = true;
  host::SetVar(kMonitorIdVar, Unsigned(hook).c_str());
  return true;
}

bool StopMouseMonitor(bool writeVariables) {
  State& s = S();
  s.active = false;
  RemoveHooks();
  s.eventWindow = nullptr;
  s.rearmWindow = nullptr;
  s.monitor.reset();  // a handler still running keeps its own reference
  if (writeVariables) ClearMouseVariables();
  return true;
}

bool StartMouseMonitor(bool global, std::string command, bool play) {
  StopMouseMonitor(true);
  S().monitor = std::make_shared<TMouseMonitor>(std::move(command), play);
  return InstallMouseHook(global);
}

bool ConfigureMouseMonitor(TProps property, bool value) {
  const std::shared_ptr<TMouseMonitor> self = S().monitor;
  if (!self) return false;
  if (property == TProps::PlayAction) {
    self->PlayCommand = value;
  } else if (property == TProps::GetInfo) {
    self->TrackPointer = value;
    if (!value) ClearPointerVariables();
  }
  return true;
}

void RearmJournalHook(const TMouseMonitor* owner) {
  State& s = S();
  if (!s.monitor || s.monitor.get() != owner) return;
  s.monitor->RearmTimer.SetEnabled(false);  // one tick only
  if (s.active && s.global && !s.hook) s.hook = SetJournalHook();
}

}  // namespace

void UnloadMouseMonitor() { StopMouseMonitor(false); }

bool MonitorExists() { return S().monitor != nullptr; }
bool MonitorActive() { return S().active; }
HHOOK CurrentHook() { return S().hook; }
bool RearmPending() { return S().monitor && S().monitor->RearmTimer.Enabled(); }

}  // namespace qv::mouse

namespace qv::actions {

bool qvSetMouseMonitor(const ActionArgs& args) {
  const bool global = mouse::MatchProp(args[0]) == mouse::TProps::Global;
  std::string command = SubroutineCall(args[1]);
  const bool play = TextToFlag(args[2]);
  return mouse::StartMouseMonitor(global, std::move(command), play);
}

bool qvConfigMouseMonitor(const ActionArgs& args) {
  bool value = false;
  if (!TryTextToBool(args[1], value)) return false;
  const mouse::TProps property = mouse::MatchProp(args[0]);
  if (property == mouse::TProps::PlayAction || property == mouse::TProps::GetInfo)
    mouse::ConfigureMouseMonitor(property, value);
  return true;
}

bool qvDelMouseMonitor(const ActionArgs&) { return mouse::StopMouseMonitor(true); }

}  // namespace qv::actions
