// Holds the plug-in to its catalogue at run time: every variable it writes and every line it
// plays, while an action runs or later through a feature an action started or armed (its
// QV_STARTS or QV_ARMS row), must be one the catalogue declares for that action (its result
// variables, its QV_WRITES rows, the lines of its QV_PLAYS rows), and what an action that starts and arms nothing
// declares holds only while it runs. Every variable the plug-in reads must be one that the
// running action declares (its QV_READS rows, a pattern filled in with the text of the parameter
// the row names). What is not declared is kept as a breach, which the test bench and qvhost
// report.
#pragma once

#include "frame/Effects.h"
#include "host/Names.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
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

 private:
  // What one action, or all the features started so far, may do.
  struct Allowance {
    qv::Effects effects;
    std::set<std::string, NameLess> results;   // the variables its result parameters named
    std::set<std::string, NameLess> readable;  // the variables it may read
    void Add(const qv::CatalogueRow* row, const char* const* params);  // nothing for no row
    bool AllowsWrite(std::string_view name, std::string_view value) const;
    bool AllowsPlay(std::string_view line) const;
  };
  struct Call {
    std::int32_t actionId;
    Allowance allowance;
  };

  std::string Where() const;
  void Breach(const std::string& what);

  std::vector<Call> calls_;
  Allowance features_;  // of every action so far that started or armed a feature: it writes at any time
  std::vector<std::string> breaches_;
};

}  // namespace qvhost
