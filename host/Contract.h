// Holds the plug-in to its catalogue at run time: every variable it writes and every line it
// plays must be one that the action running now declares (its result variables, its QV_WRITES
// rows, the lines of its QV_PLAYS rows, and what the feature it starts or arms declares), or
// one that a long-lived feature running at that moment declares (its QV_FEATURE_WRITES and
// QV_FEATURE_PLAYS rows, and the result variables named by the actions that started or armed it
// since it started). Which features run, and since which start, the plug-in's test builds say
// (lifecycle::kRunningFeaturesVariable, read before every check): a feature that has stopped,
// or a plug-in that says nothing, may write and play nothing after its action has returned.
// Every variable the plug-in reads must be one that the running action declares (its QV_READS
// rows, a pattern filled in with the text of the parameter the row names). What is not
// declared is kept as a breach, which the test bench and qvhost report.
#pragma once

#include "frame/Effects.h"
#include "host/Names.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvhost {

class Contract {
 public:
  // An action starts and ends (calls nest: an action may play a line that runs another).
  void Enter(std::int32_t actionId, const char* const* params);
  void Leave();

  // What the plug-in did through the host's services.
  void Wrote(std::string_view name, std::string_view value);
  void Read(std::string_view name);
  void Played(const std::string& line);

  const std::vector<std::string>& Breaches() const { return breaches_; }
  std::vector<std::string> TakeBreaches() { return std::exchange(breaches_, {}); }  // for a test that causes them

  // The plug-in's word on the features running now, "Place:start ..." (its place's name, and
  // a number that grows with every start); read before every check. Empty: none runs.
  std::function<std::string()> runningFeatures;

 private:
  // What one action, or all the features started so far, may do.
  struct Allowance {
    qv::Effects effects;
    std::set<std::string, NameLess> results;   // the variables its result parameters named
    std::set<std::string, NameLess> readable;  // the variables it may read
    void Add(const qv::CatalogueRow* row, const char* const* params);  // nothing for no row
    void AddResults(const qv::CatalogueRow* row, const char* const* params);
    bool AllowsWrite(std::string_view name, std::string_view value) const;
    bool AllowsPlay(std::string_view line) const;
  };
  struct Call {
    std::int32_t actionId;
    const char* const* params;  // the host's, alive while the action runs
    Allowance allowance;
  };
  // A feature the plug-in says runs: since which start, and what it may do.
  struct Running {
    std::string start;
    Allowance allowance;
  };

  std::string Where() const;
  void Breach(const std::string& what);

  // Takes the plug-in's word on its features: a feature started anew may do what its rows and
  // the running action that starts or arms it declare; a stopped one, nothing.
  void Sync();

  std::vector<Call> calls_;
  std::map<qv::lifecycle::Place, Running> running_;
  std::vector<std::string> breaches_;
};

}  // namespace qvhost
