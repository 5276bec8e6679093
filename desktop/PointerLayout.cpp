#include "desktop/PointerLayout.h"

namespace qv::desktop {

int DrivePointerCounter(bool show, const std::function<int(bool)>& showCursor) {
  int calls = 1;
  int counter = showCursor(true);
  for (;;) {
    const bool done = show ? counter >= 0 : counter < 0;
    if (done) return calls;
    const int next = showCursor(show);
    ++calls;
    const bool moved = show ? next > counter : next < counter;
    counter = next;
    if (!moved) return calls;
  }
}

const char* LayoutIdText(std::int32_t number) {
  switch (number) {
    case 1: return "00000419";
    case 2: return "00000409";
    default: return nullptr;
  }
}

int LayoutNumber(std::uint32_t layoutHandle) {
  switch (layoutHandle) {
    case 0x04190419u: return 1;
    case 0x04090409u: return 2;
    default: return 0;
  }
}

}  // namespace qv::desktop
