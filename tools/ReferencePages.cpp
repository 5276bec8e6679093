#include "tools/ReferencePages.h"

#include "frame/Catalogue.h"
#include "frame/Cp1251.h"
#include "frame/Effects.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace qvref {
namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The word after a directive ("@param Name" -> "Name"), trimmed.
std::string Argument(const std::string& line, const std::string& directive) {
  return Trim(line.substr(directive.size()));
}

const char* KindName(qv::ParamKind kind) {
  switch (kind) {
    case qv::ParamKind::None: return "none";
    case qv::ParamKind::Text: return "text";
    case qv::ParamKind::Number: return "number";
    case qv::ParamKind::Coordinate: return "position or size";
    case qv::ParamKind::FileName: return "file name";
    case qv::ParamKind::ResultVariable: return "result variable";
    case qv::ParamKind::ObjectName: return "object name";
    case qv::ParamKind::Picture: return "picture";
  }
  return "?";
}

// What the catalogue says a result variable's text is, where it is not the usual name.
const char* UseNote(qv::NameUse use) {
  switch (use) {
    case qv::NameUse::AsGiven: return "";
    case qv::NameUse::IfNamed: return ", written only when named";
    case qv::NameUse::Bracketed: return ", a name without brackets";
  }
  return "";
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::string Link(const std::string& action) { return "[" + action + "](#" + Lower(action) + ")"; }

// The text as the body of a list item: every following line indented, so that its paragraphs,
// lists and tables stay inside the item.
std::string Indented(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\n') out += "  ";
  }
  for (std::size_t at; (at = out.find("\n  \n")) != std::string::npos;) out.replace(at, 4, "\n\n");
  return out;
}

std::string GroupAnchor(int group) { return "group-" + std::to_string(group); }

// Words by which a page's parameter text would claim a rule for an empty name: a result
// parameter's text may claim none but its own (the catalogue's NameUse).
struct RuleClaim {
  qv::NameUse use;
  const char* words;
};
constexpr RuleClaim kRuleClaims[] = {
    {qv::NameUse::AsGiven, "under an empty"},
    {qv::NameUse::AsGiven, "an empty name included"},
    {qv::NameUse::IfNamed, "Empty: no"},
    {qv::NameUse::IfNamed, "empty name writes nothing"},
    {qv::NameUse::IfNamed, "written only when"},
    {qv::NameUse::Bracketed, "without brackets"},
    {qv::NameUse::Bracketed, "without** brackets"},
};

}  // namespace

std::string EmptyNameRule(qv::NameUse use) {
  switch (use) {
    case qv::NameUse::AsGiven:
      return "An empty variable name is passed to the host as it is: what the action writes goes under the empty "
             "name.";
    case qv::NameUse::IfNamed:
      return "An empty variable name writes nothing, and the action skips the work whose only product this "
             "variable is.";
    case qv::NameUse::Bracketed:
      return "The name is given without brackets, and the action puts them around its first 255 characters: an "
             "empty name writes the variable `[]`.";
  }
  return "";
}

std::vector<Page> ParsePages(const std::string& file, const std::string& text, std::vector<std::string>& faults) {
  std::vector<Page> pages;
  std::string* into = nullptr;  // the section the next text line belongs to
  std::string* fence = nullptr;  // the script or output being read, inside ``` ... ```
  bool textFence = false;        // inside a ``` block of a prose section
  int number = 0;
  auto fault = [&](const std::string& what) { faults.push_back(file + ":" + std::to_string(number) + ": " + what); };

  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (fence) {
      if (line == "```") {
        fence = nullptr;
        continue;
      }
      if (!StartsWith(line, "```") && !StartsWith(line, "@action") && !StartsWith(line, "@example")) {
        *fence += line + "\n";
        continue;
      }
      // The next block or page: this line is read as usual.
      fault("an example's ``` block is not closed");
      fence = nullptr;
    }
    if (StartsWith(line, "```")) {
      Example* example = pages.empty() || pages.back().examples.empty() || into ? nullptr : &pages.back().examples.back();
      if (example && (line == "```script" || line == "```output")) {
        if (line == "```script") {
          if (!example->script.empty()) fault("a second script in one example");
          fence = &example->script;
        } else {
          if (example->hasOutput) fault("a second output in one example");
          example->hasOutput = true;
          fence = &example->output;
        }
        continue;
      }
      textFence = !textFence;
    }
    if (!textFence && StartsWith(line, "@")) {
      const std::string directive = line.substr(0, line.find(' '));
      if (directive == "@action") {
        pages.push_back({});
        pages.back().action = Argument(line, directive);
        pages.back().file = file;
        pages.back().line = number;
        into = &pages.back().summary;
        continue;
      }
      if (pages.empty()) {
        fault(directive + " before the first @action");
        continue;
      }
      Page& page = pages.back();
      into = nullptr;
      if (directive == "@param") {
        page.params.push_back({Argument(line, directive), ""});
        into = &page.params.back().text;
      } else if (directive == "@result") {
        page.hasResult = true;
        into = &page.result;
      } else if (directive == "@errors") {
        page.hasErrors = true;
        into = &page.errors;
      } else if (directive == "@callbacks") {
        into = &page.callbacks;
      } else if (directive == "@remarks") {
        into = &page.remarks;
      } else if (directive == "@see") {
        std::istringstream names(Argument(line, directive));
        for (std::string name; names >> name;) page.see.push_back(name);
      } else if (directive == "@example") {
        page.examples.push_back({});
        page.examples.back().title = Argument(line, directive);
      } else if (directive == "@expect-failure") {
        const std::string call = Argument(line, directive);
        if (page.examples.empty() || call.empty() || call.find_first_of(" \t\"") != std::string::npos)
          fault("@expect-failure takes one call, inside an example");
        else
          page.examples.back().expectedFailures.push_back(call);
      } else if (directive == "@run") {
        const std::string how = Argument(line, directive);
        if (page.examples.empty()) {
          fault("@run outside an example");
        } else if (how == "x11") {
          page.examples.back().run = Example::Run::X11;
        } else if (StartsWith(how, "never:") && !Trim(how.substr(6)).empty()) {
          page.examples.back().run = Example::Run::Never;
          page.examples.back().reason = Trim(how.substr(6));
        } else {
          fault("@run takes x11 or never: REASON");
        }
      } else {
        fault("unknown directive " + directive);
      }
      continue;
    }
    if (into) {
      *into += line + "\n";
    } else if (!pages.empty() && !Trim(line).empty()) {
      fault("text outside a section (an example holds only its script and output)");
    }
  }
  if (fence) fault("an example's ``` block is not closed");
  for (Page& page : pages) {
    page.summary = Trim(page.summary);
    for (Section& param : page.params) param.text = Trim(param.text);
    for (std::string* section : {&page.result, &page.errors, &page.callbacks, &page.remarks}) *section = Trim(*section);
  }
  return pages;
}

std::vector<Page> ReadPageFolder(const std::string& folder, std::vector<std::string>& faults) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".md" && entry.path().filename() != "README.md") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<Page> pages;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (Page& page : ParsePages(path.filename().string(), text.str(), faults)) pages.push_back(std::move(page));
  }
  return pages;
}

// The texts a page's @errors section quotes at the start of its list items ("- \"Текст\" — …",
// also in backticks): the texts it says the action writes.
std::vector<std::string> QuotedErrorTexts(const std::string& errors) {
  std::vector<std::string> texts;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || line.compare(at, 2, "- ") != 0) continue;
    at += 2;
    if (line.compare(at, 1, "`") == 0) ++at;
    if (line.compare(at, 1, "\"") != 0) continue;
    const std::size_t end = line.find('"', at + 1);
    if (end != std::string::npos) texts.push_back(line.substr(at + 1, end - at - 1));
  }
  return texts;
}

// A declared text as an author reads it: each field that the writer fills in as "…".
std::string Shown(const char* utf8) {
  std::string shown;
  for (const char* c = utf8; *c; ++c) {
    if (c[0] == '%' && (c[1] == 's' || c[1] == 'd')) {
      shown += "…";
      ++c;
    } else {
      shown += *c;
    }
  }
  return shown;
}

// Whether a page's quoted text stands for the table's text: the same, with "…" for each field,
// or one instance of it.
bool QuotesErrorText(const std::string& quoted, const char* utf8) {
  return quoted == Shown(utf8) || qv::MatchesFilledIn(utf8, quoted);
}

// The page against what the catalogue declares the action writes: every text it quotes under
// @errors and every variable of fixed name under @result and @callbacks must be declared for
// the action, and every declared one must be there; @callbacks stands on the pages of the
// actions that start or arm a feature that plays lines, and on no others.
void CheckDeclaredEffects(const Page& page, const qv::Effects& declared,
                          const std::function<void(const std::string&)>& fault) {
  const std::vector<std::string> quoted = QuotedErrorTexts(page.errors);
  for (const std::string& text : quoted) {
    bool known = false;
    for (int i = 0; i < qv::kErrorTextCount; ++i)
      known = known || (declared.errors[i] && QuotesErrorText(text, qv::kErrorTexts[i].utf8));
    if (!known) fault("@errors quotes \"" + text + "\", which the catalogue does not declare for the action (QV_WRITES)");
  }
  for (int i = 0; i < qv::kErrorTextCount; ++i) {
    if (!declared.errors[i]) continue;
    const bool listed = std::any_of(quoted.begin(), quoted.end(),
                                    [&](const std::string& text) { return QuotesErrorText(text, qv::kErrorTexts[i].utf8); });
    if (!listed)
      fault(std::string("@errors does not quote the declared text \"") + qv::kErrorTexts[i].utf8 + "\" (" +
            qv::kErrorTexts[i].name + ")");
  }
  // Only what runs after the action has returned calls back: a feature it starts or arms.
  if (declared.Later() && declared.Plays() && page.callbacks.empty())
    fault("no @callbacks, though the action starts or arms a feature that plays lines (QV_STARTS, QV_ARMS)");
  else if (!declared.Later() && !page.callbacks.empty())
    fault("@callbacks, though the action starts and arms no feature (QV_STARTS, QV_ARMS)");
  const std::string told = page.result + "\n" + page.callbacks;
  for (int i = 0; i < qv::kVariableCount; ++i) {
    const std::string name = qv::kVariables[i].variable;
    const bool named = told.find(name) != std::string::npos;
    bool writtenBySome = false;
    for (const qv::Effects& any : qv::kEffectsById) writtenBySome = writtenBySome || any.variables[i];
    if (declared.variables[i] && !named)
      fault("neither @result nor @callbacks names " + name + ", which the action writes (QV_WRITES)");
    else if (!declared.variables[i] && named && writtenBySome)
      fault("@result or @callbacks names " + name + ", which the catalogue does not declare for the action");
  }
}

// Items as code, in the reference's list form: "`a`", "`a` and `b`", "`a`, `b` and `c`".
std::string CodeList(const std::vector<std::string>& items) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i)
    list += std::string(i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + "`" + items[i] + "`";
  return list;
}

// What the catalogue declares the action writes besides its results, and the host variables it
// reads, as the reference states it under the page's own words.
std::string DeclaredEffectsLine(const qv::CatalogueRow& row) {
  const qv::Effects& declared = qv::kEffectsById[row.id];
  std::string texts, variables;
  bool fields = false;
  for (int i = 0; i < qv::kErrorTextCount; ++i)
    if (declared.errors[i]) {
      const std::string text = qv::kErrorTexts[i].utf8;
      texts += (texts.empty() ? "`" : ", `") + text + "`";
      fields = fields || text.find('%') != std::string::npos;
    }
  for (int i = 0; i < qv::kVariableCount; ++i)
    if (declared.variables[i]) variables += std::string(variables.empty() ? "`" : ", `") + qv::kVariables[i].variable + "`";
  std::string line = "*Declared in the catalogue*: ";
  if (texts.empty() && variables.empty()) {
    line += "it writes nothing but its result parameters";
  } else {
    line += "besides its result parameters, it or what it starts may write ";
    if (!variables.empty()) line += "the variables " + variables + (texts.empty() ? "" : ", and ");
    if (!texts.empty())
      line += "[LastError] as " + texts + (fields ? " (`%s` stands for a text, `%d` for a number)" : "");
  }
  std::vector<std::string> lines;
  for (int i = 0; i < qv::kLineCount; ++i)
    if (declared.lines[i]) lines.push_back(Shown(qv::kLines[i].utf8));
  if (!lines.empty())
    line += std::string("; it plays the line") + (lines.size() > 1 ? "s " : " ") + CodeList(lines) + " in the publication";
  if (declared.starts && declared.arms)
    line += std::string("; it starts the long-lived feature `") + qv::PlaceName(*declared.starts) +
            "` where it does not run, and otherwise gives the running one something to do after it returns";
  else if (declared.starts)
    line += std::string("; it starts the long-lived feature `") + qv::PlaceName(*declared.starts) +
            "`, which runs on after it returns";
  else if (declared.arms)
    line += std::string("; it gives the running feature `") + qv::PlaceName(*declared.arms) +
            "` something to do after it returns";
  std::vector<std::string> reads;
  for (int i = 0; i < qv::kVariableCount; ++i)
    if (declared.reads[i]) reads.push_back(qv::kVariables[i].variable);
  for (int i = 0; i < qv::kVariablePatternCount; ++i)
    if (const std::optional<int> field = declared.patternReads[i])
      reads.push_back(qv::VariableOfPattern(static_cast<qv::VariablePattern>(i), row.params.names[*field]));
  if (!reads.empty()) line += std::string("; it reads the host variable") + (reads.size() > 1 ? "s " : " ") + CodeList(reads);
  return line + ".\n\n";
}

void CheckPages(const std::vector<Page>& pages, std::vector<std::string>& faults, bool complete) {
  std::map<std::string, const qv::CatalogueRow*> actions;
  for (const qv::CatalogueRow& row : qv::Catalogue())
    if (!row.IsGroup()) actions[row.name] = &row;
  std::set<std::string> documented;
  for (const Page& page : pages) {
    auto fault = [&](const std::string& what) {
      faults.push_back(page.file + ":" + std::to_string(page.line) + ": " + page.action + ": " + what);
    };
    const auto found = actions.find(page.action);
    if (found == actions.end()) {
      fault("no such action");
      continue;
    }
    if (!documented.insert(page.action).second) fault("a second page");
    const qv::Params& params = found->second->params;
    if (page.summary.empty()) fault("no description");
    for (int i = 0; i < params.count; ++i) {
      const std::string name = params.names[i];
      if (i >= int(page.params.size()) || page.params[i].name != name)
        fault("parameter " + std::to_string(i + 1) + " must be documented as @param " + name);
      else if (page.params[i].text.empty())
        fault("@param " + name + " says nothing");
      else if (params.kinds[i] == qv::ParamKind::ResultVariable)
        for (const RuleClaim& claim : kRuleClaims)
          if (claim.use != params.uses[i] && page.params[i].text.find(claim.words) != std::string::npos)
            fault("@param " + name + " claims another empty-name rule than the catalogue's (\"" + claim.words +
                  "\"): " + EmptyNameRule(params.uses[i]));
    }
    for (std::size_t i = params.count; i < page.params.size(); ++i)
      fault("@param " + page.params[i].name + ": the action has no such parameter");
    if (!page.hasResult || page.result.empty()) fault("no @result");
    if (!page.hasErrors || page.errors.empty()) fault("no @errors (write None. when it writes none)");
    CheckDeclaredEffects(page, qv::kEffectsById[found->second->id], fault);
    for (const std::string& see : page.see)
      if (!actions.count(see)) fault("@see " + see + ": no such action");
    if (page.examples.empty()) fault("no @example");
    for (const Example& example : page.examples) {
      if (example.title.empty()) fault("an @example without a title");
      if (Trim(example.script).empty()) fault("example \"" + example.title + "\" has no script");
      if (example.run != Example::Run::Never && !example.hasOutput)
        fault("example \"" + example.title + "\" has no output");
    }
  }
  for (const auto& [name, row] : actions)
    if (complete && !documented.count(name)) faults.push_back(name + ": no page in tools/reference");
}

std::string ExampleName(const Page& page, int n) { return page.action + "-" + std::to_string(n); }

std::string RenderReference(const std::vector<Page>& pages) {
  std::map<std::string, const Page*> pageOf;
  for (const Page& page : pages) pageOf.emplace(page.action, &page);

  std::string out =
      "# Action reference\n\n"
      "Generated by `tools/gen_actions` from the catalogue (`frame/Catalogue.def`) and the pages in "
      "`tools/reference/`; do not edit by hand (the test `docs.actions_reference` fails when this "
      "file is stale). Every example below is run by the test suite in the substitute host under "
      "Wine, and its output is compared with the text shown here.\n\n"
      "## Reading this reference\n\n"
      "- A script line names the action and gives its parameters in double quotes, in the order "
      "shown under *Syntax*. Trailing parameters may be left out: they are then empty.\n"
      "- Every parameter reaches the plug-in as text. *Words* (`Hide`, `Global`, `MD5`, …) are "
      "matched as whole words in any letter case unless a page says otherwise.\n"
      "- *Whole numbers* are decimal (`-12`, `+12`), or hexadecimal after `$`, `x`, `X`, `0x` or "
      "`0X` (`$FF`), with leading spaces allowed, a sign before the prefix, and nothing after the "
      "last digit (no trailing space). A decimal number runs from -2147483648 to 2147483647: "
      "`2147483648` is not a number. Hexadecimal runs to `$FFFFFFFF` and wraps into the negative "
      "numbers: `$FFFFFFFF` is -1.\n"
      "- A *boolean* is `True` or `False` in any letter case, exactly: blanks around the word make it "
      "no boolean. A number written with a fraction or an exponent in the user's regional number "
      "format (`0,5` on a Russian system, `2e3`) also counts, true unless it is zero, and so does "
      "such a number with blanks after it: `1 ` (with a trailing blank) is true. A whole number "
      "such as `1` or `0`, or ` 1` with a leading blank (a whole number again), is *not* a "
      "boolean: an action that wants one then does nothing or returns False, as its page says. "
      "Parameters that are on/off switches (the `On` of `qvClipboardMonitor`, the `Show` of "
      "`qvAnimateCustomWindow`, the `PlayAction` of `qvSetMouseMonitor`) take any non-boolean as "
      "off instead of failing.\n"
      "- A *subroutine name* (the parameters that name a subroutine to call later) is looked up in "
      "the publication's list of subroutines with its Latin letters in either case and every other "
      "letter exactly: `onmove` finds `:OnMove`, but `приход` does not find `:Приход`. The call "
      "uses the name as the parameter spells it.\n"
      "- A *result variable* parameter is the name of a host variable with its brackets, e.g. "
      "`[size]`: the action writes into it. Window handles are written as unsigned decimal "
      "numbers and read back in the same form; the one signed handle is "
      "`[qvClipboardMonitorID]`, which can read negative.\n"
      "- `[LastError]` is the host variable some actions write a message into when something "
      "fails; it keeps its text until it is written again.\n"
      "- *Output* shows what the substitute host prints for the example (`qvhost --trace-plugin --vars`): "
      "`> action \"p1\" …` for each action line, `= True`/`= False` for its result, `< …` for each "
      "line the plug-in plays back (subroutine calls), and at the end every host variable. A `…` "
      "in an output line stands for text that differs from run to run (window handles, full "
      "paths). Examples run in an empty scratch folder; `FileWrite \"file\" \"text\"` (a line of "
      "the substitute host) makes the files they need.\n\n"
      "## Contents\n\n";
  int group = 0;
  for (const qv::CatalogueRow& row : qv::Catalogue()) {
    if (row.IsGroup()) {
      out += "- [" + qv::Cp1251ToUtf8(row.name) + " (" + row.gloss + ")](#" + GroupAnchor(++group) + ")\n";
    } else {
      out += "  - " + Link(row.name) + " — " + row.gloss + "\n";
    }
  }

  group = 0;
  for (const qv::CatalogueRow& row : qv::Catalogue()) {
    if (row.IsGroup()) {
      out += "\n<a id=\"" + GroupAnchor(++group) + "\"></a>\n\n## " + qv::Cp1251ToUtf8(row.name) + " (" +
             row.gloss + ")\n";
      continue;
    }
    const auto found = pageOf.find(row.name);
    if (found == pageOf.end()) continue;
    const Page& page = *found->second;
    out += "\n### " + std::string(row.name) + "\n\n";
    out += "Action " + std::to_string(row.id) + " · hint: «" + qv::Cp1251ToUtf8(row.hint) + "»\n\n";
    out += page.summary + "\n\n";
    out += "**Syntax**\n\n```\n" + std::string(row.name);
    for (int i = 0; i < row.params.count; ++i) out += " \"" + std::string(row.params.names[i]) + "\"";
    out += "\n```\n\n";
    out += "**Parameters**\n\n";
    if (row.params.count == 0) out += "None.\n\n";
    for (int i = 0; i < row.params.count && i < int(page.params.size()); ++i)
      out += "- `" + std::string(row.params.names[i]) + "` (" + KindName(row.params.kinds[i]) +
             UseNote(row.params.uses[i]) + "): " +
             Indented(row.params.kinds[i] == qv::ParamKind::ResultVariable
                          ? page.params[i].text + "\n\n" + EmptyNameRule(row.params.uses[i])
                          : page.params[i].text) +
             "\n";
    if (row.params.count) out += "\n";
    out += "**Result**\n\n" + page.result + "\n\n";
    out += "**[LastError]**\n\n" + page.errors + "\n\n";
    out += DeclaredEffectsLine(row);
    if (!page.callbacks.empty()) out += "**Callbacks**\n\n" + page.callbacks + "\n\n";
    if (!page.remarks.empty()) out += "**Remarks**\n\n" + page.remarks + "\n\n";
    if (!page.see.empty()) {
      out += "**See also**: ";
      for (std::size_t i = 0; i < page.see.size(); ++i) out += (i ? ", " : "") + Link(page.see[i]);
      out += "\n\n";
    }
    for (const Example& example : page.examples) {
      out += "**Example: " + example.title + "**";
      if (example.run == Example::Run::X11) out += " (run on an X display, where the desktop has a notification area)";
      out += "\n\n```\n" + example.script + "```\n\n";
      if (example.run == Example::Run::Never)
        out += "*Not run by the tests: " + example.reason + "*\n\n";
      else
        out += "Output:\n\n```\n" + example.output + "```\n\n";
    }
  }
  while (out.size() > 1 && out[out.size() - 2] == '\n' && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace qvref
