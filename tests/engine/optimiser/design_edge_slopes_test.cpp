// The slopes of a capacity read at the plane of its edge: first on small
// stiffnesses and bounds whose adjugates are worked by hand, then on the
// reinforced rectangle of design_tie_fixture.h (two designable rows at
// z = ±0.2, 5 cm2 a bar), against capacities sought again at areas moved
// each way.
#include "engine/optimiser/design_edge_slopes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/optimiser/design_capacity.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_tie_fixture.h"

namespace kvo::design_edge_slopes_test {
namespace {

using V3 = std::array<double, 3>;

struct CasBord {
  std::string nom;
  std::array<double, 6> raideur;  // K11, K12, K22, K13, K23, K33
  V3 par_capacite;
  std::vector<V3> bornes;
  std::vector<V3> par_aire;
  double total;
  bool lues;
  std::vector<double> hausse, baisse;
};

// K = [[2, 1, 0], [1, 2, 0], [0, 0, 1]]: adj(K) = [[2, -1, 0], [-1, 2, 0],
// [0, 0, 3]], det 3. With a = (1, 0, 0): u = (2, -1, 0); E = (1, 1, 0)
// gives u·E = 1 (K⁻¹E = (1/3, 1/3, 0) presses on the bound); each slope is
// the total times u·S: 2 for S = (1, 0, 0), 0 for (0, 0, 1), -1 for
// (0, 1, 0) (an area that pushes the plane onto the bound lowers the
// capacity). Two bounds at once, (1, 0, 0) and (0, 1, 0) under K = I and
// E = (1, 1, 0), give the slopes (1, 0) and (0, 1): a rise gains the least
// of them, a fall loses the most.
TEST(DesignEdgeSlopes, SlopesFromTheStiffnessAndTheBoundsAreThoseWorkedByHand) {
  const std::array<double, 6> identite = {1, 0, 1, 0, 0, 1};
  const std::array<double, 6> couplee = {2, 1, 2, 0, 0, 1};
  const std::vector<CasBord> cas = {
      {"one bound, K = I", identite, {2, 0, 0}, {{1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}, 4.0, true, {2, 0}, {2, 0}},
      {"one bound, K coupled",
       couplee,
       {1, 1, 0},
       {{1, 0, 0}},
       {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
       1.0,
       true,
       {2, 0, -1},
       {2, 0, -1}},
      {"two bounds: a kink",
       identite,
       {1, 1, 0},
       {{1, 0, 0}, {0, 1, 0}},
       {{1, 0, 0}, {0, 1, 0}},
       1.0,
       true,
       {0, 0},
       {1, 1}},
      {"a bound the efforts leave behind does not count",
       identite,
       {1, 1, 0},
       {{-1, 0, 0}, {0, 1, 0}},
       {{1, 0, 0}, {0, 1, 0}},
       2.0,
       true,
       {0, 2},
       {0, 2}},
      {"no bound pressed on", identite, {1, 0, 0}, {{-1, 0, 0}}, {{1, 0, 0}}, 1.0, false, {}, {}},
      {"a singular stiffness", {1, 0, 1, 0, 0, 0}, {1, 0, 0}, {{1, 0, 0}}, {{1, 0, 0}}, 1.0, false, {}, {}},
  };
  for (const CasBord& c : cas) {
    DIM_BORD b;
    b.raideur = c.raideur;
    b.par_capacite = c.par_capacite;
    b.bornes = c.bornes;
    b.par_aire = c.par_aire;
    std::vector<double> hausse = {7.0}, baisse = {7.0};
    ASSERT_EQ(DIM_PENTES_AU_BORD(b, c.total, hausse, baisse), c.lues) << c.nom;
    if (!c.lues) {
      // Nothing set where the edge does not tell the slopes.
      EXPECT_EQ(hausse, std::vector<double>{7.0}) << c.nom;
      EXPECT_EQ(baisse, std::vector<double>{7.0}) << c.nom;
      continue;
    }
    ASSERT_EQ(hausse.size(), c.hausse.size()) << c.nom;
    for (std::size_t i = 0; i < hausse.size(); ++i) {
      EXPECT_NEAR(hausse[i], c.hausse[i], 1e-12) << c.nom << " rise " << i;
      EXPECT_NEAR(baisse[i], c.baisse[i], 1e-12) << c.nom << " fall " << i;
    }
  }
}

// The rectangle's two rows as the search's areas (m², 10 cm2 each at
// first), the design's variables 1 and 2: each area set as its row's
// coefficient.
class DesignEdgeSlopesSection : public testing::TirantFixture {
 protected:
  static constexpr double AIRE_BARRE = 1e-4;  // the area of one bar at coefficient 1 (m²)
  const std::vector<std::int32_t> VARIABLES = {1, 2};
  void SetUp() override {
    testing::TirantFixture::SetUp();
    DIM_CONTEXTE& d = dim_contexte();
    d.GLOB_NB_VARS = 2;
    d.GLOB_SYM_VARS = {1, 1};
    d.GLOB_RANGS_ZONES_VARS = {2, 0, 3, 0};
    d.GLOB_SURFACES = {0.0, 2 * AIRE_BARRE, 2 * AIRE_BARRE};
  }
  void Fixer(DIM_JUGE& juge, const std::vector<double>& y) {
    for (std::size_t i = 0; i < y.size(); ++i) FixerCoefficient(static_cast<std::int32_t>(i + 2), y[i] / (2 * AIRE_BARRE));
    juge.perimer();
  }
};

// Bending with and without compression, where the concrete's fibre reaches
// its strain bound at the capacity: the slopes at the edge are those of the
// capacities sought again at each area moved by a thousandth of the total
// (which the halving finds to 2e-8: the differences are known to a few
// hundred-thousandths), each way, within 1e-3 of the slope; the fall's
// slope is never below the rise's.
TEST_F(DesignEdgeSlopesSection, TheEdgesSlopesAreThoseOfTheCapacitiesSoughtAgain) {
  const std::vector<V3> efforts = {{0.0, 0.10, 0.0}, {0.6, 0.22, 0.0}, {0.3, -0.15, 0.0}, {2.5, 0.05, 0.0}};
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  const std::vector<double> y = {10e-4, 10e-4};
  const double total = y[0] + y[1];
  const auto fixer = [&](const std::vector<double>& z) { Fixer(juge, z); };
  for (std::size_t k = 0; k < efforts.size(); ++k) {
    fixer(y);
    const double c = DIM_CAPACITE(juge, k, 0.0);
    ASSERT_GT(c, 0.05) << k;
    ASSERT_LT(c, DIM_CAPACITE_MAXI) << k;
    std::vector<double> hausse, baisse;
    ASSERT_TRUE(DIM_PENTES_BORD(juge, k, c, VARIABLES, y, total, hausse, baisse)) << k;
    // The zones hold y again.
    EXPECT_DOUBLE_EQ(Coefficient(2), 5.0);
    EXPECT_DOUBLE_EQ(Coefficient(3), 5.0);
    const double h = 1e-3 * total;
    for (std::size_t i = 0; i < y.size(); ++i) {
      std::vector<double> z = y;
      z[i] = y[i] + h;
      fixer(z);
      const double monte = (DIM_CAPACITE(juge, k, c) - c) * total / h;
      z[i] = y[i] - h;
      fixer(z);
      const double descend = (c - DIM_CAPACITE(juge, k, c)) * total / h;
      EXPECT_NEAR(hausse[i], monte, 1e-3 * std::abs(monte) + 2e-3) << "loading " << k << " area " << i;
      EXPECT_NEAR(baisse[i], descend, 1e-3 * std::abs(descend) + 2e-3) << "loading " << k << " area " << i;
      EXPECT_LE(hausse[i], baisse[i]) << "loading " << k << " area " << i;
    }
  }
  EXPECT_FALSE(juge.en_panne());
}

// Pure tension ends on the steel's plateau, not on a bound: the plane
// there is no edge of the strains, and the slopes are left to differences.
// An area at 0 cannot fall: its fall's slope is its rise's.
TEST_F(DesignEdgeSlopesSection, ACapacityThatEndsOnThePlateauHasNoEdgeSlopes) {
  const std::vector<V3> efforts = {{-0.6 * testing::CAPACITE, 0.0, 0.0}, {0.0, 0.10, 0.0}};
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  const auto fixer = [&](const std::vector<double>& z) { Fixer(juge, z); };
  std::vector<double> y = {10e-4, 10e-4};
  fixer(y);
  const double c = DIM_CAPACITE(juge, 0, 0.0);
  EXPECT_NEAR(c, 1.0 / 0.6 - 1.0, 3e-5);
  std::vector<double> hausse, baisse;
  EXPECT_FALSE(DIM_PENTES_BORD(juge, 0, c, VARIABLES, y, 20e-4, hausse, baisse));
  EXPECT_TRUE(hausse.empty());

  // The bending's tension in the row at z = -0.2 alone.
  y = {0.0, 10e-4};
  fixer(y);
  const double cm = DIM_CAPACITE(juge, 1, 0.0);
  ASSERT_GT(cm, 0.0);
  ASSERT_LT(cm, DIM_CAPACITE_MAXI);
  ASSERT_TRUE(DIM_PENTES_BORD(juge, 1, cm, VARIABLES, y, 10e-4, hausse, baisse));
  EXPECT_EQ(baisse[0], hausse[0]);
}

}  // namespace
}  // namespace kvo::design_edge_slopes_test
