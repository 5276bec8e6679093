// The independent listing of the action catalogue (tests/data/catalogue.tsv), written from the
// description rather than from the table: one row per registration call, in order, with the
// ActionId, the name, the parameter count, the kinds ("1,1,6"; "0" for none) and the hint, in
// UTF-8. A group header's hint is empty.
#pragma once

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

using ListingRow = std::array<std::string, 5>;  // id, name, count, kinds, hint

inline std::vector<ListingRow> CatalogueListing() {
  std::ifstream in(QV_SOURCE_DIR "/tests/data/catalogue.tsv");
  std::vector<ListingRow> rows;
  for (std::string line; std::getline(in, line);) {
    ListingRow row;
    std::stringstream fields(line);
    for (std::string& cell : row) std::getline(fields, cell, '\t');
    rows.push_back(row);
  }
  return rows;
}

}  // namespace qvtest
