#include "frame/Catalogue.h"

#include "frame/Cp1251.h"

namespace qv {
namespace {

constexpr CatalogueRow kRows[] = {
#define QV_GROUP(title, gloss) {0, cp1251<title>, "", gloss, Params{}},
#define QV_ACTION(id, routine, hint, gloss, ...) \
  {id, #routine, cp1251<hint>, gloss, kParamsOf<params::routine>},
#include "frame/Catalogue.def"
};

// The row index of every ActionId, checked at compile time: each id 1..kLastActionId exactly once.
constexpr std::array<int, kLastActionId + 1> kRowOfId = [] {
  std::array<int, kLastActionId + 1> index{};
  index.fill(-1);
  for (int row = 0; row < int(std::size(kRows)); ++row) {
    const std::uint32_t id = kRows[row].id;
    if (id == 0) continue;
    if (id > kLastActionId || index[id] != -1) throw "ActionId out of range or registered twice";
    index[id] = row;
  }
  for (std::uint32_t id = 1; id <= kLastActionId; ++id)
    if (index[id] == -1) throw "ActionId missing from the catalogue";
  return index;
}();

static_assert(std::size(kRows) == std::size_t(kRowCount));
static_assert(kRows[0].IsGroup(), "the catalogue opens with a group");

}  // namespace

std::span<const CatalogueRow> Catalogue() { return kRows; }

const CatalogueRow* FindAction(std::uint32_t id) {
  if (id == 0 || id > kLastActionId) return nullptr;
  return &kRows[kRowOfId[id]];
}

const CatalogueRow& GroupOf(const CatalogueRow& action) {
  const CatalogueRow* row = &action;
  while (!row->IsGroup()) --row;
  return *row;
}

}  // namespace qv
