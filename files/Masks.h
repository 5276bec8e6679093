// Name masks of the file search.
//
// A name mask ("*.txt", "a?c", "[!a-c]*") is compiled into a sequence of states; the whole name
// must be consumed. ASCII letters compare without regard to case, every other byte exactly.
// An invalid mask is reported with the text errors::kInvalidMask (frame/Effects.h).
#pragma once

#include "files/FileText.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::files {

// Where a mask is invalid: the mask and the position (from 1) of the character at which the
// problem was found.
struct MaskError {
  std::string mask;
  int position = 0;
  std::string Message() const;  // '<mask>' is an invalid mask at (<position>)
};

class NameMask {
 public:
  // The compiled mask, or nothing (and `error` filled) when the mask is invalid. Double-byte
  // characters are recognised by the rules' lead bytes.
  static std::optional<NameMask> Compile(std::string_view mask, MaskError* error = nullptr,
                                         const CodePageRules& rules = SystemRules());

  // The name, up to its first zero byte.
  bool Matches(std::string_view name) const;
  // A listed name (DirEntry::maskName), whose zero bytes stand for characters the code page
  // cannot spell: only "?", "*" and a "[!…]" set take one.
  bool MatchesListed(std::string_view name) const;

  // Most states marked by "*" that a mask may have.
  static constexpr int kMaxStars = 30;

 private:
  enum class Kind : std::uint8_t { Literal, Any, Set, Pair, End };
  struct State {
    Kind kind = Kind::Literal;
    bool star = false;      // may be preceded by any run of characters
    bool negate = false;    // sets
    char literal = 0;       // upper-cased ASCII; first byte of a pair
    char trail = 0;         // second byte of a pair
    std::uint16_t set = 0;  // index into sets_
  };

  bool StateTakes(const State& s, std::string_view name, std::size_t at, std::size_t& next) const;

  std::vector<State> states_;
  std::vector<std::vector<bool>> sets_;  // 256 members each, upper-cased
  const CodePageRules* rules_ = nullptr;
};

// The error of an invalid mask as an exception, for callers that prefer one.
class InvalidMask : public std::runtime_error {
 public:
  explicit InvalidMask(const MaskError& error) : std::runtime_error(error.Message()), error_(error) {}
  const MaskError& error() const { return error_; }

 private:
  MaskError error_;
};

// Whether the name matches the mask; throws InvalidMask for an invalid mask.
bool MatchesMask(std::string_view name, std::string_view mask, const CodePageRules& rules = SystemRules());

// Whether the system's own wildcard search for `mask` returns at least every name the mask
// matches, so that one listing of a whole folder, each name tested against the mask, finds the
// same entries as the system's search for the mask followed by the test. True for a mask of
// literal characters, "*" and "?" alone: the system compares letters without regard to case in
// all of Unicode (the mask in ASCII only, and every other character exactly) and matches short
// names as well, so it finds more, never less. A "[" set, a "?" right after "*" (which the mask
// drops and the system does not), path or device characters, and an empty mask: false.
bool SystemSearchCoversMask(std::string_view mask);

}  // namespace qv::files
