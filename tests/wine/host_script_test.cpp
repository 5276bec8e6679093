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

// Each command counts its parameters before it does anything: the complaint names the command
// as the line spells it ("setvar takes 2 parameter(s)"), or says what a command with optional
// parameters takes. Return ignores what follows it; an action may leave trailing ones out.
TEST(HostScript, AWrongParameterCountStopsTheLineBeforeItRuns) {
  Session s;
  EXPECT_EQ(FaultOf(s, "SetVar \"[a]\"\n"), "line 1: SetVar takes 2 parameter(s)");
  EXPECT_EQ(FaultOf(s, "\nsetvar \"[a]\" \"1\" \"2\"\n"), "line 2: setvar takes 2 parameter(s)");
  EXPECT_FALSE(s.host.HasVar("[a]"));
  EXPECT_EQ(FaultOf(s, "GOSUB\n"), "line 1: GOSUB takes 1 parameter(s)");
  EXPECT_EQ(FaultOf(s, "Math \"1\" \"0\"\n"), "line 1: Math takes 3 parameter(s)");
  EXPECT_EQ(FaultOf(s, "Rectangle \"R\" 1 2 3\n"), "line 1: Rectangle takes 5 parameter(s)");
  EXPECT_EQ(FaultOf(s, "Embed \"name\"\n"), "line 1: Embed takes 2 parameter(s)");
  EXPECT_EQ(FaultOf(s, "mousemove 1\n"), "line 1: MouseMove takes x, y and a window (optional)");
  EXPECT_EQ(FaultOf(s, "MouseMove 1 2 Screen x\n"), "line 1: MouseMove takes x, y and a window (optional)");
  EXPECT_EQ(FaultOf(s, "MouseClick Left Double x\n"),
            "line 1: MouseClick takes a button and \"Double\" (both optional)");
  EXPECT_EQ(FaultOf(s, "MouseClick Thumb\n"), "line 1: no mouse button Thumb");
  EXPECT_EQ(FaultOf(s, "Picture\n"), "line 1: Picture takes a file and a window (optional)");
  EXPECT_EQ(FaultOf(s, "Picture a.png Screen x\n"), "line 1: Picture takes a file and a window (optional)");
  EXPECT_EQ(FaultOf(s, "AnswerDialog Maybe\n"), "line 1: AnswerDialog takes OK or Cancel");
  EXPECT_EQ(FaultOf(s, "PressKey Ctrl+Nothing\n"), "line 1: no key Ctrl+Nothing");
  EXPECT_EQ(FaultOf(s, "Message\n"), "line 1: Message takes 1 parameter(s)");
  EXPECT_EQ(FaultOf(s, "Return whatever follows\nSetVar \"[b]\" \"1\"\n"), "");
  EXPECT_EQ(s.host.GetVar("[b]"), "1");
  EXPECT_EQ(FaultOf(s, "NoSuchCommand 1\n"), "line 1: unknown command NoSuchCommand");
  EXPECT_EQ(FaultOf(s, "qvSetOnMoveSize\n"), "");
  EXPECT_EQ(FaultOf(s, "QVSETONMOVESIZE \"a\" \"b\"\n"), "line 1: QVSETONMOVESIZE takes 1 parameter(s)");
  EXPECT_EQ(FaultOf(s, "SetVar \"[d]\" \"1\"\n", "SetVar \"[c]\""), "played line: SetVar takes 2 parameter(s)");
  EXPECT_EQ(FaultOf(s, "SetVar \"[d]\" \"1\"\n", "AlertBox \"unclosed"), "played line: unclosed quotation mark");
}

// A name of MakeFile or MakeFolder that stands for no name stops the line before anything is
// made, naming the line (what they make is checked from Linux: wide_names.sh).
TEST(HostScript, AMalformedWideNameStopsItsLine) {
  Session s;
  EXPECT_EQ(FaultOf(s, "SetVar \"[a]\" \"1\"\nMakeFile \"x\\uD83D.txt\" \"text\"\n"),
            "line 2: \\uD83D is half a surrogate pair: its second half, \\uDC00 to \\uDFFF, follows it");
  EXPECT_EQ(FaultOf(s, "MakeFolder \"\\uDE00\"\n"),
            "line 1: \\uDE00 is the second half of a surrogate pair without its first");
  EXPECT_EQ(FaultOf(s, "MakeFolder \"a\\u0000\"\n"), "line 1: \\u0000 is no character of a name");
  EXPECT_EQ(FaultOf(s, "MakeFolder \"\"\n"), "line 1: an empty path");
  EXPECT_EQ(FaultOf(s, "MakeFile \"x.txt\"\n"), "line 1: MakeFile takes 2 parameter(s)");
  EXPECT_EQ(FaultOf(s, "MakeFolder\n"), "line 1: MakeFolder takes 1 parameter(s)");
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
