// The valley of nearly equal totals about certified areas, on areas and
// planes given by hand: two areas of 1 held by one binding loading whose
// capacity rises alike with either area (the sets balanced where the sum of
// the areas is 2 at least, the judge stood in for by that rule).
#include "engine/optimiser/design_valley.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvo::design_valley_test {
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

TEST(DesignValley, TheFarEndsAreRaisedUntilAcceptedLeastRaisedFirst) {
  const std::vector<DIM_PENTES_LIANTE> liantes = {{0.0, &PENTES, &PENTES}};
  const auto jamais = [] { return false; };
  // Every split of the sum 2 is accepted: the far ends (2, 0) and (0, 2),
  // which are also the vertices (one area emptied), stand as they are,
  // each found once.
  const auto bouts = DIM_BOUTS_DE_VALLEE(
      UN_UN, 0.0, liantes, [](const std::vector<double>& y) { return Somme(y, 2.0); }, jamais, 6);
  ASSERT_EQ(bouts.size(), 2u);
  for (const auto& b : bouts) {
    EXPECT_NEAR(b[0] + b[1], 2.0, 1e-12);
    EXPECT_NEAR(b[0] * b[1], 0.0, 1e-12);
  }
  EXPECT_NE(bouts[0], bouts[1]);
  // The second area must keep 0.01: (2, 0) is raised to (2 + l, l), l the
  // least accepted to 1/1024 (0.01 to 0.011: 11/1024 = 0.0107421875, a
  // total 2.0214843750, over 1 % above), and (0, 2) stands: it comes first,
  // being raised least, and is the one kept where one is. The raise is
  // sought upwards: 1/1024 to 8/1024 refused, 16/1024 accepted, then 12/1024
  // accepted, 10/1024 refused and 11/1024 accepted, so that the whole set is
  // judged sound three times on that end, where the halving of [0, 1] did so
  // at 1, 1/2, 1/4 ... 1/64 as well.
  int acceptes = 0;
  const auto premier_seul = [&](const std::vector<double>& y) {
    const bool a = Somme(y, 2.0) && y[1] >= 0.01;
    acceptes += a ? 1 : 0;
    return a;
  };
  const auto deux = DIM_BOUTS_DE_VALLEE(UN_UN, 0.0, liantes, premier_seul, jamais, 6);
  ASSERT_EQ(deux.size(), 2u);
  EXPECT_NEAR(deux[0][0], 0.0, 1e-12);
  EXPECT_NEAR(deux[0][1], 2.0, 1e-12);
  EXPECT_NEAR(deux[1][0], 2.0 + 11.0 / 1024.0, 1e-12);
  EXPECT_NEAR(deux[1][1], 11.0 / 1024.0, 1e-12);
  EXPECT_EQ(acceptes, 1 + 3);
  // Accepted from the first step: no raise.
  const auto ouvert = DIM_BOUTS_DE_VALLEE(
      UN_UN, 0.0, liantes, [](const std::vector<double>& y) { return Somme(y, 2.0) && y[1] >= 0.0009; }, jamais, 6);
  ASSERT_EQ(ouvert.size(), 2u);
  EXPECT_NEAR(ouvert[1][1], 1.0 / 1024.0, 1e-12);
  const auto garde = DIM_BOUTS_DE_VALLEE(UN_UN, 0.0, liantes, premier_seul, jamais, 1);
  ASSERT_EQ(garde.size(), 1u);
  EXPECT_EQ(garde[0], deux[0]);
  // None kept where none is asked for.
  EXPECT_TRUE(DIM_BOUTS_DE_VALLEE(UN_UN, 0.0, liantes, premier_seul, jamais, 0).empty());
  // Both areas must keep 0.5: either end is raised by half the present
  // areas, a total 50 % above, and leaves the valley. Each is left once a
  // raise refused shows it above 2 % (1/1024 to 32/1024 refused, the last a
  // total 3.1 % above), never once judged sound, where the halving of
  // [0, 1] judged it sound at 1 and 1/2 before refusing 1/4.
  int jugements = 0;
  int sains = 0;
  EXPECT_TRUE(DIM_BOUTS_DE_VALLEE(
                  UN_UN, 0.0, liantes,
                  [&](const std::vector<double>& y) {
                    ++jugements;
                    const bool a = Somme(y, 2.0) && y[0] >= 0.5 && y[1] >= 0.5;
                    sains += a ? 1 : 0;
                    return a;
                  },
                  jamais)
                  .empty());
  EXPECT_EQ(jugements, 2 * 7);
  EXPECT_EQ(sains, 0);
  // (2, 0) refused at every raise that keeps its total within 2 %: left,
  // (0, 2) kept.
  const auto seul = DIM_BOUTS_DE_VALLEE(
      UN_UN, 0.0, liantes, [](const std::vector<double>& y) { return Somme(y, 2.0) && y[1] >= 1.5; }, jamais, 6);
  ASSERT_EQ(seul.size(), 1u);
  EXPECT_EQ(seul[0], deux[0]);
  // A judge that failed ends the search for far ends.
  EXPECT_TRUE(
      DIM_BOUTS_DE_VALLEE(
          UN_UN, 0.0, liantes, [](const std::vector<double>&) { return true; }, [] { return true; })
          .empty());
}

// Three areas of 1 held by one binding loading whose capacity rises alike
// with each (the sets balanced where the sum is 3 at least): a vertex
// empties one area along the valley, the other two sharing what it gave.
const std::vector<double> TROIS_UN = {1.0, 1.0, 1.0};
const std::vector<double> TROIS_PENTES = {1.0, 1.0, 1.0};
const std::vector<double> PENTE_PREMIERE = {1.0, 0.0, 0.0};

TEST(DesignValley, EachVertexEmptiesOneFreeAreaAlongTheValley) {
  std::vector<std::size_t> libres;
  // The fall of area j, (0, .., -1, .., 0), less its part along (1, 1, 1) /
  // sqrt 3, which is -1/3 (1, 1, 1): -2/3 for j, 1/3 for the others.
  const auto s = DIM_DIRECTIONS_DE_SOMMET(TROIS_UN, 3.0, {{0.0, &TROIS_PENTES, &TROIS_PENTES}}, libres);
  EXPECT_EQ(libres, (std::vector<std::size_t>{0, 1, 2}));
  ASSERT_EQ(s.size(), 3u);
  for (std::size_t j = 0; j < 3; ++j)
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(s[j][i], i == j ? -2.0 / 3.0 : 1.0 / 3.0, 1e-12) << j << " " << i;
  // A loading held by the first area alone: its fall lies wholly along the
  // slopes (nothing left: no vertex); the others' falls are their own.
  const auto t = DIM_DIRECTIONS_DE_SOMMET(TROIS_UN, 3.0, {{0.0, &PENTE_PREMIERE, &PENTE_PREMIERE}}, libres);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_TRUE(t[0].empty());
  EXPECT_EQ(t[1], (std::vector<double>{0.0, -1.0, 0.0}));
  EXPECT_EQ(t[2], (std::vector<double>{0.0, 0.0, -1.0}));
  // One free area: no valley, no vertex.
  EXPECT_TRUE(DIM_DIRECTIONS_DE_SOMMET({3.0, 1e-4, 0.0}, 3.0001, {}, libres).empty());
}

TEST(DesignValley, AVertexReachesWhatNoFarEndReaches) {
  // The far ends along the valley's two directions, (2, -1, -1) / sqrt 6
  // and (0, 1, -1) / sqrt 2: (3, 0, 0), (0, 1.5, 1.5), (1, 2, 0) and
  // (1, 0, 2); the vertices: (0, 1.5, 1.5) again, (1.5, 0, 1.5) and
  // (1.5, 1.5, 0). The judge asks a sum of 3 and the first two areas at
  // 1.2 each: the vertex (1.5, 1.5, 0) stands as it is; (1, 2, 0) must be
  // raised to (1 + l, 2 + l, l), l = 205/1024 (the least multiple of
  // 1/1024 from 0.2), a total 20 % above; every other end needs l = 1.2.
  // Only the vertex stays within 2 % of the total.
  const auto bouts = DIM_BOUTS_DE_VALLEE(
      TROIS_UN, 0.0, {{0.0, &TROIS_PENTES, &TROIS_PENTES}},
      [](const std::vector<double>& y) { return y[0] + y[1] + y[2] >= 3.0 - 1e-12 && y[0] >= 1.2 && y[1] >= 1.2; },
      [] { return false; });
  ASSERT_EQ(bouts.size(), 1u);
  EXPECT_NEAR(bouts[0][0], 1.5, 1e-12);
  EXPECT_NEAR(bouts[0][1], 1.5, 1e-12);
  EXPECT_NEAR(bouts[0][2], 0.0, 1e-12);
  // Every end accepted as it stands (a sum of 3): the six, found once each
  // though the vertex (0, 1.5, 1.5) is also a far end, all of total 3.
  const auto toutes = DIM_BOUTS_DE_VALLEE(
      TROIS_UN, 0.0, {{0.0, &TROIS_PENTES, &TROIS_PENTES}},
      [](const std::vector<double>& y) { return y[0] + y[1] + y[2] >= 3.0 - 1e-12; }, [] { return false; }, 10);
  ASSERT_EQ(toutes.size(), 6u);
  for (std::size_t a = 0; a < toutes.size(); ++a) {
    EXPECT_NEAR(toutes[a][0] + toutes[a][1] + toutes[a][2], 3.0, 1e-12);
    for (std::size_t b = a + 1; b < toutes.size(); ++b) {
      double ecart = 0.0;
      for (std::size_t i = 0; i < 3; ++i) ecart = std::max(ecart, std::abs(toutes[a][i] - toutes[b][i]));
      EXPECT_GT(ecart, 0.1) << a << " " << b;
    }
  }
}

}  // namespace
}  // namespace kvo::design_valley_test
