// What the actions leave in the publication besides their result parameters, as the catalogue
// declares it: the texts written into "[LastError]", the host variables of fixed name and the
// patterns of those the host names, the lines of script the plug-in plays, the questions it asks
// the host, and for each action which variables it reads, which of them it (or a feature it
// starts) may write, which lines it plays, and which long-lived feature it starts or arms.
// Everything here is expanded from frame/Catalogue.def. (The word tables its QV_WORDS rows name
// live in the layers; tests/stress/Declared.h expands them.)
#pragma once

#include "frame/Catalogue.h"
#include "frame/Cp1251.h"
#include "frame/Feature.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The texts of "[LastError]", by the names the table gives them.
enum class Error : std::uint8_t {
#define QV_ERROR_TEXT(name, text, gloss) name,
#include "frame/Catalogue.def"
};
// The host variables of fixed name.
enum class Variable : std::uint8_t {
#define QV_VARIABLE(name, variable, gloss) name,
#include "frame/Catalogue.def"
};

// The host variables the host names after something of the publication ("[%s.WinHandle]").
enum class VariablePattern : std::uint8_t {
#define QV_VARIABLE_PATTERN(name, pattern, gloss) name,
#include "frame/Catalogue.def"
};

// The lines of script the plug-in plays in the publication.
enum class Line : std::uint8_t {
#define QV_LINE(name, line, gloss) name,
#include "frame/Catalogue.def"
};

// The questions of the host's interface access, by their codes.
enum class HostQuery : std::int32_t {
#define QV_HOST_QUERY(name, code, gloss) name = code,
#include "frame/Catalogue.def"
};

struct ErrorTextRow {
  const char* name;
  const char* text;   // code page 1251, as written; "%s" and "%d" are filled in by the writer
  const char* utf8;   // the same in UTF-8, for the reference
  const char* gloss;  // English, for the reference only
};
inline constexpr ErrorTextRow kErrorTexts[] = {
#define QV_ERROR_TEXT(name, text, gloss) {#name, cp1251<text>, text, gloss},
#include "frame/Catalogue.def"
};
struct VariableRow {
  const char* name;
  const char* variable;  // with its brackets
  const char* gloss;
};
inline constexpr VariableRow kVariables[] = {
#define QV_VARIABLE(name, variable, gloss) {#name, variable, gloss},
#include "frame/Catalogue.def"
};
struct VariablePatternRow {
  const char* name;
  const char* pattern;  // with its brackets; "%s" for the parameter's text
  const char* gloss;
};
inline constexpr VariablePatternRow kVariablePatterns[] = {
#define QV_VARIABLE_PATTERN(name, pattern, gloss) {#name, pattern, gloss},
#include "frame/Catalogue.def"
};
struct LineRow {
  const char* name;
  const char* line;   // code page 1251, as written; "%s" is filled in by the player
  const char* utf8;   // the same in UTF-8, for the reference
  const char* gloss;  // English, for the reference only
};
inline constexpr LineRow kLines[] = {
#define QV_LINE(name, line, gloss) {#name, cp1251<line>, line, gloss},
#include "frame/Catalogue.def"
};
inline constexpr int kErrorTextCount = static_cast<int>(std::size(kErrorTexts));
inline constexpr int kVariableCount = static_cast<int>(std::size(kVariables));
inline constexpr int kVariablePatternCount = static_cast<int>(std::size(kVariablePatterns));
inline constexpr int kLineCount = static_cast<int>(std::size(kLines));

constexpr const char* TextOf(Error error) { return kErrorTexts[static_cast<int>(error)].text; }
constexpr const char* NameOf(Variable variable) { return kVariables[static_cast<int>(variable)].variable; }
constexpr const char* PatternOf(VariablePattern pattern) { return kVariablePatterns[static_cast<int>(pattern)].pattern; }
constexpr const char* TextOf(Line line) { return kLines[static_cast<int>(line)].line; }

// The variable a pattern names for a text: "%s" filled in with its first 255 characters.
std::string VariableOfPattern(VariablePattern pattern, std::string_view text);

// The texts and variables under the names the code uses: errors::kFileNotFound, vars::kLastError.
namespace errors {
#define QV_ERROR_TEXT(name, text, gloss) inline constexpr const char* k##name = TextOf(Error::name);
#include "frame/Catalogue.def"
}  // namespace errors
namespace vars {
#define QV_VARIABLE(name, variable, gloss) inline constexpr const char* k##name = NameOf(Variable::name);
#include "frame/Catalogue.def"
}  // namespace vars

// An error text with its "%s" and "%d" filled in by `fields`, in order; a field too many is
// dropped, a field too few leaves its mark.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> fields);

// A line of script with its "%s" filled in by `fields`, in order.
inline std::string LineOf(Line line, std::initializer_list<std::string_view> fields) { return FillIn(TextOf(line), fields); }

// Whether `value` is `text` (an error text, a line) with each "%s" standing for any text and
// each "%d" for a decimal number (an optional minus and at least one digit).
bool MatchesFilledIn(std::string_view text, std::string_view value);

// What one action declares.
struct Effects {
  std::array<bool, kErrorTextCount> errors{};
  std::array<bool, kVariableCount> variables{};
  std::array<bool, kVariableCount> reads{};
  // For each pattern it reads, the index of the parameter whose text fills it in.
  std::array<std::optional<int>, kVariablePatternCount> patternReads{};
  std::array<bool, kLineCount> lines{};  // the lines of script it plays
  std::optional<lifecycle::Place> starts;  // the long-lived feature it starts
  std::optional<lifecycle::Place> arms;    // the running feature it gives something to do later

  // The feature that may still write and play what the action declares once it has returned.
  constexpr std::optional<lifecycle::Place> Later() const { return starts ? starts : arms; }

  constexpr bool Writes(Error error) const { return errors[static_cast<int>(error)]; }
  constexpr bool Writes(Variable variable) const { return variables[static_cast<int>(variable)]; }
  constexpr bool Plays(Line line) const { return lines[static_cast<int>(line)]; }
  constexpr bool Plays() const {
    for (bool plays : lines)
      if (plays) return true;
    return false;
  }
  constexpr bool Reads(Variable variable) const { return reads[static_cast<int>(variable)]; }
  constexpr bool Reads(VariablePattern pattern) const { return patternReads[static_cast<int>(pattern)].has_value(); }
  constexpr void Add(Error error) { errors[static_cast<int>(error)] = true; }
  constexpr void Add(Variable variable) { variables[static_cast<int>(variable)] = true; }
  constexpr void Add(Line line) { lines[static_cast<int>(line)] = true; }
  // What `other` may write and play besides this.
  constexpr void AddWrites(const Effects& other) {
    for (int i = 0; i < kErrorTextCount; ++i) errors[i] = errors[i] || other.errors[i];
    for (int i = 0; i < kVariableCount; ++i) variables[i] = variables[i] || other.variables[i];
    for (int i = 0; i < kLineCount; ++i) lines[i] = lines[i] || other.lines[i];
  }
  constexpr void AddRead(Variable variable) { reads[static_cast<int>(variable)] = true; }
  constexpr void AddRead(VariablePattern pattern, int param) { patternReads[static_cast<int>(pattern)] = param; }
};

namespace detail {
template <typename P>
inline constexpr std::uint32_t kIdOf = 0;
#define QV_ACTION(id, routine, ...) \
  template <>                       \
  inline constexpr std::uint32_t kIdOf<params::routine> = id;
#include "frame/Catalogue.def"

inline constexpr std::size_t kPlaceCount = static_cast<std::size_t>(lifecycle::Place::Count);

consteval std::array<Effects, kPlaceCount> MakeFeatureEffects() {
  std::array<Effects, kPlaceCount> all{};
#define QV_FEATURE_WRITES(place, kind, name) all[static_cast<std::size_t>(lifecycle::Place::place)].Add(kind::name);
#define QV_FEATURE_PLAYS(place, line) all[static_cast<std::size_t>(lifecycle::Place::place)].Add(Line::line);
#include "frame/Catalogue.def"
  return all;
}
inline constexpr std::array<Effects, kPlaceCount> kFeatureEffects = MakeFeatureEffects();

consteval std::array<Effects, kLastActionId + 1> MakeEffects() {
  std::array<Effects, kLastActionId + 1> all{};
#define QV_WRITES(routine, kind, name) all[kIdOf<params::routine>].Add(kind::name);
#define QV_READS(routine, kind, name, ...) \
  all[kIdOf<params::routine>].AddRead(kind::name __VA_OPT__(, static_cast<int>(params::routine::__VA_ARGS__)));
#define QV_PLAYS(routine, line) all[kIdOf<params::routine>].Add(Line::line);
#define QV_STARTS(routine, place) all[kIdOf<params::routine>].starts = lifecycle::Place::place;
#define QV_ARMS(routine, place) all[kIdOf<params::routine>].arms = lifecycle::Place::place;
#include "frame/Catalogue.def"
  // What the feature an action starts or arms does later, the action declares too.
  for (Effects& effects : all) {
    if (effects.starts) effects.AddWrites(kFeatureEffects[static_cast<std::size_t>(*effects.starts)]);
    if (effects.arms) effects.AddWrites(kFeatureEffects[static_cast<std::size_t>(*effects.arms)]);
  }
  return all;
}
}  // namespace detail

// The name of a feature's place in the lifecycle, as the QV_STARTS and QV_ARMS rows spell it;
// "?" for a place no row names.
constexpr const char* PlaceName(lifecycle::Place place) {
  struct Named {
    lifecycle::Place place;
    const char* name;
  };
  constexpr Named kNamed[] = {
#define QV_STARTS(routine, place) {lifecycle::Place::place, #place},
#define QV_ARMS(routine, place) {lifecycle::Place::place, #place},
#include "frame/Catalogue.def"
  };
  for (const Named& named : kNamed)
    if (named.place == place) return named.name;
  return "?";
}

// What the feature at a place writes and plays while it runs (its QV_FEATURE_WRITES and
// QV_FEATURE_PLAYS rows).
constexpr const Effects& FeatureEffects(lifecycle::Place place) {
  return detail::kFeatureEffects[static_cast<std::size_t>(place)];
}

// Indexed by ActionId; index 0 and ids of no action declare nothing.
inline constexpr std::array<Effects, kLastActionId + 1> kEffectsById = detail::MakeEffects();
template <typename P>
inline constexpr const Effects& kEffectsOf = kEffectsById[detail::kIdOf<P>];

}  // namespace qv
