// Seeded, reproducible hostile parameter texts for every kind of action parameter: empty, very
// long, every byte value, numbers at and past the edges, keywords in odd case, padded and
// misspelt, stale and foreign window handles, awkward paths, names of variables that do not
// exist. Portable: the driver under Wine and the native unit tests share it.
#pragma once

#include "frame/Catalogue.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qvstress {

struct HostileContext {
  std::vector<std::string> keywords;  // every word of every word list
  std::vector<std::string> handles;   // window handle texts worth trying (destroyed, foreign, ...)
  std::string scratch;                // a folder the paths may point into, with its separator
};

class HostileTexts {
 public:
  HostileTexts(std::uint64_t seed, HostileContext context);

  // One parameter text for a parameter of this kind.
  std::string Next(qv::ParamKind kind);

  // The families on their own (for tests and for targeted runs).
  std::string Number();
  std::string Keyword();
  std::string Path();
  std::string Variable();
  std::string Bytes();
  std::string Long();

  std::mt19937_64& Random() { return random_; }

 private:
  std::size_t Below(std::size_t n) { return n ? std::size_t(random_() % n) : 0; }
  bool OneIn(unsigned n) { return Below(n) == 0; }
  std::string Pick(const std::vector<std::string>& list) { return list.empty() ? std::string() : list[Below(list.size())]; }
  std::string Handle();
  std::string Mangle(std::string word);

  std::mt19937_64 random_;
  HostileContext context_;
};

}  // namespace qvstress
