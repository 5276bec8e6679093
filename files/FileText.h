// Texts of file names and lists in the ANSI code page: letter case, trimming, list splitting and
// the small path operations the file actions and the search share. Portable: the platform
// describes its code page once (CodePageRules) and everything here works from that table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::files {

// What the byte-string routines need to know of the ANSI code page: the upper case of every
// single byte and which bytes start a double-byte character.
struct CodePageRules {
  std::array<unsigned char, 256> upper{};
  std::array<bool, 256> lead{};

  bool IsLead(char c) const { return lead[static_cast<unsigned char>(c)]; }
  char Upper(char c) const { return static_cast<char>(upper[static_cast<unsigned char>(c)]); }

  // ASCII letters only, no double-byte characters.
  static const CodePageRules& Ascii();
};

// The rules of the system's ANSI code page, as installed by the platform (ASCII until then).
// Installing copies the table; it is meant to happen once, before any search starts.
const CodePageRules& SystemRules();
void InstallSystemRules(const CodePageRules& rules);

// The rule name masks are matched by (Masks.h), and so kept once by: the rules' double-byte
// characters, ASCII letters without regard to case, every other byte exactly (the code page's
// own letters included).
CodePageRules MaskRules(const CodePageRules& rules = SystemRules());

// Equality of two texts without regard to letter case under the rules (double-byte characters
// compare exactly).
bool AnsiSameText(std::string_view a, std::string_view b, const CodePageRules& rules = SystemRules());

// Without the blanks and control characters (bytes up to 0x20) at both ends.
std::string_view Trim(std::string_view text);

// The pieces of a list text cut at every separator, trimmed; empty pieces and pieces already
// taken (letter case ignored) are dropped; the order stays.
std::vector<std::string> SplitList(std::string_view text, char separator, const CodePageRules& rules = SystemRules());

// A list of name masks that keeps each once (compared by MaskRules, so no mask that matches other
// names is dropped) in the order of first addition.
class UniqueTexts {
 public:
  bool Add(std::string_view text);  // false when the list already holds it
  bool Contains(std::string_view text) const;
  void Clear() { items_.clear(); }
  const std::vector<std::string>& Items() const { return items_; }
  bool operator==(const UniqueTexts& other) const { return items_ == other.items_; }

 private:
  std::vector<std::string> items_;
};

// Position of the last of `delimiters` in `text` that is a character of its own (not the
// second byte of a double-byte character), or npos.
std::size_t LastDelimiter(std::string_view text, std::string_view delimiters, const CodePageRules& rules = SystemRules());

// The extension of a file name: its last "." and what follows, taken from the part after the
// last backslash or colon; empty when there is none.
std::string_view FileExtension(std::string_view path, const CodePageRules& rules = SystemRules());

// True when the text ends in a backslash that is a character of its own.
bool EndsWithBackslash(std::string_view path, const CodePageRules& rules = SystemRules());
std::string WithTrailingBackslash(std::string_view path, const CodePageRules& rules = SystemRules());

// Decimal text of a number, digits only.
std::string DecimalText(std::int64_t value);

}  // namespace qv::files
