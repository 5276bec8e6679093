// What the catalogue declares that the stress driver plays with, expanded from its rows: the words
// every action parameter reads (QV_WORDS, the hostile driver's keywords) and the long-lived
// features the actions start (QV_STARTS, the features the unload cycles leave running).
// Portable: the native unit tests hold the expansion to the tables.
#pragma once

#include "frame/Effects.h"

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
  qv::lifecycle::Place place;
  const char* name;    // the place's name, as the row gives it (PlaceName)
  const char* action;
};

// One entry per QV_STARTS row, in the catalogue's order.
inline constexpr DeclaredFeature kDeclaredFeatures[] = {
#define QV_STARTS(routine, place) {qv::lifecycle::Place::place, qv::PlaceName(qv::lifecycle::Place::place), #routine},
#include "frame/Catalogue.def"
};

}  // namespace qvstress
