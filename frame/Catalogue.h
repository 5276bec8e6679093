// The action catalogue as data: what the host is told about every group and action.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace qv {

// What the host's editor asks for in a parameter. Every parameter still reaches the action as
// text.
enum class ParamKind : std::uint8_t {
  None = 0,
  Text = 1,
  Number = 3,
  Coordinate = 4,
  FileName = 5,
  ResultVariable = 6,
  ObjectName = 8,
  Picture = 10,
};

inline constexpr int kMaxParams = 7;

// The counts of the catalogue, derived from the table.
inline constexpr int kGroupCount = 0
#define QV_GROUP(...) +1
#include "frame/Catalogue.def"
    ;
inline constexpr int kActionCount = 0
#define QV_ACTION(...) +1
#include "frame/Catalogue.def"
    ;
inline constexpr int kRowCount = kGroupCount + kActionCount;
// The highest ActionId; ids run from 1 to it, each once (checked where the table is expanded).
inline constexpr std::uint32_t kLastActionId = std::max<std::uint32_t>({0u
#define QV_ACTION(id, ...) , id
#include "frame/Catalogue.def"
});

struct ParamKinds {
  std::array<ParamKind, kMaxParams> kinds{};
  int count = 0;
};

template <typename... K>
constexpr ParamKinds MakeParamKinds(K... kinds) {
  static_assert(sizeof...(K) <= kMaxParams);
  return ParamKinds{{kinds...}, static_cast<int>(sizeof...(K))};
}

struct CatalogueRow {
  std::uint32_t id;       // 0 for a group header
  const char* name;       // group title (code page 1251) or action name
  const char* hint;       // code page 1251; "" for a group header
  const char* gloss;      // English, for the reference only
  ParamKinds params;

  constexpr bool IsGroup() const { return id == 0; }
  std::span<const ParamKind> Kinds() const { return {params.kinds.data(), std::size_t(params.count)}; }
};

// All rows, in registration order.
std::span<const CatalogueRow> Catalogue();

// The row of an action, or nullptr for an id that names no action.
const CatalogueRow* FindAction(std::uint32_t id);

// The group header that an action belongs to.
const CatalogueRow& GroupOf(const CatalogueRow& action);

}  // namespace qv
