#include "tests/stress/Declared.h"

// The layers whose tables the QV_WORDS rows name: a table a row names and no header here
// declares does not compile.
#include "desktop/DialogState.h"
#include "desktop/SessionEnd.h"
#include "desktop/TrayRecord.h"
#include "files/FileRules.h"
#include "files/FindFilesComponent.h"
#include "frame/Keywords.h"
#include "monitors/MouseEvents.h"
#include "text/ColorText.h"
#include "text/FileDigests.h"
#include "text/StringConversions.h"
#include "text/TextDigest.h"
#include "windows/WindowTexts.h"

#include <algorithm>

namespace qvstress {
namespace {

template <typename Table>
std::vector<std::string_view> WordsOf(const Table& table) {
  std::vector<std::string_view> words;
  for (const auto& entry : table) words.push_back(entry.word);
  return words;
}

}  // namespace

const std::vector<ParameterWords>& DeclaredWords() {
  using namespace qv;  // the rows name their tables as they are reached from namespace qv
  static const std::vector<ParameterWords> rows = {
#define QV_WORDS(routine, param, table) {#routine, static_cast<int>(params::routine::param), #table, WordsOf(table)},
#include "frame/Catalogue.def"
  };
  return rows;
}

std::vector<std::string> AllDeclaredWords() {
  std::vector<std::string> all;
  for (const ParameterWords& row : DeclaredWords())
    for (std::string_view word : row.words)
      if (std::find(all.begin(), all.end(), word) == all.end()) all.emplace_back(word);
  return all;
}

}  // namespace qvstress
