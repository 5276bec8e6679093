/*
 * Reads a script and runs it line by line against the host and the plug-in. Load sorts the lines
 * into the main list and the subroutines and links their block words; Run then walks the main list
 * with RunLines, which handles blocks itself and hands other lines to Execute. Execute looks for a
 * host command first and for a plug-in action second. Lines played from outside enter through
 * RunLine, often while a script line is still running, so their faults are stored and thrown later
 * by ReportPlayedFault. Load must come before Run.
 */
#include "host/Script.h"

#include "host/Arithmetic.h"
#include "host/Input.h"
#include "host/Picture.h"
#include "host/ScriptTargets.h"
#include "host/WideNames.h"

#include "frame/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace qvhost {
namespace {

// Bounds recursion: a subroutine that calls itself without end stops with a ScriptError instead of
// exhausting the stack.
constexpr int kMaxDepth = 64;
constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);  // Return ignores what follows it

// The FileWrite line: the text, byte for byte, in a new or emptied file; missing folders on
// the way are made.
void WriteFileCreatingFolders(const std::string& path, const std::string& text, const std::string& where) {
  // The search starts at 1, so a leading slash does not yield an empty folder name. For
  // "C:\a\b.txt" it tries "C:" and then "C:\a"; the last step is left to the file itself.
  for (std::size_t slash = path.find_first_of("\\/", 1); slash != std::string::npos;
       slash = path.find_first_of("\\/", slash + 1))
    CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);  // fails harmlessly where one exists
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // The flush brings out a write error here, while it can still be reported; the stream's
  // destructor would swallow it.
  if (!(file << text) || !file.flush()) throw ScriptError(where + "cannot write " + path);
}

// Where the steps of a long path (LongPathOf) begin: after `\\?\X:\`, after a share's
// `\\?\UNC\server\share\`, or after the volume of any other `\\?\` path.
std::size_t FirstStep(const std::wstring& path) {
  // In `\\?\C:\a` the slash found from 4 is at 6, so the steps begin at 7. In
  // `\\?\UNC\srv\share\x` the search from 8 finds the slash after the server at 11, the next one
  // is at 17, and the steps begin at 18.
  std::size_t at = path.rfind(L"\\\\?\\UNC\\", 0) == 0 ? path.find(L'\\', path.find(L'\\', 8) + 1) : path.find(L'\\', 4);
  return at == std::wstring::npos ? path.size() : at + 1;
}

// The folders on the way to the last step of a long path, made where missing (a failure shows
// at the last step).
void MakeFoldersOnTheWay(const std::wstring& path) {
  // Only folders followed by a slash are made: for `\\?\C:\a\b` that is `\\?\C:\a`, and `b` is
  // left to the caller.
  for (std::size_t slash = path.find(L'\\', FirstStep(path)); slash != std::wstring::npos;
       slash = path.find(L'\\', slash + 1))
    CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);  // fails harmlessly where one exists
}

// Reads the thread's last error at the moment of the call, so it belongs directly in the failure
// branch, ahead of anything else that could replace the number.
std::string Failure(const std::string& what, const std::string& name) {
  return what + " " + name + " (error " + std::to_string(GetLastError()) + ")";
}

// The MakeFolder line: the folder and those on the way, through the wide calls.
void MakeWideFolder(const std::wstring& path, const std::string& name, const std::string& where) {
  MakeFoldersOnTheWay(path);
  if (CreateDirectoryW(path.c_str(), nullptr)) return;
  // CreateDirectoryW also fails when the name exists already. An existing folder counts as
  // success, an existing file of that name does not.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  throw ScriptError(where + Failure("cannot make folder", name));
}

// The MakeFile line: the text, byte for byte, in a new or emptied file, through the wide calls.
void WriteWideFile(const std::wstring& path, const std::string& text, const std::string& name, const std::string& where) {
  MakeFoldersOnTheWay(path);
  const qv::UniqueFileHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw ScriptError(where + Failure("cannot make file", name));
  // WriteFile takes a 32-bit length and may write less than asked, so the text goes out in pieces
  // of at most 1 MiB and done advances by what was really written. 2,500,000 bytes take pieces of
  // 1,048,576, 1,048,576 and 402,848 when each is written whole. A write of zero bytes is an
  // error, or the loop would never end. An empty text leaves an empty file.
  for (std::size_t done = 0; done < text.size();) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 20));
    if (!WriteFile(file.get(), text.data() + done, chunk, &written, nullptr) || written == 0)
      throw ScriptError(where + Failure("cannot write", name));
    done += written;
  }
}

// The carriage return is trimmed too, because std::getline leaves it on lines that end in CR LF.
std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

std::string Quote(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += " \"" + word + "\"";
  return text;
}

}  // namespace

// Splits at blanks and tabs. A quotation mark counts only at the start of a word and has no
// escape: `SetVar [x] "a b"` gives three words, `""` gives an empty word, and `a"b` is one plain
// word with the mark in it. A closing mark ends the word even when no blank follows, so `"a"b` is
// two words.
std::vector<std::string> SplitLine(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) break;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) throw ScriptError("unclosed quotation mark");
      words.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

// The host is given a pointer to this object until the destructor passes null, so the host and the
// plug-in must both outlive the script.
Script::Script(Host& host, Plugin& plugin) : host_(host), plugin_(plugin) { host_.SetRunner(this); }

Script::~Script() { host_.SetRunner(nullptr); }

// Works in two steps. The first reads the lines into main_ or, from a ":name" line up to its
// closing Return, into that subroutine, so main lines may stand before, between and after
// subroutines. The second links the block words of each list, which needs the whole list because a
// block's end lies ahead of its start. Blank lines and comments are skipped but still counted, so
// the numbers in messages match the text.
void Script::Load(const std::string& text) {
  std::istringstream in(text);
  std::string raw;
  std::vector<Line>* target = &main_;
  std::vector<std::pair<BlockWord, int>> open;  // the blocks open in the list being read, innermost last
  for (int number = 1; std::getline(in, raw); ++number) {
    const std::string line = Trim(raw);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (line.empty() || line[0] == '#' || line.rfind("//", 0) == 0) continue;
    if (line[0] == ':') {
      const std::string name = Trim(line.substr(1));
      if (name.empty()) throw ScriptError(where + "a subroutine needs a name");
      if (subroutines_.count(name)) throw ScriptError(where + "subroutine " + name + " twice");
      // Links are indexes within one list, so a block may not reach across the start of a
      // subroutine.
      if (!open.empty())
        throw ScriptError(where + "subroutine " + name + " begins inside the " + NameOf(open.back().first) +
                          " of line " + std::to_string(open.back().second));
      order_.push_back(name);
      target = &subroutines_[name];
      continue;
    }
    Words words;
    try {
      words = SplitLine(line);
    } catch (const ScriptError& e) {
      throw ScriptError(where + e.what());
    }
    // words[0] exists, since the trimmed line is not empty.
    const BlockWord block = BlockWordOf(words[0]);
    target->push_back({number, line, block, {}});
    if (Opens(block)) open.emplace_back(block, number);
    // Pops for any closing word, whether or not it fits the opening one; open serves only to tell
    // whether a block is still unfinished.
    if (Closes(block) && !open.empty()) open.pop_back();
    // A Return ends a subroutine's text unless it stands inside one of its blocks.
    if (target != &main_ && open.empty() && SameName(words[0], "Return")) target = &main_;
  }
  if (target != &main_) throw ScriptError("the last subroutine has no Return");
  // Hands the block words and line numbers of one list to LinkBlocks and stores the results by
  // position, so link.partner and link.end are indexes into the same list, as RunLines uses them.
  auto link = [](std::vector<Line>& lines) {
    std::vector<BlockWord> blocks;
    std::vector<int> numbers;
    for (const Line& line : lines) {
      blocks.push_back(line.block);
      numbers.push_back(line.number);
    }
    try {
      const std::vector<BlockLink> links = LinkBlocks(blocks, numbers);
      for (std::size_t i = 0; i < lines.size(); ++i) lines[i].link = links[i];
    } catch (const BlockError& e) {
      throw ScriptError(e.what());
    }
  };
  link(main_);
  for (const std::string& name : order_) link(subroutines_[name]);
}

void Script::Run() {
  RunLines(main_);
  // Catches a fault stored after the last line's own check, for instance when the script ends on a
  // block word.
  ReportPlayedFault();
}

// Interprets one list with pc as the index of the next line. Block words move pc through their
// links; other lines go to Execute. The loop also ends when a Return has set returning_, and since
// passes is local, loops still running in that subroutine are simply dropped. A GoSub comes back
// in here through RunSubroutine with its own pc and passes.
void Script::RunLines(const std::vector<Line>& lines) {
  // A Loop uses next, last, step and variable; a While uses only count. Both use loop to recognise
  // or find their first line.
  struct Pass {
    std::size_t loop;  // the index of the Loop or While line
    long next, last, step, count;
    std::string variable;
  };
  std::vector<Pass> passes;  // the loops running, innermost last
  for (std::size_t pc = 0; pc < lines.size() && !returning_;) {
    const Line& line = lines[pc];
    const std::string where = line.number ? "line " + std::to_string(line.number) + ": " : "played line: ";
    // Used only in the cases of block words.
    const auto end = static_cast<std::size_t>(line.link.end);
    switch (line.block) {
      case BlockWord::None:
        Execute(line);
        // Inside a subroutine stored faults wait until the main line that started it has finished,
        // so they surface at depth 0 only.
        if (depth_ == 0) ReportPlayedFault();
        ++pc;
        break;
      case BlockWord::If:
        // With If at index 4, Else at 7 and EndIf at 9, a false condition continues at 8; without
        // an Else it continues at 10, behind the EndIf.
        if (Condition(BlockWords(line, 3, "If takes a value, a comparison and a value", where), where)) ++pc;
        else pc = line.link.partner >= 0 ? static_cast<std::size_t>(line.link.partner) + 1 : end + 1;
        break;
      case BlockWord::Else:  // reached at the end of the lines that ran: not traced, as it runs nothing
        BlockWords(line, 0, nullptr, where, false);
        pc = end + 1;
        break;
      case BlockWord::EndIf:
        BlockWords(line, 0, nullptr, where);
        ++pc;
        break;
      case BlockWord::Loop: {
        const Words words = BlockWords(line, 3, "Loop takes a first number, a last number and a variable", where);
        const long first = Number(words[1], where), last = Number(words[2], where);
        // The passes number one more than the difference: 1 to 3 differs by 2 and runs three
        // times. A difference of kMostPasses - 1 is therefore the largest allowed.
        if (std::labs(last - first) >= kMostPasses)
          throw ScriptError(where + "Loop of more than " + std::to_string(kMostPasses) + " passes");
        host_.SetVar(words[3], std::to_string(first));
        // The direction follows from the two numbers, so 3 to 1 counts down, and equal numbers
        // give one pass. A Loop never runs zero times.
        passes.push_back({pc, first, last, last >= first ? 1 : -1, 0, words[3]});
        ++pc;
        break;
      }
      case BlockWord::EndLoop: {
        BlockWords(line, 0, nullptr, where);
        Pass& pass = passes.back();
        // Compared before stepping, so the variable keeps the last number after the loop: 1 to 3
        // leaves 3. The count is kept in pass.next, so a script that writes the variable does not
        // change the number of passes.
        if (pass.next == pass.last) {
          passes.pop_back();
          ++pc;
        } else {
          pass.next += pass.step;
          host_.SetVar(pass.variable, std::to_string(pass.next));
          pc = pass.loop + 1;
        }
        break;
      }
      case BlockWord::While: {
        // This line is reached again on each pass, so a new entry is pushed only when the
        // innermost one is not already this While; otherwise the count would start over.
        if (passes.empty() || passes.back().loop != pc) passes.push_back({pc, 0, 0, 0, 0, ""});
        Pass& pass = passes.back();
        if (!Condition(BlockWords(line, 3, "While takes a value, a comparison and a value", where), where)) {
          passes.pop_back();
          // A condition that is true kMostPasses times is accepted; being true once more is the
          // error.
          pc = end + 1;
        } else if (++pass.count > kMostPasses) {
          throw ScriptError(where + "While ran " + std::to_string(kMostPasses) + " times: its condition stays true");
        } else {
          ++pc;
        }
        break;
      }
      case BlockWord::EndWhile:
        BlockWords(line, 0, nullptr, where);
        // Back to the While line itself, which tests the condition again.
        pc = static_cast<std::size_t>(line.link.partner);
        break;
      case BlockWord::ExitLoop:
        // passes must lose its entries here, as the jump skips the EndLoop or While line that
        // would otherwise remove them. Nested loops end at smaller indexes, so comparing ends with
        // `<= end` takes the inner ones and the one left, but keeps those around it.
        BlockWords(line, 0, nullptr, where);
        // Leaves the loops that end before the one left, then that one.
        while (!passes.empty() && static_cast<std::size_t>(lines[passes.back().loop].link.end) <= end) passes.pop_back();
        pc = end + 1;
        break;
    }
  }
}

// Traces before checking, so a line that fails still shows in the trace. The words come back
// unsubstituted; Condition and Number do that when the line runs.
Script::Words Script::BlockWords(const Line& line, std::size_t count, const char* usage, const std::string& where,
                                 bool traced) {
  if (traced && traceOwnLines && line.number > 0) Trace("# " + std::to_string(line.number) + ": " + line.text);
  Words words = SplitLine(line.text);
  if (words.size() - 1 != count)
    throw ScriptError(where + (usage ? std::string(usage) : words[0] + " takes 0 parameter(s)"));
  return words;
}

// Substitutes at each call, so a While sees the values its own body has written.
bool Script::Condition(const Words& words, const std::string& where) const {
  try {
    return Compare(Substitute(words[1]), Substitute(words[2]), Substitute(words[3]));
  } catch (const BlockError& e) {
    throw ScriptError(where + words[0] + " " + e.what());
  }
}

// Nothing derived from std::exception leaves this function: the caller may be the plug-in's code,
// which has no part in the host's exceptions. Only the first fault is kept, since later ones may
// follow from it. The line number 0 marks a played line.
void Script::RunLine(const std::string& line) {
  Trace("< " + line);
  try {
    Execute({0, line});
  } catch (const std::exception& e) {
    if (!playedFault_) playedFault_ = e.what();
  }
}

// Keeps the exception itself rather than its text, so that a BoundaryViolation is still one when
// ReportPlayedFault rethrows it.
void Script::Notice(std::int32_t code, const std::string& what) {
  if (traceOwnLines) Trace("# " + what + ": Message " + std::to_string(code));
  try {
    plugin_.Message(code);
  } catch (...) {
    if (!noticeFault_) noticeFault_ = std::current_exception();
  }
}

// Each stored fault is cleared before it is thrown, so it is reported once. A notice's fault goes
// first; a played line's fault stored beside it stays for the next call.
void Script::ReportPlayedFault() {
  if (noticeFault_) std::rethrow_exception(std::exchange(noticeFault_, nullptr));
  if (!playedFault_) return;
  const std::string fault = std::move(*playedFault_);
  playedFault_.reset();
  throw ScriptError(fault);
}

std::vector<std::string> Script::SubroutineNames() const { return order_; }

void Script::Trace(const std::string& event) const {
  if (trace) trace(event);
}

// Replaces each bracketed name in one pass. In "x=[a]!" open is 2 and close is 4, so GetVar gets
// "[a]" with its brackets, and a value of 5 gives "x=5!". A value that contains brackets itself is
// not searched again, and a "[" without a "]" after it stays as text.
std::string Script::Substitute(const std::string& text) const {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('[', i);
    const std::size_t close = open == std::string::npos ? open : text.find(']', open);
    if (close == std::string::npos) {
      out += text.substr(i);
      break;
    }
    out += text.substr(i, open - i);
    out += host_.GetVar(text.substr(open, close - open + 1));
    i = close + 1;
  }
  return out;
}

void Script::RunSubroutine(const std::string& name) {
  auto it = subroutines_.find(name);
  if (it == subroutines_.end()) throw ScriptError("no subroutine " + name);
  if (depth_ >= kMaxDepth) throw ScriptError("subroutines nested too deep at " + name);
  ++depth_;
  RunLines(it->second);
  // Return has done its work once this list ends; left set, the flag would end the caller's list
  // as well.
  returning_ = false;
  --depth_;
}

// Each row holds the word, the fewest and most parameters, a usage text and the method. Without a
// usage text the error message names the fewest count, so a row whose two counts differ needs one.
// Return needs none because no count is wrong for it. The methods rely on these counts when they
// index words.
const Script::Command Script::kCommands[] = {
    {"Return", 0, kAnyCount, nullptr, &Script::ReturnLine},
    {"GoSub", 1, 1, nullptr, &Script::GoSubLine},
    {"Math", 3, 3, nullptr, &Script::MathLine},
    {"SetVar", 2, 2, nullptr, &Script::SetVarLine},
    {"AlertBox", 2, 2, nullptr, &Script::AlertBoxLine},
    {"Pump", 1, 1, nullptr, &Script::PumpLine},
    {"CustomWindow", 5, 5, nullptr, &Script::CustomWindowLine},
    {"Rectangle", 5, 5, nullptr, &Script::RectangleLine},
    {"Embed", 2, 2, nullptr, &Script::EmbedLine},
    {"MouseMove", 2, 3, "MouseMove takes x, y and a window (optional)", &Script::MouseMoveLine},
    {"MouseClick", 0, 2, "MouseClick takes a button and \"Double\" (both optional)", &Script::MouseClickLine},
    {"MouseWheel", 1, 1, nullptr, &Script::MouseWheelLine},
    {"TypeText", 1, 1, nullptr, &Script::TypeTextLine},
    {"PressKey", 1, 1, nullptr, &Script::PressKeyLine},
    {"Picture", 1, 2, "Picture takes a file and a window (optional)", &Script::PictureLine},
    {"AnswerDialog", 1, 1, nullptr, &Script::AnswerDialogLine},
    {"SetClipboard", 1, 1, nullptr, &Script::SetClipboardLine},
    {"FileWrite", 2, 2, nullptr, &Script::FileWriteLine},
    {"MakeFile", 2, 2, nullptr, &Script::MakeFileLine},
    {"MakeFolder", 1, 1, nullptr, &Script::MakeFolderLine},
    {"Message", 1, 1, nullptr, &Script::MessageLine},
    {"WaitFor", 2, 3, "WaitFor takes a variable, a time in milliseconds and a value (optional)", &Script::WaitForLine},
};

const Script::Command* Script::FindCommand(const std::string& word) {
  for (const Command& command : kCommands)
    if (SameName(word, command.word)) return &command;
  return nullptr;
}

// Does not stop at the first match, so of several actions with the same name the one registered
// last wins. Groups are passed over.
const RegisteredAction* Script::FindAction(const std::string& word) const {
  const RegisteredAction* action = nullptr;
  for (const RegisteredAction& a : host_.catalogue)
    if (!a.IsGroup() && SameName(a.name, word.c_str())) action = &a;
  return action;
}

void Script::Execute(const Line& line) {
  const std::string where = line.number ? "line " + std::to_string(line.number) + ": " : "played line: ";
  Words words;
  try {
    words = SplitLine(line.text);
  } catch (const ScriptError& e) {
    throw ScriptError(where + e.what());
  }
  // A played line may be blank; that does nothing.
  if (words.empty()) return;
  const std::string& word = words[0];
  // Block words work through links between the lines of a list, which a single line does not have.
  if (BlockWordOf(word) != BlockWord::None)
    throw ScriptError(where + word + " belongs in the script's own lines, not in a line played");
  // Action lines are left to ActionLine, which traces them with their parameters filled in.
  if (traceOwnLines && line.number > 0 && !FindAction(word))
    Trace("# " + std::to_string(line.number) + ": " + line.text);
  const Command* command = FindCommand(word);
  if (!command) return ActionLine(words, where);
  const std::size_t count = words.size() - 1;
  if (count < command->fewest || count > command->most)
    throw ScriptError(where + (command->usage ? std::string(command->usage)
                                              : word + " takes " + std::to_string(command->fewest) + " parameter(s)"));
  (this->*command->run)(words, where);
}

// In the main lines depth_ is 0, so a Return there has no effect and the script goes on.
void Script::ReturnLine(const Words&, const std::string&) { returning_ = depth_ > 0; }

void Script::GoSubLine(const Words& words, const std::string& where) {
  const std::string name = Substitute(words[1]);
  // Checked here as well as in RunSubroutine, so that the message carries the line number.
  if (subroutines_.find(name) == subroutines_.end()) throw ScriptError(where + "no subroutine " + name);
  RunSubroutine(name);
}

void Script::MathLine(const Words& words, const std::string& where) {
  try {
    // The expression goes in unsubstituted, because Evaluate asks for the variables by itself. The
    // result's name, words[3], is also taken as written.
    const double value = Evaluate(words[1], [this](const std::string& name) { return host_.GetVar(name); });
    host_.SetVar(words[3], FormatRounded(value, Number(words[2], where)));
  } catch (const ArithmeticError& e) {
    throw ScriptError(where + "Math: " + e.what());
  }
}

void Script::SetVarLine(const Words& words, const std::string&) { host_.SetVar(words[1], Substitute(words[2])); }

void Script::AlertBoxLine(const Words& words, const std::string&) {
  // The alert is recorded and traced instead of shown, so no box stops the script.
  alerts.push_back(Substitute(words[1]) + ": " + Substitute(words[2]));
  Trace("! " + alerts.back());
}

void Script::PumpLine(const Words& words, const std::string&) {
  PumpMessages(static_cast<unsigned>(std::stoul(Substitute(words[1]))));
}

std::array<int, 4> Script::Box(const Words& words) const {
  std::array<int, 4> box;
  // The numbers stand behind the name: k = 0 reads words[2] and k = 3 reads words[5], which exist
  // because both callers take exactly five parameters.
  for (std::size_t k = 0; k < box.size(); ++k) box[k] = std::stoi(Substitute(words[k + 2]));
  return box;
}

void Script::CustomWindowLine(const Words& words, const std::string&) {
  const std::array<int, 4> box = Box(words);
  host_.windows.AddCustomWindow(Substitute(words[1]), box[0], box[1], box[2], box[3]);
}

void Script::RectangleLine(const Words& words, const std::string&) {
  const std::array<int, 4> box = Box(words);
  host_.windows.AddRectangle(Substitute(words[1]), box[0], box[1], box[2], box[3]);
}

void Script::EmbedLine(const Words& words, const std::string& where) {
  std::string path = Substitute(words[2]);
  // A drive letter's colon or a leading slash makes a path absolute; "data\a.txt" is put behind
  // directory, unless directory is empty.
  const bool absolute = path.size() > 1 && (path[1] == ':' || path[0] == '\\' || path[0] == '/');
  if (!absolute && !directory.empty()) path = directory + "\\" + path;
  try {
    host_.embedded.AddFile(Substitute(words[1]), path);
  } catch (const std::runtime_error& e) {
    throw ScriptError(where + e.what());
  }
}

void Script::MouseMoveLine(const Words& words, const std::string& where) {
  const ScriptTarget target = Target(words.size() == 4 ? Substitute(words[3]) : "", where);
  input::MoveTo(TargetPoint(target, Number(words[1], where), Number(words[2], where)));
  // Sent input arrives through the message queue, so messages run for a while before the next line
  // relies on its effect.
  PumpMessages(kInputSettle);
}

void Script::MouseClickLine(const Words& words, const std::string& where) {
  const std::string word = words.size() > 1 ? Substitute(words[1]) : "Left";
  // An empty word also means Left, so that `MouseClick "" Double` works. The words are checked
  // before Click, so a wrong line sends nothing.
  const auto button = input::ButtonOfWord(word.empty() ? "Left" : word);
  if (!button) throw ScriptError(where + "no mouse button " + word);
  const bool twice = words.size() == 3 && SameName(Substitute(words[2]), "Double");
  if (words.size() == 3 && !twice) throw ScriptError(where + "MouseClick's second word is Double");
  input::Click(*button, twice);
  PumpMessages(kInputSettle);
}

void Script::MouseWheelLine(const Words& words, const std::string& where) {
  input::Wheel(Number(words[1], where));
  PumpMessages(kInputSettle);
}

void Script::TypeTextLine(const Words& words, const std::string&) {
  input::Type(Substitute(words[1]));
  PumpMessages(kInputSettle);
}

void Script::PressKeyLine(const Words& words, const std::string& where) {
  const std::string keys = Substitute(words[1]);
  if (!input::Press(keys)) throw ScriptError(where + "no key " + keys);
  PumpMessages(kInputSettle);
}

void Script::PictureLine(const Words& words, const std::string& where) {
  SavePictureOf(Substitute(words[1]), words.size() == 3 ? Substitute(words[2]) : "", where);
}

void Script::AnswerDialogLine(const Words& words, const std::string& where) {
  const std::string answer = Substitute(words[1]);
  if (!SameName(answer, "OK") && !SameName(answer, "Cancel"))
    throw ScriptError(where + "AnswerDialog takes OK or Cancel");
  // This only prepares the answer, so the line must stand before the one that opens the dialog.
  input::AnswerNextDialog(SameName(answer, "OK"));
}

void Script::SetClipboardLine(const Words& words, const std::string& where) {
  if (!input::CopyText(Substitute(words[1]))) throw ScriptError(where + "the clipboard cannot be opened");
  PumpMessages(kInputSettle);
}

void Script::FileWriteLine(const Words& words, const std::string& where) {
  WriteFileCreatingFolders(Substitute(words[1]), Substitute(words[2]), where);
}

std::wstring Script::WidePath(const std::string& word, const std::string& where) const {
  try {
    const std::u16string name = WideNameOf(Substitute(word));
    std::wstring current(MAX_PATH, L'\0');
    for (;;) {
      // When the buffer is too small the call returns the size needed, including the final null;
      // when it fits, the length without it. A folder of 300 characters first returns 301, the
      // buffer grows to that, and the second call returns 300, which is less than 301 and ends the
      // loop. Looping also covers a folder that changes between two calls.
      const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data());
      if (length == 0) throw ScriptError(where + Failure("cannot read the current folder for", word));
      const bool fits = length < current.size();
      current.resize(length);
      if (fits) break;
    }
    const std::u16string full = LongPathOf(name, std::u16string(current.begin(), current.end()));
    return std::wstring(full.begin(), full.end());
  } catch (const NameError& e) {
    throw ScriptError(where + e.what());
  }
}

void Script::MakeFileLine(const Words& words, const std::string& where) {
  // The wide path serves the system calls; the substituted word goes along for error messages.
  WriteWideFile(WidePath(words[1], where), Substitute(words[2]), Substitute(words[1]), where);
}

void Script::MakeFolderLine(const Words& words, const std::string& where) {
  MakeWideFolder(WidePath(words[1], where), Substitute(words[1]), where);
}

// Waits, letting messages run, until the variable is written (by a subroutine, the plug-in or a
// line it plays), or with a value until it holds that value; the script stops when that has not
// happened within the time.
void Script::WaitForLine(const Words& words, const std::string& where) {
  // The name is used as written, brackets included, and not substituted.
  const std::string& name = words[1];
  const int limit = Number(words[2], where);
  if (limit < 0) throw ScriptError(where + "WaitFor's time is not negative: " + Substitute(words[2]));
  const std::optional<std::string> value =
      words.size() == 4 ? std::optional<std::string>(Substitute(words[3])) : std::nullopt;
  // Counting writes rather than comparing values notices a write of the same value too. A write
  // made before this line does not count.
  const std::uint64_t writes = host_.WriteCount(name);
  const auto done = [&] { return value ? host_.GetVar(name) == *value : host_.WriteCount(name) != writes; };
  const DWORD start = GetTickCount();
  for (;;) {
    if (done()) return;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= static_cast<DWORD>(limit)) break;
    // Messages run in slices of at most 10 ms, so the condition is tested often. With a limit of 0
    // it is tested without running any messages.
    PumpMessages(std::min<DWORD>(static_cast<DWORD>(limit) - elapsed, 10));
  }
  if (done()) return;
  throw ScriptError(where + "WaitFor " + name + ": " +
                    (value ? "not \"" + *value + "\"" : std::string("not written")) + " within " +
                    std::to_string(limit) + " ms");
}

void Script::MessageLine(const Words& words, const std::string&) { plugin_.Message(std::stoi(Substitute(words[1]))); }

// A line whose word is no command of the host's: a plug-in action, run through nbExecAction with
// its missing trailing parameters empty; a result variable's name goes in as written.
void Script::ActionLine(const Words& words, const std::string& where) {
  const std::string& command = words[0];
  const RegisteredAction* action = FindAction(command);
  if (!action) throw ScriptError(where + "unknown command " + command);
  if (words.size() - 1 > static_cast<std::size_t>(action->count))
    throw ScriptError(where + command + " takes " + std::to_string(action->count) + " parameter(s)");
  // Sized by the action, not by the line: an action of three parameters given two gets an empty
  // third. A parameter without an entry in kinds is substituted like an ordinary one.
  std::vector<std::string> params(static_cast<std::size_t>(action->count));
  for (std::size_t i = 0; i < params.size() && i + 1 < words.size(); ++i) {
    constexpr std::uint8_t kResultVariable = 6;
    const bool literal = i < action->kinds.size() && action->kinds[i] == kResultVariable;
    params[i] = literal ? words[i + 1] : Substitute(words[i + 1]);
  }
  // Traced before the call, so that what the action causes, such as played lines, appears between
  // the ">" and the "=" line.
  Trace("> " + action->name + Quote(params));
  const bool result = plugin_.Exec(action->id, params);
  Trace(std::string("= ") + (result ? "True" : "False"));
}

int Script::Number(const std::string& word, const std::string& where) const {
  const std::string text = Substitute(word);
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be the number: "12a" and "12 " are refused, while strtol accepts leading
  // blanks.
  if (text.empty() || *end != '\0') throw ScriptError(where + "not a number: " + text);
  return static_cast<int>(value);
}

ScriptTarget Script::Target(const std::string& name, const std::string& where) const {
  const std::optional<ScriptTarget> target = FindTarget(host_, name);
  if (!target) throw ScriptError(where + "no window " + name);
  return *target;
}

void Script::SavePictureOf(const std::string& file, const std::string& window, const std::string& where) {
  const ScriptTarget target = Target(window, where);
  PumpMessages(kInputSettle);  // whatever is still to be painted
  try {
    // The area is read after the messages have run, so a window that moved meanwhile is pictured
    // at its new place.
    SavePicture(TargetArea(target), file);
  } catch (const std::runtime_error& e) {
    throw ScriptError(where + e.what());
  }
}

// Empties the queue at least once, even for 0 ms, and looks at the time only when the queue is
// empty. Dispatched messages can lead back into this object through RunLine or Notice while a
// script line is still waiting here.
void Script::PumpMessages(unsigned milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= milliseconds) break;
    // Sleeps until a new message arrives or the remaining time is over. The queue has just been
    // emptied, which matters because messages already seen would not wake this wait.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
  }
}

}  // namespace qvhost
