#include "engine/mechanics/verdict_margin.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/mechanics_fixture.h"

namespace kvo {
namespace {

using Vecteur = std::array<double, 3>;

// The decision alone, on a margin given by hand: a change of 1 in My takes
// 2 of the room, in N 1, in Mz nothing; a point moved by 1 m takes 10, and
// changes My by 0.5. The moves may take 1/1000 of the room in all.
TEST(VerdictMargin, TheMovesTakeAtMostAThousandthOfTheRoom) {
  MargeVerdict m;
  m.valide = true;
  m.par_effort = {1.0, 2.0, 0.0};
  m.par_deplacement = 10.0;
  m.efforts_par_deplacement = {0.0, 0.5, 0.0};
  struct Cas {
    Vecteur ecart;
    double deplacement;
    bool garde;
  };
  const Cas cas[] = {
      // 1E-4 + 1E-4 + 2 (2E-4 + 0.5E-5) = 6.1E-4.
      {{1e-4, 2e-4, 5.0}, 1e-5, true},
      // My alone: 2 x 4.99E-4 = 9.98E-4 within, 2 x 5.01E-4 = 1.002E-3 beyond.
      {{0.0, 4.99e-4, 0.0}, 0.0, true},
      {{0.0, 5.01e-4, 0.0}, 0.0, false},
      // A change of sign counts by its size.
      {{0.0, -5.01e-4, 0.0}, 0.0, false},
      // The move: 10 x 1E-5 + 2 (4E-4 + 0.5 x 1E-5) = 9.1E-4 within; twice
      // that move, 2E-4 + 2 (4E-4 + 1E-5) = 1.02E-3 beyond.
      {{0.0, 4e-4, 0.0}, 1e-5, true},
      {{0.0, 4e-4, 0.0}, 2e-5, false},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(EFF_VERDICT_GARDE(m, c.ecart, c.deplacement), c.garde)
        << c.ecart[0] << " " << c.ecart[1] << " " << c.ecart[2] << " / " << c.deplacement;
  // No proof from a margin not weighed, a move not known, or a share not a
  // number (a component the margin knows nothing of, changed without end).
  EXPECT_FALSE(EFF_VERDICT_GARDE(m, {0.0, 0.0, 0.0}, -1e-9));
  EXPECT_FALSE(EFF_VERDICT_GARDE(m, {0.0, 0.0, 0.0}, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(EFF_VERDICT_GARDE(m, {0.0, 0.0, std::numeric_limits<double>::infinity()}, 0.0));
  m.valide = false;
  EXPECT_FALSE(EFF_VERDICT_GARDE(m, {0.0, 0.0, 0.0}, 0.0));
}

class VerdictMarginSection : public testing::MechanicsFixture {
 protected:
  // A rectangle 0.3 (y) x 0.5 (z) centred on the origin, linear of E =
  // 30000 MPa between the strain bounds -0.002 and 0.0035: its stiffness
  // is E diag(A, Iy, Iz), A = 0.15, Iy = 0.3 x 0.5^3 / 12 = 0.003125,
  // Iz = 0.5 x 0.3^3 / 12 = 0.001125, at every plane.
  void Rectangle() {
    testing::LoiLineaire(1, 30000.0, std::nullopt);
    SC2_STATUT s;
    SC2_FIXER_BORNES_LOI(1, 1, -0.002, 0.0035, s);
    ASSERT_EQ(s.code, 0);
    ASSERT_EQ(testing::ModeleRectangle(0.3, 0.5).code, 0);
  }
  // The margin that the search of `cible` from the zero plane weighs; the
  // search ends within the bounds on `plan`.
  static MargeVerdict Pesee(const Vecteur& cible, const Vecteur& plan) {
    Vecteur d = {0.0, 0.0, 0.0};
    SC2_STATUT s{7, 7};
    EFF_DEMANDER_MARGE_VERDICT(true);
    EFF_SOLLICITER_SECTION(true, cible, d, s);
    EXPECT_EQ(s.code, 0);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(d[k], plan[k], 1e-12) << k;
    EXPECT_TRUE(EFF_MARGE_VERDICT().valide);
    return EFF_MARGE_VERDICT();
  }
  // The margin's terms against those found by hand.
  static void Comparer(const MargeVerdict& m, const Vecteur& par_effort, double par_deplacement,
                       const Vecteur& efforts_par_deplacement) {
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(m.par_effort[k], par_effort[k], 1e-6 * par_effort[k]) << k;
      EXPECT_NEAR(m.efforts_par_deplacement[k], efforts_par_deplacement[k], 1e-9 + 1e-6 * efforts_par_deplacement[k])
          << k;
    }
    EXPECT_NEAR(m.par_deplacement, par_deplacement, 1e-9 + 1e-6 * par_deplacement);
  }
};

// The plane (0.0005, 0.002, 0): strains 0.001 at the top (z = 0.25) and 0
// at the bottom, whose room to the lower bound, 0.002, is the least. There
// K^-1 (1, z, -y) = (1/4500, 0.25/93.75, 0.15/33.75): the shares per unit
// of N, My, Mz are 2.2222E-4, 2.6667E-3 and 4.4444E-3 over 0.002; a point
// moved by 1 m changes its strain by the curvature 0.002, 1 of that room.
// The contour's stress is at most 30000 x 0.001 = 30 over its perimeter 1.6,
// the levers 0.25 and 0.15, twice: 96, 24 and 14.4 per metre moved.
TEST_F(VerdictMarginSection, WeighedByHandOnALinearRectangle) {
  Rectangle();
  const Vecteur cible = {30000.0 * 0.15 * 0.0005, 30000.0 * 0.003125 * 0.002, 0.0};
  const MargeVerdict m = Pesee(cible, {0.0005, 0.002, 0.0});
  Comparer(m, {1.0 / 4500.0 / 0.002, 0.25 / 93.75 / 0.002, 0.15 / 33.75 / 0.002}, 1.0, {96.0, 24.0, 14.4});
  // My may change by 0.75E-3 at most: the plane's curvature then moves by
  // 8E-6 and the bottom's strain by 2E-6, a thousandth of its room.
  EXPECT_TRUE(EFF_VERDICT_GARDE(m, {0.0, 0.74e-3, 0.0}, 0.0));
  EXPECT_FALSE(EFF_VERDICT_GARDE(m, {0.0, 0.76e-3, 0.0}, 0.0));
  // The request is taken by the search: the next one weighs nothing.
  Vecteur d = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  EFF_SOLLICITER_SECTION(true, cible, d, s);
  EXPECT_FALSE(EFF_MARGE_VERDICT().valide);
}

// Four bars of 10 cm2 at (+-0.1, +-0.1), of a steel elastic (E = 200000)
// between its yields at -0.002 and 0.002 and flat beyond, bounded at -0.01
// and 0.01, under the uniform strain 0.001: K = E A diag(4, 4 x 0.01,
// 4 x 0.01) = diag(800, 8, 8). The yield at 0.002 is 0.001 away, the
// least room: the shares per unit of N, My, Mz are 1/800, 0.1/8 and 0.1/8
// over 0.001. No curvature: a move changes no strain, and each bar's 200
// MPa x 10 cm2 moves the moments by 0.2 per metre, twice: 1.6 in all.
TEST_F(VerdictMarginSection, AYieldCloseByIsTheRoomOfABar) {
  const std::vector<double> eps = {-0.01, -0.002, 0.002, 0.01};
  const std::vector<double> sig = {-400.0, -400.0, 400.0, 400.0};
  SC2_STATUT s;
  SC2_LOI_MULTI_LIN(1, 1, eps, sig, -0.01, 0.01, std::nullopt, s);
  ASSERT_EQ(s.code, 0);
  testing::SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_NUAGE, 1, {{-0.1, -0.1}, {0.1, -0.1}, {0.1, 0.1}, {-0.1, 0.1}}).parametres(1, 1e-3, 1e-3);
  ASSERT_EQ(sb.modele(1).code, 0);
  const MargeVerdict m = Pesee({0.8, 0.0, 0.0}, {0.001, 0.0, 0.0});
  Comparer(m, {1.0 / 800.0 / 0.001, 0.1 / 8.0 / 0.001, 0.1 / 8.0 / 0.001}, 0.0, {0.0, 1.6, 1.6});
  // N may change by 8E-4 at most: the strain by 1E-6, a thousandth of the
  // way to the yield.
  EXPECT_TRUE(EFF_VERDICT_GARDE(m, {0.79e-3, 0.0, 0.0}, 0.0));
  EXPECT_FALSE(EFF_VERDICT_GARDE(m, {0.81e-3, 0.0, 0.0}, 0.0));
}

// No margin for an equilibrium beyond a bound (a top strain of 0.004 over
// 0.0035, the bounds not enforced), nor where none was asked.
TEST_F(VerdictMarginSection, NoneBeyondABoundNorUnasked) {
  Rectangle();
  const Vecteur cible = {30000.0 * 0.15 * 0.002, 30000.0 * 0.003125 * 0.008, 0.0};
  Vecteur d = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  EFF_DEMANDER_MARGE_VERDICT(true);
  EFF_SOLLICITER_SECTION(false, cible, d, s);
  EXPECT_EQ(s.code, ERR_EPSILON_LIM);
  EXPECT_FALSE(EFF_MARGE_VERDICT().valide);
  d = {0.0, 0.0, 0.0};
  EFF_DEMANDER_MARGE_VERDICT(false);
  EFF_SOLLICITER_SECTION(true, {2.25, 0.1875, 0.0}, d, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_FALSE(EFF_MARGE_VERDICT().valide);
}

}  // namespace
}  // namespace kvo
