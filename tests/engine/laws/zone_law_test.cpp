/*
 * Checks how a zone turns a plane of strains into strains and stresses at a point, and how its
 * four modification factors reshape a material law. The first fixture stores one section, zone and
 * law, and its tests change that zone through setters before calling the point routines, so each
 * setting lasts until the next setter call or the end of the test. The second fixture works on
 * copies of laws, comparing the rewritten coefficients with a formula evaluated on the untouched
 * law. Expected values come from hand calculation.
 */
#include "engine/laws/zone_law.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/store/section_interface.h"
#include "engine/store/zone_interface.h"
#include "engine/support/law_test_support.h"

namespace kvo {
namespace {

using namespace testing;

// The zone is a unit square of material 3, whose law peaks at 20 from a strain of 0.002 and is
// bounded at 0.0035.
class ZonePoint : public testing::LawFixture {
 protected:
  void SetUp() override {
    testing::LawFixture::SetUp();
    SC2_STATUT s;
    SC2_CREER_SECTION(1, s);
    ASSERT_EQ(s.code, 0);
    const double coins[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Points are numbered from 1, in the order in which the contour below lists them.
    for (std::int32_t i = 0; i < 4; ++i) SC2_CREER_POINT(1, i + 1, coins[i][0], coins[i][1], s);
    SC2_CREER_ZONE(1, 10, ZONE_TYPE_CONTOUR, 3, std::vector<std::int32_t>{1, 2, 3, 4}, s);
    ASSERT_EQ(s.code, 0);
    SC2_LOI_PARABOLE_RECTANGLE(3, 1, 20.0, 0.002, 0.0035, s);
    ASSERT_EQ(s.code, 0);
    // Empties the error stack, so that later comparisons with Pile() see just what the test itself
    // records.
    SC2_ERR_EFFACER();
  }
  const GBD_SECT& Section() {
    SC2_STATUT s;
    return *GBD_SECT_LST_CHERCHER(1, s);
  }
  // Looks the zone up at each call, so a test reads the settings made just before. It dereferences
  // the result directly and therefore needs SetUp to have succeeded.
  const GBD_ZONE& Zone() {
    SC2_STATUT s;
    return *GBD_SECT_CHERCHER_ZONE(*GBD_SECT_LST_CHERCHER(1, s), 10);
  }
  std::array<double, 3> Deformations(std::array<double, 2> yz, std::array<double, 3> plan) {
    // The 9s match no expected strain, so an output left unwritten shows up as a failure.
    std::array<double, 3> e{9, 9, 9};
    RDM_DEFORMATION_POINT_ZONE(Section(), Zone(), yz, plan, e[0], e[1], e[2]);
    return e;
  }
  // Sets m1, m2 and z2 together and zeroes the three values between them, so nothing of an earlier
  // call carries over.
  void Modifier(double m1, double m2, double z2) {
    SC2_STATUT s;
    SC2_FIXER_MODIF_LOIS_ZONE(1, 10, m1, m2, 0.0, 0.0, 0.0, z2, s);
    ASSERT_EQ(s.code, 0);
  }
  void Imposer(std::int32_t type, std::array<double, 3> plan) {
    SC2_STATUT s;
    SC2_FIXER_DEFORM_ZONE(1, 10, false, type, plan, s);
    ASSERT_EQ(s.code, 0);
  }
};

TEST_F(ZonePoint, StrainsOfTheSectionPlane) {
  // 0.001 + 0.002 z - 0.003 y at (0.5, -0.2).
  const std::array<double, 3> e = Deformations({0.5, -0.2}, {0.001, 0.002, 0.003});
  EXPECT_DOUBLE_EQ(e[0], -0.0009);
  EXPECT_DOUBLE_EQ(e[1], -0.0009);
  EXPECT_DOUBLE_EQ(e[2], -0.0009);
  EXPECT_EQ(Deformations({0.0, 0.0}, {0.001, 0.002, 0.003})[0], 0.001);
}

TEST_F(ZonePoint, AnUnbondedZoneIgnoresTheSectionPlane) {
  // With m1 = 0 the plane's -0.0009 drops out of all three results, leaving m2 alone in the second
  // and z2 alone in the third.
  Modifier(0.0, 0.004, 0.0005);
  const std::array<double, 3> e = Deformations({0.5, -0.2}, {0.001, 0.002, 0.003});
  EXPECT_EQ(e[0], 0.0);
  EXPECT_DOUBLE_EQ(e[1], 0.004);
  EXPECT_DOUBLE_EQ(e[2], 0.0005);
}

TEST_F(ZonePoint, TheZonesOwnPlaneAddsOrReplaces) {
  // Type 1328 puts the zone's own plane in place of the section's in the last two strains; the
  // first still follows the section.
  Imposer(1328, {1e-4, 2e-4, 0.0});
  std::array<double, 3> e = Deformations({0.5, -0.2}, {0.001, 0.002, 0.003});
  EXPECT_DOUBLE_EQ(e[0], -0.0009);
  EXPECT_DOUBLE_EQ(e[1], 1e-4 - 0.2 * 2e-4);
  EXPECT_DOUBLE_EQ(e[2], 1e-4 - 0.2 * 2e-4);
  // Type -1328 adds the two planes: -0.0009 + 0.00006 = -0.00084, which m2 then takes to -0.00054
  // and z2 to -0.00094.
  Imposer(-1328, {1e-4, 2e-4, 0.0});
  Modifier(1.0, 0.0003, -0.0001);
  e = Deformations({0.5, -0.2}, {0.001, 0.002, 0.003});
  EXPECT_DOUBLE_EQ(e[0], -0.0009);
  EXPECT_DOUBLE_EQ(e[1], -0.0009 + 0.6e-4 + 0.0003);
  EXPECT_DOUBLE_EQ(e[2], -0.0009 + 0.6e-4 - 0.0001);
}

TEST_F(ZonePoint, StressesAndBoundTests) {
  const GBD_LOI& loi = *Loi(3, 1);
  double s = 0, ds = 0;
  // Starts from a nonzero status, so the zero expected below proves that a successful call resets
  // it.
  SC2_STATUT statut{1, 1};
  RDM_CONTRAINTE_POINT_ZONE(Zone(), loi, 0.001, s, ds, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_DOUBLE_EQ(s, 15.0);
  EXPECT_DOUBLE_EQ(ds, 15.0);
  // With z2 = 0.001 and m2 = 0.0005: sigma(0.002) - sigma(0.0005) = 20 - 8.75.
  Modifier(1.0, 0.0005, 0.001);
  RDM_CONTRAINTE_POINT_ZONE(Zone(), loi, 0.001, s, ds, statut);
  // The first stress ignores z2 and m2; just the second is read at the shifted strain and reduced
  // by the stress at m2.
  EXPECT_DOUBLE_EQ(s, 15.0);
  EXPECT_DOUBLE_EQ(ds, 11.25);
  EXPECT_EQ(statut.code, 0);
  // strain + z2 on the bound passes; beyond it fails, the stresses still given.
  RDM_CONTRAINTE_POINT_ZONE(Zone(), loi, 0.0025, s, ds, statut);
  EXPECT_EQ(statut.code, 0);
  // 0.003 + 0.001 = 0.004 passes the 0.0035 bound. The detail carries the zone's number, and both
  // stresses stay on the plateau of 20.
  RDM_CONTRAINTE_POINT_ZONE(Zone(), loi, 0.003, s, ds, statut);
  EXPECT_EQ(statut.code, 48020);
  EXPECT_EQ(statut.detail, 10);
  EXPECT_EQ(s, 20.0);
  EXPECT_DOUBLE_EQ(ds, 20.0 - 8.75);
  EXPECT_EQ(Pile(), (Records{{routine_name::RDM_Contrainte_Point_Zone, 48020}}));
  SC2_ERR_EFFACER();
  // The last argument, false, keeps the failure off the error stack while the status still reports
  // it.
  RDM_CONTRAINTE_POINT_ZONE(Zone(), loi, 0.003, s, ds, statut, false);
  EXPECT_EQ(statut.code, 48020);
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 0);

  SC2_LOI_PASSIF_PALIER(4, 1, 200000.0, 435.0, std::nullopt, std::nullopt, std::nullopt, statut);
  // Clears z2, which would otherwise bring the -0.011 tested below back to the bound of -0.01.
  Modifier(1.0, 0.0, 0.0);
  RDM_CONTRAINTE_POINT_ZONE(Zone(), *Loi(4, 1), -0.01, s, ds, statut);
  EXPECT_EQ(statut.code, 0);
  RDM_CONTRAINTE_POINT_ZONE(Zone(), *Loi(4, 1), -0.011, s, ds, statut);
  EXPECT_EQ(statut.code, 48010);
  EXPECT_EQ(statut.detail, 10);
  EXPECT_DOUBLE_EQ(s, -435.0);
  EXPECT_EQ(Pile(), (Records{{routine_name::RDM_Contrainte_Point_Zone, 48010}}));
  SC2_LOI_LIN_BILIN(5, 1, 10010, 30000.0, std::nullopt, std::nullopt, std::nullopt, statut);
  for (double e : {-1.0, 0.0, 1.0}) {
    RDM_CONTRAINTE_POINT_ZONE(Zone(), *Loi(5, 1), e, s, ds, statut);
    EXPECT_EQ(statut.code, 0);
  }
}

TEST_F(ZonePoint, CreepState) {
  SC2_STATUT statut;
  SC2_LOI_LIN_BILIN(5, 1, 10010, 30000.0, std::nullopt, std::nullopt, std::nullopt, statut);
  const GBD_LOI& lineaire = *Loi(5, 1);
  double e1, ec, e2, s1, s2;
  // s1 = 30000 (e1 - k s1): with e1 = 0.0005 and k = 2/30000, s1 = 15/3 = 5.
  const double k = 2.0 / 30000.0;
  // The planes give 0.005 x 0.1 = 0.0005 at loading and 0.0008 afterwards. The creep strain k s1 =
  // 1/3000 is then taken off the second strain, so s2 = 24 - 10 = 14.
  RDM_ETAT_POINT_ZONE_FLUAGE(lineaire, {0.0, 0.1}, k, {0.0, 0.005, 0.0}, {0.0, 0.008, 0.0}, e1, ec, e2, s1, s2);
  EXPECT_DOUBLE_EQ(e1, 0.0005);
  EXPECT_DOUBLE_EQ(e2, 0.0008);
  EXPECT_NEAR(s1, 5.0, 1e-6);
  EXPECT_NEAR(ec, 5.0 * k, 1e-10);
  EXPECT_NEAR(s2, 30000.0 * (0.0008 - 5.0 * k), 1e-5);
  // Without creep the stresses are those of the law.
  RDM_ETAT_POINT_ZONE_FLUAGE(lineaire, {0.0, 0.0}, 0.0, {0.0005, 0, 0}, {0.0008, 0, 0}, e1, ec, e2, s1, s2);
  EXPECT_NEAR(s1, 15.0, 1e-6);
  EXPECT_EQ(ec, 0.0);
  EXPECT_DOUBLE_EQ(s2, 24.0);
  // No compressive stress at the loading strain: no creep at all.
  ec = 99.0;
  // The 99 placed in ec beforehand shows that the branch without creep still writes its zero.
  RDM_ETAT_POINT_ZONE_FLUAGE(*Loi(3, 1), {0.0, 0.0}, k, {-0.001, 0, 0}, {0.001, 0, 0}, e1, ec, e2, s1, s2);
  EXPECT_EQ(s1, 0.0);
  EXPECT_EQ(ec, 0.0);
  EXPECT_DOUBLE_EQ(s2, 15.0);
  // Stresses too large for the 1e-6 width still end the search.
  SC2_LOI_LIN_BILIN(6, 1, 10010, 1e12, std::nullopt, std::nullopt, std::nullopt, statut);
  // Near 1e12 neighbouring doubles lie about 1.2e-4 apart, so an interval cannot narrow to 1e-6
  // and the search needs another way to stop.
  RDM_ETAT_POINT_ZONE_FLUAGE(*Loi(6, 1), {0.0, 0.0}, 0.0, {1.0, 0, 0}, {1.0, 0, 0}, e1, ec, e2, s1, s2);
  EXPECT_NEAR(s1, 1e12, 1e-3);
}

class LawModification : public testing::LawFixture {
 protected:
  static GBD_ZONE ZoneModifiee(double m1, double m2, double m3, double m4) {
    GBD_ZONE zone;
    GBD_ZONE_VIDE(zone, 1);
    GBD_ZONE_FIXER_MODIF_LOI(zone, m1, m2, m3, m4);
    return zone;
  }
  // The modified law computed from the initial one: m1 s(e + m2) + (1 - m1) s(m4) - s(m3).
  static void ExpectModifiee(const GBD_LOI& initiale, const GBD_LOI& modifiee, double m1, double m2, double m3,
                             double m4, double e_min, double e_max) {
    // For the parabola-rectangle law with factors (0.7, 0.0003, 0.0002, 0.001), the middle sample
    // e = 0 expects 0.7 x 5.55 + 0.3 x 15 - 3.8 = 4.585.
    for (int i = 0; i <= 200; ++i) {
      const double e = e_min + (e_max - e_min) * i / 200.0;
      const double attendu = m1 * Sigma(initiale, e + m2) + (1.0 - m1) * Sigma(initiale, m4) - Sigma(initiale, m3);
      EXPECT_NEAR(Sigma(modifiee, e), attendu, 1e-9 * (1.0 + std::fabs(attendu))) << e;
    }
  }
};

TEST_F(LawModification, ModifiedLawsOfEveryKind) {
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, s);
  SC2_LOI_SARGIN(2, 1, 30.0, 0.0022, 0.0035, 2.2, 0.3, s);
  SC2_LOI_PASSIF_PALIER(3, 1, 200000.0, 435.0, 466.0, 0.045, std::nullopt, s);
  // In order: no change, a constant law, a pure shift, a blend, and a blend with negative shifts.
  const std::vector<std::array<double, 4>> modifications = {
      {1.0, 0.0, 0.0, 0.0}, {0.0, 0.0003, 0.0005, 0.001}, {1.0, 0.0005, 0.0, 0.0}, {0.7, 0.0003, 0.0002, 0.001},
      {0.4, -0.0011, -0.0005, 0.002}};
  for (std::int32_t materiau : {1, 2, 3}) {
    for (const auto& m : modifications) {
      const GBD_LOI& initiale = *Loi(materiau, 1);
      GBD_LOI loi;
      // The law is modified in place, so the work is done on a copy and the stored one remains the
      // reference.
      GBD_LOI_COPIER(loi, initiale);
      RDM_MODIFIER_LOI(ZoneModifiee(m[0], m[1], m[2], m[3]), loi);
      ExpectModifiee(initiale, loi, m[0], m[1], m[2], m[3], -0.006, 0.006);
      ASSERT_EQ(loi.EPSILONS.size(), initiale.EPSILONS.size());
      // The law is read at e + m2, so a break at 0.002 is met at 0.0017 when m2 = 0.0003.
      for (std::size_t j = 0; j < loi.EPSILONS.size(); ++j) EXPECT_DOUBLE_EQ(loi.EPSILONS[j], initiale.EPSILONS[j] - m[1]);
      // The bounds stay in the initial law's strains, unlike the breaks, so a bound test has to
      // add m2 to the strain first.
      EXPECT_EQ(loi.BORNES, initiale.BORNES);
      EXPECT_EQ(loi.COEFFS.degre(), initiale.COEFFS.degre());
      EXPECT_EQ(loi.TYPE_TROU, initiale.TYPE_TROU);
      if (loi.COEFFS.degre() == 3) {
        for (std::int32_t j = 0; j < loi.COEFFS.colonnes(); ++j) {
          // Shifting a cubic changes its lower coefficients but not the leading one, which is just
          // scaled by m1.
          EXPECT_DOUBLE_EQ(loi.COEFFS(3, j), m[0] * initiale.COEFFS(3, j));
        }
      }
    }
  }
}

TEST_F(LawModification, LinearLawAndConstantLaw) {
  SC2_STATUT s;
  SC2_LOI_LIN_BILIN(1, 1, 10010, 30000.0, std::nullopt, std::nullopt, std::nullopt, s);
  GBD_LOI loi;
  GBD_LOI_COPIER(loi, *Loi(1, 1));
  // (w, h, 0, 0): w E e + w E h.
  RDM_MODIFIER_LOI(ZoneModifiee(0.5, 0.001, 0.0, 0.0), loi);
  // The first index of COEFFS is the power of the strain: slope 0.5 x 30000, then constant 15000 x
  // 0.001.
  EXPECT_DOUBLE_EQ(loi.COEFFS(1, 0), 15000.0);
  EXPECT_DOUBLE_EQ(loi.COEFFS(0, 0), 15.0);
  // m1 = 0: the constant s(m4) - s(m3) everywhere.
  SC2_LOI_PARABOLE_RECTANGLE(2, 1, 20.0, 0.002, 0.0035, s);
  GBD_LOI_COPIER(loi, *Loi(2, 1));
  RDM_MODIFIER_LOI(ZoneModifiee(0.0, 0.0003, 0.0005, 0.001), loi);
  // The result is 6.25 even at strains far outside the initial law's range.
  for (double e : {-1.0, 0.0, 0.001, 0.1}) EXPECT_DOUBLE_EQ(Sigma(loi, e), 15.0 - 8.75);
}

}  // namespace
}  // namespace kvo
