// qvSetOnMoveSize and the host's move/size notice (nbMessage 5), closing notice (2) and the
// subroutine list behind them.
#include "frame/Boundary.h"
#include "tests/wine/Session.h"

namespace {

// A script processor in the host's convention that only counts the lines it receives.
std::uint32_t counting_play_action_calls = 0;
void QV_REGISTER counting_play_action(const char*) { ++counting_play_action_calls; }

}  // namespace

namespace qvtest {
namespace {

const std::string kPublication =
    ":onmove\nSetVar \"[moves]\" \"[moves]x\"\nReturn\n"
    ":Other\nReturn\n";

using Lines = std::vector<std::string>;

TEST(MoveSize, NoticeBeforeAnySubscriptionDoesNothing) {
  Session s{{.script = kPublication}};
  s.plugin->Message(5);
  EXPECT_TRUE(s.host.transcript.empty());
  EXPECT_EQ(s.host.queriesSent, 0);
}

TEST(MoveSize, EveryNoticeRunsTheSubroutineSpelledAsPassed) {
  Session s{{.script = kPublication}};
  EXPECT_TRUE(s.Run("qvSetOnMoveSize", {"OnMove"}));  // the list says "onmove": ASCII case is folded
  s.plugin->Message(5);
  s.plugin->Message(5);
  EXPECT_EQ(s.host.transcript, (Lines{"GoSub \"OnMove\"", "GoSub \"OnMove\""}));
  EXPECT_EQ(s.host.GetVar("[moves]"), "xx");  // the host really ran it, twice
}

TEST(MoveSize, ClosingNoticeDisarmsAndTheSameNameArmsAgain) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"OnMove"}));
  s.plugin->Message(2);
  s.plugin->Message(5);
  EXPECT_TRUE(s.host.transcript.empty());
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"OnMove"}));
  s.plugin->Message(5);
  EXPECT_EQ(s.host.transcript, Lines{"GoSub \"OnMove\""});
}

TEST(MoveSize, EmptyOrUnknownNameCancelsButStillAnswersTrue) {
  for (const char* cancel : {"", "NoSuchSub", "onmove ", " onmove", "Жирный"}) {
    Session s{{.script = kPublication}};
    ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"onmove"}));
    EXPECT_TRUE(s.Run("qvSetOnMoveSize", {ToCp1251(cancel)})) << cancel;
    s.plugin->Message(5);
    EXPECT_TRUE(s.host.transcript.empty()) << cancel;
  }
}

TEST(MoveSize, SubroutineListIsFetchedOnceItIsNotEmpty) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"Other"}));
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"onmove"}));
  EXPECT_EQ(s.host.queriesSent, 1);
}

TEST(MoveSize, EmptyListIsAskedForAgain) {
  Session s;  // a publication without subroutines
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"OnMove"}));
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"OnMove"}));
  EXPECT_EQ(s.host.queriesSent, 2);
  s.plugin->Message(5);
  EXPECT_TRUE(s.host.transcript.empty());
}

TEST(MoveSize, WithoutInterfaceAccessNothingIsASubroutine) {
  Session s{{.interfaceAccess = false, .script = kPublication}};
  EXPECT_TRUE(s.Run("qvSetOnMoveSize", {"onmove"}));
  s.plugin->Message(5);
  EXPECT_TRUE(s.host.transcript.empty());
  EXPECT_EQ(s.host.queriesSent, 0);
}

TEST(MoveSize, ANewScriptProcessorReceivesLaterLines) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"onmove"}));
  s.plugin->Message(5);
  const std::uint32_t before = counting_play_action_calls;
  s.plugin->Call("nbRegisterScriptProcessor", reinterpret_cast<std::uintptr_t>(&counting_play_action));
  s.plugin->Message(5);
  s.plugin->Message(5);
  EXPECT_EQ(s.host.transcript.size(), 1u);  // the old processor got no more lines
  EXPECT_EQ(counting_play_action_calls - before, 2u);
}

// A host that keeps the library loaded runs its next publication after the closing notice: that
// publication's subroutines are called, the closed one's are not.
TEST(MoveSize, AfterTheClosingNoticeTheNextPublicationsSubroutinesAreCalled) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"onmove"}));
  s.plugin->Message(5);
  s.plugin->Message(2);
  s.script.reset();  // the next publication, with the library still loaded
  s.script = std::make_unique<qvhost::Script>(s.host, *s.plugin);
  s.script->Load(":OnResize\nSetVar \"[resized]\" \"[resized]x\"\nReturn\n");
  const struct {
    const char* subroutine;
    Lines played;
  } cases[] = {
      {"OnResize", {"GoSub \"OnResize\""}},  // only the next publication has it
      {"onmove", {}},                         // only the closed one had it
      {"onresize", {"GoSub \"onresize\""}},
  };
  for (const auto& c : cases) {
    s.host.transcript.clear();
    EXPECT_TRUE(s.Run("qvSetOnMoveSize", {c.subroutine}));
    s.plugin->Message(5);
    EXPECT_EQ(s.host.transcript, c.played) << c.subroutine;
  }
  EXPECT_EQ(s.host.GetVar("[resized]"), "xx");
  EXPECT_EQ(s.host.queriesSent, 2);  // once for each publication
}

TEST(MoveSize, UnloadForgetsTheSubscription) {
  Session s{{.script = kPublication}};
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"onmove"}));
  s.plugin->Unload();
  s.plugin = std::make_unique<qvhost::Plugin>(PluginPath());
  s.plugin->Start(s.host, s.window.Handle());
  s.plugin->Message(5);
  EXPECT_TRUE(s.host.transcript.empty());
}

}  // namespace
}  // namespace qvtest
