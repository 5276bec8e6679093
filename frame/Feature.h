// A long-lived feature: what an action starts and leaves running after it returns (a hook, a
// hidden window, a timer, a worker thread, a subroutine call kept for later).
//
// Every feature is one object whose members own its resources (MessageWindow, UniqueHook,
// TSimpleTimer, ...). It takes its place in the lifecycle when it is constructed, and every
// notice of the host and the library's unload walk the places in the order of `Place`.
// The frame knows the places, never the features' code: each feature's source defines one
// object of its class at namespace scope.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qv::lifecycle {

// The order in which OnMessage and OnUnload (Lifecycle.h) reach the features: every notice of
// the host (start, closing, move/size) and the unload go to each place in turn, first to last.
// At the closing notice only the places marked so act; at the unload every feature stops, the
// shared timer window after the features that own a timer, and the message windows last.
enum class Place : std::size_t {
  Subroutines,       // the publication's subroutine list, fetched once; forgotten at the closing notice
  MoveSize,          // the main window's move/size subscription; disarmed at the closing notice
  MouseMonitor,      // hooks and event windows; runs on past the closing notice
  ClipboardMonitor,  // the viewer window in the system's chain; stopped at the closing notice
  TrayIcon,          // the icon and the window that receives its events; removed at the closing notice
  Dialogs,           // the colour and font dialogs' remembered colours, font and origin
  Timers,            // the shared timer window, after every feature that owns a timer
  FileSearch,        // a background search; stopped and waited for at the unload
  FileCodePage,      // the files group's letter case and lead bytes, read at the start notice
  MessageWindows,    // last: any message window still alive, before the code it would call
  Count
};

// The feature at `place` has started (anew) or stopped: it runs from its start until its stop,
// and speaks to the publication only meanwhile. The test builds tell the substitute host, which
// holds every write and line of a feature to the features running at that moment: the
// environment variable kRunningFeaturesVariable lists them as "Place:start ..." (the place's
// name, and a number that grows with every start). The release build keeps nothing.
void Running(Place place, bool running);
inline constexpr char kRunningFeaturesVariable[] = "QV_RUNNING_FEATURES";

class Feature {
 public:
  // A notice of the host (MessageCode in Lifecycle.h); by default nothing. Each feature decides
  // what the closing notice means for it: the tray icon, the clipboard monitor and the move/size
  // subscription stop calling back into the publication, and the publication's subroutine list
  // is forgotten; the mouse monitor and a background search go on until they are stopped or the
  // library unloads. The start notice installs the files group's code-page rules, and the
  // move/size notice runs the subscribed line.
  virtual void OnNotice(std::int32_t code) { (void)code; }
  // The library unloads: free every window, hook, timer and thread, and write no host
  // variable. `processExiting` is set when the whole process ends: the system has then
  // already ended the other threads, and nothing may wait for them.
  virtual void Unload(bool processExiting) = 0;

  Feature(const Feature&) = delete;
  Feature& operator=(const Feature&) = delete;

 protected:
  explicit Feature(Place place);  // takes the place
  ~Feature();                     // leaves it

 private:
  Place place_;
};

}  // namespace qv::lifecycle
