// The reference pages' reader and checker: what tools/gen_actions refuses.
#include "tools/ReferencePages.h"

#include "frame/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvref::Example;

// A sound page of qvFolderSize (parameters Folder, Result); each fault case edits one piece.
const std::string kPage = R"(qvFolderSize's page, for the tests
@action qvFolderSize
Adds up the sizes.

@param Folder
The folder.

@param Result
The variable.

@result
The size in bytes.

@errors
None.

@see qvDeleteFolder

@example Two files
```script
FileWrite "a\b.txt" "12345"
qvFolderSize "a" "[size]"
```
```output
> qvFolderSize "a" "[size]"
= True
[size]=5
```

@example Never
@run never: it would delete the user's files
```script
qvDeleteFolder "C:\"
```
)";

std::vector<std::string> Faults(const std::string& page) {
  std::vector<std::string> faults;
  const auto pages = qvref::ParsePages("page.md", page, faults);
  qvref::CheckPages(pages, faults, false);
  return faults;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ReferencePages, ReadsEverySection) {
  std::vector<std::string> faults;
  const auto pages = qvref::ParsePages("page.md", kPage, faults);
  ASSERT_TRUE(faults.empty()) << faults.front();
  ASSERT_EQ(pages.size(), 1u);
  const qvref::Page& page = pages[0];
  EXPECT_EQ(page.action, "qvFolderSize");
  EXPECT_EQ(page.summary, "Adds up the sizes.");
  ASSERT_EQ(page.params.size(), 2u);
  EXPECT_EQ(page.params[1].name, "Result");
  EXPECT_EQ(page.params[1].text, "The variable.");
  EXPECT_EQ(page.errors, "None.");
  EXPECT_EQ(page.see, std::vector<std::string>{"qvDeleteFolder"});
  ASSERT_EQ(page.examples.size(), 2u);
  EXPECT_EQ(page.examples[0].script, "FileWrite \"a\\b.txt\" \"12345\"\nqvFolderSize \"a\" \"[size]\"\n");
  EXPECT_EQ(page.examples[0].output, "> qvFolderSize \"a\" \"[size]\"\n= True\n[size]=5\n");
  EXPECT_EQ(page.examples[1].run, Example::Run::Never);
  EXPECT_EQ(page.examples[1].reason, "it would delete the user's files");
  EXPECT_TRUE(Faults(kPage).empty());
  const auto expecting = qvref::ParsePages(
      "page.md", Replace(kPage, "@example Two files\n", "@example Two files\n@expect-failure file->Save\n"), faults);
  ASSERT_TRUE(faults.empty()) << faults.front();
  EXPECT_EQ(expecting[0].examples[0].expectedFailures, std::vector<std::string>{"file->Save"});
}

TEST(ReferencePages, RefusesWhatAnAuthorCouldNotUse) {
  struct Case {
    std::string from, to, fault;
  } cases[] = {
      {"@action qvFolderSize", "@action qvNoSuchAction", "no such action"},
      {"@param Result\nThe variable.\n", "", "must be documented as @param Result"},
      {"@param Folder", "@param Path", "must be documented as @param Folder"},
      {"@param Result\nThe variable.\n", "@param Result\nThe variable.\n@param Extra\nMore.\n", "no such parameter"},
      {"@param Result\nThe variable.\n", "@param Result\n", "says nothing"},
      {"@result\nThe size in bytes.\n", "", "no @result"},
      {"@errors\nNone.\n", "", "no @errors"},
      {"@see qvDeleteFolder", "@see qvDeleteFolders", "no such action"},
      {"```output\n> qvFolderSize \"a\" \"[size]\"\n= True\n[size]=5\n```\n", "", "has no output"},
      {"@run never: it would delete the user's files", "@run sometimes", "@run takes x11 or never"},
      {"@example Two files\n", "@example Two files\n@expect-failure\n", "@expect-failure takes one call"},
      {"@example Two files\n", "@example Two files\n@expect-failure file->Save \"x\"\n", "@expect-failure takes one call"},
      {"@see qvDeleteFolder\n", "@see qvDeleteFolder\n@expect-failure file->Save\n", "@expect-failure takes one call"},
      {"@result", "@results", "unknown directive @results"},
      {"@example Two files\n", "@example Two files\nstray words\n", "text outside a section"},
      {"[size]=5\n```\n", "[size]=5\n", "not closed"},
      {"@param Result\nThe variable.\n", "@param Result\nThe variable, an empty name included.\n",
       "claims another empty-name rule"},
      {"@param Result\nThe variable.\n", "@param Result\nThe name, without brackets.\n",
       "claims another empty-name rule"},
      // What the catalogue declares qvFolderSize writes: no error text, no fixed variable.
      {"@errors\nNone.\n", "@errors\n- \"Файл не найден!\" — no such folder.\n", "does not declare for the action"},
      {"@errors\nNone.\n", "@errors\n- `\"1400\"` — a code.\n", "does not declare for the action"},
      {"The size in bytes.", "The size in bytes; also [qvFindFilesCount].", "does not declare for the action"},
      {"@errors\nNone.\n", "@errors\nNone.\n\n@callbacks\nNone.\n", "starts and arms no feature"},
  };
  for (const Case& c : cases) {
    const auto faults = Faults(Replace(kPage, c.from, c.to));
    bool named = false;
    for (const std::string& fault : faults) named = named || fault.find(c.fault) != std::string::npos;
    EXPECT_TRUE(named) << "expected \"" << c.fault << "\" for: " << c.to;
  }
}

// A page must quote every [LastError] text and name every fixed variable its action declares.
TEST(ReferencePages, EveryDeclaredTextAndVariableIsOnThePage) {
  const std::string page = R"(@action qvKBGetLayout
Reads the layout.

@param Variable
The name.

@result
1 or 2.

@errors
- "Неизвестно..." — unknown.

@example One
```script
qvKBGetLayout "n"
```
```output
> qvKBGetLayout "n"
= True
```
)";
  auto about = [](const std::vector<std::string>& faults, const std::string& what) {
    return std::count_if(faults.begin(), faults.end(),
                         [&](const std::string& fault) { return fault.find(what) != std::string::npos; });
  };
  EXPECT_EQ(about(Faults(page), "declare"), 0);
  EXPECT_EQ(about(Faults(Replace(page, "- \"Неизвестно...\" — unknown.", "None.")), "does not quote the declared text"), 1);

  const std::string font = R"(@action qvFontBox
Shows the dialog.

@result
[qvFontColor], [qvFontName], [qvFontSize] and [qvFontStyle].

@errors
None.
)";
  EXPECT_EQ(about(Faults(font), "[qvFontCharset], which the action writes"), 1);
  EXPECT_EQ(about(Faults(font), "which the action writes"), 1);

  // The balloon's subroutines run later, on the tray icon the balloon arms: its page says so.
  const std::string balloon = R"(@action qvTrayBalloon
Shows a balloon.

@result
None.

@errors
None.
)";
  EXPECT_EQ(about(Faults(balloon), "no @callbacks"), 1);
  EXPECT_EQ(about(Faults(balloon + "\n@callbacks\nOnClick runs when the balloon is clicked.\n"), "callbacks"), 0);
}

// Every result parameter of every action carries, in the reference, the empty-name rule of its
// NameUse in the catalogue, and a page's own words may repeat that rule but never claim another.
TEST(ReferencePages, EveryResultParameterStatesTheCataloguesEmptyNameRule) {
  const qv::NameUse rules[] = {qv::NameUse::AsGiven, qv::NameUse::IfNamed, qv::NameUse::Bracketed};
  std::vector<qvref::Page> pages;
  for (const qv::CatalogueRow& row : qv::Catalogue()) {
    if (row.IsGroup()) continue;
    qvref::Page page;
    page.action = row.name;
    for (int i = 0; i < row.params.count; ++i) page.params.push_back({row.params.names[i], "About this one."});
    pages.push_back(page);
  }
  const std::string reference = qvref::RenderReference(pages);
  int results = 0;
  for (const qv::CatalogueRow& row : qv::Catalogue()) {
    if (row.IsGroup()) continue;
    const std::size_t begin = reference.find("\n### " + std::string(row.name) + "\n");
    ASSERT_NE(begin, std::string::npos) << row.name;
    const std::string section = reference.substr(begin, reference.find("\n### ", begin + 1) - begin);
    for (int i = 0; i < row.params.count; ++i) {
      if (row.params.kinds[i] != qv::ParamKind::ResultVariable) continue;
      ++results;
      const std::size_t item = section.find("- `" + std::string(row.params.names[i]) + "` (");
      ASSERT_NE(item, std::string::npos) << row.name << " " << row.params.names[i];
      const std::string body = section.substr(item, section.find("\n- ", item + 1) - item);
      for (qv::NameUse rule : rules)
        EXPECT_EQ(body.find(qvref::EmptyNameRule(rule)) != std::string::npos, rule == row.params.uses[i])
            << row.name << " " << row.params.names[i];
    }
  }
  EXPECT_GE(results, 18);

  // The page of qvFolderSize (Result: IfNamed) may say its own rule, and no other.
  EXPECT_TRUE(Faults(Replace(kPage, "The variable.\n", "The variable. Empty: nothing is written.\n")).empty());
  EXPECT_FALSE(Faults(Replace(kPage, "The variable.\n", "The variable; under an empty name too.\n")).empty());
}

TEST(ReferencePages, EveryActionNeedsItsPageAndAnExample) {
  std::vector<std::string> faults;
  qvref::CheckPages({}, faults);
  EXPECT_EQ(faults.size(), static_cast<std::size_t>(qv::kActionCount));  // one per action

  faults.clear();
  std::string noExamples = kPage.substr(0, kPage.find("@example"));
  auto pages = qvref::ParsePages("page.md", noExamples, faults);
  pages.push_back(pages[0]);
  qvref::CheckPages(pages, faults, false);
  ASSERT_EQ(faults.size(), 3u);  // no example, twice; a second page
}

}  // namespace
