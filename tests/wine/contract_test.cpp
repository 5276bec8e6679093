// The substitute host's contract with a feature, through the host's own services: what a
// feature may write and play after its action has returned holds only while it runs, as the
// plug-in's test build says (lifecycle::Running).
#include "host/Boundary.h"
#include "tests/wine/Session.h"
#include "tests/wine/mouse_clipboard_support.h"

#include <cstdint>

namespace qvtest {
namespace {

const std::string kPublication = ":OnMouse\nReturn\n:OnLeft\nReturn\n";

std::uintptr_t Text(const char* text) { return reinterpret_cast<std::uintptr_t>(text); }

// What a plug-in would do through the host's services, outside any action.
void Write(const char* name, const char* value) { qvhost_SetVar_handler(Text(name), Text(value), 0); }
void Play(const char* line) { qvhost_PlayAction_handler(Text(line), 0, 0); }

TEST(Contract, AFeatureThatStoppedMaySayNothingMoreWhateverElseRuns) {
  SystemLock lock(kInputLock);
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvSetMouseMonitor", {"Local", "OnMouse", "True"}));
  Write("[qvMouseX]", "10");  // the running monitor's own variable
  Play("SetVar \"[qvMouseCode]\" \"qvLBD\"");
  EXPECT_TRUE(s.host.contract.Breaches().empty());

  ASSERT_TRUE(s.Run("qvDelMouseMonitor"));
  ASSERT_TRUE(s.Run("qvTrayIcon", {"", "tip", "OnLeft", ""}));
  Play("GoSub \"OnLeft\"");  // the icon's
  EXPECT_TRUE(s.host.contract.Breaches().empty());
  Write("[qvMouseX]", "10");
  Play("SetVar \"[qvMouseCode]\" \"qvLBD\"");
  const std::vector<std::string> breaches = s.host.contract.TakeBreaches();
  ASSERT_EQ(breaches.size(), 2u);
  EXPECT_NE(breaches[0].find("[qvMouseX]"), std::string::npos) << breaches[0];
  EXPECT_NE(breaches[1].find("qvMouseCode"), std::string::npos) << breaches[1];

  // Removed, the icon says nothing more either; the closing notice ends what it stops.
  ASSERT_TRUE(s.Run("qvDeleteTrayIcon"));
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"OnLeft"}));
  Play("GoSub \"OnLeft\"");  // the subscription's
  EXPECT_TRUE(s.host.contract.Breaches().empty());
  s.plugin->Message(2);
  Play("GoSub \"OnLeft\"");
  EXPECT_EQ(s.host.contract.TakeBreaches().size(), 1u);
}

}  // namespace
}  // namespace qvtest
