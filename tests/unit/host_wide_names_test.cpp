// The names of the substitute host's MakeFile and MakeFolder lines: code page 1251 bytes with
// \uXXXX escapes, and the long paths the wide calls take.
#include "host/WideNames.h"

#include "frame/Cp1251.h"

#include <gtest/gtest.h>

namespace {

using qvhost::LongPathOf;
using qvhost::NameError;
using qvhost::WideNameOf;

TEST(HostWideNames, BytesAndEscapes) {
  const struct {
    std::string text;
    std::u16string name;
  } cases[] = {
      {"plain.txt", u"plain.txt"},
      {qv::cp1251<"Отчёт №1.txt">, u"Отчёт №1.txt"},
      {"\\u4E2D\\u6587.txt", u"中文.txt"},
      {"x\\u00e9\\u00E9", u"xéé"},                        // either case of the digits
      {"\\uD83D\\uDE00.txt", u"\U0001F600.txt"},          // a surrogate pair, high first
      {"C:\\users\\u\\u12.txt", u"C:\\users\\u\\u12.txt"},  // no four digits: the backslash is itself
      {"a\\\\u0041", u"a\\A"},                            // a separator, then an escape
      {"a/u0041", u"a/u0041"},                              // a name that starts with u0041
      {"\\\\server\\share", u"\\\\server\\share"},
      {"end.\\u0020", u"end. "},
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(WideNameOf(c.text), c.name) << c.text;
}

TEST(HostWideNames, WhatNoNameHolds) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"a\\uD83D.txt", "\\uD83D is half a surrogate pair: its second half, \\uDC00 to \\uDFFF, follows it"},
      {"a\\uD83D\\u0041", "\\uD83D is half a surrogate pair: its second half, \\uDC00 to \\uDFFF, follows it"},
      {"\\uDE00\\uD83D", "\\uDE00 is the second half of a surrogate pair without its first"},
      {"a\\u0000b", "\\u0000 is no character of a name"},
      {"a\x98", "the byte 0x98 is no character of code page 1251"},
  };
  for (const auto& c : cases) {
    try {
      WideNameOf(c.text);
      ADD_FAILURE() << c.text << " gave a name";
    } catch (const NameError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.text;
    }
  }
}

TEST(HostWideNames, LongPaths) {
  const std::u16string current = u"Z:\\work\\scratch";
  const struct {
    std::u16string path;
    std::u16string full;
  } cases[] = {
      {u"a.txt", u"\\\\?\\Z:\\work\\scratch\\a.txt"},
      {u"sub/dir\\b.txt", u"\\\\?\\Z:\\work\\scratch\\sub\\dir\\b.txt"},
      {u".\\x\\..\\..\\y", u"\\\\?\\Z:\\work\\y"},
      {u"ends with a dot.", u"\\\\?\\Z:\\work\\scratch\\ends with a dot."},
      {u"ends with a space ", u"\\\\?\\Z:\\work\\scratch\\ends with a space "},
      {u"\\top\\\\c", u"\\\\?\\Z:\\top\\c"},
      {u"C:\\a\\b", u"\\\\?\\C:\\a\\b"},
      {u"C:\\", u"\\\\?\\C:\\"},
      {u"\\\\server\\share\\d\\..\\e", u"\\\\?\\UNC\\server\\share\\e"},
      {u"\\\\?\\Z:\\kept\\.\\as written", u"\\\\?\\Z:\\kept\\.\\as written"},
  };
  for (const auto& c : cases) EXPECT_EQ(LongPathOf(c.path, current), c.full);
  EXPECT_EQ(LongPathOf(u"a", u"\\\\?\\Z:\\deep"), u"\\\\?\\Z:\\deep\\a");
  const std::u16string step(200, u'n');
  EXPECT_EQ(LongPathOf(step + u"\\" + step, current).size(), 4 + 15 + 1 + 200 + 1 + 200u);

  const struct {
    std::u16string path;
    const char* error;
  } faults[] = {
      {u"", "an empty path"},
      {u"C:name", "a path relative to a drive's own current folder"},
      {u"..\\..\\..\\up", "a .. step above the root"},
      {u"\\\\server\\share\\..\\other", "a .. step above the root"},
  };
  for (const auto& f : faults) {
    try {
      LongPathOf(f.path, current);
      ADD_FAILURE() << f.error;
    } catch (const NameError& e) {
      EXPECT_STREQ(e.what(), f.error);
    }
  }
}

}  // namespace
