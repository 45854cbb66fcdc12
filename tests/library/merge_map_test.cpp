/*
 * Checks the numbering of merged cells in a text table and the query that tells whether a cell is
 * joined to its neighbours. A cell holding the marker, blank by default, belongs to the block of
 * an earlier cell, and cells of one block share a number in the map. The query then compares
 * numbers in such a map. Rows and columns of the grids count from 1, while the vectors behind the
 * tests count from 0.
 */
#include "library/merge_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvo {
namespace {

// A text table from rows written as strings of one character per cell, a
// dash standing for a blank cell.
Grid<std::string> texts(const std::vector<std::string>& rows) {
  // The width comes from the first row, so the other rows must be at least as long.
  const int cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  Grid<std::string> g(static_cast<int>(rows.size()), cols);
  for (int r = 1; r <= g.rows(); ++r)
    for (int c = 1; c <= cols; ++c) {
      const char ch = rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      // Blank cells and letters get different numbers of trailing blanks, so the cases also cover
      // texts of unequal length.
      g(r, c) = ch == '-' ? std::string(8, ' ') : std::string(1, ch) + "   ";
    }
  return g;
}

std::vector<std::vector<std::int32_t>> rows_of(const Grid<std::int32_t>& g) {
  std::vector<std::vector<std::int32_t>> out(static_cast<std::size_t>(g.rows()));
  for (int r = 1; r <= g.rows(); ++r)
    for (int c = 1; c <= g.cols(); ++c) out[static_cast<std::size_t>(r - 1)].push_back(g(r, c));
  return out;
}

TEST(MergeMap, BlocksOfTheDefaultMarker) {
  using Rows = std::vector<std::vector<std::int32_t>>;
  struct Case {
    std::vector<std::string> table;
    Rows map;
  };
  // Numbers start at 1 and rise row by row. In the fifth case x lies within the corner block of A
  // and gets 1 in spite of its own text. In the sixth, the dash under C joins x on its left.
  const Case cases[] = {
      {{"ab", "cd"}, {{1, 2}, {3, 4}}},
      {{"A--", "xyz"}, {{1, 1, 1}, {2, 3, 4}}},
      {{"Ab", "-c", "-d"}, {{1, 2}, {1, 3}, {1, 4}}},
      {{"A--", "---", "---"}, {{1, 1, 1}, {1, 1, 2}, {1, 3, 3}}},
      {{"A-B", "-xy", "pqr"}, {{1, 1, 2}, {1, 1, 3}, {4, 5, 6}}},
      {{"ABC", "-x-", "---"}, {{1, 2, 3}, {1, 4, 4}, {1, 4, 4}}},
      {{"--", "--"}, {{1, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    // The map starts with the wrong size and content, so the call has to reshape it.
    Grid<std::int32_t> map(9, 9, 77);
    UTL_03_CREATION_TAB_INTEGER_POUR_FUSION(texts(c.table), map);
    EXPECT_EQ(rows_of(map), c.map) << c.table[0];
  }
}

TEST(MergeMap, GivenMarkerAndEmptyTable) {
  Grid<std::string> g(2, 2);
  g(1, 1) = "A";
  g(1, 2) = "^";
  g(2, 1) = "^   ";
  g(2, 2) = "^";
  Grid<std::int32_t> map;
  UTL_03_CREATION_TAB_INTEGER_POUR_FUSION(g, map, "^");
  EXPECT_EQ(rows_of(map), (std::vector<std::vector<std::int32_t>>{{1, 1}, {1, 1}}));
  UTL_03_CREATION_TAB_INTEGER_POUR_FUSION(g, map, "^" + std::string(150, ' '));
  EXPECT_EQ(rows_of(map), (std::vector<std::vector<std::int32_t>>{{1, 1}, {1, 1}}));
  // Leading blanks count: " ^" is not the marker.
  g(1, 2) = " ^";
  UTL_03_CREATION_TAB_INTEGER_POUR_FUSION(g, map, "^");
  EXPECT_EQ(rows_of(map), (std::vector<std::vector<std::int32_t>>{{1, 2}, {1, 2}}));

  UTL_03_CREATION_TAB_INTEGER_POUR_FUSION(Grid<std::string>(0, 3), map);
  EXPECT_EQ(map.rows(), 0);
  EXPECT_EQ(map.cols(), 3);
}

TEST(MergeMap, QueryOfOneCell) {
  Grid<std::int32_t> map(2, 3);
  const std::int32_t v[2][3] = {{1, 1, 1}, {2, 3, 4}};
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) map(r, c) = v[r - 1][c - 1];
  struct Case {
    std::array<std::int32_t, 2> at;
    bool right, below;
  };
  for (const Case& c : {Case{{1, 1}, true, false}, Case{{1, 3}, false, false}, Case{{2, 2}, false, false},
                        Case{{1, 2}, true, false}, Case{{0, 1}, false, false}, Case{{3, 9}, false, false}}) {
    // Starting from the opposite answers proves that both flags are written, even for cells
    // outside the map.
    bool right = !c.right, below = !c.below;
    UTL_03_RECHERCHE_FUSION(map, c.at, &right, &below);
    EXPECT_EQ(right, c.right) << c.at[0] << "," << c.at[1];
    EXPECT_EQ(below, c.below) << c.at[0] << "," << c.at[1];
  }
  Grid<std::int32_t> column(2, 1, 5);
  bool below = false;
  // Either flag may be of no interest: a null pointer is accepted for the right one.
  UTL_03_RECHERCHE_FUSION(column, {1, 1}, nullptr, &below);
  EXPECT_TRUE(below);
}

}  // namespace
}  // namespace kvo
