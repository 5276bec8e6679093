// The action reference, from the catalogue and the pages in tools/reference/.
//
//   gen_actions PAGES                 writes docs/actions.md (UTF-8) to standard output
//   gen_actions PAGES --examples DIR  writes every example that runs as DIR/<action>-<n>.nbs
//                                     with its output as DIR/<action>-<n>.expected (what was
//                                     there before is removed)
//   gen_actions PAGES --try DIR       the same for a folder holding only some of the pages
//
// It fails, naming each fault, when an action has no page (except with --try), a parameter is
// not documented, an example is missing, and so on (CheckPages).
#include "tools/ReferencePages.h"

#include "frame/Cp1251.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  return bool(out << text);
}

bool WriteExamples(const std::vector<qvref::Page>& pages, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".nbs" || entry.path().extension() == ".expected")
      std::filesystem::remove(entry.path());
  for (const qvref::Page& page : pages) {
    for (std::size_t i = 0; i < page.examples.size(); ++i) {
      const qvref::Example& example = page.examples[i];
      if (example.run == qvref::Example::Run::Never) continue;
      const std::string name = qvref::ExampleName(page, int(i) + 1);
      std::string script = "# " + page.action + ": " + example.title + "\n";
      if (example.run == qvref::Example::Run::X11) script += "# display: x11\n";
      for (const std::string& call : example.expectedFailures) script += "# qvhost: --expect-failure " + call + "\n";
      // The host reads a script in the ANSI code page, as the plug-in's texts are.
      if (!WriteFile(folder / (name + ".nbs"), qv::Utf8ToCp1251(script + example.script)) ||
          !WriteFile(folder / (name + ".expected"), example.output))
        return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[2] : "";
  if (argc != 2 && !(argc == 4 && (mode == "--examples" || mode == "--try"))) {
    std::fprintf(stderr, "usage: gen_actions PAGES [--examples DIR | --try DIR]\n");
    return 2;
  }
  std::vector<std::string> faults;
  std::vector<qvref::Page> pages;
  try {
    pages = qvref::ReadPageFolder(argv[1], faults);
  } catch (const std::filesystem::filesystem_error& e) {
    faults.push_back(e.what());
  }
  qvref::CheckPages(pages, faults, mode != "--try");
  for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
  if (!faults.empty()) {
    std::fprintf(stderr, "gen_actions: %zu fault(s) in the reference pages\n", faults.size());
    return 1;
  }
  if (argc == 4) return WriteExamples(pages, argv[3]) ? 0 : 1;
  const std::string reference = qvref::RenderReference(pages);
  std::fwrite(reference.data(), 1, reference.size(), stdout);
  return 0;
}
