/*
 * Checks the two routines that turn prestressing data into a modification of a zone's law. They
 * compute a factor and strains m1 to m4 plus two reference strains and store them on the zone; the
 * stored law itself is not rewritten. The tests read those six values back, then apply them to a
 * copy of the law and compare stresses. The modified law is m1.sigma(e + m2) + (1 - m1).sigma(m4)
 * - sigma(m3).
 */
#include "engine/laws/permanent_state_laws.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/laws/law_builders.h"
#include "engine/store/section_interface.h"
#include "engine/store/zone_interface.h"
#include "engine/laws/zone_law.h"
#include "engine/support/law_test_support.h"

namespace kvo {
namespace {

using namespace testing;

// Section 1 with zone 10 of material 3, whose law (3, 1) is the steel
// plateau 200000.e up to 900 MPa at 0.0045, then 900.
class PermanentState : public testing::LawFixture {
 protected:
  void SetUp() override {
    testing::LawFixture::SetUp();
    SC2_STATUT s;
    SC2_CREER_SECTION(1, s);
    ASSERT_EQ(s.code, 0);
    const double coins[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::int32_t i = 0; i < 4; ++i) SC2_CREER_POINT(1, i + 1, coins[i][0], coins[i][1], s);
    // The contour refers to its points by number, so the four points are created before the zone.
    SC2_CREER_ZONE(1, 10, ZONE_TYPE_CONTOUR, 3, std::vector<std::int32_t>{1, 2, 3, 4}, s);
    ASSERT_EQ(s.code, 0);
    SC2_LOI_PASSIF_PALIER(3, 1, 200000.0, 900.0, std::nullopt, 0.02, true, s);
    ASSERT_EQ(s.code, 0);
    // Starts the tests with an empty error stack, so that Pile() shows their own records.
    SC2_ERR_EFFACER();
  }
  // The zone's modification and reference strains.
  static std::array<double, 6> Valeurs() {
    std::array<double, 6> v{};
    SC2_STATUT s;
    SC2_LIRE_MODIF_LOIS_ZONE(1, 10, v[0], v[1], v[2], v[3], v[4], v[5], s);
    EXPECT_EQ(s.code, 0);
    return v;
  }
  // The zone's law as modified, read at a strain.
  static double SigmaModifiee(double e) {
    SC2_STATUT s;
    GBD_LOI loi;
    // The modification is applied to a copy, which leaves the stored law (3, 1) unchanged for the
    // next reading.
    GBD_LOI_COPIER(loi, *Loi(3, 1));
    RDM_MODIFIER_LOI(*GBD_SECT_CHERCHER_ZONE(*GBD_SECT_LST_CHERCHER(1, s), 10), loi);
    return Sigma(loi, e);
  }
  static void ExpectValeurs(const std::array<double, 6>& attendues) {
    const std::array<double, 6> v = Valeurs();
    for (std::size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(v[i], attendues[i]) << "value " << i;
  }
};

// E = 200000, sigma = 1000 and a.b = 2 x 100 = 200 throughout: m2 = m4 =
// 800/200000 = 0.004, sigma/E = 0.005, -a.b/E = -0.001.

TEST_F(PermanentState, UltimateStateWithoutSwitch) {
  SC2_STATUT statut{1, 1};
  SC2_LOI_ETAT_PERM_BPEL_ELU(1, 10, false, 200000.0, 2.0, 1000.0, 100.0, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_EQ(statut.detail, 0);
  ExpectValeurs({1.0, 0.004, 0.0, 0.004, 0.005, 0.0});
  // sigma(e + 0.004) - sigma(0).
  EXPECT_NEAR(SigmaModifiee(0.0), 800.0, 1e-9);
  // The shifted strain 0.005 is past 0.0045, so the plateau gives 900 and not 1000.
  EXPECT_NEAR(SigmaModifiee(0.001), 900.0, 1e-9);
  EXPECT_NEAR(SigmaModifiee(-0.004), 0.0, 1e-9);
  EXPECT_NEAR(SigmaModifiee(-0.006), -400.0, 1e-9);
}

TEST_F(PermanentState, UltimateStateWithSwitch) {
  SC2_STATUT statut;
  SC2_LOI_ETAT_PERM_BPEL_ELU(1, 10, true, 200000.0, 2.0, 1000.0, 100.0, statut);
  ASSERT_EQ(statut.code, 0);
  // The switch changes m3 from 0 to sigma/E = 0.005 and leaves the other five values as they were.
  ExpectValeurs({1.0, 0.004, 0.005, 0.004, 0.005, 0.0});
  // sigma(e + 0.004) - sigma(0.005), sigma(0.005) = 900.
  EXPECT_NEAR(SigmaModifiee(0.0), -100.0, 1e-9);
  EXPECT_NEAR(SigmaModifiee(0.001), 0.0, 1e-9);
}

TEST_F(PermanentState, ClassThree) {
  SC2_STATUT statut;
  SC2_LOI_ETAT_PERM_BPEL_III(1, 10, false, 200000.0, 2.0, 0.5, 1000.0, 100.0, statut);
  ASSERT_EQ(statut.code, 0);
  // Compared with the ultimate state, m1 is the given 0.5 and the last value is -a.b/E = -0.001.
  ExpectValeurs({0.5, 0.004, 0.0, 0.004, 0.005, -0.001});
  // 0.5.sigma(e + 0.004) + 0.5.sigma(0.004) - sigma(0).
  EXPECT_NEAR(SigmaModifiee(0.0), 800.0, 1e-9);
  // sigma(0) = 0 removes the first term, leaving 0.5 x 800 = 400.
  EXPECT_NEAR(SigmaModifiee(-0.004), 400.0, 1e-9);

  // m1 = 0: the constant sigma(m4) - sigma(m3) = 800 - 900.
  SC2_LOI_ETAT_PERM_BPEL_III(1, 10, true, 200000.0, 2.0, 0.0, 1000.0, 100.0, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectValeurs({0.0, 0.004, 0.005, 0.004, 0.005, -0.001});
  for (double e : {-0.01, 0.0, 0.003, 0.05}) EXPECT_NEAR(SigmaModifiee(e), -100.0, 1e-9);
}

TEST_F(PermanentState, RefusalsLeaveTheZoneUntouched) {
  SC2_STATUT statut;
  // The modulus is a divisor and must be above zero. NaN is included because a plain test for <= 0
  // would let it through.
  for (const double module : {0.0, -1.0, std::nan("")}) {
    SC2_LOI_ETAT_PERM_BPEL_ELU(1, 10, false, module, 2.0, 1000.0, 100.0, statut);
    EXPECT_EQ(statut.code, 55000);
    EXPECT_EQ(statut.detail, 0);
    EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Etat_Perm_Bpel_ELU, 55000}}));
    SC2_LOI_ETAT_PERM_BPEL_III(1, 10, false, module, 2.0, 0.5, 1000.0, 100.0, statut);
    EXPECT_EQ(statut.code, 55000);
    EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Etat_Perm_Bpel_III, 55000}}));
  }
  // Factor 1 and five zeros are the values of a zone without modification.
  ExpectValeurs({1.0, 0.0, 0.0, 0.0, 0.0, 0.0});

  SC2_LOI_ETAT_PERM_BPEL_ELU(2, 10, false, 200000.0, 2.0, 1000.0, 100.0, statut);
  EXPECT_EQ(statut.code, 47040);
  Records pile = Pile();
  // The tests fix the last two records, the zone routine and its caller, and leave open what
  // deeper routines recorded before them.
  ASSERT_GE(pile.size(), 2u);
  EXPECT_EQ(pile[pile.size() - 2], (std::pair<std::string, std::int32_t>{routine_name::SC2_Fixer_Modif_Lois_Zone, 47040}));
  EXPECT_EQ(pile.back(), (std::pair<std::string, std::int32_t>{routine_name::SC2_LOI_Etat_Perm_Bpel_ELU, 47040}));

  // Section 1 exists but zone 11 does not, which gives a code different from that of the missing
  // section. Zone 10 must keep its neutral values after both failures.
  SC2_LOI_ETAT_PERM_BPEL_III(1, 11, false, 200000.0, 2.0, 0.5, 1000.0, 100.0, statut);
  EXPECT_EQ(statut.code, 45080);
  pile = Pile();
  EXPECT_EQ(pile.back(), (std::pair<std::string, std::int32_t>{routine_name::SC2_LOI_Etat_Perm_Bpel_III, 45080}));
  ExpectValeurs({1.0, 0.0, 0.0, 0.0, 0.0, 0.0});
}

}  // namespace
}  // namespace kvo
