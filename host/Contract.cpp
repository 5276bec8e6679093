/*
 * Checks what a plug-in does against what its catalogue rows declare, and records each undeclared
 * read, write or played line as a breach. Enter and Leave bracket an action and keep a stack of
 * calls; Wrote, Read and Played judge events in between or outside. Writes and played lines may be
 * covered by a running feature or by the innermost action, reads by that action alone. Sync
 * refreshes the set of running features before these decisions, except for reads.
 */
#include "host/Contract.h"

#include "frame/Catalogue.h"

#include <algorithm>

namespace qvhost {

// Without a row nothing is added, so an action unknown to the catalogue is allowed nothing by its
// own call.
void Contract::Allowance::Add(const qv::CatalogueRow* row, const char* const* params) {
  if (!row) return;
  const qv::Effects& declared = qv::kEffectsById[row->id];
  effects.AddWrites(declared);
  for (int i = 0; i < qv::kVariableCount; ++i)
    if (declared.reads[i]) readable.insert(qv::kVariables[i].variable);
  // A pattern's entry is the index of the parameter whose text completes the variable name; a null
  // parameter counts as empty text.
  for (int i = 0; i < qv::kVariablePatternCount; ++i)
    if (const std::optional<int> field = declared.patternReads[i]) {
      const char* text = params ? params[*field] : nullptr;
      readable.insert(qv::VariableOfPattern(static_cast<qv::VariablePattern>(i), text ? text : ""));
    }
  AddResults(row, params);
}

// Separate from Add because a feature takes over only the result variables of the actions that
// concern it, not their other effects. A parameter that yields no variable name adds nothing.
void Contract::Allowance::AddResults(const qv::CatalogueRow* row, const char* const* params) {
  if (!row) return;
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
  // The last-error variable is judged by its value: the text must match a declared error, and the
  // list of plain variables below is not consulted for it.
  if (SameName(name, qv::vars::kLastError)) {
    for (int i = 0; i < qv::kErrorTextCount; ++i)
      if (effects.errors[i] && qv::MatchesFilledIn(qv::kErrorTexts[i].text, value)) return true;
    return false;
  }
  for (int i = 0; i < qv::kVariableCount; ++i)
    if (effects.variables[i] && SameName(name, qv::kVariables[i].variable)) return true;
  return false;
}

namespace {

// Whether the action starts or arms the feature at `place`.
bool Concerns(const qv::CatalogueRow* row, qv::lifecycle::Place place) {
  if (!row) return false;
  const qv::Effects& declared = qv::kEffectsById[row->id];
  return declared.starts == place || declared.arms == place;
}

}  // namespace

void Contract::Sync() {
  // Built afresh, so a feature that is no longer reported drops out when this replaces running_.
  std::map<qv::lifecycle::Place, Running> now;
  const std::string said = runningFeatures ? runningFeatures() : std::string();
  std::size_t i = 0;
  while (i < said.size()) {
    // Words are "name:start" separated by blanks. In "A:5 B:9" the first word ends at 3 and the
    // next starts at 4; for the last, find gives npos and min cuts it to the length 7.
    const std::size_t end = std::min(said.find(' ', i), said.size());
    const std::string word = said.substr(i, end - i);
    i = end + 1;
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = word.substr(0, colon), start = word.substr(colon + 1);
    for (std::size_t p = 0; p < static_cast<std::size_t>(qv::lifecycle::Place::Count); ++p) {
      const auto place = static_cast<qv::lifecycle::Place>(p);
      if (name != qv::PlaceName(place)) continue;
      const auto was = running_.find(place);
      // The same start value means the same run, which keeps the result variables it has gathered.
      // A different one is a restart and begins with a new allowance.
      if (was != running_.end() && was->second.start == start) {
        now[place] = std::move(was->second);
        break;
      }
      Running fresh{start, {}};
      fresh.allowance.effects = qv::FeatureEffects(place);
      // Started by the innermost running action that starts or arms it.
      for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
        const qv::CatalogueRow* row = qv::FindAction(static_cast<std::uint32_t>(call->actionId));
        if (!Concerns(row, place)) continue;
        // If no call on the stack concerns the feature, it is left with its own declared effects.
        fresh.allowance.AddResults(row, call->params);
        break;
      }
      now[place] = std::move(fresh);
      break;
    }
  }
  running_ = std::move(now);
}

void Contract::Enter(std::int32_t actionId, const char* const* params) {
  // Done before the new call is pushed, so that a feature already running is not credited to this
  // action.
  Sync();
  const qv::CatalogueRow* row = qv::FindAction(static_cast<std::uint32_t>(actionId));
  // Sync reads these parameters again as late as Leave, so the caller must keep them alive until
  // then.
  Call call{actionId, params, {}};
  call.allowance.Add(row, params);
  // An action that gives a running feature more to do names the variables it writes later.
  for (auto& [place, running] : running_)
    if (Concerns(row, place)) running.allowance.AddResults(row, params);
  calls_.push_back(std::move(call));
}

void Contract::Leave() {
  Sync();  // a feature the action started takes its result variables now
  // A Leave without a matching Enter does nothing here.
  if (!calls_.empty()) calls_.pop_back();
}

void Contract::Wrote(std::string_view name, std::string_view value) {
  // The feature may have started since the last event, in the middle of the action. Running
  // features are asked even during an action, as either may be the writer.
  Sync();
  for (const auto& [place, running] : running_)
    if (running.allowance.AllowsWrite(name, value)) return;
  if (!calls_.empty() && calls_.back().allowance.AllowsWrite(name, value)) return;
  Breach(Where() + " wrote " + std::string(name) + "=" + std::string(value));
}

void Contract::Read(std::string_view name) {
  // Being allowed to write a variable does not allow reading it, and an outer action's reads do
  // not cover a nested one.
  if (!calls_.empty() && calls_.back().allowance.readable.count(std::string(name))) return;
  if (calls_.empty())
    Breach("the plug-in, outside any action, read " + std::string(name));
  else
    Breach(Where() + " read " + std::string(name));
}

void Contract::Played(const std::string& line) {
  Sync();
  for (const auto& [place, running] : running_)
    if (running.allowance.AllowsPlay(line)) return;
  if (!calls_.empty() && calls_.back().allowance.AllowsPlay(line)) return;
  Breach(Where() + " played " + line);
}

std::string Contract::Where() const {
  if (calls_.empty()) {
    std::string running;
    for (const auto& [place, feature] : running_) running += std::string(running.empty() ? "" : ", ") + qv::PlaceName(place);
    // Ends in a comma so that the caller's " wrote ..." or " played ..." completes the sentence.
    return "the plug-in, outside any action, with " + (running.empty() ? std::string("no feature") : running) +
           " running (none of whose rows declares it),";
  }
  const qv::CatalogueRow* row = qv::FindAction(static_cast<std::uint32_t>(calls_.back().actionId));
  // An id without a row is shown as its number, as in "action 7".
  return std::string("action ") + (row ? row->name : std::to_string(calls_.back().actionId)) +
         " (nothing in its catalogue rows declares it)";
}

// Only records, in order and with repeats; the plug-in's call goes on undisturbed.
void Contract::Breach(const std::string& what) { breaches_.push_back(what); }

}  // namespace qvhost
