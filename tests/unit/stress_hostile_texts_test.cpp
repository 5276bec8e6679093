// The hostile-input generator: reproducible from its seed, and it really produces the
// families it promises.
#include "tests/stress/HostileTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace qvstress {
namespace {

HostileContext Context() { return {{"Hide", "Global", "MD5"}, {"123", "0"}, "C:\\scratch\\"}; }

TEST(HostileTexts, SameSeedSameTexts) {
  HostileTexts a(42, Context()), b(42, Context()), c(43, Context());
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    const auto kind = qv::ParamKind(i % 2 ? 1 : 5);
    const std::string x = a.Next(kind), y = b.Next(kind);
    EXPECT_EQ(x, y);
    differs |= x != c.Next(kind);
  }
  EXPECT_TRUE(differs);
}

TEST(HostileTexts, CoversTheFamilies) {
  HostileTexts t(7, Context());
  bool empty = false, huge = false, everyByte = false, scratchPath = false, foreignPath = false;
  // The keyword families: another letter case, padded, doubled, two words joined.
  const std::vector<std::string> keywords = Context().keywords;
  const auto isKeyword = [&](const std::string& w) { return std::count(keywords.begin(), keywords.end(), w) > 0; };
  const auto sameAsciiCase = [](std::string a, std::string b) {
    for (std::string* x : {&a, &b})
      for (char& c : *x) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return a == b;
  };
  bool otherCase = false, padded = false, doubled = false, joined = false;
  for (int i = 0; i < 3000; ++i) {
    const std::string s = t.Next(qv::ParamKind(i % 3 == 0 ? 5 : 1));
    empty |= s.empty();
    huge |= s.size() >= 65536;
    everyByte |= s.size() == 255 && s.front() == '\x01' && s.back() == '\xFF';
    scratchPath |= s.rfind("C:\\scratch\\", 0) == 0;
    foreignPath |= s.rfind("Q:\\", 0) == 0 || s.rfind("\\\\nohost", 0) == 0;
    for (const std::string& k : keywords) {
      otherCase |= s != k && sameAsciiCase(s, k);
      padded |= s == " " + k || s == k + " ";
      doubled |= s == k + k;
      joined |= s.size() > k.size() && s.rfind(k + "|", 0) == 0 && isKeyword(s.substr(k.size() + 1));
    }
    EXPECT_EQ(s.find('\0'), std::string::npos);  // texts cross the boundary zero-terminated
  }
  EXPECT_TRUE(empty && huge && everyByte && scratchPath && foreignPath);
  EXPECT_TRUE(otherCase && padded && doubled && joined);
  std::set<std::string> numbers;
  for (int i = 0; i < 500; ++i) numbers.insert(t.Number());
  for (const char* edge : {"2147483648", "-2147483649", "4294967295", "$FFFFFFFF", "0x", "-"})
    EXPECT_TRUE(numbers.count(edge)) << edge;
}

TEST(HostileTexts, WritablePathsStayInTheScratchFolder) {
  // Every path that names a place on a real drive starts with the scratch folder; the others
  // name missing drives, hosts or devices.
  HostileTexts t(11, Context());
  for (int i = 0; i < 2000; ++i) {
    const std::string p = t.Path();
    const bool inScratch = p.find("C:\\scratch\\") != std::string::npos;
    const bool nowhere = p.rfind("Q:\\", 0) == 0 || p.rfind("\\\\nohost", 0) == 0 || p.find(':') == std::string::npos;
    EXPECT_TRUE(inScratch || nowhere) << p;
  }
}

}  // namespace
}  // namespace qvstress
