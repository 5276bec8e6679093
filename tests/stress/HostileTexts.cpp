/*
 * Builds each parameter text from random draws on one engine held in the object. Next first rolls
 * for a text that ignores the parameter's kind and otherwise picks a family by that kind; the
 * families draw on the fixed lists here and on the context's keywords, handles and scratch folder.
 * Since each draw advances the shared engine, the texts depend on the order of calls, and adding
 * or reordering a draw or a list entry changes what a given seed yields.
 */
#include "tests/stress/HostileTexts.h"

namespace qvstress {
namespace {

// Several entries sit on both sides of a limit, such as 2147483647 and 2147483648 for signed 32
// bits or 65535 and 65536 for unsigned 16.
const std::vector<std::string> kNumbers = {
    "0",           "1",          "-1",         "2147483647", "-2147483648", "2147483648", "-2147483649",
    "4294967295",  "4294967296", "99999999999", "$FFFFFFFF", "$7FFFFFFF",   "$80000000",  "$100000000",
    "0x",          "x",          "$",          "-",          "+",           " 5",         "5 ",
    "0x0",         "-0",         "1e10",       "1.5",        ",",           ".",          "1,5",
    "NaN",         "Inf",        "-$1",        "0xFFFFFFFF", "00000000000000000000000000001", "10001",
    "65535",       "65536",      "-32768",     "255",        "256",         "100",        "10000",
};

const std::vector<std::string> kVariables = {
    "[x]", "[LastError]", "", "[", "]", "[]", "[[x]]", "x", "[qvMouseX]", "[a b]", "[Name.WinHandle]",
    "[PubLeft]", "[\xC8\xEC\xFF]", "[x]]", "[[", "[x][y]",
};

const std::vector<std::string> kDevices = {"CON", "NUL", "AUX", "PRN", "COM1", "LPT1", "CONIN$", "CONOUT$",
                                           "NUL.txt", "con.", "\\\\.\\NUL", "\\\\.\\PhysicalDrive0"};

// The longest text stays under a megabyte: Wine never returns from a message to a window of
// another process that carries about 2 MiB or more, such as the title of 1 MiB (2 MiB as UTF-16)
// that qvSetWindowTitle gives the desktop window, which belongs to Wine's explorer.
constexpr std::size_t kLongest = 1000000;

}  // namespace

HostileTexts::HostileTexts(std::uint64_t seed, HostileContext context)
    : random_(seed), context_(std::move(context)) {}

std::string HostileTexts::Number() {
  std::string n = Pick(kNumbers);
  // The shift of 0 to 62 bits varies the magnitude and keeps the sign: unshifted the number spans
  // 64 bits, shifted by 62 it is between -2 and 1.
  if (OneIn(4)) n = std::to_string(static_cast<std::int64_t>(random_()) >> Below(63));
  return n;
}

std::string HostileTexts::Mangle(std::string word) {
  switch (Below(7)) {
    case 0:  // odd letter case
      for (char& c : word)
        if (OneIn(2) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
      return word;
    case 1:
      return " " + word;
    case 2:
      return word + " ";
    case 3:  // misspelt: a letter dropped, doubled or changed
      // Below(0) gives 0, so without this check an empty word would have its terminator doubled or
      // overwritten.
      if (!word.empty()) {
        const std::size_t at = Below(word.size());
        switch (Below(3)) {
          case 0: word.erase(at, 1); break;
          case 1: word.insert(at, 1, word[at]); break;
          default: word[at] = char('a' + Below(26));
        }
      }
      return word;
    case 4:
      return word + word;
    case 5:
      return word + "|" + Pick(context_.keywords);  // two words in one
    default:
      return word;
  }
}

std::string HostileTexts::Keyword() { return Mangle(Pick(context_.keywords)); }

std::string HostileTexts::Handle() {
  // With no handles in the context this falls back to numbers.
  if (!context_.handles.empty() && !OneIn(3)) return Pick(context_.handles);
  return Number();
}

std::string HostileTexts::Path() {
  const std::string& s = context_.scratch;
  switch (Below(14)) {
    case 0: return s + "*";
    case 1: return s + "a?b*.txt";
    case 2: return s + Pick(kDevices);
    case 3: return Pick(kDevices);
    case 4: return "\\\\?\\" + s + "file.txt";
    case 5: return s + "trailing. . ";
    case 6: return "Q:\\no\\such\\drive";
    case 7: return "\\\\nohost\\share\\file";
    // 200 to 40199 characters, so the lengths fall on both sides of MAX_PATH (260) and of the
    // 32767 units a long path may have.
    case 8: return s + std::string(200 + Below(40000), 'p');
    case 9: return s + "sub\\..\\sub\\.\\file.txt";
    case 10: return s + "f|<>\"x";
    case 11: return s;
    case 12: return s + "existing.txt";
    // Half the time these are the bytes 1 to 40 in order, control characters included; otherwise
    // up to 40 random ones.
    default: return s + Bytes().substr(0, 40);
  }
}

std::string HostileTexts::Variable() {
  if (OneIn(8)) return "[" + std::string(1000 + Below(70000), 'v') + "]";
  return Pick(kVariables);
}

std::string HostileTexts::Bytes() {
  std::string text;
  if (OneIn(2)) {
    // Starts at 1 because a zero byte would end the text early wherever it is read as a C string.
    for (int b = 1; b < 256; ++b) text += char(b);  // every byte value
    return text;
  }
  const std::size_t n = 1 + Below(300);
  for (std::size_t i = 0; i < n; ++i) text += char(1 + Below(255));
  return text;
}

std::string HostileTexts::Long() {
  // The shorter length is 65536 to 131071, already more than 16 bits can count.
  const std::size_t n = OneIn(8) ? kLongest : (65536 + Below(65536));
  std::string text(n, 'A');
  if (OneIn(2))
    for (char& c : text) c = char(0x20 + Below(0xDF));
  return text;
}

std::string HostileTexts::Next(qv::ParamKind kind) {
  // Mostly texts that fit the kind, sometimes anything at all.
  const std::size_t roll = Below(10);
  if (roll == 0) return "";
  if (roll == 1) return OneIn(3) ? Long() : Bytes();
  if (roll == 2) return Keyword();
  if (roll == 3) return Number();
  // Six rolls in ten get here.
  switch (kind) {
    case qv::ParamKind::Number:
    case qv::ParamKind::Coordinate:
      return OneIn(2) ? Handle() : Number();
    case qv::ParamKind::FileName:
    case qv::ParamKind::Picture:
      return Path();
    case qv::ParamKind::ResultVariable:
      return Variable();
    case qv::ParamKind::ObjectName:
      return OneIn(2) ? Keyword() : Pick({"Main", "NoSuchWindow", "Rect", "MainWindow", "DeskTop", ""});
    default:
      switch (Below(5)) {
        case 0: return Path();
        case 1: return Variable();
        case 2: return Handle();
        default: return Keyword();
      }
  }
}

}  // namespace qvstress
