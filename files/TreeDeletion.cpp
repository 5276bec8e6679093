#include "files/TreeDeletion.h"

#include "frame/LongPaths.h"

#include <array>
#include <memory>
#include <vector>

namespace qv::files {
namespace {

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameAscii(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

bool IsDots(std::u16string_view name) { return name == u"." || name == u".."; }

std::size_t PlainLength(std::u16string_view path) { return PlainForm(path).size(); }

struct Frame {
  std::u16string folder;  // with its backslash
  std::unique_ptr<DirectoryListing> entries;
  std::uint32_t attributes = 0;  // the folder's own
  bool complete = true;          // every entry below it was removed
};

}  // namespace

bool ShellMisreadsName(std::u16string_view name) {
  if (name.empty() || IsDots(name)) return false;
  if (name.back() == u'.' || name.back() == u' ') return true;
  // A device name, with or without an extension.
  const std::u16string_view stem = name.substr(0, name.find(u'.'));
  static constexpr std::array<std::u16string_view, 4> kDevices = {u"CON", u"PRN", u"AUX", u"NUL"};
  for (std::u16string_view device : kDevices)
    if (SameAscii(stem, device)) return true;
  if (stem.size() == 4 && (SameAscii(stem.substr(0, 3), u"COM") || SameAscii(stem.substr(0, 3), u"LPT")) &&
      stem[3] >= u'1' && stem[3] <= u'9')
    return true;
  return false;
}

bool ShellTakesTree(DirectorySource& source, std::u16string_view path, std::uint32_t attributes,
                    std::uint32_t reparseTag) {
  const std::size_t slash = path.rfind(u'\\');
  if (slash == std::u16string_view::npos) return false;
  if (PlainLength(path) > kShellPathLimit || ShellMisreadsName(path.substr(slash + 1))) return false;
  DirEntry top;
  top.attributes = attributes;
  top.reparseTag = reparseTag;
  if (!(attributes & attr::kDirectory) || IsLink(top)) return true;
  std::vector<Frame> open;
  auto enter = [&](std::u16string folder) {
    folder.push_back(u'\\');
    std::unique_ptr<DirectoryListing> entries = source.Open(folder, "*");
    if (entries) open.push_back(Frame{std::move(folder), std::move(entries)});
  };
  enter(std::u16string(path));
  DirEntry entry;
  while (!open.empty()) {
    if (!open.back().entries->Next(entry)) {
      open.pop_back();
      continue;
    }
    if (IsDots(entry.wideName)) continue;
    std::u16string child = open.back().folder + std::u16string(entry.wideName);
    if (PlainLength(child) > kShellPathLimit || ShellMisreadsName(entry.wideName)) return false;
    if ((entry.attributes & attr::kDirectory) && !IsLink(entry)) enter(std::move(child));
  }
  return true;
}

bool RemoveTree(DirectorySource& source, TreeRemover& remover, std::u16string_view path, std::uint32_t attributes,
                std::uint32_t reparseTag) {
  DirEntry top;
  top.attributes = attributes;
  top.reparseTag = reparseTag;
  if (!(attributes & attr::kDirectory)) return remover.RemoveFile(std::u16string(path), attributes);
  if (IsLink(top)) return remover.RemoveFolder(std::u16string(path), attributes);

  std::vector<Frame> open;
  auto enter = [&](std::u16string folder, std::uint32_t folderAttributes) {
    folder.push_back(u'\\');
    std::unique_ptr<DirectoryListing> entries = source.Open(folder, "*");
    // A folder that cannot be listed may still be empty: removing it tells.
    open.push_back(Frame{std::move(folder), std::move(entries), folderAttributes});
  };
  enter(std::u16string(path), attributes);
  bool removed = false;
  DirEntry entry;
  while (!open.empty()) {
    Frame& frame = open.back();
    if (!frame.entries || !frame.entries->Next(entry)) {
      const std::u16string folder = frame.folder.substr(0, frame.folder.size() - 1);
      const bool complete = frame.complete;
      const std::uint32_t folderAttributes = frame.attributes;
      open.pop_back();
      const bool gone = complete && remover.RemoveFolder(folder, folderAttributes);
      if (open.empty()) removed = gone;
      else if (!gone) open.back().complete = false;
      continue;
    }
    if (IsDots(entry.wideName)) continue;
    std::u16string child = frame.folder + std::u16string(entry.wideName);
    if ((entry.attributes & attr::kDirectory) && !IsLink(entry)) {
      enter(std::move(child), entry.attributes);
      continue;
    }
    const bool gone = (entry.attributes & attr::kDirectory) ? remover.RemoveFolder(child, entry.attributes)
                                                            : remover.RemoveFile(child, entry.attributes);
    if (!gone) frame.complete = false;
  }
  return removed;
}

}  // namespace qv::files
