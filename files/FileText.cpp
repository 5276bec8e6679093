#include "files/FileText.h"

#include <atomic>
#include <memory>

namespace qv::files {
namespace {

CodePageRules MakeAsciiRules() {
  CodePageRules rules;
  for (int b = 0; b < 256; ++b) rules.upper[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
  return rules;
}

std::atomic<const CodePageRules*> g_systemRules{nullptr};

// Tables once installed stay alive until the module goes: a search on another thread may still
// read an older one. Written on the owner's thread only.
std::vector<std::unique_ptr<CodePageRules>>& InstalledTables() {
  static std::vector<std::unique_ptr<CodePageRules>> tables;
  return tables;
}

}  // namespace

const CodePageRules& CodePageRules::Ascii() {
  static const CodePageRules rules = MakeAsciiRules();
  return rules;
}

const CodePageRules& SystemRules() {
  const CodePageRules* rules = g_systemRules.load(std::memory_order_acquire);
  return rules ? *rules : CodePageRules::Ascii();
}

void InstallSystemRules(const CodePageRules& rules) {
  const CodePageRules* current = g_systemRules.load(std::memory_order_acquire);
  if (current && current->upper == rules.upper && current->lead == rules.lead) return;
  auto& tables = InstalledTables();
  tables.push_back(std::make_unique<CodePageRules>(rules));
  g_systemRules.store(tables.back().get(), std::memory_order_release);
}

CodePageRules MaskRules(const CodePageRules& rules) {
  CodePageRules masks = rules;
  masks.upper = CodePageRules::Ascii().upper;
  return masks;
}

bool AnsiSameText(std::string_view a, std::string_view b, const CodePageRules& rules) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (rules.IsLead(a[i]) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (rules.Upper(a[i]) != rules.Upper(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

std::vector<std::string> SplitList(std::string_view text, char separator, const CodePageRules& rules) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t stop = text.find(separator, start);
    const std::string_view piece = Trim(text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
    if (!piece.empty()) {
      bool taken = false;
      for (const std::string& p : pieces)
        if (AnsiSameText(p, piece, rules)) {
          taken = true;
          break;
        }
      if (!taken) pieces.emplace_back(piece);
    }
    if (stop == std::string_view::npos) break;
    start = stop + 1;
  }
  return pieces;
}

bool UniqueTexts::Add(std::string_view text) {
  if (Contains(text)) return false;
  items_.emplace_back(text);
  return true;
}

bool UniqueTexts::Contains(std::string_view text) const {
  const CodePageRules rules = MaskRules();
  for (const std::string& item : items_)
    if (AnsiSameText(item, text, rules)) return true;
  return false;
}

std::size_t LastDelimiter(std::string_view text, std::string_view delimiters, const CodePageRules& rules) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (rules.IsLead(text[i])) {
      ++i;  // the second byte is never a delimiter
      continue;
    }
    if (delimiters.find(text[i]) != std::string_view::npos) found = i;
  }
  return found;
}

std::string_view FileExtension(std::string_view path, const CodePageRules& rules) {
  const std::size_t at = LastDelimiter(path, ".\\:", rules);
  if (at == std::string_view::npos || path[at] != '.') return {};
  return path.substr(at);
}

bool EndsWithBackslash(std::string_view path, const CodePageRules& rules) {
  const std::size_t at = LastDelimiter(path, "\\", rules);
  return at != std::string_view::npos && at + 1 == path.size();
}

std::string WithTrailingBackslash(std::string_view path, const CodePageRules& rules) {
  std::string result(path);
  if (!EndsWithBackslash(path, rules)) result += '\\';
  return result;
}


std::string DecimalText(std::int64_t value) { return std::to_string(value); }

}  // namespace qv::files
