#include "monitors/MouseMonitorWin32.h"

#include "frame/CurrentObject.h"
#include "frame/Deliveries.h"
#include "frame/Feature.h"
#include "frame/Handles.h"
#include "frame/HostServices.h"
#include "frame/Port.h"
#include "frame/ScriptTexts.h"
#include "frame/ModuleWin32.h"
#include "frame/Resources.h"
#include "frame/MessageWindowsWin32.h"
#include "frame/SystemCalls.h"
#include "frame/TimersWin32.h"

#include <memory>
#include <string>

namespace qv::monitors {

// The portable codes are the system's own.
static_assert(kMouseMove == WM_MOUSEMOVE && kMouseWheel == WM_MOUSEWHEEL && kCancelJournal == WM_CANCELJOURNAL &&
              kMouseEventMessage == WM_USER + 100);

namespace {

class TMouseMonitor;
void RearmJournalHook(const TMouseMonitor* owner);

// One started monitor: its options, its windows and the journal hook's re-arm timer. Shared,
// so that a handler keeps its monitor alive while the publication's subroutine, run from that
// handler, stops or replaces it.
class TMouseMonitor {
 public:
  TMouseMonitor(std::string command, bool play) : Command(std::move(command)), PlayCommand(play) {
    RearmTimer.SetInterval(1000);
    RearmTimer.SetOnTimer([this](TSimpleTimer&) { RearmJournalHook(this); });
  }

  TSimpleTimer RearmTimer;
  std::string Command;
  bool PlayCommand;
  bool TrackPointer = false;
  MessageWindow EventWindow;
  MessageWindow RearmWindow;  // global mode only
};

// The feature: the running monitor, its hooks and the windows the hook procedures post to.
class MouseMonitorFeature final : public lifecycle::Feature {
 public:
  MouseMonitorFeature() : Feature(lifecycle::Place::MouseMonitor) {}
  void Unload(bool) override { Stop(); }

  bool Start(bool global, std::string command, bool play);
  void Stop();

  CurrentObject<TMouseMonitor> monitor;
  Deliveries deliveries;  // the events of the monitor, one at a time
  bool active = false;  // a hook was installed by the last start and not yet removed
  bool global = false;
  UniqueHook hook;
  UniqueHook cancelWatch;      // global mode: brings the journal-cancel notice to the re-arm window
  HWND eventWindow = nullptr;  // read by the hook procedures
  HWND rearmWindow = nullptr;

 private:
  bool Install(bool global);
} g_mouse;

// The hooks only post what they saw to the event window; the host's loop delivers it later.
LRESULT CALLBACK LocalMouseHook(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  // A message that is only looked at (HC_NOREMOVE) comes again with HC_ACTION when it is taken
  // from the queue: reporting both would report one click twice.
  if (code != HC_ACTION) return next;
  Contained([&] {
    LPARAM notches = 0;
    if (wParam == WM_MOUSEWHEEL && lParam)
      notches = WheelNotches(reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(lParam)->mouseData);
    if (const HWND window = g_mouse.eventWindow)
      QV_IGNORED(PostMessageA(window, kMouseEventMessage, wParam, notches), "a full queue loses the event, as the system would");
  });
  return next;
}

LRESULT CALLBACK JournalMouseHook(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  if (code == HC_ACTION && lParam) Contained([&] {
    const auto* event = reinterpret_cast<const EVENTMSG*>(lParam);
    if (const HWND window = g_mouse.eventWindow)
      QV_IGNORED(PostMessageA(window, kMouseEventMessage, event->message, 0), "a full queue loses the event, as the system would");
  });
  return next;
}

void ArmAfterCancel();

// The journal-cancel notice is posted to the installing thread with no window, where the
// host's message loop would drop it. While a journal hook runs, a message hook on the same
// thread watches for it and posts it on to the monitor's re-arm window. Should a full queue
// refuse that post, the watch, which runs on the host's thread too, arms the re-arm itself:
// without it the monitor would stay without its hook for good.
LRESULT CALLBACK CancelWatchHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && lParam) Contained([&] {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg->message == kCancelJournal && !msg->hwnd && g_mouse.rearmWindow &&
        !QV_CHECKED(PostMessageA(g_mouse.rearmWindow, kCancelJournal, msg->wParam, msg->lParam)))
      ArmAfterCancel();
  });
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

HHOOK SetJournalHook() {
  return QV_CHECKED(SetWindowsHookExA(WH_JOURNALRECORD, &JournalMouseHook, ThisModule(), 0));
}

// What the monitor writes and plays in the publication, while it runs.
constexpr Port<FeatureOf<lifecycle::Place::MouseMonitor>> kPort;

// Returns false when the monitor went away during a host call.
bool UpdatePointerVariables(const TMouseMonitor* self) {
  POINT point{};
  QV_IGNORED(GetCursorPos(&point), "0, 0 when the desktop cannot be read (a locked session)");
  kPort.Write(Variable::MouseX, std::to_string(point.x));
  kPort.Write(Variable::MouseY, std::to_string(point.y));
  if (!g_mouse.monitor.IsCurrent(self)) return false;
  const HWND window = WindowFromPoint(point);
  kPort.Write(Variable::MouseWindowHandle, HandleText(HandleValue(window)));
  std::string title;
  const int length = window ? GetWindowTextLengthA(window) : 0;
  if (length > 0) {
    title.assign(static_cast<std::size_t>(length) + 1, '\0');  // at most length characters and the zero
    const int read = GetWindowTextA(window, title.data(), length + 1);
    title.resize(static_cast<std::size_t>(read > 0 ? read : 0));
  }
  kPort.Write(Variable::MouseWindowTitle, title);
  return g_mouse.monitor.IsCurrent(self);
}

// One event, delivered once no other event of the monitor is being delivered (Deliveries).
void DeliverMouseEvent(const TMouseMonitor* owner, std::uint32_t mouseMessage, LPARAM notches) {
  const std::shared_ptr<TMouseMonitor> self = g_mouse.monitor.Hold();  // alive until this delivery returns
  if (!g_mouse.monitor.IsCurrent(owner)) return;  // stopped or replaced while the event waited
  if (self->TrackPointer && mouseMessage == kMouseMove && !UpdatePointerVariables(self.get())) return;
  const std::string_view code = EventCode(mouseMessage);
  if (code.empty()) return;
  if (code == kWheelCode && !g_mouse.global) {
    kPort.Write(Variable::MouseWheelDelta, std::to_string(static_cast<std::int32_t>(notches)));
    if (!g_mouse.monitor.IsCurrent(self.get())) return;
  }
  kPort.PlayKept(Line::SetVariable, MouseCodeLine(code));
  // The line may have run script that stopped or replaced the monitor.
  if (!g_mouse.monitor.IsCurrent(self.get())) return;
  if (self->PlayCommand) kPort.PlayKept(Line::SubroutineCall, self->Command);
}

void HandleMouseEvent(const TMouseMonitor* owner, WindowMessage& m) {
  if (!g_mouse.monitor.IsCurrent(owner)) return;
  if (m.message != kMouseEventMessage) {
    if (const HWND window = g_mouse.monitor->EventWindow.get()) DefaultHandling(window, m);  // null while it is made
    return;
  }
  // An event that comes while the subroutine of an earlier one runs (a click the subroutine
  // makes, a click in a dialog it opened) waits until that subroutine has returned.
  const auto mouseMessage = static_cast<std::uint32_t>(m.wParam);
  const LPARAM notches = m.lParam;
  g_mouse.deliveries.Deliver([owner, mouseMessage, notches] { DeliverMouseEvent(owner, mouseMessage, notches); });
}

void HandleJournalCancel(const TMouseMonitor* owner, WindowMessage& m) {
  MouseMonitorFeature& s = g_mouse;
  if (!s.monitor.IsCurrent(owner)) return;
  if (m.message != kCancelJournal) {
    DefaultHandling(s.monitor->RearmWindow.get(), m);
    return;
  }
  ArmAfterCancel();
}

void ArmAfterCancel() {
  MouseMonitorFeature& s = g_mouse;
  if (s.monitor && s.active && s.global) {
    // The system has already dropped the hook; removing it again is harmless.
    s.hook.reset();
    s.monitor->RearmTimer.SetEnabled(true);
  }
}

void RearmJournalHook(const TMouseMonitor* owner) {
  MouseMonitorFeature& s = g_mouse;
  if (!s.monitor.IsCurrent(owner)) return;
  s.monitor->RearmTimer.SetEnabled(false);  // one tick only
  if (s.active && s.global && !s.hook) s.hook.reset(SetJournalHook());
}

bool MouseMonitorFeature::Install(bool inGlobalMode) {
  if (active) return false;
  TMouseMonitor* self = monitor.Hold().get();  // kept by `monitor`
  self->EventWindow = MessageWindow([self](WindowMessage& m) { HandleMouseEvent(self, m); });
  eventWindow = self->EventWindow.get();
  HHOOK installed = nullptr;
  if (inGlobalMode) {
    self->RearmWindow = MessageWindow([self](WindowMessage& m) { HandleJournalCancel(self, m); });
    rearmWindow = self->RearmWindow.get();
    installed = SetJournalHook();
  } else {
    DWORD thread = GetWindowThreadProcessId(host::Window(), nullptr);
    if (!thread) thread = GetCurrentThreadId();  // no host window: the calling thread is the host's
    installed = QV_CHECKED(SetWindowsHookExA(WH_MOUSE, &LocalMouseHook, nullptr, thread));
  }
  if (!installed) return false;
  hook.reset(installed);
  if (inGlobalMode) cancelWatch.reset(QV_CHECKED(SetWindowsHookExA(WH_GETMESSAGE, &CancelWatchHook, nullptr, GetCurrentThreadId())));
  global = inGlobalMode;
  active = true;
  lifecycle::Running(lifecycle::Place::MouseMonitor, true);
  return true;
}

void MouseMonitorFeature::Stop() {
  if (active) lifecycle::Running(lifecycle::Place::MouseMonitor, false);
  active = false;
  hook.reset();
  cancelWatch.reset();
  eventWindow = nullptr;
  rearmWindow = nullptr;
  static_cast<void>(monitor.Take());  // a handler still running holds its own reference
  deliveries.Drop();                  // events still waiting are not delivered
}

bool MouseMonitorFeature::Start(bool inGlobalMode, std::string command, bool play) {
  Stop();
  monitor.Replace(std::make_shared<TMouseMonitor>(std::move(command), play));
  return Install(inGlobalMode);
}

}  // namespace

HHOOK StartMouseMonitor(bool global, std::string command, bool play) {
  return g_mouse.Start(global, std::move(command), play) ? g_mouse.hook.get() : nullptr;
}

void StopMouseMonitor() { g_mouse.Stop(); }

bool ConfigureMouseMonitor(TProps property, bool value) {
  const std::shared_ptr<TMouseMonitor> self = g_mouse.monitor.Hold();
  if (!self) return false;
  if (property == TProps::PlayAction) {
    self->PlayCommand = value;
  } else if (property == TProps::GetInfo) {
    self->TrackPointer = value;
  }
  return true;
}

bool MonitorExists() { return static_cast<bool>(g_mouse.monitor); }
bool MonitorActive() { return g_mouse.active; }
HHOOK CurrentHook() { return g_mouse.hook.get(); }
bool RearmPending() { return g_mouse.monitor && g_mouse.monitor->RearmTimer.Enabled(); }

}  // namespace qv::monitors
