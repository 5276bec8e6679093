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

// Decisions and loops: If compares numbers as numbers and other texts exactly; Loop counts both
// ways; While runs until its condition fails or an ExitLoop; a Return inside a block ends the
// subroutine, not its text.
TEST(HostScript, DecisionsAndLoops) {
  Session s;
  EXPECT_EQ(FaultOf(s,
                    "SetVar \"[n]\" \"10\"\n"
                    "If \"[n]\" \">\" \"9\"\n"
                    "  SetVar \"[numbers]\" \"yes\"\n"
                    "Else\n"
                    "  SetVar \"[numbers]\" \"no\"\n"
                    "EndIf\n"
                    "if \"[n]\" \"<\" \"9a\"\n"
                    "  SetVar \"[texts]\" \"yes\"\n"
                    "endif\n"
                    "Loop \"3\" \"1\" \"[i]\"\n"
                    "  Loop \"1\" \"2\" \"[j]\"\n"
                    "    SetVar \"[pairs]\" \"[pairs] [i][j]\"\n"
                    "  EndLoop\n"
                    "EndLoop\n"
                    "While \"[w]\" \"<>\" \"xxxx\"\n"
                    "  SetVar \"[w]\" \"[w]x\"\n"
                    "  If \"[w]\" \"=\" \"xx\"\n"
                    "    ExitLoop\n"
                    "  EndIf\n"
                    "EndWhile\n"
                    "GoSub \"Early\"\n"
                    ":Early\n"
                    "If \"1\" \"=\" \"1\"\n"
                    "  Return\n"
                    "EndIf\n"
                    "SetVar \"[late]\" \"ran\"\n"
                    "Return\n"),
            "");
  EXPECT_EQ(s.host.GetVar("[numbers]"), "yes");
  EXPECT_EQ(s.host.GetVar("[texts]"), "yes");
  EXPECT_EQ(s.host.GetVar("[pairs]"), " 31 32 21 22 11 12");
  EXPECT_EQ(s.host.GetVar("[w]"), "xx");
  EXPECT_EQ(s.host.GetVar("[late]"), "");
}

// A malformed block stops the script before its first line runs; a faulty comparison, loop or
// wait stops it at its line.
TEST(HostScript, MalformedDecisionsAndLoopsNameTheirLine) {
  Session s;
  const std::pair<const char*, const char*> cases[] = {
      {"SetVar \"[a]\" \"1\"\nEndIf\n", "line 2: EndIf without If"},
      {"If \"1\" \"=\" \"1\"\nSetVar \"[a]\" \"1\"\n", "line 1: If without EndIf"},
      {"Loop \"1\" \"2\" \"[i]\"\nEndIf\n", "line 2: EndIf closes the Loop of line 1"},
      {"If \"1\" \"=\" \"1\"\n:Sub\nReturn\nEndIf\n", "line 2: subroutine Sub begins inside the If of line 1"},
      {":Sub\nWhile \"1\" \"=\" \"1\"\nReturn\n", "the last subroutine has no Return"},
      {"GoSub \"Sub\"\n:Sub\nExitLoop\nReturn\n", "line 3: ExitLoop outside a loop"},
      {"If \"1\" \"==\" \"1\"\nSetVar \"[a]\" \"1\"\nEndIf\n",
       "line 1: If compares with =, <>, <, >, <= or >=, not =="},
      {"If \"1\" \"=\"\nEndIf\n", "line 1: If takes a value, a comparison and a value"},
      {"If \"1\" \"=\" \"1\"\nElse \"x\"\nEndIf\n", "line 2: Else takes 0 parameter(s)"},
      {"Loop \"1\" \"x\" \"[i]\"\nEndLoop\n", "line 1: not a number: x"},
      {"Loop \"0\" \"100000\" \"[i]\"\nEndLoop\n", "line 1: Loop of more than 100000 passes"},
      {"While \"1\" \"=\" \"1\"\nEndWhile\n", "line 1: While ran 100000 times: its condition stays true"},
      {"WaitFor \"[never]\"\n", "line 1: WaitFor takes a variable, a time in milliseconds and a value (optional)"},
      {"WaitFor \"[never]\" \"50\"\n", "line 1: WaitFor [never]: not written within 50 ms"},
      {"WaitFor \"[never]\" \"50\" \"x\"\n", "line 1: WaitFor [never]: not \"x\" within 50 ms"},
      {"SetVar \"[d]\" \"1\"\n", "played line: If belongs in the script's own lines, not in a line played"},
  };
  for (const auto& [text, fault] : cases) {
    s.host.SetVar("[a]", "");
    const bool played = std::string(fault).rfind("played", 0) == 0;
    EXPECT_EQ(FaultOf(s, text, played ? "If \"1\" \"=\" \"1\"" : nullptr), fault) << text;
    EXPECT_EQ(s.host.GetVar("[a]"), "") << text;
  }
}

// WaitFor lets messages run until the variable is written, here by a background search
// delivering its results, or until it holds the value asked for.
TEST(HostScript, WaitForABackgroundSearchToDeliver) {
  Session s;
  char folder[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, folder);
  EXPECT_EQ(FaultOf(s, std::string("SetVar \"[found]\" \"before\"\n"
                                   "qvFindFiles \"*.nothing-here\" \"") + folder + "\" \"Async\" \"Done\" \"[found]\" \"Find\"\n"
                    "WaitFor \"[found]\" \"20000\"\n"
                    "SetVar \"[after]\" \"[found]|[qvFindFilesCount]\"\n"
                    "WaitFor \"[after]\" \"0\" \"|0\"\n"
                    "WaitFor \"[done]\" \"5000\" \"yes\"\n"
                    ":Done\n"
                    "SetVar \"[done]\" \"yes\"\n"
                    "Return\n"),
            "");
  EXPECT_EQ(s.host.GetVar("[after]"), "|0");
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
