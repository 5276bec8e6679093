// The one port to the publication: every host variable the plug-in writes, every text of
// "[LastError]" and every line of script it plays goes through a Port, typed by who speaks.
//
//   an action                 Port<params::qvName>, behind its ActionArgs (Action.h): what the
//                             action's catalogue rows declare (QV_WRITES, QV_PLAYS, its results)
//   a long-lived feature      Port<FeatureOf<Place::Name>>: what the feature's rows declare
//                             (QV_FEATURE_WRITES, QV_FEATURE_PLAYS), and the result variables
//                             the action that started it named
//
// Writing or playing what the speaker does not declare does not compile; the substitute host
// checks at run time that a feature speaks only while it runs (lifecycle::Running). The host's
// write services themselves are reachable from here only (HostWrites).
#pragma once

#include "frame/Catalogue.h"
#include "frame/Effects.h"
#include "frame/Feature.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace qv {

// A long-lived feature as a speaker, by its place.
template <lifecycle::Place place>
struct FeatureOf {};

// What a speaker declares: an action's rows (its enumeration of parameters), a feature's rows.
template <typename Speaker>
inline constexpr const Effects& kDeclaredBy = kEffectsOf<Speaker>;
template <lifecycle::Place place>
inline constexpr const Effects& kDeclaredBy<FeatureOf<place>> = FeatureEffects(place);

// What the catalogue says of an effect for a speaker: that it may write it (an error text, a
// variable of fixed name), read it (a variable of fixed name, a pattern of them) or play it (a
// line of script).
enum class Declaration { Writes, Reads, Plays };

// An effect the catalogue declares, as `how` says, for the speaker. Made from the enumerator at
// compile time, so writing, reading or playing what the speaker does not declare does not
// compile.
template <typename Speaker, typename Effect, Declaration how>
class Declared {
 public:
  consteval Declared(Effect effect) : effect_(effect) {
    if constexpr (how == Declaration::Writes) {
      if (!kDeclaredBy<Speaker>.Writes(effect)) throw "not declared for this speaker";
    } else if constexpr (how == Declaration::Reads) {
      if (!kDeclaredBy<Speaker>.Reads(effect)) throw "not declared for this speaker";
    } else {
      if (!kDeclaredBy<Speaker>.Plays(effect)) throw "not declared for this speaker";
    }
  }
  Effect Get() const { return effect_; }

 private:
  Effect effect_;
};
template <typename Speaker>
using DeclaredError = Declared<Speaker, Error, Declaration::Writes>;
template <typename Speaker>
using DeclaredVariable = Declared<Speaker, Variable, Declaration::Writes>;
template <typename Speaker, typename Source>
using DeclaredRead = Declared<Speaker, Source, Declaration::Reads>;
template <typename Speaker>
using DeclaredLine = Declared<Speaker, Line, Declaration::Plays>;

template <typename Speaker>
class Port;

// The host's services that write into the publication (HostServices.cpp), for the ports only.
class HostWrites {
  template <typename Speaker>
  friend class Port;
  static void SetVar(const char* name, const char* value);
  // Runs one line of script in the publication. The line is taken by value: the script it
  // runs may replace or free whatever the caller read it from (a monitor's command, a
  // subscription, the owner itself), so the caller checks afterwards that an owner it still
  // uses is the current one.
  static void PlayLine(std::string line);
};

template <typename Speaker>
class Port {
 public:
  // A variable of fixed name.
  void Write(DeclaredVariable<Speaker> variable, const std::string& value) const {
    HostWrites::SetVar(NameOf(variable.Get()), value.c_str());
  }
  // The variable a result parameter names (of the action itself, or of the action that
  // started the feature), as the catalogue says the parameter uses its text.
  void Write(const ResultTarget& result, const std::string& value) const {
    if (const auto name = result.VariableName()) HostWrites::SetVar(name->c_str(), value.c_str());
  }
  // "[LastError]" with one of the speaker's texts ("%s" and "%d" filled in by `fields`).
  void Report(DeclaredError<Speaker> error, std::initializer_list<std::string_view> fields = {}) const {
    HostWrites::SetVar(NameOf(Variable::LastError), FillIn(TextOf(error.Get()), fields).c_str());
  }
  // One of the speaker's texts filled in earlier (the message of an error a layer raised).
  void ReportKept(DeclaredError<Speaker> error, const std::string& text) const {
    (void)error;  // the kind of text, checked when this compiles; the text was made from it
    HostWrites::SetVar(NameOf(Variable::LastError), text.c_str());
  }
  // One of the speaker's lines, "%s" filled in by `fields`.
  void Play(DeclaredLine<Speaker> line, std::initializer_list<std::string_view> fields = {}) const {
    HostWrites::PlayLine(LineOf(line.Get(), fields));
  }
  // One of the speaker's lines made earlier and kept (the subroutine call an action made with
  // SubroutineCall, for the feature it starts to play later); empty plays nothing.
  void PlayKept(DeclaredLine<Speaker> line, std::string text) const {
    (void)line;  // the kind of line, checked when this compiles; the text was made from it
    if (!text.empty()) HostWrites::PlayLine(std::move(text));
  }
};

}  // namespace qv
