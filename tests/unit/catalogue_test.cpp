// The catalogue against the reference listing in tests/data/catalogue.tsv (UTF-8, one row per
// registration call: id, name, count, kinds, hint).
#include "frame/Catalogue.h"
#include "frame/Cp1251.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

std::vector<std::vector<std::string>> ReferenceRows() {
  std::ifstream in(QV_SOURCE_DIR "/tests/data/catalogue.tsv");
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    cells.resize(5);  // a group header's hint is empty
    rows.push_back(cells);
  }
  return rows;
}

std::string KindsText(const CatalogueRow& row) {
  std::string text;
  for (ParamKind k : row.Kinds()) text += (text.empty() ? "" : ",") + std::to_string(int(k));
  return text.empty() ? "0" : text;
}

TEST(Catalogue, MatchesTheReferenceRowByRow) {
  const auto reference = ReferenceRows();
  const auto rows = Catalogue();
  ASSERT_EQ(reference.size(), 69u);
  ASSERT_EQ(rows.size(), reference.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& want = reference[i];
    EXPECT_EQ(std::to_string(rows[i].id), want[0]) << "row " << i + 1;
    EXPECT_EQ(Cp1251ToUtf8(rows[i].name), want[1]) << "row " << i + 1;
    EXPECT_EQ(std::to_string(rows[i].params.count), want[2]) << "row " << i + 1;
    EXPECT_EQ(KindsText(rows[i]), want[3]) << "row " << i + 1;
    EXPECT_EQ(Cp1251ToUtf8(rows[i].hint), want[4]) << "row " << i + 1;
  }
}

TEST(Catalogue, GroupsAndIdsAreConsistent) {
  int groups = 0;
  std::set<std::uint32_t> ids;
  for (const CatalogueRow& row : Catalogue()) {
    if (row.IsGroup()) {
      ++groups;
      EXPECT_STREQ(row.hint, "");
      EXPECT_EQ(row.params.count, 0);
      continue;
    }
    EXPECT_TRUE(ids.insert(row.id).second) << row.name;
    EXPECT_EQ(FindAction(row.id), &row);
  }
  EXPECT_EQ(groups, 12);
  EXPECT_EQ(ids.size(), 57u);
  EXPECT_EQ(FindAction(0), nullptr);
  EXPECT_EQ(FindAction(58), nullptr);
  EXPECT_EQ(FindAction(0xFFFFFFFF), nullptr);
  EXPECT_STREQ(FindAction(32)->name, "qvGetExeNameByHandle");
  EXPECT_STREQ(FindAction(33)->name, "qvGetDesktopRectangle");
  EXPECT_EQ(Cp1251ToUtf8(GroupOf(*FindAction(57)).name), "Окна NeoBook");
  EXPECT_EQ(Cp1251ToUtf8(GroupOf(*FindAction(44)).name), "Главное окно");
}

TEST(Cp1251, MatchesIconvForEveryByte) {
  // iconv is the independent reference for the code page.
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != 0x98) all += char(b);
  const std::string path = ::testing::TempDir() + "/cp1251.bin";
  std::ofstream(path, std::ios::binary) << all;
  FILE* pipe = popen(("iconv -f CP1251 -t UTF-8 " + path).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string expected;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) expected.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(Cp1251ToUtf8(all), expected);
  EXPECT_EQ(Utf8ToCp1251(expected), all);
  EXPECT_STREQ(cp1251<"Ёё№">, "\xA8\xB8\xB9");
}

}  // namespace
}  // namespace qv
