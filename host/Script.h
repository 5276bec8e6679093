// Publication scripts for the substitute host: one command per line, parameters in double
// quotes (or bare words), host variables in square brackets substituted into parameters, and
// named subroutines (":Name" ... "Return") called with GoSub. See README.md for the format.
#pragma once

#include "host/Host.h"
#include "host/Plugin.h"
#include "host/ScriptBlocks.h"
#include "host/ScriptTargets.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvhost {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of one script line: the command and its parameters, unquoted.
std::vector<std::string> SplitLine(const std::string& line);

class Script : public ScriptRunner {
 public:
  Script(Host& host, Plugin& plugin);
  ~Script() override;

  void Load(const std::string& text);  // throws ScriptError
  void Run();                          // the lines outside subroutines, in order

  // A line of host script, as the plug-in plays it (GoSub, SetVar, AlertBox, an action...). A
  // fault in it never travels back into the plug-in: the script stops with it once the plug-in
  // has returned, at the end of the script line that was running (a ScriptError from Run).
  void RunLine(const std::string& line) override;
  std::vector<std::string> SubroutineNames() const override;
  // The Picture line: a PNG picture of the window (see FindTarget; empty: the screen).
  void SavePictureOf(const std::string& file, const std::string& window, const std::string& where = "");

  // Called for every event while the script runs: actions with their results ("> ..."),
  // lines the plug-in played ("< ..."), alerts ("! ..."); with traceOwnLines also every other
  // line of the script as it starts, as written, after its line number ("# 12: Pump 500"), and
  // every notice the host sends of its own ("# main window moved or sized: Message 5").
  std::function<void(const std::string&)> trace;
  bool traceOwnLines = false;
  std::vector<std::string> alerts;  // "title: text" of every AlertBox
  std::string directory;             // where relative file names of Embed lines are found

  // A notice the host sends of its own accord (nbMessage with `code`), e.g. when its main window
  // moved: `what` names the occasion in the trace. A fault of the plug-in's call stops the
  // script at the end of the line that was running, as a fault of a played line does.
  void Notice(std::int32_t code, const std::string& what);

  // Pumps the calling thread's messages for the given time, so that callbacks arrive.
  static void PumpMessages(unsigned milliseconds);

 private:
  struct Line {
    int number;
    std::string text;
    BlockWord block = BlockWord::None;  // a line of a decision or a loop
    BlockLink link;                     // where such a line leads, in its own list
  };
  using Words = std::vector<std::string>;  // a line split by SplitLine: the command first
  void Execute(const Line& line);
  // Runs a list of lines (the main part or a subroutine) from the top, following its decisions
  // and loops, until its end or a Return.
  void RunLines(const std::vector<Line>& lines);
  // A block line's words with the count checked, its trace written; `where` as for commands.
  Words BlockWords(const Line& line, std::size_t count, const char* usage, const std::string& where,
                   bool traced = true);
  bool Condition(const Words& words, const std::string& where) const;

  // The host's own commands, found by their word as names are (any letter case). A line with
  // fewer or more parameters than a command takes stops the script with the usage text, or
  // with "WORD takes N parameter(s)" where the command has none (then fewest == most). A word
  // that is no command here names a plug-in action (ActionLine).
  struct Command {
    const char* word;
    std::size_t fewest, most;  // parameters after the word
    const char* usage;         // the complaint about another count, or null
    void (Script::*run)(const Words& words, const std::string& where);
  };
  static const Command kCommands[];
  static const Command* FindCommand(const std::string& word);
  const RegisteredAction* FindAction(const std::string& word) const;  // the last of that name

  // One member per command: `words` as split, their count already checked; `where` begins
  // every complaint ("line 12: ", "played line: ").
  void ReturnLine(const Words& words, const std::string& where);
  void GoSubLine(const Words& words, const std::string& where);
  void MathLine(const Words& words, const std::string& where);
  void SetVarLine(const Words& words, const std::string& where);
  void AlertBoxLine(const Words& words, const std::string& where);
  void PumpLine(const Words& words, const std::string& where);
  void CustomWindowLine(const Words& words, const std::string& where);
  void RectangleLine(const Words& words, const std::string& where);
  void EmbedLine(const Words& words, const std::string& where);
  void MouseMoveLine(const Words& words, const std::string& where);
  void MouseClickLine(const Words& words, const std::string& where);
  void MouseWheelLine(const Words& words, const std::string& where);
  void TypeTextLine(const Words& words, const std::string& where);
  void PressKeyLine(const Words& words, const std::string& where);
  void PictureLine(const Words& words, const std::string& where);
  void AnswerDialogLine(const Words& words, const std::string& where);
  void SetClipboardLine(const Words& words, const std::string& where);
  void FileWriteLine(const Words& words, const std::string& where);
  void MakeFileLine(const Words& words, const std::string& where);
  void MakeFolderLine(const Words& words, const std::string& where);
  // The path a MakeFile or MakeFolder line names, for the wide calls (WideNameOf, LongPathOf).
  std::wstring WidePath(const std::string& word, const std::string& where) const;
  void MessageLine(const Words& words, const std::string& where);
  void WaitForLine(const Words& words, const std::string& where);
  void ActionLine(const Words& words, const std::string& where);
  std::array<int, 4> Box(const Words& words) const;  // x, y, w, h of CustomWindow and Rectangle

  void RunSubroutine(const std::string& name);
  std::string Substitute(const std::string& text) const;
  int Number(const std::string& word, const std::string& where) const;
  ScriptTarget Target(const std::string& name, const std::string& where) const;

  // How long an input line lets messages run, so that what the input causes has happened
  // before the next line.
  static constexpr unsigned kInputSettle = 100;
  // The most passes a Loop or a While may make before the script stops: a loop that does not
  // end is a fault of the script, not a hang of the bench.
  static constexpr long kMostPasses = 100000;
  void Trace(const std::string& event) const;

  Host& host_;
  Plugin& plugin_;
  std::vector<Line> main_;
  std::vector<std::string> order_;  // subroutine names as written, in order
  std::map<std::string, std::vector<Line>, NameLess> subroutines_;
  int depth_ = 0;
  bool returning_ = false;
  std::optional<std::string> playedFault_;  // the first fault of a played line, not yet reported
  std::exception_ptr noticeFault_;           // the first fault of a notice, not yet reported
  void ReportPlayedFault();
};

}  // namespace qvhost
