// The catalogue's words and features as the stress driver expands them: every QV_WORDS row
// reaches the words of its table, and every QV_STARTS row its action.
#include "tests/stress/Declared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace qvstress {
namespace {

const ParameterWords* Find(std::string_view action, std::string_view param) {
  for (const ParameterWords& row : DeclaredWords()) {
    const qv::CatalogueRow* catalogueRow = nullptr;
    for (const qv::CatalogueRow& r : qv::Catalogue())
      if (!r.IsGroup() && action == r.name) catalogueRow = &r;
    if (catalogueRow && action == row.action && param == catalogueRow->params.names[row.param]) return &row;
  }
  return nullptr;
}

TEST(DeclaredWords, EachParameterReachesTheWordsOfItsTable) {
  struct Case {
    const char* action;
    const char* param;
    const char* word;
  };
  const Case cases[] = {
      {"qvShowWindow", "State", "RestoreNoActive"}, {"qvSetWindowPos", "ZOrder", "AlwaysOnTop"},
      {"qvSetWindowPos", "SizeMode", "ClientSize"}, {"qvSetCustomWindowPos", "Mode", "PubPos"},
      {"qvShowInRectangle", "Target", "DeskTop"},   {"qvColorBox", "Colour", "MoneyGreen"},
      {"qvColorBox", "Form", "R,G,B"},              {"qvFontBox", "Charset", "RUSSIAN_CHARSET"},
      {"qvFontBox", "Style", "Strikeout"},          {"qvTrayBalloon", "Icon", "PubIcon"},
      {"qvExitWindows", "Style", "ForceIfhung"},    {"qvSetMouseMonitor", "Mode", "Global"},
      {"qvConfigMouseMonitor", "Property", "GetInfo"}, {"qvClipboardMonitor", "On", "False"},
      {"qvDeleteFolder", "Undo", "Undo"},           {"qvOpenWithDefault", "Mode", "Edit"},
      {"qvClearIECache", "What", "Cookie"},         {"qvFileSetAtrribute", "Attribute", "ReadOnly"},
      {"qvConvertString", "Mode", "ColorToHTML"},   {"qvGetFileHash", "Mode", "SHA1"},
      {"qvGetStringHash", "Form", "Int"},           {"qvFindFiles", "Options", "NoExt"},
      {"qvFindFiles", "Command", "Suspend"},
  };
  for (const Case& c : cases) {
    const ParameterWords* row = Find(c.action, c.param);
    ASSERT_NE(row, nullptr) << c.action << " " << c.param;
    EXPECT_NE(std::find(row->words.begin(), row->words.end(), c.word), row->words.end())
        << c.action << " " << c.param << " " << c.word;
  }
}

TEST(DeclaredWords, RowsNameTextParametersAndEveryWordIsKeptOnce) {
  std::set<std::string> seen;
  const std::vector<std::string> all = AllDeclaredWords();
  for (const ParameterWords& row : DeclaredWords()) {
    const qv::CatalogueRow* action = nullptr;
    for (const qv::CatalogueRow& r : qv::Catalogue())
      if (!r.IsGroup() && std::string_view(r.name) == row.action) action = &r;
    ASSERT_NE(action, nullptr) << row.action;
    ASSERT_LT(row.param, action->params.count) << row.action;
    EXPECT_NE(action->params.kinds[row.param], qv::ParamKind::ResultVariable) << row.action << " " << row.table;
    EXPECT_FALSE(row.words.empty()) << row.table;
    for (std::string_view word : row.words) EXPECT_EQ(std::count(all.begin(), all.end(), word), 1) << word;
  }
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}

TEST(DeclaredFeatures, EachIsStartedByTheActionWhoseRowDeclaresIt) {
  std::set<std::string> starters;
  for (const DeclaredFeature& feature : kDeclaredFeatures) {
    starters.insert(feature.action);
    bool found = false;
    for (const qv::CatalogueRow& row : qv::Catalogue())
      if (!row.IsGroup() && std::string_view(row.name) == feature.action) {
        found = true;
        EXPECT_EQ(qv::kEffectsById[row.id].starts, feature.place) << feature.name;
      }
    EXPECT_TRUE(found) << feature.action;
  }
  // And no action starts a feature that the list leaves out, but one that also arms it where it
  // runs: a feature has one action that starts it anew.
  for (const qv::CatalogueRow& row : qv::Catalogue())
    if (!row.IsGroup() && !qv::kEffectsById[row.id].arms)
      EXPECT_EQ(qv::kEffectsById[row.id].starts.has_value(), starters.count(row.name) > 0) << row.name;
  for (const char* action : {"qvSetMouseMonitor", "qvTrayIcon", "qvSetOnMoveSize", "qvClipboardMonitor", "qvFindFiles"})
    EXPECT_EQ(starters.count(action), 1u) << action;
}

}  // namespace
}  // namespace qvstress
