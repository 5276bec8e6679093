// Paths completed against a folder: whatever a script passes, a completed path starts at its
// root, holds no "." or ".." step, no "/" and no empty name, and its long form turns back into
// it; the names a shell would misread are told without a crash.
#include "files/TreeDeletion.h"
#include "frame/LongPaths.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Bytes as UTF-16 units: most as themselves, a few as separators, dots and characters beyond
// any single-byte code page.
std::u16string Units(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b == 0xF0) text += u'\u4E2D';
    else if (b == 0xF1) text += u"\U0001F600";
    else text += static_cast<char16_t>(b);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string input = Units(data, size);
  const std::size_t cut = input.find(u'\n');
  const std::u16string folder = cut == std::u16string::npos ? u"C:\\cwd" : input.substr(0, cut);
  const std::u16string path = cut == std::u16string::npos ? input : input.substr(cut + 1);
  (void)qv::files::ShellMisreadsName(path);
  const std::optional<std::u16string> full = qv::CompletedPath(path, folder);
  if (!full || qv::KindOfPath(path) == qv::PathKind::Long) return 0;
  const std::size_t root = qv::RootLength(*full);
  if (root == 0) std::abort();
  const std::u16string_view names = std::u16string_view(*full).substr(root);
  if (names.find(u'/') != std::u16string_view::npos) std::abort();
  std::size_t start = 0;
  for (std::size_t i = 0; i <= names.size(); ++i) {
    if (i < names.size() && names[i] != u'\\') continue;
    const std::u16string_view name = names.substr(start, i - start);
    const bool last = i == names.size();
    if ((name.empty() && !(last && i > 0) && !names.empty()) || name == u"." || name == u"..") std::abort();
    start = i + 1;
  }
  if (qv::PlainForm(qv::LongForm(*full)) != *full) std::abort();
  return 0;
}
