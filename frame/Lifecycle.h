// The host's notifications (nbMessage) and the library's unload, walked over the long-lived
// features (frame/Feature.h) in their fixed order.
#pragma once

#include <cstdint>

namespace qv::lifecycle {

enum MessageCode : std::int32_t {
  kStartNotice = 1,     // the host has loaded the library and is about to run the publication
  kClosingNotice = 2,   // stop everything that calls back into the publication
  kMoveSizeNotice = 5,  // the host's main window was moved or resized
};

// A notice of the host: every feature hears it, in place order.
void OnMessage(std::int32_t code);

// The library is being unloaded: remove every hook, window, timer and thread of the plug-in
// before its code goes away. `processExiting` is set when the whole process ends.
void OnUnload(bool processExiting);

}  // namespace qv::lifecycle
