#include "files/Masks.h"
#include "frame/Effects.h"

#include <cassert>
#include <tuple>
#include <utility>

namespace qv::files {
namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Texts end at their first zero byte, as the system's texts do.
std::string_view UpToZero(std::string_view text) {
  const std::size_t zero = text.find('\0');
  return zero == std::string_view::npos ? text : text.substr(0, zero);
}

}  // namespace

std::string MaskError::Message() const {
  return FillIn(errors::kInvalidMask, {mask, std::to_string(position)});
}

std::optional<NameMask> NameMask::Compile(std::string_view fullMask, MaskError* error, const CodePageRules& rules) {
  const std::string_view mask = UpToZero(fullMask);
  NameMask result;
  result.rules_ = &rules;
  bool star = false;
  int stars = 0;
  auto fail = [&](std::size_t index) -> std::optional<NameMask> {
    if (error) *error = MaskError{std::string(fullMask), static_cast<int>(index) + 1};
    return std::nullopt;
  };
  // Adds a state; false when it makes too many states marked by "*".
  auto write = [&](State state) {
    state.star = star;
    star = false;
    if (state.star && ++stars > kMaxStars) return false;
    result.states_.push_back(state);
    return true;
  };

  const std::size_t n = mask.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = mask[i];
    if (c == '*') {
      star = true;
    } else if (c == '?') {
      if (!star && !write(State{Kind::Any})) return fail(i);  // "*?" is the same as "*"
    } else if (c == '[') {
      std::vector<bool> members(256, false);
      bool any = false, negate = false;
      std::size_t j = i + 1;
      if (j < n && mask[j] == '!') {
        negate = true;
        ++j;
      }
      char last = 0;
      for (; j < n && mask[j] != ']'; ++j) {
        if (rules.IsLead(mask[j])) {  // double-byte characters are not set members
          if (j + 1 < n) ++j;
          continue;
        }
        if (mask[j] == '-') {
          if (last == 0) return fail(j);
          if (++j >= n) break;  // no end of the range, and so no "]"
          const auto from = static_cast<unsigned char>(last);
          const auto to = static_cast<unsigned char>(UpperAscii(mask[j]));
          for (unsigned v = from; v <= to; ++v) {
            members[v] = true;
            any = true;
          }
        } else {
          last = UpperAscii(mask[j]);
          members[static_cast<unsigned char>(last)] = true;
          any = true;
        }
      }
      if (j >= n || !any) return fail(j);
      State state{Kind::Set};
      state.negate = negate;
      state.set = static_cast<std::uint16_t>(result.sets_.size());
      result.sets_.push_back(std::move(members));
      if (!write(state)) return fail(j);
      i = j;
    } else if (rules.IsLead(c) && i + 1 < n) {
      State state{Kind::Pair};
      state.literal = c;
      state.trail = mask[i + 1];
      if (!write(state)) return fail(i);
      ++i;
    } else {
      State state{Kind::Literal};
      state.literal = UpperAscii(c);
      if (!write(state)) return fail(i);
    }
  }
  if (!write(State{Kind::End})) return fail(n);
  if (result.sets_.size() > 0xFFFF) return fail(n);
  return result;
}

// Whether state `s` takes the name at `at`; `next` is where the name continues.
bool NameMask::StateTakes(const State& s, std::string_view name, std::size_t at, std::size_t& next) const {
  switch (s.kind) {
    case Kind::End:
      next = at;
      return at == name.size();
    case Kind::Any:
      next = at + 1;
      return at < name.size();
    case Kind::Literal:
      next = at + 1;
      return at < name.size() && UpperAscii(name[at]) == s.literal;
    case Kind::Set:
      next = at + 1;
      return at < name.size() && (s.negate != sets_[s.set][static_cast<unsigned char>(UpperAscii(name[at]))]);
    case Kind::Pair:
      next = at + 2;
      return at + 1 < name.size() && name[at] == s.literal && name[at + 1] == s.trail;
  }
  return false;
}

bool NameMask::Matches(std::string_view fullName) const { return MatchesListed(UpToZero(fullName)); }

// No state of a compiled mask holds a zero byte (the mask ends at its first one, and a range
// cannot start at it), so a zero byte of the name is taken by wildcards and negated sets alone.
bool NameMask::MatchesListed(std::string_view name) const {
  const std::size_t stateCount = states_.size();
  // Positions to retry, with the state marked by "*" that retries there.
  std::vector<std::pair<std::size_t, std::size_t>> retries;
  // Attempts already made (position, state), once backtracking starts: an attempt from the same
  // point always ends the same way, so no point is tried twice and matching stays polynomial.
  std::vector<bool> tried;

  std::size_t start = 0, first = 0;
  for (;;) {
    bool repeated = false;
    if (!tried.empty()) {
      const std::size_t key = start * stateCount + first;
      assert(start <= name.size() + 1 && first < stateCount);  // retries stay inside the table
      repeated = tried[key];
      tried[key] = true;
    }
    if (!repeated) {
      std::size_t at = start;
      bool ok = true;
      for (std::size_t i = first; i < stateCount && ok; ++i) {
        const State& s = states_[i];
        std::size_t next = at;
        if (s.star) {
          // Skip to the first position where this state can match; remember the one after it.
          while (at < name.size() && !StateTakes(s, name, at, next)) ++at;
          if (at < name.size()) retries.emplace_back(at + 1, i);
        }
        ok = StateTakes(s, name, at, next);
        at = next;
      }
      if (ok) return true;
    }
    if (retries.empty()) return false;
    std::tie(start, first) = retries.back();
    retries.pop_back();
    if (tried.empty()) tried.assign((name.size() + 2) * stateCount, false);
  }
}

bool MatchesMask(std::string_view name, std::string_view mask, const CodePageRules& rules) {
  MaskError error;
  const std::optional<NameMask> compiled = NameMask::Compile(mask, &error, rules);
  if (!compiled) throw InvalidMask(error);
  return compiled->Matches(name);
}

bool SystemSearchCoversMask(std::string_view mask) {
  if (mask.empty()) return false;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '[' || c == '\\' || c == '/' || c == ':' || c == '<' || c == '>' || c == '"' || c == '\0') return false;
    if (c == '?' && i > 0 && mask[i - 1] == '*') return false;
  }
  return true;
}

}  // namespace qv::files
