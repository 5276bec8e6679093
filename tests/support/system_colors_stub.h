// The display elements' colours for tests that run without a display: the current colour of
// element i is 0x102030 + i (button faces, 15: red 63, green 32, blue 16).
#pragma once

#include "text/ColorText.h"

namespace qvtest {

class StubSystemColors final : public qv::SystemColors {
 public:
  qv::ColorValue CurrentColor(int index) const override { return 0x102030 + index; }
};

}  // namespace qvtest
