// Name masks: any mask compiles or is reported invalid (with a position
// inside it or just past its end), matching never fails, and every answer equals that of a
// small reference matcher written from the rules.
#include "files/Masks.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

char Up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A second matcher for single-byte code pages, written straight from the rules and kept
// obviously correct rather than fast: the mask becomes a list of states (any one character, a
// literal, a set, the end), each maybe marked by "*"; then a table says, for every state and
// name position, whether the rest of the mask takes the rest of the name, trying every place
// where a starred state may begin. Nothing when the mask is invalid.
std::optional<bool> ReferenceMatch(std::string_view mask, std::string_view name) {
  mask = mask.substr(0, mask.find('\0'));
  name = name.substr(0, name.find('\0'));
  struct State {
    enum { kAny, kLiteral, kSet, kEnd } kind;
    bool star;
    char literal;
    std::bitset<256> set;
    bool negate;
  };
  std::vector<State> states;
  bool star = false;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '*') {
      star = true;
      continue;
    }
    State state{State::kLiteral, star, Up(c), {}, false};
    if (c == '?') {
      if (star) continue;  // a "?" while a "*" is pending is dropped
      state.kind = State::kAny;
    } else if (c == '[') {
      state.kind = State::kSet;
      std::size_t j = i + 1;
      if (j < mask.size() && mask[j] == '!') state.negate = true, ++j;
      char single = 0;  // the last single character of the set: where a range starts
      for (; j < mask.size() && mask[j] != ']'; ++j) {
        if (mask[j] != '-') {
          single = Up(mask[j]);
          state.set.set(static_cast<unsigned char>(single));
          continue;
        }
        if (single == 0 || ++j >= mask.size()) return std::nullopt;
        for (unsigned v = static_cast<unsigned char>(single); v <= static_cast<unsigned char>(Up(mask[j])); ++v)
          state.set.set(v);
      }
      if (j >= mask.size() || state.set.none()) return std::nullopt;  // no "]", or nothing in the set
      i = j;
    }
    states.push_back(state);
    star = false;
  }
  states.push_back(State{State::kEnd, star, 0, {}, false});
  if (std::count_if(states.begin(), states.end(), [](const State& s) { return s.star; }) > 30) return std::nullopt;

  auto takes = [&](const State& s, std::size_t at) {
    if (at >= name.size()) return false;
    const char c = Up(name[at]);
    if (s.kind == State::kAny) return true;
    if (s.kind == State::kLiteral) return c == s.literal;
    return s.negate != s.set.test(static_cast<unsigned char>(c));
  };
  // rest[k][p]: states k.. take name[p..] to its end.
  const std::size_t n = name.size();
  std::vector<std::vector<bool>> rest(states.size(), std::vector<bool>(n + 1, false));
  for (std::size_t k = states.size(); k-- > 0;) {
    for (std::size_t p = 0; p <= n; ++p) {
      const State& s = states[k];
      bool ok = false;
      for (std::size_t q = p; q <= (s.star ? n : p) && !ok; ++q)
        ok = s.kind == State::kEnd ? q == n : takes(s, q) && rest[k + 1][q + 1];
      rest[k][p] = ok;
    }
  }
  return rest[0][0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::files;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // mask \n name (anything after a further line break is ignored)
  const std::size_t a = input.find('\n');
  const std::string_view mask = input.substr(0, a);
  const std::string_view rest = a == std::string_view::npos ? std::string_view{} : input.substr(a + 1);
  const std::size_t b = rest.find('\n');
  const std::string_view name = rest.substr(0, b);

  CodePageRules rules = CodePageRules::Ascii();
  if (!mask.empty() && (mask[0] & 1)) rules.lead[0x81] = rules.lead[0xE0] = true;  // sometimes double-byte

  MaskError error;
  const auto compiled = NameMask::Compile(mask, &error, rules);
  if (compiled) {
    const bool matches = compiled->Matches(name);
    if (mask == "*") {
      if (!matches) std::abort();
    }
    if (mask.find_first_of("*?[") == std::string_view::npos && mask.find('\0') == std::string_view::npos &&
        name.find('\0') == std::string_view::npos && rules.lead[0x81] == false) {
      // A plain mask matches exactly the names equal to it in ASCII letter case.
      if (matches != AnsiSameText(mask, name, CodePageRules::Ascii())) std::abort();
    }
  }
  // Against the reference, in a single-byte code page (sizes bounded: it is quadratic).
  if (!rules.lead[0x81] && mask.size() <= 256 && name.size() <= 256) {
    const std::optional<bool> expected = ReferenceMatch(mask, name);
    if (expected.has_value() != compiled.has_value()) std::abort();
    if (expected && *expected != compiled->Matches(name)) std::abort();
  }
  if (!compiled) {
    const std::string message = error.Message();
    if (error.position < 1 || static_cast<std::size_t>(error.position) > mask.size() + 1) std::abort();
    if (message.find("is an invalid mask at (") == std::string::npos) std::abort();
  }
  return 0;
}
