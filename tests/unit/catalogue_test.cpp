// The catalogue against the reference listing in tests/data/catalogue.tsv (UTF-8, one row per
// registration call: id, name, count, kinds, hint).
#include "frame/Catalogue.h"
#include "frame/Cp1251.h"
#include "frame/Effects.h"
#include "tests/support/catalogue_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

std::string KindsText(const CatalogueRow& row) {
  std::string text;
  for (ParamKind k : row.Kinds()) text += (text.empty() ? "" : ",") + std::to_string(int(k));
  return text.empty() ? "0" : text;
}

TEST(Catalogue, MatchesTheReferenceRowByRow) {
  const auto reference = qvtest::CatalogueListing();
  const auto rows = Catalogue();
  ASSERT_EQ(rows.size(), reference.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& want = reference[i];
    EXPECT_EQ(std::to_string(rows[i].id), want[0]) << "row " << i + 1;
    EXPECT_EQ(Cp1251ToUtf8(rows[i].name), want[1]) << "row " << i + 1;
    EXPECT_EQ(std::to_string(rows[i].params.count), want[2]) << "row " << i + 1;
    EXPECT_EQ(KindsText(rows[i]), want[3]) << "row " << i + 1;
    EXPECT_EQ(Cp1251ToUtf8(rows[i].hint), want[4]) << "row " << i + 1;
  }
}

// The derived counts, the lookup by id and the group of every action, each against the
// independent listing.
TEST(Catalogue, CountsLookupAndGroupsFollowTheReference) {
  int groups = 0, actions = 0;
  std::uint32_t highest = 0;
  std::string group;
  for (const auto& want : qvtest::CatalogueListing()) {
    const std::uint32_t id = std::stoul(want[0]);
    if (id == 0) {
      ++groups;
      group = want[1];
      continue;
    }
    ++actions;
    highest = std::max(highest, id);
    const CatalogueRow* row = FindAction(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->name, want[1]);
    EXPECT_EQ(Cp1251ToUtf8(GroupOf(*row).name), group) << want[1];
  }
  EXPECT_EQ(kGroupCount, groups);
  EXPECT_EQ(kActionCount, actions);
  EXPECT_EQ(kRowCount, groups + actions);
  EXPECT_EQ(kLastActionId, highest);
  for (std::uint32_t id : {0u, kLastActionId + 1, 0xFFFFFFFFu}) EXPECT_EQ(FindAction(id), nullptr) << id;
}

TEST(Cp1251, MatchesIconvForEveryByte) {
  // iconv is the independent reference for the code page.
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != 0x98) all += char(b);
  const std::string path = ::testing::TempDir() + "/cp1251.bin";
  std::ofstream(path, std::ios::binary) << all;
  FILE* pipe = popen(("iconv -f CP1251 -t UTF-8 " + path).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string expected;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) expected.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(Cp1251ToUtf8(all), expected);
  EXPECT_EQ(Utf8ToCp1251(expected), all);
  EXPECT_STREQ(cp1251<"Ёё№">, "\xA8\xB8\xB9");
}

TEST(Effects, FillInPutsTheFieldsInOrder) {
  struct Case {
    std::string_view text;
    std::initializer_list<std::string_view> fields;
    std::string expected;
  };
  const Case cases[] = {
      {errors::kInvalidMask, {"*[", "3"}, "'*[' is an invalid mask at (3)"},
      {errors::kSystemCode, {"-5"}, "-5"},
      {errors::kFileNotFound, {}, errors::kFileNotFound},
      {"%s and %d", {"a"}, "a and %d"},       // a field too few leaves its mark
      {"%d", {"1", "2"}, "1"},                // a field too many is dropped
      {"100% %x %", {"z"}, "100% %x %"},      // only %s and %d are fields
      {"%s%s", {"%d", "%s"}, "%d%s"},         // a field's own text is not read again
  };
  for (const Case& c : cases) EXPECT_EQ(FillIn(c.text, c.fields), c.expected) << c.text;
}

// The substitute host and the reference generator tell a written text from the table's by this
// match: "%s" any text, "%d" a decimal number.
TEST(Effects, AWrittenTextMatchesTheDeclaredOneWithItsFields) {
  struct Case {
    std::string_view text, value;
    bool matches;
  };
  const Case cases[] = {
      {errors::kInvalidMask, "'*[' is an invalid mask at (3)", true},
      {errors::kInvalidMask, "'' is an invalid mask at (1)", true},
      {errors::kInvalidMask, "'a' is an invalid mask at ()", false},
      {errors::kInvalidMask, "'a' is an invalid mask at (x)", false},
      {errors::kSystemCode, "1400", true},
      {errors::kSystemCode, "-5", true},
      {errors::kSystemCode, "", false},
      {errors::kSystemCode, "-", false},
      {errors::kSystemCode, "12a", false},
      {errors::kFileNotFound, errors::kFileNotFound, true},
      {errors::kFileNotFound, errors::kMaskPictureNotFound, false},  // one "!" short
      {"%d%d", "123", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFilledIn(c.text, c.value), c.matches) << c.text << " / " << c.value;
  for (const auto& row : kErrorTexts) {  // every text, its fields filled in as a writer does
    const std::string_view text = row.text;
    std::vector<std::string_view> fields;
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1))
      if (at + 1 < text.size()) fields.push_back(text[at + 1] == 'd' ? "-7" : "x%d");
    const std::string written = fields.empty()   ? FillIn(text, {})
                                : fields.size() == 1 ? FillIn(text, {fields[0]})
                                                     : FillIn(text, {fields[0], fields[1]});
    EXPECT_TRUE(MatchesFilledIn(text, written)) << row.name;
  }
}

// The lines of script, as the players fill them in: a subroutine's name and a variable's value
// as given, quotes and all (the host reads them as it reads the script's own lines).
TEST(Effects, LinesAreFilledInAsGiven) {
  EXPECT_EQ(LineOf(Line::SubroutineCall, {"OnMove"}), "GoSub \"OnMove\"");
  EXPECT_EQ(LineOf(Line::SubroutineCall, {"a \"b\""}), "GoSub \"a \"b\"\"");
  EXPECT_EQ(LineOf(Line::SetVariable, {NameOf(Variable::MouseCode), "LBD"}), "SetVar \"[qvMouseCode]\" \"LBD\"");
  EXPECT_TRUE(MatchesFilledIn(TextOf(Line::SubroutineCall), "GoSub \"x\""));
  EXPECT_FALSE(MatchesFilledIn(TextOf(Line::SubroutineCall), "SetVar \"[x]\" \"1\""));
}

// Every action's declaration names only texts and variables of the table, and the table names
// each once; an action whose feature plays lines is declared to.
TEST(Effects, EachNameOnceAndEveryDeclarationOnAnAction) {
  std::vector<std::string> names;
  for (const auto& row : kErrorTexts) names.push_back(std::string("E:") + row.name);
  for (const auto& row : kLines) names.push_back(std::string("L:") + row.name);
  for (const auto& row : kVariables) {
    names.push_back(std::string("V:") + row.name);
    EXPECT_EQ(row.variable[0], '[') << row.name;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  for (std::uint32_t id = 0; id <= kLastActionId; ++id) {
    const Effects& effects = kEffectsById[id];
    const bool declares = effects.Plays() || std::ranges::any_of(effects.errors, std::identity{}) ||
                          std::ranges::any_of(effects.variables, std::identity{});
    if (declares) EXPECT_NE(FindAction(id), nullptr) << id;
  }
  EXPECT_TRUE(kEffectsOf<params::qvFindFiles>.Plays(Line::SubroutineCall));
  EXPECT_FALSE(kEffectsOf<params::qvFindFiles>.Plays(Line::NeedsStreamAccess));
  EXPECT_TRUE(kEffectsOf<params::qvFindFiles>.Writes(Variable::FindFilesCount));
  EXPECT_FALSE(kEffectsOf<params::qvColorBox>.Writes(Variable::FindFilesCount));
}

// What an action reads: the variables of fixed name its rows declare, and a pattern filled in
// with the text of the parameter its row names, its first 255 characters.
TEST(Effects, ReadsAreDeclaredPerActionAndPatternsFilledFromTheirParameter) {
  struct Case {
    const Effects& effects;
    Variable variable;
    bool reads;
  };
  const Case cases[] = {
      {kEffectsOf<params::qvShowIcon>, Variable::AppTitle, true},
      {kEffectsOf<params::qvShowTaskBar>, Variable::AppTitle, false},
      {kEffectsOf<params::qvSetCustomWindowPos>, Variable::PubLeft, true},
      {kEffectsOf<params::qvSetCustomWindowPos>, Variable::PubTop, true},
      {kEffectsOf<params::qvShowCustomWindow>, Variable::PubLeft, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.effects.Reads(c.variable), c.reads) << NameOf(c.variable);
  EXPECT_EQ(kEffectsOf<params::qvShowCustomWindow>.patternReads[int(VariablePattern::WindowHandle)],
            int(params::qvShowCustomWindow::Name));
  EXPECT_EQ(kEffectsOf<params::qvShowInRectangle>.patternReads[int(VariablePattern::WindowHandle)],
            int(params::qvShowInRectangle::Name));
  EXPECT_FALSE(kEffectsOf<params::qvShowWindow>.Reads(VariablePattern::WindowHandle));
  EXPECT_EQ(VariableOfPattern(VariablePattern::WindowHandle, "Help"), "[Help.WinHandle]");
  EXPECT_EQ(VariableOfPattern(VariablePattern::WindowHandle, ""), "[.WinHandle]");
  EXPECT_EQ(VariableOfPattern(VariablePattern::WindowHandle, std::string(300, 'n')),
            "[" + std::string(255, 'n') + ".WinHandle]");
  for (const auto& row : kVariablePatterns) EXPECT_NE(std::string_view(row.pattern).find("%s"), std::string_view::npos);
}

}  // namespace
}  // namespace qv
