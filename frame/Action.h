// What an action routine sees: its parameter texts, read by the names the catalogue gives them,
// readers for them that apply the user's regional settings, and writers for its results.
#pragma once

#include "frame/Catalogue.h"
#include "frame/Effects.h"
#include "frame/Handles.h"
#include "frame/Port.h"
#include "frame/ScriptTexts.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// What an action answers when its routine fails unexpectedly (an exception out of the layers):
// False, unless the catalogue gives the action another answer.
template <typename P>
inline constexpr bool kFailureAnswer = false;
#define QV_FAILURE_ANSWER(routine, answer) \
  template <>                              \
  inline constexpr bool kFailureAnswer<params::routine> = answer;
#include "frame/Catalogue.def"

// A parameter of P that is a result variable. Made from the enumerator at compile time, so
// writing into a parameter that is not a result does not compile.
template <typename P>
class ResultParam {
 public:
  consteval ResultParam(P param) : param_(param) {
    if (kParamsOf<P>.kinds[static_cast<int>(param)] != ParamKind::ResultVariable) throw "not a result variable";
  }
  P Param() const { return param_; }
  NameUse Use() const { return kParamsOf<P>.uses[static_cast<int>(param_)]; }

 private:
  P param_;
};

// A parameter of P that the action reads: any kind but a result variable. Made from the
// enumerator at compile time, so reading a result variable as a number or a flag does not
// compile.
template <typename P>
class InputParam {
 public:
  consteval InputParam(P param) : param_(param) {
    if (kParamsOf<P>.kinds[static_cast<int>(param)] == ParamKind::ResultVariable) throw "a result variable";
  }
  P Param() const { return param_; }

 private:
  P param_;
};

// How an action writes and plays: through its port (Port.h), which takes only what the action's
// rows declare. The one way the actions read the publication's variables: the variable's
// current value, empty when the host gives none.
std::string ReadVariable(const char* name);

// The decimal separator of the user's regional settings (its first byte).
char UserDecimalSeparator();

// The parameter texts of one call of the action whose enumeration is P. A parameter is named by
// its enumerator only, so a routine cannot read one its action does not have. Input parameters
// are read as text or through the readers (Number, Flag, IsTrue, Window); results are written
// through Write*, which apply the catalogue's NameUse: a routine never looks at an empty
// variable name itself, but asks Wanted() where the result is its only product. The host
// variables the action declares it reads are read through Read.
template <typename P>
class ActionArgs {
 public:
  explicit ActionArgs(const char* const* texts) : texts_(texts) {}

  // An input parameter's text; a missing text (a null pointer from the host) reads as empty.
  // A result parameter's text is reached only through Wanted, Write* and Target.
  const char* c_str(InputParam<P> param) const { return Text(param.Param()); }
  std::string_view operator[](InputParam<P> param) const { return Text(param.Param()); }

  // The readers of ScriptTexts.h; nothing when the text is not one of the kind.
  std::optional<std::int32_t> Number(InputParam<P> param) const {  // an integer text
    std::int32_t value = 0;
    return TryTextToInt(Text(param.Param()), value) ? std::optional(value) : std::nullopt;
  }
  std::optional<bool> Flag(InputParam<P> param) const {  // a boolean text
    bool value = false;
    return TryTextToBool(Text(param.Param()), value, UserDecimalSeparator()) ? std::optional(value) : std::nullopt;
  }
  bool IsTrue(InputParam<P> param) const { return Flag(param).value_or(false); }  // false for any other text
  NamedWindow Window(InputParam<P> param) const {  // a handle text; the null handle for "0"
    return WindowOfHandleText(Text(param.Param()));
  }

  // Whether the result will be written: false for an empty name of an IfNamed result.
  bool Wanted(ResultParam<P> result) const { return Target(result).VariableName().has_value(); }
  void Write(ResultParam<P> result, const char* value) const { port_.Write(Target(result), value); }
  // The result's variable, for a write after the routine has returned.
  ResultTarget Target(ResultParam<P> result) const { return {result.Use(), Text(result.Param())}; }
  void Write(ResultParam<P> result, const std::string& value) const { Write(result, value.c_str()); }
  // A number as decimal text, a flag as "True" or "False".
  void WriteNumber(ResultParam<P> result, std::int64_t value) const { Write(result, std::to_string(value)); }
  void WriteFlag(ResultParam<P> result, bool value) const { Write(result, value ? "True" : "False"); }

  // A variable of fixed name, and "[LastError]" with one of the action's error texts ("%s" and
  // "%d" filled in by `fields`).
  void Write(DeclaredVariable<P> variable, const std::string& value) const { port_.Write(variable, value); }
  void Report(DeclaredError<P> error, std::initializer_list<std::string_view> fields = {}) const {
    port_.Report(error, fields);
  }
  // One of the action's lines of script, played in the publication now ("%s" filled in).
  void Play(DeclaredLine<P> line, std::initializer_list<std::string_view> fields = {}) const {
    port_.Play(line, fields);
  }

  // A host variable of fixed name, and the variable of a pattern filled in with the text of the
  // parameter its row names ("[" + args[Name] + ".WinHandle]").
  std::string Read(DeclaredRead<P, Variable> variable) const { return ReadVariable(NameOf(variable.Get())); }
  std::string Read(DeclaredRead<P, VariablePattern> pattern) const {
    const int field = *kEffectsOf<P>.patternReads[static_cast<int>(pattern.Get())];
    return ReadVariable(VariableOfPattern(pattern.Get(), Text(static_cast<P>(field))).c_str());
  }

 private:
  const char* Text(P param) const {
    const char* text = texts_[static_cast<int>(param)];
    return text ? text : "";
  }

  const char* const* texts_;
  Port<P> port_;
};

// The routine of every action, named as the action. A routine's body starts with
// "using enum params::<action>;" and then reads args[Name].
namespace actions {
#define QV_ACTION(id, routine, ...) bool routine(const ActionArgs<params::routine>& args);
#include "frame/Catalogue.def"
}  // namespace actions

}  // namespace qv
