#include "frame/LongPaths.h"

#include <vector>

namespace qv {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// The components of `path` after `skip` characters, split at both separators, empty ones dropped.
std::vector<std::u16string_view> Components(std::u16string_view path, std::size_t skip) {
  std::vector<std::u16string_view> parts;
  std::size_t start = skip;
  for (std::size_t i = skip; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Root of a DriveAbsolute ("C:\") or Unc ("\\server\share\") path, separators made "\"; the
// characters of `path` it takes are left in `taken`. Nothing for a Unc path without its share.
std::optional<std::u16string> RootOf(std::u16string_view path, std::size_t& taken) {
  if (KindOfPath(path) == PathKind::DriveAbsolute) {
    taken = 3;
    return std::u16string{path[0], u':', u'\\'};
  }
  // \\server\share: the first two components after the leading separators.
  const std::vector<std::u16string_view> parts = Components(path, 2);
  // "." and "?" name no server: "\\\.\x" would turn into the device path "\\.\x".
  if (parts.size() < 2 || parts[0] == u"." || parts[0] == u"?") return std::nullopt;
  taken = static_cast<std::size_t>(parts[1].data() + parts[1].size() - path.data());
  std::u16string root = u"\\\\";
  root.append(parts[0]).append(u"\\").append(parts[1]).append(u"\\");
  return root;
}

}  // namespace

PathKind KindOfPath(std::u16string_view path) {
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == u'?' || path[2] == u'.') &&
      IsSeparator(path[3]))
    return PathKind::Long;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return PathKind::Unc;
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':')
    return path.size() >= 3 && IsSeparator(path[2]) ? PathKind::DriveAbsolute : PathKind::Other;
  if (!path.empty() && IsSeparator(path[0])) return PathKind::Other;
  return PathKind::Relative;
}

std::optional<std::u16string> CompletedPath(std::u16string_view path, std::u16string_view folder) {
  const PathKind kind = KindOfPath(path);
  if (kind == PathKind::Other || path.size() > kLongestPath || folder.size() > kLongestPath) return std::nullopt;
  if (kind == PathKind::Long) return std::u16string(path);
  std::u16string_view base = kind == PathKind::Relative ? folder : path;
  const PathKind baseKind = KindOfPath(base);
  if (baseKind != PathKind::DriveAbsolute && baseKind != PathKind::Unc) return std::nullopt;
  std::size_t taken = 0;
  const std::optional<std::u16string> root = RootOf(base, taken);
  if (!root) return std::nullopt;

  std::vector<std::u16string_view> parts = Components(base, taken);
  if (kind == PathKind::Relative)
    for (std::u16string_view part : Components(path, 0)) parts.push_back(part);
  std::vector<std::u16string_view> kept;
  for (std::u16string_view part : parts) {
    if (part == u".") continue;
    if (part == u"..") {
      if (kept.empty()) return std::nullopt;
      kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  std::u16string full = *root;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i) full += u'\\';
    full.append(kept[i]);
  }
  // A trailing separator stays: it tells a folder.
  if (!kept.empty() && !path.empty() && IsSeparator(path.back())) full += u'\\';
  if (LongForm(full).size() > kLongestPath) return std::nullopt;
  return full;
}

std::u16string LongForm(std::u16string_view fullPath) {
  switch (KindOfPath(fullPath)) {
    case PathKind::DriveAbsolute: return std::u16string(u"\\\\?\\").append(fullPath);
    case PathKind::Unc: return std::u16string(u"\\\\?\\UNC\\").append(fullPath.substr(2));
    default: return std::u16string(fullPath);
  }
}

std::u16string PlainForm(std::u16string_view path) {
  if (path.starts_with(u"\\\\?\\UNC\\")) return std::u16string(u"\\\\").append(path.substr(8));
  if (path.starts_with(u"\\\\?\\") && path.size() >= 6 && IsDriveLetter(path[4]) && path[5] == u':')
    return std::u16string(path.substr(4));
  return std::u16string(path);
}

std::size_t RootLength(std::u16string_view fullPath) {
  std::size_t taken = 0;
  const PathKind kind = KindOfPath(fullPath);
  if (kind != PathKind::DriveAbsolute && kind != PathKind::Unc) return 0;
  if (!RootOf(fullPath, taken)) return 0;
  if (kind == PathKind::Unc && taken < fullPath.size()) ++taken;  // the share's backslash
  return taken;
}

}  // namespace qv
