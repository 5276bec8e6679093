// The decisions and loops of the bench's scripts: which lines open and close a block (If … Else
// … EndIf, Loop … EndLoop, While … EndWhile, ExitLoop), how the lines of one list are linked
// to each other, and the comparisons of If and While. Portable, so that the rules are tested
// natively.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvhost {

class BlockError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class BlockWord { None, If, Else, EndIf, Loop, EndLoop, While, EndWhile, ExitLoop };

// The block word a line starts with (ASCII letters in any case, as the other commands), or None.
BlockWord BlockWordOf(std::string_view word);
const char* NameOf(BlockWord word);
bool Opens(BlockWord word);   // If, Loop, While
bool Closes(BlockWord word);  // EndIf, EndLoop, EndWhile

// Where the interpreter goes from a block line, as indexes into the same list of lines: an If's
// Else (or -1) and EndIf; an Else's EndIf; a Loop's or While's closing line; a closing line's
// opening one; an ExitLoop's innermost loop's closing line.
struct BlockLink {
  int partner = -1;
  int end = -1;
};

// Links the block lines of one list (the lines outside subroutines, or one subroutine's),
// given the block word and the line number of each line. Throws BlockError, naming the line
// ("line 7: EndIf without If", "line 3: If without EndIf"), for a block that is not closed
// in the list, a closing line of another block, an Else outside an If or twice in one, and an
// ExitLoop outside a loop.
std::vector<BlockLink> LinkBlocks(const std::vector<BlockWord>& words, const std::vector<int>& numbers);

// The comparison of an If or While line. When both sides read as decimal numbers (a sign,
// digits, at most one decimal point; blanks around them allowed), they compare as numbers:
// "10" > "9", "2.50" = "2.5". Otherwise they compare as texts, byte for byte in code page
// order, letter case included: "abc" < "abd", "" < "0". Throws BlockError for an operator
// other than =, <>, <, >, <= and >=.
bool Compare(std::string_view left, std::string_view op, std::string_view right);

}  // namespace qvhost
