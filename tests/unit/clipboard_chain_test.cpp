// The clipboard viewer's place in the chain: the greeting notice, passing notices on, and
// viewers leaving before and after it.
#include "monitors/ClipboardChain.h"

#include <gtest/gtest.h>

namespace qv::monitors {
namespace {

TEST(ClipboardChain, TheGreetingRunsNothingAndEveryLaterChangeRuns) {
  ViewerChainLink link;
  link.Joining();
  EXPECT_FALSE(link.OnDraw());  // sent by the system while joining
  link.Joined(0x111);
  EXPECT_EQ(link.Next(), 0x111u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(link.OnDraw());
}

TEST(ClipboardChain, AGreetingThatArrivesAfterTheJoinIsStillSkipped) {
  ViewerChainLink link;
  link.Joining();
  link.Joined(0);
  EXPECT_FALSE(link.OnDraw());
  EXPECT_TRUE(link.OnDraw());
}

TEST(ClipboardChain, TheNextViewerLeavingIsReplacedByItsFollower) {
  ViewerChainLink link;
  link.Joining();
  link.Joined(0xA);
  EXPECT_EQ(link.OnChainChange(0xA, 0xB), 0u);  // handled here, not passed on
  EXPECT_EQ(link.Next(), 0xBu);
  EXPECT_EQ(link.OnChainChange(0xB, 0), 0u);
  EXPECT_EQ(link.Next(), 0u);  // now the last viewer
}

TEST(ClipboardChain, AViewerFurtherDownLeavingIsPassedOn) {
  ViewerChainLink link;
  link.Joining();
  link.Joined(0xA);
  EXPECT_EQ(link.OnChainChange(0xC, 0xD), 0xAu);
  EXPECT_EQ(link.Next(), 0xAu);
}

TEST(ClipboardChain, TheLastViewerHasNobodyToPassOnTo) {
  ViewerChainLink link;
  link.Joining();
  link.Joined(0);
  EXPECT_EQ(link.OnChainChange(0xC, 0xD), 0u);
  EXPECT_EQ(link.Next(), 0u);
}

TEST(ClipboardChain, JoiningAgainStartsAfresh) {
  ViewerChainLink link;
  link.Joining();
  link.Joined(0xA);
  EXPECT_FALSE(link.OnDraw());
  link.Joining();
  EXPECT_EQ(link.Next(), 0u);
  EXPECT_FALSE(link.OnDraw());
}

}  // namespace
}  // namespace qv::monitors
