/*
 * Tests the routine that cuts a table into blocks of rows (dimen 1) or columns (dimen 2) and puts
 * a blank line between neighbouring blocks. Input cells carry text derived from their name and
 * position, so a list of source line numbers, with 0 for a break, describes a whole expected
 * result. Fixed cases cover empty blocks and tables, refused arguments must leave an emptied
 * result, and random cuts are compared with a list built independently.
 */
#include "library/table_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/capture.h"
#include "table_support.h"

namespace kvo {
namespace {

using testing::cell_of;
using testing::InjectedInput;
using testing::is_emptied;
using testing::make_table;

const std::string kBlank(LARGEUR_CELLULE, ' ');

// Result line k (from 1) holds input line `from` (0 for a break), whole.
void expect_lines(const ContenuTableau& m, int dimen, const std::vector<int>& from, int across) {
  // The sizes are asserted first because the loops index the cells from them; a failed ASSERT
  // leaves this helper at once.
  ASSERT_EQ(dimen == 1 ? m.cellules.rows() : m.cellules.cols(), static_cast<int>(from.size()));
  ASSERT_EQ(dimen == 1 ? m.cellules.cols() : m.cellules.rows(), across);
  for (int k = 1; k <= static_cast<int>(from.size()); ++k)
    for (int t = 1; t <= across; ++t) {
      const std::string& got = dimen == 1 ? m.cellules(k, t) : m.cellules(t, k);
      const int f = from[static_cast<std::size_t>(k - 1)];
      const std::string want = f == 0 ? kBlank : (dimen == 1 ? cell_of("t", f, t) : cell_of("t", t, f));
      EXPECT_EQ(got, want) << "line " << k << " across " << t;
    }
}

TEST(TableBlocks, CutsRowsAndColumns) {
  struct Case {
    int rows, cols, dimen;
    std::vector<std::int32_t> sizes;
    std::vector<int> from;
  };
  // N blocks give N - 1 breaks, and an empty block still counts: {0, 3} starts with a blank line
  // and {3, 0} ends with one.
  const Case cases[] = {
      {5, 2, 1, {2, 3}, {1, 2, 0, 3, 4, 5}},
      {3, 4, 2, {1, 1, 2}, {1, 0, 2, 0, 3, 4}},
      {3, 2, 1, {3}, {1, 2, 3}},
      {3, 2, 1, {1, 1, 1}, {1, 0, 2, 0, 3}},
      {3, 2, 1, {0, 3}, {0, 1, 2, 3}},
      {3, 2, 1, {3, 0}, {1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    // The result starts with other content, which shows that old cells, caption and style are
    // replaced. Without a style argument the input's style 4 is carried over.
    UTL_01_TYPE_TABLEAU result = make_table("old", 1, 1, "ancien", 6);
    UTL_03_INSERER_SAUTS(make_table("t", c.rows, c.cols, "Legende", 4), c.sizes, c.dimen, result);
    const ContenuTableau m = LIRE_TABLEAU(result);
    expect_lines(m, c.dimen, c.from, c.dimen == 1 ? c.cols : c.rows);
    EXPECT_EQ(m.titre, text::fixed("Legende", 300));
    EXPECT_EQ(m.style, 4);
  }
}

TEST(TableBlocks, GivenStyleAndNoLineToCut) {
  UTL_01_TYPE_TABLEAU result;
  UTL_03_INSERER_SAUTS(make_table("t", 2, 2, "L", 5), std::vector<std::int32_t>{2}, 1, result, 2);
  EXPECT_EQ(LIRE_TABLEAU(result).style, 2);
  // No blocks at all is accepted when there is no line to cut, as the sizes then add up to 0.
  UTL_03_INSERER_SAUTS(make_table("t", 0, 3), {}, 1, result);
  EXPECT_EQ(LIRE_TABLEAU(result).dimensions, (std::array<std::int32_t, 2>{0, 3}));
  UTL_03_INSERER_SAUTS(make_table("t", 2, 0), {}, 2, result);
  EXPECT_EQ(LIRE_TABLEAU(result).dimensions, (std::array<std::int32_t, 2>{2, 0}));
}

TEST(TableBlocks, RefusalsAreReportedWaitAndLeaveTheResultEmpty) {
  struct Case {
    int dimen;
    std::vector<std::int32_t> sizes;
    std::string message;
  };
  const std::string dimen = "Erreur : Dimen doit necessairement valoir 1 ou 2";
  const std::string blocks =
      "Erreur : Nombre de blocs necessairement inferieur au nombre de lignes (ou colonnes)";
  const std::string sum =
      "Erreur : Cumul des lignes (ou colonnes) de chaque blocs necessairement egal au nombre de lignes (ou "
      "colonnes) du tableau d'entree.";
  const std::string negative = "Erreur : Taille de bloc negative";
  // The input has 3 rows and 2 columns. {-1, 4} adds up to 3 and {-1, 3} to 2, so the sum check
  // alone would let them through; four blocks for three rows break the limit on their number.
  const Case cases[] = {
      {0, {1, 1}, dimen},          {3, {3}, dimen},       {1, {1, 1, 1, 1}, blocks}, {1, {1, 1}, sum},
      {2, {1}, sum},               {1, {}, sum},          {1, {-1, 4}, negative},    {1, {4, -1}, negative},
      {2, {-1, 3}, negative},
  };
  for (const Case& c : cases) {
    kvo::testing::CapturedRun run;
    InjectedInput input("ligne 1\nligne 2\n");
    UTL_01_TYPE_TABLEAU result = make_table("old", 2, 2, "ancien", 3);
    UTL_03_INSERER_SAUTS(make_table("t", 3, 2, "Legende", 4), c.sizes, c.dimen, result);
    EXPECT_EQ(run.console(), c.message + "\n");
    // A refusal waits for one line of input, so exactly the first of the two is consumed.
    EXPECT_EQ(input.rest(), "ligne 2\n");
    EXPECT_TRUE(is_emptied(result));
  }
}

// Cutting then removing the breaks at their known positions gives the input.
TEST(TableBlocks, RemovingTheBreaksGivesTheInputBack) {
  std::mt19937 rng(20);
  for (int trial = 0; trial < 300; ++trial) {
    const int dimen = 1 + static_cast<int>(rng() % 2);
    const int rows = 1 + static_cast<int>(rng() % 7), cols = 1 + static_cast<int>(rng() % 7);
    const int lines = dimen == 1 ? rows : cols;
    std::vector<std::int32_t> sizes;
    for (int left = lines; left > 0;) {
      // Sizes run from 0 to all that is left, so empty blocks occur; the last one drawn brings the
      // total to exactly the number of lines.
      const int h = static_cast<int>(rng() % static_cast<unsigned>(left + 1));
      sizes.push_back(h);
      left -= h;
    }
    // Empty blocks can push their number above the number of lines, which the routine refuses, so
    // such draws are skipped.
    if (static_cast<int>(sizes.size()) > lines) continue;
    UTL_01_TYPE_TABLEAU result;
    UTL_03_INSERER_SAUTS(make_table("t", rows, cols), sizes, dimen, result);
    std::vector<int> from;
    int next = 1;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      for (int h = 0; h < sizes[k]; ++h) from.push_back(next++);
      // Breaks go between blocks and not after the last: sizes {2, 0, 1} give 1, 2, 0, 0, 3.
      if (k + 1 < sizes.size()) from.push_back(0);
    }
    expect_lines(LIRE_TABLEAU(result), dimen, from, dimen == 1 ? cols : rows);
  }
}

}  // namespace
}  // namespace kvo
