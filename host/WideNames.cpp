#include "host/WideNames.h"

#include "frame/Cp1251.h"

#include <vector>

namespace qvhost {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The unit of the escape `\uXXXX` at text[i], or -1 where none stands there.
long EscapeAt(std::string_view text, std::size_t i) {
  if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
  long unit = 0;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    const int digit = HexDigit(text[k]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

std::string Spelled(std::string_view text, std::size_t i) { return std::string(text.substr(i, 6)); }

bool IsHigh(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string WideNameOf(std::string_view text) {
  std::u16string wide;
  for (std::size_t i = 0; i < text.size();) {
    const long unit = EscapeAt(text, i);
    if (unit == 0) throw NameError("\\u0000 is no character of a name");
    if (IsLow(unit)) throw NameError(Spelled(text, i) + " is the second half of a surrogate pair without its first");
    if (IsHigh(unit)) {
      const long low = EscapeAt(text, i + 6);
      if (!IsLow(low))
        throw NameError(Spelled(text, i) + " is half a surrogate pair: its second half, \\uDC00 to \\uDFFF, follows it");
      wide += static_cast<char16_t>(unit);
      wide += static_cast<char16_t>(low);
      i += 12;
    } else if (unit > 0) {
      wide += static_cast<char16_t>(unit);
      i += 6;
    } else {
      const auto byte = static_cast<unsigned char>(text[i++]);
      const char16_t unitOfByte = byte < 0x80 ? byte : qv::kCp1251High[byte - 0x80];
      if (unitOfByte == 0) throw NameError("the byte 0x98 is no character of code page 1251");
      wide += unitOfByte;
    }
  }
  return wide;
}

std::u16string LongPathOf(std::u16string_view written, std::u16string_view current) {
  std::u16string path(written);
  for (char16_t& c : path)
    if (c == u'/') c = u'\\';
  if (path.empty()) throw NameError("an empty path");
  // A path that already has the prefix keeps its . and .. steps; only its slashes have changed.
  if (path.rfind(u"\\\\?\\", 0) == 0) return path;
  const auto isDrive = [](std::u16string_view p) {
    return p.size() >= 2 && p[1] == u':' && ((p[0] >= u'A' && p[0] <= u'Z') || (p[0] >= u'a' && p[0] <= u'z'));
  };
  // The root the steps hang from, and the text the steps are read from.
  std::u16string root, steps;
  std::size_t fixed = 0;  // steps no .. may remove: a share's server and name
  if (path.rfind(u"\\\\", 0) == 0) {  // \\server\share\...
    root = u"\\\\?\\UNC";
    steps = path.substr(1);
    fixed = 2;
  } else if (isDrive(path)) {
    if (path.size() > 2 && path[2] != u'\\') throw NameError("a path relative to a drive's own current folder");
    root = path.substr(0, 2);
    steps = path.substr(2);
  } else {
    std::u16string base(current);
    for (char16_t& c : base)
      if (c == u'/') c = u'\\';
    if (base.rfind(u"\\\\?\\", 0) == 0) base = base.substr(4);
    if (!isDrive(base)) throw NameError("the current folder is no drive's");
    root = base.substr(0, 2);
    // A leading backslash starts at the root of the current folder's drive. Otherwise, with
    // C:\work\x current, ..\a.txt gives the steps \work\x\..\a.txt and in the end
    // \\?\C:\work\a.txt.
    steps = path[0] == u'\\' ? path : base.substr(2) + u"\\" + path;
  }
  std::vector<std::u16string> kept;
  for (std::size_t b = 0; b <= steps.size();) {
    std::size_t e = steps.find(u'\\', b);
    if (e == std::u16string::npos) e = steps.size();
    const std::u16string step = steps.substr(b, e - b);
    if (step == u"..") {
      // With a drive, fixed is 0 and C:\a\..\.. fails at its second .. step; \\server\share\..
      // fails at once, as its two kept steps equal fixed.
      if (kept.size() <= fixed) throw NameError("a .. step above the root");
      kept.pop_back();
    } else if (!step.empty() && step != u".") {
      kept.push_back(step);
    }
    b = e + 1;
  }
  std::u16string full = root.rfind(u"\\\\?\\", 0) == 0 ? root : u"\\\\?\\" + root;
  for (const std::u16string& step : kept) full += u"\\" + step;
  if (kept.empty()) full += u"\\";
  return full;
}

}  // namespace qvhost
