#include "host/Contract.h"

#include "frame/Catalogue.h"

namespace qvhost {

void Contract::Allowance::Add(const qv::CatalogueRow* row, const char* const* params) {
  if (!row) return;
  const qv::Effects& declared = qv::kEffectsById[row->id];
  effects.AddWrites(declared);
  for (int i = 0; i < qv::kVariableCount; ++i)
    if (declared.reads[i]) readable.insert(qv::kVariables[i].variable);
  for (int i = 0; i < qv::kVariablePatternCount; ++i)
    if (const std::optional<int> field = declared.patternReads[i]) {
      const char* text = params ? params[*field] : nullptr;
      readable.insert(qv::VariableOfPattern(static_cast<qv::VariablePattern>(i), text ? text : ""));
    }
  for (int i = 0; i < row->params.count; ++i) {
    if (row->params.kinds[i] != qv::ParamKind::ResultVariable) continue;
    const char* text = params ? params[i] : nullptr;
    const qv::ResultTarget target{row->params.uses[i], text ? text : ""};
    if (const auto name = target.VariableName()) results.insert(*name);
  }
}

bool Contract::Allowance::AllowsPlay(std::string_view line) const {
  for (int i = 0; i < qv::kLineCount; ++i)
    if (effects.lines[i] && qv::MatchesFilledIn(qv::kLines[i].line, line)) return true;
  return false;
}

bool Contract::Allowance::AllowsWrite(std::string_view name, std::string_view value) const {
  if (results.count(std::string(name))) return true;
  if (SameName(name, qv::vars::kLastError)) {
    for (int i = 0; i < qv::kErrorTextCount; ++i)
      if (effects.errors[i] && qv::MatchesFilledIn(qv::kErrorTexts[i].text, value)) return true;
    return false;
  }
  for (int i = 0; i < qv::kVariableCount; ++i)
    if (effects.variables[i] && SameName(name, qv::kVariables[i].variable)) return true;
  return false;
}

void Contract::Enter(std::int32_t actionId, const char* const* params) {
  const qv::CatalogueRow* row = qv::FindAction(static_cast<std::uint32_t>(actionId));
  Call call{actionId, {}};
  call.allowance.Add(row, params);
  if (row && qv::kEffectsById[row->id].Later()) features_.Add(row, params);
  calls_.push_back(std::move(call));
}

void Contract::Leave() {
  if (!calls_.empty()) calls_.pop_back();
}

void Contract::Wrote(std::string_view name, std::string_view value) {
  if (features_.AllowsWrite(name, value)) return;
  if (!calls_.empty() && calls_.back().allowance.AllowsWrite(name, value)) return;
  Breach(Where() + " wrote " + std::string(name) + "=" + std::string(value));
}

void Contract::Read(std::string_view name) {
  if (!calls_.empty() && calls_.back().allowance.readable.count(std::string(name))) return;
  if (calls_.empty())
    Breach("the plug-in, outside any action, read " + std::string(name));
  else
    Breach(Where() + " read " + std::string(name));
}

void Contract::Played(const std::string& line) {
  if (features_.AllowsPlay(line)) return;
  if (!calls_.empty() && calls_.back().allowance.AllowsPlay(line)) return;
  Breach(Where() + " played " + line);
}

std::string Contract::Where() const {
  if (calls_.empty()) return "the plug-in, outside any action and any feature an action started or armed,";
  const qv::CatalogueRow* row = qv::FindAction(static_cast<std::uint32_t>(calls_.back().actionId));
  return std::string("action ") + (row ? row->name : std::to_string(calls_.back().actionId)) +
         " (nothing in its catalogue rows declares it)";
}

void Contract::Breach(const std::string& what) { breaches_.push_back(what); }

}  // namespace qvhost
