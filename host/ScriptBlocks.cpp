/*
 * Turns the block words of one list of script lines into jump targets, and evaluates the
 * comparisons of conditions. LinkBlocks takes the whole list at once: a first pass matches openers
 * and closers with a stack, and a second finds where each ExitLoop leads from the ends the first
 * has filled in. Compare is independent of the linking and works on its three texts alone. No
 * state is kept between calls, and faults come out as BlockError.
 */
#include "host/ScriptBlocks.h"

#include "host/Names.h"

#include <cstdlib>
#include <optional>

namespace qvhost {
namespace {

struct Spelling {
  BlockWord word;
  const char* name;
};
constexpr Spelling kWords[] = {
    {BlockWord::If, "If"},           {BlockWord::Else, "Else"},         {BlockWord::EndIf, "EndIf"},
    {BlockWord::Loop, "Loop"},       {BlockWord::EndLoop, "EndLoop"},   {BlockWord::While, "While"},
    {BlockWord::EndWhile, "EndWhile"}, {BlockWord::ExitLoop, "ExitLoop"},
};

// The pairing is stated here and, in reverse, in OpenerOf, so a new kind of block belongs in both.
// Opens and Closes rest on the None returned for other words.
BlockWord CloserOf(BlockWord opener) {
  switch (opener) {
    case BlockWord::If: return BlockWord::EndIf;
    case BlockWord::Loop: return BlockWord::EndLoop;
    case BlockWord::While: return BlockWord::EndWhile;
    default: return BlockWord::None;
  }
}

BlockWord OpenerOf(BlockWord closer) {
  switch (closer) {
    case BlockWord::EndIf: return BlockWord::If;
    case BlockWord::EndLoop: return BlockWord::Loop;
    case BlockWord::EndWhile: return BlockWord::While;
    default: return BlockWord::None;
  }
}

std::string Line(int number) { return "line " + std::to_string(number) + ": "; }

// A decimal number with blanks around it, or nothing.
std::optional<double> NumberOf(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  const std::string_view t = text.substr(b, e - b);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // strtod alone would also accept 1e5, inf and hexadecimal, so the characters are checked first.
  // "1.2.3" fails at its second point, "-." for want of a digit.
  std::size_t digits = 0, points = 0;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      ++digits;
    } else if (t[i] == '.' && points == 0) {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  // The view need not end in a null character, which strtod requires, hence the copy.
  return std::strtod(std::string(t).c_str(), nullptr);
}

}  // namespace

BlockWord BlockWordOf(std::string_view word) {
  for (const Spelling& s : kWords)
    if (SameName(word, s.name)) return s.word;
  return BlockWord::None;
}

const char* NameOf(BlockWord word) {
  for (const Spelling& s : kWords)
    if (s.word == word) return s.name;
  return "";
}

bool Opens(BlockWord word) { return CloserOf(word) != BlockWord::None; }
bool Closes(BlockWord word) { return OpenerOf(word) != BlockWord::None; }

std::vector<BlockLink> LinkBlocks(const std::vector<BlockWord>& words, const std::vector<int>& numbers) {
  // `numbers` is indexed like `words` and must be at least as long.
  std::vector<BlockLink> links(words.size());
  std::vector<int> open;  // indexes of the blocks open at this line, innermost last
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    const BlockWord word = words[i];
    if (Opens(word)) {
      open.push_back(i);
    } else if (word == BlockWord::Else) {
      // Only the innermost open block counts: an Else directly inside a Loop is refused even when
      // an If surrounds that Loop.
      if (open.empty() || words[open.back()] != BlockWord::If)
        throw BlockError(Line(numbers[i]) + "Else without If");
      BlockLink& opener = links[open.back()];
      if (opener.partner >= 0)
        throw BlockError(Line(numbers[i]) + "Else twice in the If of line " + std::to_string(numbers[open.back()]));
      opener.partner = i;
    } else if (Closes(word)) {
      if (open.empty()) throw BlockError(Line(numbers[i]) + NameOf(word) + " without " + NameOf(OpenerOf(word)));
      const int opener = open.back();
      if (words[opener] != OpenerOf(word))
        throw BlockError(Line(numbers[i]) + NameOf(word) + " closes the " + NameOf(words[opener]) + " of line " +
                         std::to_string(numbers[opener]));
      open.pop_back();
      links[opener].end = i;
      links[i].partner = opener;
      // The Else gets the same end as its If. For If, Else, EndIf at 0, 1, 2: the If has partner 1
      // and end 2, the Else end 2, the EndIf partner 0.
      if (words[opener] == BlockWord::If && links[opener].partner >= 0) links[links[opener].partner].end = i;
    }
  }
  if (!open.empty())
    throw BlockError(Line(numbers[open.back()]) + NameOf(words[open.back()]) + " without " +
                     NameOf(CloserOf(words[open.back()])));
  // An ExitLoop goes past the innermost Loop or While around it.
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    if (words[i] != BlockWord::ExitLoop) continue;
    int depth = 0;
    // Going backwards, depth counts the blocks closed before the ExitLoop, whose openers are
    // passed over; an If still open is ignored. With Loop, Loop, EndLoop, ExitLoop, EndLoop at 0
    // to 4, the scan from 3 skips 2 and 1 and takes the end of 0, which is 4.
    for (int j = i - 1; j >= 0 && links[i].end < 0; --j) {
      if (Closes(words[j])) ++depth;
      else if (Opens(words[j]) && depth > 0) --depth;
      else if ((words[j] == BlockWord::Loop || words[j] == BlockWord::While) && depth == 0) links[i].end = links[j].end;
    }
    if (links[i].end < 0) throw BlockError(Line(numbers[i]) + "ExitLoop outside a loop");
  }
  return links;
}

bool Compare(std::string_view left, std::string_view op, std::string_view right) {
  int order = 0;  // the sign of left - right
  const std::optional<double> a = NumberOf(left), b = NumberOf(right);
  // One side that is no number makes both compare as text, so "10" < "9a".
  if (a && b) {
    order = *a < *b ? -1 : *a > *b ? 1 : 0;
  } else {
    const int c = left.compare(right);  // char_traits<char>: unsigned byte order
    order = c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  if (op == "=") return order == 0;
  if (op == "<>") return order != 0;
  if (op == "<") return order < 0;
  if (op == ">") return order > 0;
  if (op == "<=") return order <= 0;
  if (op == ">=") return order >= 0;
  throw BlockError("compares with =, <>, <, >, <= or >=, not " + std::string(op));
}

}  // namespace qvhost
