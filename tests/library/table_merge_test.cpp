/*
 * Tests merging two tables side by side or one above the other, and merging a list of tables in
 * either direction. The first table fixes the shared dimension: extra rows or columns of the
 * second are dropped. Captions are joined and the highest style is kept unless the caller supplies
 * its own. Cell text encodes the source table and position, so a few cells prove where each part
 * landed. The last tests cover a wrong direction, which prints a message, waits for a line and
 * empties the result.
 */
#include "library/table_merge.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/capture.h"
#include "table_support.h"

namespace kvo {
namespace {

using testing::cell_of;
using testing::InjectedInput;
using testing::is_emptied;
using testing::make_table;

TEST(TableMerge, SideBySideTakesTheRowsOfTheFirst) {
  struct Case {
    int r1, c1, r2, c2;
  };
  // Equal rows, then a second table with more rows than the first.
  for (const Case& k : {Case{2, 3, 2, 1}, Case{2, 3, 4, 1}}) {
    UTL_01_TYPE_TABLEAU result = make_table("old", 5, 5, "ancien", 4);
    UTL_03_FUSION_LATERALE_TAB(make_table("a", k.r1, k.c1), make_table("b", k.r2, k.c2), result);
    const ContenuTableau m = LIRE_TABLEAU(result);
    ASSERT_EQ(m.dimensions, (std::array<std::int32_t, 2>{2, 4}));
    for (int r = 1; r <= 2; ++r) {
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(m.cellules(r, c), cell_of("a", r, c));
      EXPECT_EQ(m.cellules(r, 4), cell_of("b", r, 1));
    }
  }
}

TEST(TableMerge, OneAboveTheOtherTakesTheColumnsOfTheFirst) {
  UTL_01_TYPE_TABLEAU result;
  // The second table has five columns, of which the first three are kept; its single row becomes
  // row 3.
  UTL_03_FUSION_HORIZONTALE_TAB(make_table("a", 2, 3), make_table("b", 1, 5), result);
  const ContenuTableau m = LIRE_TABLEAU(result);
  ASSERT_EQ(m.dimensions, (std::array<std::int32_t, 2>{3, 3}));
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(m.cellules(1, c), cell_of("a", 1, c));
    EXPECT_EQ(m.cellules(2, c), cell_of("a", 2, c));
    EXPECT_EQ(m.cellules(3, c), cell_of("b", 1, c));
  }
}

TEST(TableMerge, FirstTableWithoutCells) {
  UTL_01_TYPE_TABLEAU result;
  UTL_03_FUSION_LATERALE_TAB(UTL_01_TYPE_TABLEAU{}, make_table("b", 2, 3), result);
  // The empty first table imposes 0 rows, yet the columns still add up to 0 + 3. One above the
  // other, the roles swap: 2 rows and 0 columns.
  EXPECT_EQ(LIRE_TABLEAU(result).dimensions, (std::array<std::int32_t, 2>{0, 3}));
  UTL_03_FUSION_HORIZONTALE_TAB(UTL_01_TYPE_TABLEAU{}, make_table("b", 2, 3), result);
  EXPECT_EQ(LIRE_TABLEAU(result).dimensions, (std::array<std::int32_t, 2>{2, 0}));
}

TEST(TableMerge, CaptionsAndStyles) {
  UTL_01_TYPE_TABLEAU result;
  UTL_03_FUSION_LATERALE_TAB(make_table("a", 1, 1, "Efforts   ", 1), make_table("b", 1, 1, "limites", 5), result);
  ContenuTableau m = LIRE_TABLEAU(result);
  // Trailing blanks of the first caption are removed before joining, with no separator added; the
  // result is padded to 300 characters. The style is the larger of 1 and 5.
  EXPECT_EQ(m.titre, text::fixed("Effortslimites", 300));
  EXPECT_EQ(m.style, 5);

  // A style of 0 is a real choice and not a sign that none was given: it replaces the 5 that the
  // inputs would yield.
  UTL_03_FUSION_HORIZONTALE_TAB(make_table("a", 1, 1, "x", 1), make_table("b", 1, 1, "y", 5), result, 0,
                                "Titre donne");
  m = LIRE_TABLEAU(result);
  EXPECT_EQ(m.titre, text::fixed("Titre donne", 300));
  EXPECT_EQ(m.style, 0);

  // Two captions of 200 characters: the whole first and 100 of the second.
  UTL_03_FUSION_LATERALE_TAB(make_table("a", 1, 1, std::string(200, 'p')), make_table("b", 1, 1, std::string(200, 'q')),
                             result);
  EXPECT_EQ(LIRE_TABLEAU(result).titre, std::string(200, 'p') + std::string(100, 'q'));
}

TEST(TableMerge, MultipleMergeInBothDirections) {
  const std::vector<UTL_01_TYPE_TABLEAU> side = {make_table("a", 2, 1, "A ", 2), make_table("b", 2, 2, "B", 6),
                                                 make_table("c", 2, 3, " C", 3)};
  UTL_01_TYPE_TABLEAU result;
  UTL_03_FUSION_MULTIPLE(side, 2, result);
  ContenuTableau m = LIRE_TABLEAU(result);
  ASSERT_EQ(m.dimensions, (std::array<std::int32_t, 2>{2, 6}));
  // Columns add up as 1 + 2 + 3: column 1 comes from a, 2 and 3 from b, 4 to 6 from c. Column 3 is
  // therefore b's second and column 6 is c's third.
  EXPECT_EQ(m.cellules(2, 1), cell_of("a", 2, 1));
  EXPECT_EQ(m.cellules(1, 3), cell_of("b", 1, 2));
  EXPECT_EQ(m.cellules(2, 6), cell_of("c", 2, 3));
  // The leading blank of " C" survives while the trailing one of "A " does not, hence "AB C".
  EXPECT_EQ(m.titre, text::fixed("AB C", 300));
  EXPECT_EQ(m.style, 6);

  const std::vector<UTL_01_TYPE_TABLEAU> above = {make_table("a", 1, 4), make_table("b", 2, 4),
                                                  make_table("c", 3, 4)};
  UTL_03_FUSION_MULTIPLE(above, 1, result, 1, "Ensemble");
  m = LIRE_TABLEAU(result);
  ASSERT_EQ(m.dimensions, (std::array<std::int32_t, 2>{6, 4}));
  // Rows stack as 1 + 2 + 3, so row 3 is the second of b and row 6 the third of c.
  EXPECT_EQ(m.cellules(1, 4), cell_of("a", 1, 4));
  EXPECT_EQ(m.cellules(3, 2), cell_of("b", 2, 2));
  EXPECT_EQ(m.cellules(6, 1), cell_of("c", 3, 1));
  EXPECT_EQ(m.titre, text::fixed("Ensemble", 300));
  EXPECT_EQ(m.style, 1);
}

TEST(TableMerge, MultipleMergeOfOneTableOrNone) {
  UTL_01_TYPE_TABLEAU result = make_table("old", 2, 2, "ancien", 3);
  const std::vector<UTL_01_TYPE_TABLEAU> one = {make_table("a", 2, 2, "A", 4)};
  // A list of one table involves no merge step, and the result is emptied rather than made a copy
  // of that table.
  UTL_03_FUSION_MULTIPLE(one, 2, result);
  EXPECT_TRUE(is_emptied(result));
  // With no table at all, a supplied caption is still written on the 0 × 0 result.
  UTL_03_FUSION_MULTIPLE({}, 1, result, std::nullopt, "Titre");
  const ContenuTableau m = LIRE_TABLEAU(result);
  EXPECT_EQ(m.dimensions, (std::array<std::int32_t, 2>{0, 0}));
  EXPECT_EQ(m.titre, text::fixed("Titre", 300));
}

TEST(TableMerge, WrongDirectionIsReportedAndWaitsForOneLine) {
  kvo::testing::CapturedRun run;
  InjectedInput input("premiere\nseconde\n");
  UTL_01_TYPE_TABLEAU result = make_table("old", 2, 2, "ancien", 3);
  const std::vector<UTL_01_TYPE_TABLEAU> two = {make_table("a", 2, 2), make_table("b", 2, 2)};
  UTL_03_FUSION_MULTIPLE(two, 3, result, std::nullopt, "Titre");
  EXPECT_EQ(run.console(), "Erreur : Dimen doit necessairement valoir 1 ou 2\n");
  // Two tables mean one step, so one message and one line read. The supplied caption is not
  // written either, since the result must be empty.
  EXPECT_EQ(input.rest(), "seconde\n");
  EXPECT_TRUE(is_emptied(result));

  // One table: no step, no message, no wait.
  const std::vector<UTL_01_TYPE_TABLEAU> one = {make_table("a", 2, 2)};
  UTL_03_FUSION_MULTIPLE(one, 3, result);
  // The console text is unchanged since the first call, which shows that the direction is not
  // checked when there is nothing to merge.
  EXPECT_EQ(run.console(), "Erreur : Dimen doit necessairement valoir 1 ou 2\n");
  EXPECT_EQ(input.rest(), "");
}

TEST(TableMerge, WaitAtTheEndOfInputReturnsAtOnce) {
  kvo::testing::CapturedRun run;
  InjectedInput input("");
  UTL_01_TYPE_TABLEAU result;
  const std::vector<UTL_01_TYPE_TABLEAU> two = {make_table("a", 1, 1), make_table("b", 1, 1)};
  // With no input left the wait cannot be satisfied, so the call must return and let the second
  // one report as well. Directions 0 and -1 are refused like 3.
  UTL_03_FUSION_MULTIPLE(two, 0, result);
  UTL_03_FUSION_MULTIPLE(two, -1, result);
  EXPECT_EQ(run.console(), "Erreur : Dimen doit necessairement valoir 1 ou 2\n"
                           "Erreur : Dimen doit necessairement valoir 1 ou 2\n");
}

}  // namespace
}  // namespace kvo
