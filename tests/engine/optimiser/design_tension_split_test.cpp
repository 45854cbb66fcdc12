// Tensions whose least total is the set's lower bound: with every bar of
// three designable clouds yielded, N = -f (A1 + A2 + A3) and the resultant
// of the tension lies at the clouds' centroids weighted by their areas, so
// a tension whose resultant lies inside the triangle of the centroids asks
// exactly |N| / f, split in the one way that puts the resultant there (the
// barycentric weights of the resultant, solved here by Cramer's rule). The
// design must reach that split, whatever the set-up's shares, within the
// certificate's 1E-4 of the total; a resultant on an edge gives the third
// cloud nothing; a resultant outside the triangle cannot be carried at the
// bound, and the design ends above it, its areas balancing the tension.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/optimiser/design_fixture.h"

namespace kvo::design_tension_split_test {
namespace {

using testing::DesignFixture;
using testing::FYD;
using testing::Points;

constexpr double ECART_CERTIFICAT = 1.0e-4;

// Three clouds of the 0.3 x 0.5 rectangle, their bars at 0.05 from its
// faces and none placed symmetrically about another: two bars low (centroid
// (0, -0.2)), one high right (0.1, 0.2), two high left (centroid (-0.075,
// 0.2)).
const std::vector<Points> NUAGES = {Points{{-0.1, -0.2}, {0.1, -0.2}}, Points{{0.1, 0.2}},
                                    Points{{-0.1, 0.2}, {-0.05, 0.2}}};
const std::array<int, 3> BARRES = {2, 1, 2};
const std::array<std::array<double, 2>, 3> CENTRES = {{{0.0, -0.2}, {0.1, 0.2}, {-0.075, 0.2}}};

// The barycentric weights of (y, z) in the triangle of the centroids.
std::array<double, 3> Poids(double y, double z) {
  const auto det = [](const std::array<double, 2>& a, const std::array<double, 2>& b,
                      const std::array<double, 2>& c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
  };
  const std::array<double, 2> p = {y, z};
  const double d = det(CENTRES[0], CENTRES[1], CENTRES[2]);
  return {det(p, CENTRES[1], CENTRES[2]) / d, det(CENTRES[0], p, CENTRES[2]) / d,
          det(CENTRES[0], CENTRES[1], p) / d};
}

// The efforts of a tension |n| whose resultant lies at (y, z): My = N z,
// Mz = -N y.
std::array<double, 3> Traction(double n, double y, double z) { return {-n, -n * z, n * y}; }

class DesignTensionSplit : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    Section(testing::Acier{}, NUAGES);
    Sauver();
  }
  std::array<double, 3> Aires() {
    std::array<double, 3> a{};
    for (std::size_t i = 0; i < 3; ++i) a[i] = Aire(static_cast<std::int32_t>(i + 2), BARRES[i]);
    return a;
  }
};

TEST_F(DesignTensionSplit, TensionsInsideTheCentroidsAreDesignedAtTheBoundInTheirOneSplit) {
  struct Cas {
    std::string nom;
    double n, y, z;
  };
  std::vector<Cas> cas = {
      // Weights (0.5, 3/14, 2/7): y asks 0.1 w2 = 0.075 w3, z asks w1 =
      // w2 + w3 = 0.5.
      {"pure tension at the origin", 1.0, 0.0, 0.0},
      {"a small tension", 1.0e-4, 0.0, 0.0},
      {"a large tension", 40.0, 0.0, 0.0},
      // Near a centroid: almost all of it in the low cloud.
      {"resultant near the low bars", 1.5, 0.0, -0.19},
  };
  std::mt19937 alea(20261217);
  std::uniform_real_distribution<double> un(0.0, 1.0);
  for (int k = 0; k < 6; ++k) {
    // Weights drawn inside the triangle, each at least 0.05.
    double w1 = 0.05 + 0.85 * un(alea), w2 = 0.05 + (0.9 - w1) * un(alea);
    const double w3 = 1.0 - w1 - w2;
    const double y = w1 * CENTRES[0][0] + w2 * CENTRES[1][0] + w3 * CENTRES[2][0];
    const double z = w1 * CENTRES[0][1] + w2 * CENTRES[1][1] + w3 * CENTRES[2][1];
    std::ostringstream nom;
    nom << "drawn resultant (" << y << ", " << z << ")";
    cas.push_back({nom.str(), 0.2 + 2.0 * un(alea), y, z});
  }
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    for (std::int32_t z = 2; z <= 4; ++z) FixerCoefficient(z, 1.0);
    const SC2_STATUT s = Dimensionner({Traction(c.n, c.y, c.z)});
    EXPECT_EQ(s.code, 0) << "certified";
    const double borne = c.n / FYD;
    const std::array<double, 3> w = Poids(c.y, c.z);
    const std::array<double, 3> a = Aires();
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(a[i], w[i] * borne, ECART_CERTIFICAT * borne) << "cloud " << i + 1;
    EXPECT_GE(a[0] + a[1] + a[2], borne * (1.0 - 2.0e-5)) << "no total below the bound carries the tension";
    std::array<double, 3> plan{};
    EXPECT_EQ(Solliciter(Traction(c.n, c.y, c.z), plan).code, 0) << "the areas balance the tension";
  }
}

TEST_F(DesignTensionSplit, AResultantOnAnEdgeGivesTheThirdCloudNothing) {
  // On the edge from the low bars (0, -0.2) to the high right bar (0.1,
  // 0.2), at a quarter of it: (0.025, -0.1), weights (0.75, 0.25, 0).
  const std::array<double, 3> e = Traction(1.0, 0.025, -0.1);
  ASSERT_EQ(Dimensionner({e}).code, 0);
  const double borne = 1.0 / FYD;
  const std::array<double, 3> a = Aires();
  EXPECT_NEAR(a[0], 0.75 * borne, ECART_CERTIFICAT * borne);
  EXPECT_NEAR(a[1], 0.25 * borne, ECART_CERTIFICAT * borne);
  EXPECT_NEAR(a[2], 0.0, ECART_CERTIFICAT * borne);
  std::array<double, 3> plan{};
  EXPECT_EQ(Solliciter(e, plan).code, 0);
}

TEST_F(DesignTensionSplit, AResultantOutsideTheCentroidsIsNotDesignedAtTheBound) {
  // Beyond the low bars, (0, -0.3): the bars alone cannot put their yielded
  // resultant there; some bars must stay below fyd (or the concrete help
  // in compression), so the least total stands above |N| / fyd.
  const std::array<double, 3> e = Traction(1.0, 0.0, -0.3);
  const SC2_STATUT s = Dimensionner({e});
  EXPECT_TRUE(s.code == 0 || s.code == ERR_ECHEC_OPTIM) << s.code;
  const std::array<double, 3> a = Aires();
  EXPECT_GT(a[0] + a[1] + a[2], (1.0 + ECART_CERTIFICAT) / FYD);
  std::array<double, 3> plan{};
  EXPECT_EQ(Solliciter(e, plan).code, 0) << "the areas balance the tension";
}

TEST_F(DesignTensionSplit, ASetIsDesignedAtTheSplitOfItsMostTensileLoading) {
  // Three tensions with one resultant (0.02, 0): the areas that carry the
  // largest at fyd carry the others below it. Weights: y asks 0.1 w2 -
  // 0.075 w3 = 0.02, z asks w1 = 0.5: w2 = (0.02 + 0.0375) / 0.175 =
  // 0.328571, w3 = 0.171429.
  const std::vector<std::array<double, 3>> efforts = {Traction(0.4, 0.02, 0.0), Traction(1.2, 0.02, 0.0),
                                                       Traction(0.8, 0.02, 0.0)};
  ASSERT_EQ(Dimensionner(efforts).code, 0);
  const double borne = 1.2 / FYD;
  const std::array<double, 3> w = Poids(0.02, 0.0);
  const std::array<double, 3> a = Aires();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], w[i] * borne, ECART_CERTIFICAT * borne) << i + 1;
  for (const std::array<double, 3>& e : efforts) {
    std::array<double, 3> plan{};
    EXPECT_EQ(Solliciter(e, plan).code, 0);
  }
}

TEST_F(DesignTensionSplit, ASetWhoseOtherLoadingsRefuseTheSplitIsDesignedAboveTheBound) {
  // Beside the pure tension, a bending that stretches the low bars (My < 0
  // puts z < 0 in tension) by more than the split's 0.5 x 23 cm2 of N -1.0
  // at fyd can hold: the split is refused by the bending, and the design
  // goes on, every loading balanced, above the bound.
  const std::vector<std::array<double, 3>> efforts = {Traction(1.0, 0.0, 0.0), {0.0, -0.35, 0.0}};
  const SC2_STATUT s = Dimensionner(efforts);
  EXPECT_TRUE(s.code == 0 || s.code == ERR_ECHEC_OPTIM) << s.code;
  const std::array<double, 3> a = Aires();
  EXPECT_GT(a[0] + a[1] + a[2], (1.0 + ECART_CERTIFICAT) / FYD);
  for (const std::array<double, 3>& e : efforts) {
    std::array<double, 3> plan{};
    EXPECT_EQ(Solliciter(e, plan).code, 0);
  }
}

TEST_F(DesignTensionSplit, AHardeningSteelIsDesignedAtItsUltimateStress) {
  // fu = 1.08 fyd at eu = 0.045: every bar at eu carries fu, so the bound
  // is |N| / fu, split by the weights (0.5, 3/14, 2/7) of the origin.
  reset_all();
  Section(testing::Acier{1.08 * FYD, 0.045, true}, NUAGES);
  Sauver();
  const std::array<double, 3> e = Traction(1.0, 0.0, 0.0);
  ASSERT_EQ(Dimensionner({e}).code, 0);
  const double borne = 1.0 / (1.08 * FYD);
  const std::array<double, 3> a = Aires();
  const std::array<double, 3> w = {0.5, 3.0 / 14.0, 2.0 / 7.0};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], w[i] * borne, ECART_CERTIFICAT * borne) << i + 1;
}

}  // namespace
}  // namespace kvo::design_tension_split_test
