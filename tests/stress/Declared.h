// What the catalogue declares that the stress driver plays with, expanded from its rows: the words
// every action parameter reads (QV_WORDS, the hostile driver's keywords) and the long-lived
// features the actions start (QV_STARTS, the features the unload cycles leave running).
// Portable: the native unit tests hold the expansion to the tables.
#pragma once

#include "frame/Effects.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qvstress {

// The words one parameter of one action reads.
struct ParameterWords {
  const char* action;
  int param;          // the parameter's index in the action's row
  const char* table;  // the table as the row names it
  std::vector<std::string_view> words;
};

// One entry per QV_WORDS row, in the catalogue's order.
const std::vector<ParameterWords>& DeclaredWords();

// Every declared word once, in the catalogue's order.
std::vector<std::string> AllDeclaredWords();

// A long-lived feature and the action that starts it.
struct DeclaredFeature {
  qv::lifecycle::Place place{};
  const char* name = nullptr;  // the place's name, as the row gives it (PlaceName)
  const char* action = nullptr;
};

namespace detail {
struct StartRow {
  DeclaredFeature feature;
  bool alsoArms;  // starts the feature where none runs, else arms it (the balloon's icon)
};
inline constexpr StartRow kStartRows[] = {
#define QV_STARTS(routine, place)                                                                      \
  {{qv::lifecycle::Place::place, qv::PlaceName(qv::lifecycle::Place::place), #routine},                 \
   qv::kEffectsOf<qv::params::routine>.arms.has_value()},
#include "frame/Catalogue.def"
};
constexpr std::size_t StarterCount() {
  std::size_t count = 0;
  for (const StartRow& row : kStartRows) count += row.alsoArms ? 0 : 1;
  return count;
}
}  // namespace detail

// One entry per QV_STARTS row of an action that only starts its feature, in the catalogue's order.
inline constexpr auto kDeclaredFeatures = [] {
  std::array<DeclaredFeature, detail::StarterCount()> features{};
  std::size_t next = 0;
  for (const detail::StartRow& row : detail::kStartRows)
    if (!row.alsoArms) features[next++] = row.feature;
  return features;
}();

}  // namespace qvstress
