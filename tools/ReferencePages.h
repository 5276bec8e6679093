// The prose of the action reference: one page per action, written in tools/reference/*.md and
// merged with the catalogue by action name. The page format is described in
// tools/reference/README.md.
#pragma once

#include "frame/Catalogue.h"  // NameUse

#include <string>
#include <vector>

namespace qvref {

struct Example {
  enum class Run { Headless, X11, Never };
  std::string title;
  Run run = Run::Headless;
  std::string reason;  // why a Never example is not run
  std::vector<std::string> expectedFailures;  // system calls a test build may record as failed
  std::string script;
  std::string output;  // what qvhost --utf8 --trace --vars prints; "…" stands for any text within a line
  bool hasOutput = false;
};

struct Section {
  std::string name;  // the parameter's name, for @param
  std::string text;  // markdown, trimmed
};

struct Page {
  std::string action;
  std::string file;  // where it was written, for messages
  int line = 0;
  std::string summary;
  std::vector<Section> params;
  std::string result, errors, callbacks, remarks;
  bool hasResult = false, hasErrors = false;
  std::vector<std::string> see;
  std::vector<Example> examples;
};

// Reads the pages of one file. Each fault of form is added to faults as "file:line: text".
std::vector<Page> ParsePages(const std::string& file, const std::string& text, std::vector<std::string>& faults);

// Every page of every *.md file in the folder (README.md excepted), in file name order.
std::vector<Page> ReadPageFolder(const std::string& folder, std::vector<std::string>& faults);

// The faults of the pages against the catalogue: an action without a page or with two, a page
// for no action, parameters missing, unknown or out of order, no result, errors or example,
// an example without its script or (unless never run) its output, a @see of no action, a result
// parameter whose text claims an empty-name rule other than the catalogue's.
// Without complete, actions without a page are not faults (for trying a few pages).
void CheckPages(const std::vector<Page>& pages, std::vector<std::string>& faults, bool complete = true);

// What an empty name in a result variable does, as the catalogue's NameUse of that parameter
// says. The reference prints it under every result parameter, and CheckPages refuses a page
// whose parameter text claims another rule, so that page and table cannot disagree.
std::string EmptyNameRule(qv::NameUse use);

// The reference in markdown, UTF-8: the catalogue's groups and actions in registration order,
// each action with its page.
std::string RenderReference(const std::vector<Page>& pages);

// The file name stem of an action's n-th example (1-based): "qvFolderSize-1".
std::string ExampleName(const Page& page, int n);

}  // namespace qvref
