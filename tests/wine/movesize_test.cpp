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
    ":Other\nReturn\n"
    // Marks its start and its return in [log]; the first time it runs [again], later nothing.
    ":Nested\nSetVar \"[log]\" \"[log]<\"\nGoSub \"[again]\"\nSetVar \"[log]\" \"[log]>\"\nReturn\n"
    ":NoticeOnce\nSetVar \"[again]\" \"Nothing\"\nMessage \"5\"\nReturn\n"
    ":NoticeAndStop\nSetVar \"[again]\" \"Nothing\"\nMessage \"5\"\nqvSetOnMoveSize \"\"\nReturn\n"
    ":Nothing\nReturn\n";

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

// The subroutine never runs inside itself: a notice that comes while it runs runs it again once
// it has returned, unless the subscription ended meanwhile.
TEST(MoveSize, ANoticeDuringTheSubroutineRunsItAfterItReturns) {
  struct Case {
    const char* again;
    const char* log;
  };
  for (const Case& c : {Case{"NoticeOnce", "<><>"}, Case{"NoticeAndStop", "<>"}}) {
    Session s{{.script = kPublication}};
    ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"Nested"}));
    s.host.SetVar("[again]", c.again);
    s.plugin->Message(5);
    EXPECT_EQ(s.host.GetVar("[log]"), c.log) << c.again;
    EXPECT_EQ(s.host.transcript, Lines(std::string_view(c.log).size() / 2, "GoSub \"Nested\"")) << c.again;
  }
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

// The main window sends the notice itself, as the publication host's does: once for each change
// of its place or size, whoever makes it (here the plug-in's own action, while it runs), after
// the change, and never for a step that changes neither.
TEST(MoveSize, TheMainWindowNoticesEveryChangeOfPlaceOrSize) {
  Session s{{.script = ":OnMove\nSetVar \"[moves]\" \"[moves]x\"\nSetVar \"[left]\" \"[PubLeft]\"\nReturn\n"}};
  const std::string main = std::to_string(reinterpret_cast<std::uintptr_t>(s.window.Handle()));
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"OnMove"}));
  struct Step {
    const char* what;
    std::vector<std::string> place;  // Left, Top, Width, Height, ZOrder of qvSetWindowPos
    std::size_t notices;
  };
  const Step steps[] = {
      {"move", {"150", "120", "", "", ""}, 1},
      {"the same place again", {"150", "120", "", "", ""}, 0},
      {"size", {"", "", "500", "400", ""}, 1},
      {"move and size in one step", {"90", "80", "600", "450", ""}, 1},
      {"the Z order alone", {"", "", "", "", "AlwaysOnTop"}, 0},
      {"back among the ordinary windows", {"", "", "", "", ""}, 0},
  };
  for (const Step& step : steps) {
    const std::size_t before = s.host.transcript.size();
    std::vector<std::string> params{main};
    params.insert(params.end(), step.place.begin(), step.place.end());
    params.push_back("");
    ASSERT_TRUE(s.Run("qvSetWindowPos", params)) << step.what;
    EXPECT_EQ(s.host.transcript.size() - before, step.notices) << step.what;
  }
  EXPECT_EQ(s.host.transcript, Lines(3, "GoSub \"OnMove\""));
  EXPECT_EQ(s.host.GetVar("[moves]"), "xxx");
  POINT client{0, 0};
  ClientToScreen(s.window.Handle(), &client);
  EXPECT_EQ(s.host.GetVar("[left]"), std::to_string(client.x));  // the subroutine saw the new place

  // A change the host makes, not the plug-in.
  ASSERT_TRUE(SetWindowPos(s.window.Handle(), nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(s.host.GetVar("[moves]"), "xxxx");
}

// The subroutine moves the main window itself, through the plug-in, while the notice that runs
// it is still inside the plug-in's action: that move is not noticed again, so nothing recurses.
TEST(MoveSize, AMoveMadeByTheSubroutineIsNotNoticedAgain) {
  Session s{{.script = ":OnMove\n"
                       "Math \"[n]+1\" \"0\" \"[n]\"\n"
                       "qvSetWindowPos \"[main]\" \"[n]00\" \"200\" \"\" \"\" \"\" \"\"\n"
                       "Return\n"}};
  const std::string main = std::to_string(reinterpret_cast<std::uintptr_t>(s.window.Handle()));
  s.host.SetVar("[main]", main);
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"OnMove"}));
  for (const char* left : {"40", "50"}) {
    ASSERT_TRUE(s.Run("qvSetWindowPos", {main, left, "60", "", "", "", ""})) << left;
    RECT place{};
    GetWindowRect(s.window.Handle(), &place);
    EXPECT_EQ(place.left, std::stoi(s.host.GetVar("[n]")) * 100) << left;  // where the subroutine put it
    EXPECT_EQ(place.top, 200) << left;
  }
  EXPECT_EQ(s.host.GetVar("[n]"), "2");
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
