// The action catalogue as data: what the host is told about every group and action.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

// What a result parameter's text is to the action, written as a third word in the table where it
// is not the usual one:
//   AsGiven    the variable's name, passed to the host as received, also when it is empty;
//   IfNamed    the same, but an empty name writes nothing, and the action skips the work whose
//              only product the result is;
//   Bracketed  the bare name: the variable is "[" + its first 255 characters + "]".
enum class NameUse : std::uint8_t { AsGiven, IfNamed, Bracketed };

// The variable one call's result parameter names, kept for a write that comes later (a search
// that ends after its action has returned).
struct ResultTarget {
  NameUse use = NameUse::AsGiven;
  std::string text;  // the parameter's text
  // The variable's name as the host is to get it; nothing where the rule writes nothing.
  std::optional<std::string> VariableName() const {
    switch (use) {
      case NameUse::IfNamed:
        if (text.empty()) return std::nullopt;
        break;
      case NameUse::Bracketed: return "[" + std::string(std::string_view(text).substr(0, 255)) + "]";
      case NameUse::AsGiven: break;
    }
    return text;
  }
};

inline constexpr int kMaxParams = 7;

// Expanding a row's parameters, each written "(Kind, Name)" or "(Kind, Name, NameUse)" in the table:
//   QV_PARAM_NAMES(params...)   ->  Name1, Name2, ...
//   QV_PARAM_ENTRIES(params...) ->  Param{Kind1, "Name1"}, Param{Kind2, "Name2", Use2}, ...
#define QV_PARAM_NAME_(kind, name, ...) name
#define QV_PARAM_ENTRY_(kind, name, ...) \
  ::qv::Param{::qv::ParamKind::kind, #name __VA_OPT__(, ::qv::NameUse::__VA_ARGS__)}
#define QV_PARAM_NAMES(...) QV_PARAM_MAP_(QV_PARAM_NAME_, __VA_ARGS__)
#define QV_PARAM_ENTRIES(...) QV_PARAM_MAP_(QV_PARAM_ENTRY_, __VA_ARGS__)
// F applied to each of up to kMaxParams parenthesised pairs, comma-separated.
#define QV_PARAM_MAP_(F, ...) __VA_OPT__(QV_PARAM_MAP1_(F, __VA_ARGS__))
#define QV_PARAM_MAP1_(F, p, ...) F p __VA_OPT__(, QV_PARAM_MAP2_(F, __VA_ARGS__))
#define QV_PARAM_MAP2_(F, p, ...) F p __VA_OPT__(, QV_PARAM_MAP3_(F, __VA_ARGS__))
#define QV_PARAM_MAP3_(F, p, ...) F p __VA_OPT__(, QV_PARAM_MAP4_(F, __VA_ARGS__))
#define QV_PARAM_MAP4_(F, p, ...) F p __VA_OPT__(, QV_PARAM_MAP5_(F, __VA_ARGS__))
#define QV_PARAM_MAP5_(F, p, ...) F p __VA_OPT__(, QV_PARAM_MAP6_(F, __VA_ARGS__))
#define QV_PARAM_MAP6_(F, p, ...) F p __VA_OPT__(, QV_PARAM_MAP7_(F, __VA_ARGS__))
#define QV_PARAM_MAP7_(F, p, ...) F p __VA_OPT__(QV_PARAM_TOO_MANY_)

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

struct Param {
  ParamKind kind;
  const char* name;  // as the routine and the reference name it; never sent to the host
  NameUse use = NameUse::AsGiven;
};

// An action's parameters in the order the host passes them.
struct Params {
  std::array<ParamKind, kMaxParams> kinds{};
  std::array<const char*, kMaxParams> names{};
  std::array<NameUse, kMaxParams> uses{};
  int count = 0;
};

template <typename... P>
constexpr Params MakeParams(P... params) {
  static_assert(sizeof...(P) <= kMaxParams);
  return Params{{params.kind...}, {params.name...}, {params.use...}, static_cast<int>(sizeof...(P))};
}

// One enumeration per action, named as the action, of its parameters in catalogue order:
// params::qvColorBox::Left is the second parameter of qvColorBox.
namespace params {
#define QV_ACTION(id, routine, hint, gloss, ...) enum class routine { QV_PARAM_NAMES(__VA_ARGS__) };
#include "frame/Catalogue.def"
}  // namespace params

// Each action's parameters as the catalogue describes them: kParamsOf<params::qvColorBox>.
template <typename P>
inline constexpr Params kParamsOf{};
#define QV_ACTION(id, routine, hint, gloss, ...) \
  template <>                                    \
  inline constexpr Params kParamsOf<params::routine> = MakeParams(QV_PARAM_ENTRIES(__VA_ARGS__));
#include "frame/Catalogue.def"

struct CatalogueRow {
  std::uint32_t id;       // 0 for a group header
  const char* name;       // group title (code page 1251) or action name
  const char* hint;       // code page 1251; "" for a group header
  const char* gloss;      // English, for the reference only
  Params params;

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
