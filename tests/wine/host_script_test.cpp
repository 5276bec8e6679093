// The substitute host's script lines as the README promises them: variables replaced in every
// parameter (GoSub's too), Math for counting, and an unknown subroutine reported the same way
// whether the script or the plug-in calls it.
#include "tests/wine/Session.h"

namespace qvtest {
namespace {

// Runs the text as a publication script of its own; what stopped it, or nothing. `played` is a
// line the plug-in plays before the script runs, as a callback would.
std::string FaultOf(Session& s, const std::string& text, const char* played = nullptr) {
  qvhost::Script script(s.host, *s.plugin);
  try {
    script.Load(text);
    if (played) s.host.PlayAction(played);
    script.Run();
  } catch (const qvhost::ScriptError& e) {
    return e.what();
  }
  return "";
}

TEST(HostScript, GoSubNamesAndMathReadVariables) {
  Session s;
  EXPECT_EQ(FaultOf(s,
                    "SetVar \"[target]\" \"Counter\"\n"
                    "GoSub \"[target]\"\n"
                    "GoSub \"[target]\"\n"
                    "Math \"([count] + 0.5) * 2\" \"1\" \"[double]\"\n"
                    ":Counter\n"
                    "Math \"[count]+1\" \"0\" \"[count]\"\n"
                    "Return\n"),
            "");
  EXPECT_EQ(s.host.GetVar("[count]"), "2");
  EXPECT_EQ(s.host.GetVar("[double]"), "5.0");
}

TEST(HostScript, AnUnknownSubroutineStopsTheScriptWhoeverCallsIt) {
  Session s;
  EXPECT_EQ(FaultOf(s, "SetVar \"[name]\" \"Nowhere\"\nGoSub \"[name]\"\n"), "line 2: no subroutine Nowhere");
  // A line the plug-in plays never throws back into it; the script stops after its current line.
  EXPECT_EQ(FaultOf(s, "SetVar \"[after]\" \"ran\"\nSetVar \"[later]\" \"ran\"\n", "GoSub \"Elsewhere\""),
            "played line: no subroutine Elsewhere");
  EXPECT_EQ(s.host.GetVar("[after]"), "ran");
  EXPECT_EQ(s.host.GetVar("[later]"), "");
}

TEST(HostScript, MathFaultsNameTheLine) {
  Session s;
  EXPECT_EQ(FaultOf(s, "Math \"1/0\" \"0\" \"[x]\"\n"), "line 1: Math: division by zero at position 4 of \"1/0\"");
  EXPECT_EQ(FaultOf(s, "SetVar \"[w]\" \"abc\"\nMath \"[w]+1\" \"0\" \"[x]\"\n"),
            "line 2: Math: [w] holds no number: \"abc\" at position 4 of \"[w]+1\"");
  EXPECT_FALSE(s.host.HasVar("[x]"));
}

// With traceOwnLines (qvhost --trace) the script's own lines show where they run, so that a
// callback stands under the line that caused it; without (--trace-plugin, the form of the
// reference's examples) only what passes between host and plug-in.
TEST(HostScript, TheTraceShowsTheScriptsOwnLinesWhereTheyRun) {
  using Lines = std::vector<std::string>;
  const Lines own{"# 1: SetVar \"[moves]\" \"\"",
                  "> qvSetOnMoveSize \"OnMove\"",
                  "= True",
                  "# 3: Message \"5\"",
                  "< GoSub \"OnMove\"",
                  "# 6: SetVar \"[moves]\" \"[moves]+\"",
                  "# 7: Return",
                  "# main window moved or sized: Message 5",
                  "< GoSub \"OnMove\"",
                  "# 6: SetVar \"[moves]\" \"[moves]+\"",
                  "# 7: Return"};
  const Lines pluginOnly{"> qvSetOnMoveSize \"OnMove\"", "= True", "< GoSub \"OnMove\"", "< GoSub \"OnMove\""};
  for (const bool traceOwnLines : {true, false}) {
    Session s;
    qvhost::Script script(s.host, *s.plugin);
    Lines events;
    script.trace = [&events](const std::string& event) { events.push_back(event); };
    script.traceOwnLines = traceOwnLines;
    script.Load("SetVar \"[moves]\" \"\"\nqvSetOnMoveSize \"OnMove\"\nMessage \"5\"\n\n:OnMove\n"
                "SetVar \"[moves]\" \"[moves]+\"\nReturn\n");
    script.Run();
    script.Notice(5, "main window moved or sized");
    EXPECT_EQ(events, traceOwnLines ? own : pluginOnly);
    EXPECT_EQ(s.host.GetVar("[moves]"), "++");
  }
}

}  // namespace
}  // namespace qvtest
