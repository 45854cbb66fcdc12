// The valley of nearly equal totals about certified areas, on areas and
// planes given by hand: two areas of 1 held by one binding loading whose
// capacity rises alike with either area (the sets balanced where the sum of
// the areas is 2 at least, the judge stood in for by that rule).
#include "engine/optimiser/design_valley.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvo {
namespace {

const std::vector<double> UN_UN = {1.0, 1.0};
const std::vector<double> PENTES = {1.0, 1.0};

bool Somme(const std::vector<double>& y, double au_moins) {
  return y[0] + y[1] >= au_moins - 1e-12;
}

TEST(DesignValley, OneBindingLoadingLeavesOneDirectionAcrossTheFreeAreas) {
  std::vector<std::size_t> libres;
  const auto d = DIM_DIRECTIONS_DE_VALLEE(UN_UN, 2.0, {{0.0, &PENTES, &PENTES}}, libres);
  EXPECT_EQ(libres, (std::vector<std::size_t>{0, 1}));
  ASSERT_EQ(d.size(), 1u);
  // (1, 0) less its part along (1, 1) / sqrt 2, made of unit length.
  EXPECT_NEAR(d[0][0], std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(d[0][1], -std::sqrt(0.5), 1e-12);
  // A loading far from binding holds nothing: each area moves alone.
  const auto libre = DIM_DIRECTIONS_DE_VALLEE(UN_UN, 2.0, {{0.5, &PENTES, &PENTES}}, libres);
  ASSERT_EQ(libre.size(), 2u);
  EXPECT_EQ(libre[0], (std::vector<double>{1.0, 0.0}));
  EXPECT_EQ(libre[1], (std::vector<double>{0.0, 1.0}));
  // An area below a thousandth of the total is not free: nothing moves.
  EXPECT_TRUE(DIM_DIRECTIONS_DE_VALLEE({2.0, 1e-4}, 2.0001, {}, libres).empty());
}

TEST(DesignValley, TheFarEndsAreRaisedUntilAcceptedAndTheLeastRaisedIsKept) {
  const std::vector<DIM_PENTES_LIANTE> liantes = {{0.0, &PENTES, &PENTES}};
  const auto jamais = [] { return false; };
  // Every split of the sum 2 is accepted: the far ends (2, 0) and (0, 2)
  // stand as they are, one of them kept.
  const auto bouts = DIM_BOUTS_DE_VALLEE(
      UN_UN, 0.0, liantes, [](const std::vector<double>& y) { return Somme(y, 2.0); }, jamais);
  ASSERT_EQ(bouts.size(), 1u);
  EXPECT_NEAR(bouts[0][0] + bouts[0][1], 2.0, 1e-12);
  EXPECT_NEAR(bouts[0][0] * bouts[0][1], 0.0, 1e-12);
  // The second area must keep 0.01: (2, 0) is raised to (2 + l, l), l the
  // least accepted to 1/1024 (0.01 to 0.011, a total 1 % above), and
  // (0, 2) stands: it is kept, being raised least.
  const auto deux = DIM_BOUTS_DE_VALLEE(
      UN_UN, 0.0, liantes,
      [](const std::vector<double>& y) { return Somme(y, 2.0) && y[1] >= 0.01; }, jamais);
  ASSERT_EQ(deux.size(), 1u);
  EXPECT_NEAR(deux[0][0], 0.0, 1e-12);
  EXPECT_NEAR(deux[0][1], 2.0, 1e-12);
  // Both areas must keep 0.5: either end is raised by half the present
  // areas, a total 50 % above, and leaves the valley.
  EXPECT_TRUE(
      DIM_BOUTS_DE_VALLEE(
          UN_UN, 0.0, liantes,
          [](const std::vector<double>& y) { return Somme(y, 2.0) && y[0] >= 0.5 && y[1] >= 0.5; },
          jamais)
          .empty());
  // A judge that failed ends the search for far ends.
  EXPECT_TRUE(
      DIM_BOUTS_DE_VALLEE(
          UN_UN, 0.0, liantes, [](const std::vector<double>&) { return true; }, [] { return true; })
          .empty());
}

}  // namespace
}  // namespace kvo
