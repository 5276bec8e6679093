// Keyword tables: the one shape of every list of words an action reads (option words, modes,
// names of colours and character sets), and their readers. A word matches whole, its ASCII
// letters in any case (SameTextAscii); nothing is trimmed. Portable.
//
// Every table is an `inline constexpr` array at namespace scope in the header of the layer that
// reads it, and frame/Catalogue.def names it under each action parameter that takes its words
// (QV_WORDS rows); no word is compared by hand elsewhere (tools/check-layers.sh).
#pragma once

#include "frame/ScriptTexts.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace qv {

template <typename T>
struct Keyword {
  std::string_view word;
  T value;
};

template <typename Table>
using KeywordValue = std::remove_cvref_t<decltype(std::begin(std::declval<const Table&>())->value)>;

// The words of a boolean parameter (args.Flag, args.IsTrue), beside the numbers TryTextToBool
// reads.
inline constexpr Keyword<bool> kFlagWords[] = {{"True", true}, {"False", false}};

// The value of the first entry whose word matches; nothing when none does.
template <typename Table>
std::optional<KeywordValue<Table>> FindKeyword(const Table& table, std::string_view word) {
  for (const auto& entry : table)
    if (SameTextAscii(word, entry.word)) return entry.value;
  return std::nullopt;
}

// The word of the first entry with the value; nothing when none has it.
template <typename Table>
std::optional<std::string_view> KeywordOf(const Table& table, const KeywordValue<Table>& value) {
  for (const auto& entry : table)
    if (entry.value == value) return entry.word;
  return std::nullopt;
}

// An "A + B" option text: spaces are dropped, the rest is split at every "+", and each flag of
// the table is set when its word is one of the items. The table maps words to the flag
// members of Options.
template <typename Options, typename Table>
Options ReadOptionWords(std::string_view text, const Table& flags) {
  std::string items;
  items.reserve(text.size());
  for (char c : text)
    if (c != ' ') items += c;
  Options options{};
  for (const auto& [word, flag] : flags) options.*flag = ListHasItem(items, "+", word);
  return options;
}

}  // namespace qv
