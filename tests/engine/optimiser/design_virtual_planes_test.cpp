// The design's lower bound by virtual planes and the proof that efforts lie
// beyond the areas' reach, on the tie of design_tie_fixture.h: concrete
// 0.3 x 0.5 without tension (corners y = +-0.15, z = +-0.25), designable
// rows of two bars at (+-0.1, 0.2) (zone 2) and (+-0.1, -0.2) (zone 3),
// steel perfectly plastic at fyd both ways. And the judge's count of the
// refusals it cannot prove, on which a certificate of least areas rests.
//
// By hand, rigid-plastic (the concrete carrying compression at one point,
// every bar at fyd), My = ∫σz with σ > 0 in compression:
// - My = M alone: the concrete at the top face, the lower row pulls at a
//   lever arm of 0.45: A3 = M / (0.45 fyd), the least total. The virtual
//   plane w = z - 0.25 does a work M, and each unit of area of zone 3 does
//   at most 0.45 fyd on it (zone 2: 0.05 fyd): the bound M / (0.45 fyd).
// - My = +M and -M: each row pulls for one sign, the other helping at 0.05:
//   0.05 A2 + 0.45 A3 >= M / fyd and 0.45 A2 + 0.05 A3 >= M / fyd, least
//   at A2 = A3 = M / (0.5 fyd), a total of 4 M / fyd; both planes combined
//   with equal weights give that bound.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/optimiser/design_bound.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_tie_fixture.h"
#include "engine/store/context.h"
#include "engine/store/section_interface.h"

namespace kvo::design_virtual_planes_test {
namespace {

using Vecteur = std::array<double, 3>;

// The set's bound by virtual planes of the efforts on the present section.
double Borne(const std::vector<Vecteur>& efforts) {
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  return DIM_BORNE_PLANS_VIRTUELS(juge);
}

// Whether a virtual plane proves the efforts beyond the present areas.
bool Hors(const Vecteur& efforts) {
  const std::vector<Vecteur> une = {efforts};
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
  DIM_JUGE juge(lim, etat, une);
  EXPECT_TRUE(juge.modeler(0));
  return DIM_HORS_PORTEE_PLASTIQUE(efforts, 1.0);
}

class DesignVirtualPlanes : public testing::TirantFixture {
 protected:
  void SetUp() override {
    TirantFixture::SetUp();
    // One variable of its own per designable zone, two bars of 1 cm2 each
    // at a coefficient of 1.
    DIM_CONTEXTE& d = dim_contexte();
    d.GLOB_SURFACES.clear();
    for (GBD_ZONE* z : d.GLOB_PT_ZONES) d.GLOB_SURFACES.push_back(GBD_ZONE_EST_DIMENSIONNABLE(*z) ? 2e-4 : 0.0);
    d.GLOB_NB_VARS = 2;
    d.GLOB_SYM_VARS = {1, 1};
  }
};

TEST_F(DesignVirtualPlanes, TheBoundMeetsTheRigidPlasticLeastByHand) {
  const double fyd = testing::FYD;
  const struct {
    const char* nom;
    std::vector<Vecteur> efforts;
    double borne;  // m2
  } cas[] = {
      {"a moment alone", {{0.0, 1e-12, 0.0}}, 1e-12 / (0.45 * fyd)},
      {"the same moment, far smaller", {{0.0, 1e-25, 0.0}}, 1e-25 / (0.45 * fyd)},
      {"a moment of either sign", {{0.0, 1e-12, 0.0}, {0.0, -1e-12, 0.0}}, 4e-12 / fyd},
      // About z the rows stand side by side: w = -y - 0.15 finds the bars
      // at 0.05 and 0.25 from the compressed face, each row's two bars
      // averaging 0.15: M / (0.15 fyd) on both rows together.
      {"a moment about z", {{0.0, 0.0, 1e-12}}, 1e-12 / (0.15 * fyd)},
  };
  for (const auto& c : cas) EXPECT_NEAR(Borne(c.efforts) / c.borne, 1.0, 1e-9) << c.nom;
}

// Nothing but a sound bound: no design of the set totals less, here at full
// size, where the concrete's compressed depth makes the least larger.
TEST_F(DesignVirtualPlanes, TheBoundLiesBelowTheDesignedTotal) {
  const std::vector<Vecteur> efforts = {{0.0, 0.1, 0.0}, {0.0, -0.1, 0.0}};
  const double borne = Borne(efforts);
  ASSERT_EQ(Dimensionner(efforts).code, 0);
  const double total = Aire(2, 2) + Aire(3, 2);
  EXPECT_GT(borne, 0.0);
  EXPECT_LT(borne, total) << borne << " " << total;
}

// At 5 cm2 a bar (each row 1E-3 m2): the plastic moment fyd (0.45 + 0.05)
// 1E-3 = 0.21739 MN.m and the plastic tension 4 bars at fyd, CAPACITE;
// efforts 1 % beyond are proved out of reach, 1 % within are not.
TEST_F(DesignVirtualPlanes, EffortsBeyondThePlasticReachAreProved) {
  const double moment = testing::FYD * 0.5 * 1e-3;
  EXPECT_TRUE(Hors({0.0, 1.01 * moment, 0.0}));
  EXPECT_FALSE(Hors({0.0, 0.99 * moment, 0.0}));
  EXPECT_TRUE(Hors({-1.01 * testing::CAPACITE, 0.0, 0.0}));
  EXPECT_FALSE(Hors({-0.99 * testing::CAPACITE, 0.0, 0.0}));
}

// A refusal is counted without proof only where no search reached any
// equilibrium, no virtual plane shows the efforts beyond reach, and the
// efforts lie many orders below the section's strength: a tension past the
// plateau is proved refused; a moment of 0.1 within reach, of the section's
// own order, whose every search fails (a precision that no plane meets) is
// a refusal as the design has always taken it. (The refusals of efforts
// many orders below, which searches on the sliver of concrete leave
// unproved, are shown by the box girder at 1E-23 in
// dime_small_efforts_test.cpp: no longer certified.)
TEST_F(DesignVirtualPlanes, OnlyARefusalOfTinyEffortsWithinReachNeedsAProof) {
  const std::vector<Vecteur> efforts = {{-1.2 * testing::CAPACITE, 0.0, 0.0}, {0.0, 0.1, 0.0}};
  const std::vector<std::int32_t> lim(2, testing::ELS), etat(2, testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_FALSE(juge.porte(0, 1.0));
  EXPECT_FALSE(juge.porte_exactement(0, 1.0));
  EXPECT_EQ(juge.refus_sans_preuve(), 0u);
  ASSERT_TRUE(juge.porte(1, 1.0));
  engine().PAR_PRECISION = 1e-30;
  EXPECT_FALSE(juge.porte(1, 1.0));
  EXPECT_FALSE(juge.minuscules(1));
  EXPECT_EQ(juge.refus_sans_preuve(), 0u);
}

// The bound and the proof asked again of the same efforts once the lower
// row is moved up to z = -0.1 (its points 7 and 8): 0.35 from the upper
// face, not 0.45. The bound of My = M becomes M / (0.35 fyd); the plastic
// moment at 5 cm2 a bar fyd (0.35 + 0.05) 1E-3.
TEST_F(DesignVirtualPlanes, TheSameEffortsOnAMovedRowAreWeighedAnew) {
  const double fyd = testing::FYD;
  const double m = 1e-12;
  const double avant = fyd * 0.5e-3;
  const double apres = fyd * 0.4e-3;
  EXPECT_NEAR(Borne({{0.0, m, 0.0}}) / (m / (0.45 * fyd)), 1.0, 1e-9);
  EXPECT_FALSE(Hors({0.0, 0.99 * avant, 0.0}));
  for (const std::int32_t point : {7, 8}) {
    double y = 0.0, z = 0.0;
    SC2_STATUT s;
    SC2_LIRE_POINT(testing::SECT, point, y, z, s);
    ASSERT_EQ(s.code, 0);
    ASSERT_EQ(z, -0.2) << point;
    SC2_MODIFIER_POINT(testing::SECT, point, y, -0.1, s);
    ASSERT_EQ(s.code, 0);
  }
  EXPECT_NEAR(Borne({{0.0, m, 0.0}}) / (m / (0.35 * fyd)), 1.0, 1e-9);
  EXPECT_TRUE(Hors({0.0, 0.99 * avant, 0.0}));
  EXPECT_TRUE(Hors({0.0, 1.01 * apres, 0.0}));
  EXPECT_FALSE(Hors({0.0, 0.99 * apres, 0.0}));
}

// The tie with a row of bars that is not designed: two bars of 1 cm2 at
// (+-0.1, -0.1) (zone 4), the same steel, F = 2E-4 fyd in all at yield. On
// each virtual plane they carry their part of its work, which the
// designable zones need not make up. By hand, rigid-plastic as above:
// - My = M: the plane z - 0.25 finds them at 0.35: (M - 0.35 F) / (0.45 fyd).
// - My = -M: the plane -z - 0.25 finds them at 0.15: (M - 0.15 F) / (0.45 fyd).
// - A tension T: every bar at yield, (T - F) / fyd, which the plane -y -
//   0.15 gives (every bar at 0.05 or 0.25 from it, 0.15 on average).
// - My = +M and -M: both rows tight, 0.05 A2 + 0.45 A3 + 0.35 F / fyd =
//   M / fyd and 0.45 A2 + 0.05 A3 + 0.15 F / fyd = M / fyd, summed: A2 + A3
//   = 4 M / fyd - F / fyd, which both planes combined give; a loading of
//   the same sign as one of them and less asks nothing more.
class DesignVirtualPlanesFixedBars : public testing::DesignFixture {
 protected:
  static constexpr double FIXES = 2e-4;  // m2, zone 4
  void SetUp() override {
    DesignFixture::SetUp();
    auto b = Section(testing::Acier{}, {testing::Paire(0.1, 0.2), testing::Paire(0.1, -0.2)});
    b.zone(4, ZONE_TYPE_NUAGE, testing::MAT_ACIER, testing::Paire(0.1, -0.1)).parametres(4, 1e-4, 0.0);
    Sauver();
    ASSERT_EQ(Dimensionner({{-0.5, 0.0, 0.0}}).code, 0);
    // 5 cm2 a designable bar, 1E-3 m2 a row.
    FixerCoefficient(2, 5.0);
    FixerCoefficient(3, 5.0);
    DIM_CONTEXTE& d = dim_contexte();
    SC2_STATUT s;
    d.GLOB_SECTION = GBD_SECT_LST_CHERCHER(testing::SECT, s);
    ASSERT_EQ(s.code, 0);
    d.GLOB_PT_ZONES.clear();
    d.GLOB_SURFACES.clear();
    for (GBD_ZONE* z = GBD_SECT_PREMIERE_ZONE(*d.GLOB_SECTION); z != nullptr;
         z = GBD_SECT_ZONE_SUIVANTE(*d.GLOB_SECTION)) {
      d.GLOB_PT_ZONES.push_back(z);
      d.GLOB_SURFACES.push_back(GBD_ZONE_EST_DIMENSIONNABLE(*z) ? 2e-4 : 0.0);
    }
    d.GLOB_NB_VARS = 2;
    d.GLOB_SYM_VARS = {1, 1};
  }
};

TEST_F(DesignVirtualPlanesFixedBars, TheBarsNotDesignedLowerTheBoundByWhatTheyCarry) {
  const double fyd = testing::FYD;
  const double f = FIXES * fyd;
  const double m = 0.1;
  const double t = 0.5;
  const struct {
    const char* nom;
    std::vector<Vecteur> efforts;
    double borne;  // m2
  } cas[] = {
      {"a moment, the fixed bars on its tensile side", {{0.0, m, 0.0}}, (m - 0.35 * f) / (0.45 * fyd)},
      {"the opposite moment", {{0.0, -m, 0.0}}, (m - 0.15 * f) / (0.45 * fyd)},
      {"a tension", {{-t, 0.0, 0.0}}, (t - f) / fyd},
      {"a moment of either sign", {{0.0, m, 0.0}, {0.0, -m, 0.0}}, (4.0 * m - f) / fyd},
      {"and a lesser one of the same sign", {{0.0, m, 0.0}, {0.0, -m, 0.0}, {0.0, 0.5 * m, 0.0}}, (4.0 * m - f) / fyd},
      {"and a lesser one first", {{0.0, 0.5 * m, 0.0}, {0.0, -m, 0.0}, {0.0, m, 0.0}}, (4.0 * m - f) / fyd},
  };
  for (const auto& c : cas) EXPECT_NEAR(Borne(c.efforts) / c.borne, 1.0, 1e-9) << c.nom;
  // A moment the fixed bars carry alone asks nothing of the designable ones.
  EXPECT_EQ(Borne({{0.0, 0.3 * f, 0.0}}), 0.0);
}

// The bound and the proof asked again of the same efforts once the fixed
// bars are doubled (a coefficient of 2): 2 F, not F, taken off.
TEST_F(DesignVirtualPlanesFixedBars, TheSameEffortsOnOtherFixedBarsAreWeighedAnew) {
  const double fyd = testing::FYD;
  const double f = FIXES * fyd;
  const double m = 0.1;
  const std::vector<Vecteur> efforts = {{0.0, m, 0.0}, {0.0, -m, 0.0}};
  const double capacite = 0.5e-3 * fyd + 0.35 * f;  // My with F
  EXPECT_NEAR(Borne(efforts) / ((4.0 * m - f) / fyd), 1.0, 1e-9);
  EXPECT_NEAR(Borne(efforts) / ((4.0 * m - f) / fyd), 1.0, 1e-9);
  EXPECT_TRUE(Hors({0.0, 1.01 * capacite, 0.0}));
  FixerCoefficient(4, 2.0);
  EXPECT_NEAR(Borne(efforts) / ((4.0 * m - 2.0 * f) / fyd), 1.0, 1e-9);
  // With 2 F the capacity is 0.35 F more.
  EXPECT_FALSE(Hors({0.0, 1.01 * capacite, 0.0}));
  EXPECT_TRUE(Hors({0.0, 1.01 * (capacite + 0.35 * f), 0.0}));
}

// The plastic capacities with the fixed bars, the designable rows at 1E-3
// m2 each: My = (0.45 + 0.05) 1E-3 fyd + 0.35 F, -My = 0.5E-3 fyd + 0.15 F;
// a tension with every bar at yield leaves the fixed bars' moment 0.1 F,
// which the concrete balances at the lower face by 0.4 F of compression:
// 2E-3 fyd + 0.6 F (the plane -z - 0.25 proves no more: its work 0.25 T
// against 0.5E-3 fyd + 0.15 F). Efforts 1 % beyond are proved out of reach,
// 1 % within are not.
TEST_F(DesignVirtualPlanesFixedBars, EffortsBeyondThePlasticReachAreProved) {
  const double fyd = testing::FYD;
  const double f = FIXES * fyd;
  const Vecteur capacites[] = {
      {0.0, 0.5e-3 * fyd + 0.35 * f, 0.0}, {0.0, -(0.5e-3 * fyd + 0.15 * f), 0.0}, {-(2e-3 * fyd + 0.6 * f), 0.0, 0.0}};
  for (const Vecteur& e : capacites) {
    EXPECT_TRUE(Hors({1.01 * e[0], 1.01 * e[1], 1.01 * e[2]})) << e[0] << " " << e[1];
    EXPECT_FALSE(Hors({0.99 * e[0], 0.99 * e[1], 0.99 * e[2]})) << e[0] << " " << e[1];
  }
}

}  // namespace
}  // namespace kvo::design_virtual_planes_test
