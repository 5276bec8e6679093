// Location and file-name texts with their level prefixes: whatever a script passes, the target
// list is built, every target folder ends in a backslash, masks are kept once, and the result
// texts of the find-files action are formed.
#include "files/FindFilesComponent.h"
#include "files/SearchCriteria.h"
#include "frame/ScriptTexts.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Relative paths are taken from a fixed folder; "N:" is a mapped drive.
class Resolver : public qv::files::PathResolver {
 public:
  std::optional<qv::files::ResolvedFolder> FullPath(std::string_view path) const override {
    std::string full(path);
    if (full.size() < 2 || full[1] != ':') full = "C:\\cwd\\" + full;
    if ((full[0] == 'N' || full[0] == 'n') && full[1] == ':') full = "\\\\server\\share" + full.substr(2);
    std::u16string wide;
    for (char c : full) wide.push_back(static_cast<unsigned char>(c));
    return qv::files::ResolvedFolder{wide, full};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::files;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // file names \n location; the last line also gives the options
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t stop = input.find('\n', start);
    lines.push_back(input.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
    if (stop == std::string_view::npos) break;
    start = stop + 1;
  }
  FileCriteria files;
  files.SetFileName(lines[0]);
  if (lines.size() > 1) files.SetLocation(lines[1]);
  files.SetSubfolders(size % 2 == 0);
  const Resolver resolver;
  const TargetPaths& targets = files.Targets(resolver);
  for (const TargetPath& target : targets.Items()) {
    if (target.folder.empty() || target.folder.back() != '\\') std::abort();
    if (target.path.empty() || target.path.back() != u'\\') std::abort();
    if (target.masks.Items().empty()) std::abort();
    for (std::size_t i = 0; i < target.masks.Items().size(); ++i)
      for (std::size_t j = i + 1; j < target.masks.Items().size(); ++j)
        if (AnsiSameText(target.masks.Items()[i], target.masks.Items()[j])) std::abort();
  }
  for (std::size_t i = 0; i < targets.size(); ++i)
    for (std::size_t j = i + 1; j < targets.size(); ++j)
      if (qv::SameTextAscii(targets[i].folder, targets[j].folder)) std::abort();

  const FindOptions options = ParseFindOptions(lines.back());
  const std::string text = ResultText("C:\\x\\", lines[0], options.subfolders, options.namesOnly, options.noExtension);
  if (text.size() > lines[0].size() + 5) std::abort();
  return 0;
}
