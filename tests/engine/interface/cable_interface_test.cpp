/*
 * Tensions a prestressing cable, bonds it by two methods, carries it to its permanent state and
 * takes its stress out, all through the numbered-section interface. The tests act on one
 * engine-wide store, then read back a zone's four law coefficients and two reference strains, or
 * the efforts, planes and stresses that follow from them. Order matters: tensioning records the
 * strain that bonding starts from, and the permanent state starts from what those steps left.
 * Expected values come from hand calculation with 0.15 m² of concrete, 1.5e-3 m² of cable and
 * compression positive. Refusals are compared by status, detail and error records.
 */
#include "engine/interface/cable_interface.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interface_test_support.h"
#include "engine/interface/calculation_interface.h"
#include "engine/support/law_test_support.h"
#include "engine/store/section.h"

namespace kvo {
namespace {

using testing::ACIER;
using testing::BETON;
using testing::ETAT_A;
using testing::ETAT_B;
using testing::EtatZone;
using testing::LireEtat;
using testing::LoiLineaire;
using testing::Pile;
using testing::Proche;
using testing::Records;
using testing::SECTION;
using testing::ZONE_BETON;
using testing::ZONE_CABLE;

using Plan = std::array<double, 3>;

// Strain of the cable's law at its tension of 1000 MPa.
const double EPSILON_P = -1000.0 / 195000.0;
// The plane that balances the tensioned cable alone: P / (Ec·A), -P·e / (Ec·I).
const Plan PLAN_P = {1.5 / (30000.0 * 0.15), -1.5 * 0.15 / (30000.0 * 0.003125), 0.0};
// Its strain at the cable (0, -0.15).
const double EPSILON_M = PLAN_P[0] + PLAN_P[1] * -0.15;

// The helpers check the status themselves. An ASSERT inside one of them leaves only that helper,
// so the calling test runs on and its later expectations may fail as well.
class Cables : public testing::MechanicsFixture {
 protected:
  void SetUp() override {
    MechanicsFixture::SetUp();
    testing::SectionPrecontrainte();
  }

  // The zone and stress lists are matched by position and must have the same length. Tensioning
  // sets m1 = 0 and m2 = ez1 = -1000/195000 even on a cable already bonded, so a test can call
  // this again to start over.
  static void Tendre(bool drapeau = false, std::int32_t zone = ZONE_CABLE) {
    const std::array<std::int32_t, 1> zones = {zone};
    const std::array<double, 1> sigma = {-1000.0};
    SC2_STATUT s;
    SC2_TENDRE_CABLE(SECTION, ETAT_A, drapeau, zones, sigma, s);
    ASSERT_EQ(s.code, 0);
  }
  // The cable must have been tensioned, because bonding reads its recorded strain ez1. The default
  // plane is the one the tensioned section settles in, where the cable's point is at 3.333333e-4 +
  // 2.4e-3·0.15 = 6.933333e-4.
  static void Injecter(const Plan& plan = PLAN_P) {
    SC2_STATUT s;
    SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(SECTION, ZONE_CABLE, plan, s);
    ASSERT_EQ(s.code, 0);
  }
  // Gives (N, My, Mz) in MN and MN·m for a plane (d1, d2, d3) whose strain at (y, z) is d1 + d2·z
  // - d3·y. A failure is reported but the efforts are still returned.
  static Plan Efforts(const Plan& plan, std::int32_t etat = ETAT_A) {
    Plan e{};
    SC2_STATUT s;
    SC2_DEFORMER_SECTION(SECTION, etat, plan, e, s);
    EXPECT_EQ(s.code, 0);
    return e;
  }
  // The plane is both the start of the search and its result. Taking it by value lets a test pass
  // an earlier equilibrium as the start and still compare against it afterwards.
  static Plan Solliciter(const Plan& efforts, Plan plan = {0.0, 0.0, 0.0}) {
    SC2_STATUT s;
    SC2_SOLLICITER_SECTION(true, SECTION, ETAT_A, efforts, plan, s);
    EXPECT_EQ(s.code, 0);
    return plan;
  }
  // The stress of a zone's material law at the point (y, z) of the plane,
  // read through the zone's strain there.
  static double Contrainte(std::int32_t zone, double y, double z, const Plan& plan) {
    double e_plan = 0.0, e_zone = 0.0, e_ref = 0.0, sigma = 0.0, relative = 0.0;
    SC2_STATUT s;
    // The law must be read at the zone's strain m1·ε + m2, not at the plane's. For the bonded
    // cable under PLAN_P that is 6.933333e-4 - 5.821538e-3 = -5.128205e-3, hence -1000 MPa.
    SC2_DEFORMATION_POINT_ZONE(SECTION, zone, y, z, plan, e_plan, e_zone, e_ref, s);
    EXPECT_EQ(s.code, 0);
    SC2_CONTRAINTE_POINT_ZONE(SECTION, zone, ETAT_A, e_zone, sigma, relative, s);
    EXPECT_EQ(s.code, 0);
    return sigma;
  }
  static void ExpectEtat(const EtatZone& vu, const std::array<double, 4>& modif, const std::array<double, 2>& ez) {
    // The coefficients come in the order m1, m2, e3, e4: the law is read at m1·ε + m2, and its
    // stress at e3 is taken off. The two reference strains are ez1 and ez2.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Proche(vu.modif[i], modif[i], 1e-12)) << "MODIF_LOI " << i;
    for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(Proche(vu.epsilon_m_z[i], ez[i], 1e-12)) << "EPSILON_M_Z " << i;
  }
};

// With m1 = 0 the section's strain no longer reaches the cable, whose law is read at m2 alone. Its
// share of the efforts is therefore the same under both planes tried here.
TEST_F(Cables, ATensionedCableCarriesItsTensionWhateverTheStrain) {
  Tendre();
  ExpectEtat(LireEtat(ZONE_CABLE), {0.0, EPSILON_P, 0.0, EPSILON_P}, {EPSILON_P, 0.0});
  EXPECT_TRUE(Proche(EPSILON_P, -5.128205e-3, 1e-6));
  // -1000 MPa over 1.5e-3 m² at z = -0.15: N = -1.5, My = N·z = 0.225.
  const Plan e0 = Efforts({0.0, 0.0, 0.0});
  EXPECT_NEAR(e0[0], -1.5, 1e-12);
  EXPECT_NEAR(e0[1], 0.225, 1e-12);
  EXPECT_NEAR(e0[2], 0.0, 1e-12);
  // Under 1e-3 everywhere the concrete adds 30000·1e-3·0.15 = 4.5; the cable
  // does not change.
  const Plan e1 = Efforts({1e-3, 0.0, 0.0});
  EXPECT_NEAR(e1[0], 3.0, 1e-12);
  EXPECT_NEAR(e1[1], 0.225, 1e-12);
}

// The flag writes the tension strain into e3 too, so the stress taken off equals the stress read:
// -1000 - (-1000) = 0. Under the zero plane the concrete carries nothing either, and the three
// efforts vanish.
TEST_F(Cables, WithTheFlagTheCableIsTensionedWithoutStress) {
  Tendre(true);
  ExpectEtat(LireEtat(ZONE_CABLE), {0.0, EPSILON_P, EPSILON_P, EPSILON_P}, {EPSILON_P, 0.0});
  const Plan e = Efforts({0.0, 0.0, 0.0});
  for (double v : e) EXPECT_NEAR(v, 0.0, 1e-15);
}

TEST_F(Cables, TheTensionedSectionBalancesItsPrestress) {
  Tendre();
  // With no outside effort the concrete has to answer the cable's (-1.5, 0.225) with (1.5,
  // -0.225). That gives d1 = 1.5/4500 and d2 = -0.225/93.75 = -2.4e-3.
  const Plan plan = Solliciter({0.0, 0.0, 0.0});
  EXPECT_TRUE(Proche(plan[0], 3.333333e-4));
  EXPECT_TRUE(Proche(plan[1], -2.4e-3));
  EXPECT_NEAR(plan[2], 0.0, 1e-15);
  // Concrete at the cable: P/A + P·e²/I = 10 + 10.8.
  double sigma = 0.0, relative = 0.0;
  SC2_STATUT s;
  // The strain is given directly here, 30000·6.933333e-4 = 20.8; the next expectation reaches the
  // same stress through the plane found by the search.
  SC2_CONTRAINTE_POINT_ZONE(SECTION, ZONE_BETON, ETAT_A, 6.933333e-4, sigma, relative, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_TRUE(Proche(sigma, 20.8, 1e-6));
  EXPECT_TRUE(Proche(Contrainte(ZONE_BETON, 0.0, -0.15, plan), 20.8));
  // At z = ±0.25 the curvature adds ∓6e-4 to 3.333333e-4: 30000·(-2.666667e-4) = -8 at the top and
  // 30000·9.333333e-4 = 28 at the bottom.
  EXPECT_TRUE(Proche(Contrainte(ZONE_BETON, 0.1, 0.25, plan), -8.0));
  EXPECT_TRUE(Proche(Contrainte(ZONE_BETON, -0.1, -0.25, plan), 28.0));
  // The tensioned cable has no tangent: the concrete alone, Ec·A.
  double yg = 0.0, zg = 0.0, angle = 0.0, a = 0.0, i1 = 0.0, i2 = 0.0;
  SC2_CARACTERISTIQUES_MECANIQUES(SECTION, ETAT_A, yg, zg, angle, a, i1, i2, std::nullopt, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_TRUE(Proche(a, 4500.0, 1e-12));
  EXPECT_NEAR(zg, 0.0, 1e-15);
}

TEST_F(Cables, BondingByReturnToStateZeroFollowsTheSectionFromThePlaneGiven) {
  Tendre();
  Injecter();
  // m2 is chosen so that 1·εm + m2 gives the tension strain back under the bonding plane: bonding
  // by itself does not change the stress in the cable.
  const double m2 = EPSILON_P - EPSILON_M;
  EXPECT_TRUE(Proche(m2, -5.821538e-3, 1e-6));
  ExpectEtat(LireEtat(ZONE_CABLE), {1.0, m2, 0.0, m2}, {EPSILON_P, 0.0});
  // ez1 is written back unchanged: a second bonding gives the same values.
  Injecter();
  // Bonding starts from ez1, not from the current m2. Starting from m2 would take εm off once more
  // and give -6.514871e-3 the second time.
  ExpectEtat(LireEtat(ZONE_CABLE), {1.0, m2, 0.0, m2}, {EPSILON_P, 0.0});

  // Under the bonding plane the cable is read at its tension strain: the
  // same plane balances zero efforts.
  const Plan plan = Solliciter({0.0, 0.0, 0.0});
  // Had bonding shifted the cable's stress, the equilibrium would have moved away from the plane
  // it was bonded under.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(plan[i], PLAN_P[i], 1e-12) << i;

  // Homogenised: 4500 + 195000·1.5e-3 = 4792.5; first moment 292.5·(-0.15).
  double yg = 0.0, zg = 0.0, angle = 0.0, a = 0.0, i1 = 0.0, i2 = 0.0;
  SC2_STATUT s;
  SC2_CARACTERISTIQUES_MECANIQUES(SECTION, ETAT_A, yg, zg, angle, a, i1, i2, std::nullopt, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_TRUE(Proche(a, 4792.5, 1e-12));
  EXPECT_TRUE(Proche(zg, -43.875 / 4792.5, 1e-12));

  // My = 0.05 more: K·Δ = (0, 0.05, 0) with K11 = 4792.5, K12 = -43.875,
  // K22 = 93.75 + 6.58125.
  const Plan avec_moment = Solliciter({0.0, 0.05, 0.0}, plan);
  // The determinant is 4792.5·100.33125 - 43.875² = 478912.5, so Δd1 = 43.875·0.05/478912.5 and
  // Δd2 = 4792.5·0.05/478912.5. The bonded cable now shares in the stiffness, which couples N and
  // My.
  EXPECT_TRUE(Proche(avec_moment[0] - plan[0], 4.580691e-6, 1e-6));
  EXPECT_TRUE(Proche(avec_moment[1] - plan[1], 5.003524e-4, 1e-6));
  EXPECT_NEAR(avec_moment[2], 0.0, 1e-15);
  // -1000 + 195000·(Δd1 - 0.15·Δd2).
  EXPECT_TRUE(Proche(Contrainte(ZONE_CABLE, 0.0, -0.15, avec_moment), -1013.742072, 1e-8));
}

TEST_F(Cables, BondingByWeightedLawsKeepsTheReferenceStrains) {
  Tendre();
  SC2_STATUT s;
  SC2_INJECTER_CABLE_METHODE_BP_EC(SECTION, ZONE_CABLE, 0.4, PLAN_P, s);
  ASSERT_EQ(s.code, 0);
  // The weight 0.4 goes into m1 alone and m2 is not scaled by it. Unlike the return to state zero,
  // this method leaves e4 at the tension strain instead of writing m2 there.
  ExpectEtat(LireEtat(ZONE_CABLE), {0.4, EPSILON_P - EPSILON_M, 0.0, EPSILON_P}, {EPSILON_P, 0.0});
  // From a state whose second reference strain is set, it stays.
  SC2_FIXER_MODIF_LOIS_ZONE(SECTION, ZONE_CABLE, 1.0, 0.0, 2e-4, 3e-4, EPSILON_P, 7e-4, s);
  SC2_INJECTER_CABLE_METHODE_BP_EC(SECTION, ZONE_CABLE, 0.4, PLAN_P, s);
  ASSERT_EQ(s.code, 0);
  // The cable started this time with m2 = 0, so finding the same m2 again shows that it is formed
  // from ez1. The values 2e-4, 3e-4 and 7e-4 are there to reveal any overwriting.
  ExpectEtat(LireEtat(ZONE_CABLE), {0.4, EPSILON_P - EPSILON_M, 2e-4, 3e-4}, {EPSILON_P, 7e-4});
}

TEST_F(Cables, PermanentStateOfABondedAndOfAnUnbondedCable) {
  // Bonded (m1 = 1): the bonded value; the concrete stress of its law A at
  // ez1 - m2 = εm is 20.8; m2 = (-1000 - 6.5·20.8) / 190000.
  Tendre();
  Injecter();
  SC2_STATUT s;
  // After the modular ratio come two bond coefficients: the first for a cable whose m1 is 0, the
  // second for a bonded one. This cable is bonded and takes 1.0.
  SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_B, 195000.0 / 30000.0, 0.0, 1.0, s);
  ASSERT_EQ(s.code, 0);
  // The stress to hold at zero section strain is -1000 - 135.2 = -1135.2 MPa. It is turned into a
  // strain by law B's modulus, while ez1 keeps the strain found under law A.
  const double m2 = (-1000.0 - 6.5 * 20.8) / 190000.0;
  EXPECT_TRUE(Proche(m2, -5.974737e-3, 1e-6));
  ExpectEtat(LireEtat(ZONE_CABLE), {1.0, m2, 0.0, m2}, {EPSILON_P, 0.0});

  // Unbonded (m1 = 0): ez1 - m2 = 0, no concrete stress.
  Tendre();
  SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_B, 6.5, 0.0, 1.0, s);
  ASSERT_EQ(s.code, 0);
  // Tensioning put m1 back to 0, so the first coefficient applies and the strain is just the
  // tension read through law B, -5.263158e-3.
  ExpectEtat(LireEtat(ZONE_CABLE), {0.0, -1000.0 / 190000.0, 0.0, -1000.0 / 190000.0}, {EPSILON_P, 0.0});

  // e3 goes through both laws: law B's strain at law A's stress at e3.
  Tendre(true);
  SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_B, 6.5, 0.0, 1.0, s);
  ASSERT_EQ(s.code, 0);
  EXPECT_TRUE(Proche(LireEtat(ZONE_CABLE).modif[2], -1000.0 / 190000.0, 1e-12));
}

// Return to state zero under one law (A for both stages): the tensioned
// cable alone balances zero efforts at PLAN_P, where it is bonded; the
// concrete at the cable is then at σc0 = 20.8 and n = 195000/30000 = 6.5.
// Whatever the bond rho, the bonding plane must balance zero efforts again
// (the state zero given back): the cable follows rho of the strain at its
// point, the share 1 - rho keeping its tension, so it holds -1000 there.
// From zero strain it holds -1000 - rho·n·σc0. A second permanent state
// (a later construction state) changes nothing.
TEST_F(Cables, PermanentStateGivesTheStateZeroBackWhateverTheBond) {
  for (const double rho : {1.0, 0.5, 0.25, 0.0}) {
    SCOPED_TRACE(rho);
    // Tensioning again wipes the bond left by the previous rho, so the passes of the loop do not
    // depend on one another.
    Tendre();
    EXPECT_TRUE(Proche(Solliciter({0.0, 0.0, 0.0})[0], PLAN_P[0]));
    Injecter();
    SC2_STATUT s;
    SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_A, 6.5, 0.0, rho, s);
    ASSERT_EQ(s.code, 0);
    const EtatZone etat = LireEtat(ZONE_CABLE);
    EXPECT_EQ(etat.modif[0], rho);
    for (const double effort : Efforts(PLAN_P)) EXPECT_NEAR(effort, 0.0, 1e-12);
    const Plan retour = Solliciter({0.0, 0.0, 0.0});
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(retour[i], PLAN_P[i], 1e-12) << i;
    // For rho = 0.5 this is -1067.6 MPa, a strain of -5.474872e-3. Adding 0.5·6.933333e-4 under
    // PLAN_P gives -5.128205e-3, which is -1000 MPa again.
    const double sigma_zero = -1000.0 - rho * 6.5 * 20.8;
    const Plan zero = Efforts({0.0, 0.0, 0.0});
    EXPECT_TRUE(Proche(zero[0], 1.5e-3 * sigma_zero)) << zero[0];
    EXPECT_TRUE(Proche(zero[1], 1.5e-3 * sigma_zero * -0.15)) << zero[1];

    // After the first call ez1 - m2 is rho·εm and no longer εm. The second call has to arrive at
    // the same coefficients from that reduced difference.
    SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_A, 6.5, 0.0, rho, s);
    ASSERT_EQ(s.code, 0);
    ExpectEtat(LireEtat(ZONE_CABLE), etat.modif, etat.epsilon_m_z);
  }
}

TEST_F(Cables, PermanentStateTakesACableBondedWithACoefficientOfZeroAsUnbonded) {
  Tendre();
  SC2_STATUT s;
  // A weight of zero leaves m1 = 0 although m2 has been shifted by εm. The bond is judged from m1,
  // so the permanent state takes the first coefficient, 0.25, and not 0.75.
  SC2_INJECTER_CABLE_METHODE_BP_EC(SECTION, ZONE_CABLE, 0.0, PLAN_P, s);
  ASSERT_EQ(s.code, 0);
  SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_B, 6.5, 0.25, 0.75, s);
  ASSERT_EQ(s.code, 0);
  EXPECT_EQ(LireEtat(ZONE_CABLE).modif[0], 0.25);
}

TEST_F(Cables, PermanentStateLeavesInactiveCablesAndOtherMaterialsAlone) {
  SC2_STATUT s;
  // Section 1 again: an inactive cable of the same material, zone 3.
  SC2_CREER_POINT(SECTION, 10, 0.05, -0.15, s);
  const std::array<std::int32_t, 1> point = {10};
  SC2_CREER_ZONE(SECTION, 3, ZONE_TYPE_NUAGE, ACIER, point, s);
  SC2_FIXER_NUM_ZONE_MERE(SECTION, 3, ZONE_BETON, s);
  ASSERT_EQ(s.code, 0);
  // Only the cable zone is tensioned, which also activates it. Zone 3 shares its material but
  // stays inactive, and the concrete is of another material, so both must keep the starting state.
  Tendre();
  SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_B, 6.5, 0.0, 1.0, s);
  ASSERT_EQ(s.code, 0);
  ExpectEtat(LireEtat(3), {1.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
  ExpectEtat(LireEtat(ZONE_BETON), {1.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
}

TEST_F(Cables, TakingTheStressOutWritesZerosOnAnyZone) {
  Tendre();
  const std::array<std::int32_t, 2> zones = {ZONE_CABLE, ZONE_BETON};
  SC2_STATUT s;
  SC2_REINITIALISER_CABLE(SECTION, zones, s);
  ASSERT_EQ(s.code, 0);
  // m1 goes to zero too, whereas an untouched zone has m1 = 1. After this call the zone no longer
  // follows the section's plane.
  for (const std::int32_t z : zones) ExpectEtat(LireEtat(z), {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
  // The activation is not touched.
  bool actif = false;
  SC2_ACTIVITE_ZONE(SECTION, ZONE_CABLE, actif, s);
  EXPECT_TRUE(actif);
}

TEST_F(Cables, TensioningActivatesAndEmptyListsTouchNothing) {
  SC2_STATUT s;
  SC2_ACTIVER_ZONE(SECTION, ZONE_CABLE, false, false, s);
  // The cable is switched off first, so that its unchanged coefficients here and its activation
  // after the real tensioning can be told apart.
  SC2_TENDRE_CABLE(SECTION, ETAT_A, false, {}, {}, s);
  EXPECT_EQ(s.code, 0);
  ExpectEtat(LireEtat(ZONE_CABLE), {1.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
  Tendre();
  bool actif = false;
  SC2_ACTIVITE_ZONE(SECTION, ZONE_CABLE, actif, s);
  EXPECT_TRUE(actif);
}

// Failures of the cable routines: status, detail and the error stack.
struct Echec {
  std::string nom;
  // Puts the store in the state needed and then makes the refused call. That call comes last,
  // because the status it leaves is the one compared.
  std::function<void(SC2_STATUT&)> preparer_et_appeler;
  SC2_STATUT attendu;
  Records pile;
};

// Adds a zone that has the cable's material but two points and is left inactive. It serves the
// refusals that depend on the number of points or on activation.
class CableFailures : public Cables {
 protected:
  void SetUp() override {
    Cables::SetUp();
    SC2_STATUT s;
    // Zone 3: two points of the cable material, under the concrete.
    SC2_CREER_POINT(SECTION, 20, 0.05, -0.2, s);
    SC2_CREER_POINT(SECTION, 21, -0.05, -0.2, s);
    const std::array<std::int32_t, 2> points = {20, 21};
    SC2_CREER_ZONE(SECTION, 3, ZONE_TYPE_NUAGE, ACIER, points, s);
    SC2_FIXER_NUM_ZONE_MERE(SECTION, 3, ZONE_BETON, s);
    ASSERT_EQ(s.code, 0);
  }
};

TEST_F(CableFailures, EachRefusalWithItsStatusAndItsRecords) {
  const Plan plan = PLAN_P;
  // The bonding cases capture both planes by reference, so they must outlive the loop that runs
  // the cases.
  const std::array<double, 2> plan_2 = {0.0, 0.0};
  const std::vector<Echec> echecs = {
      {"lists of different sizes",
       [](SC2_STATUT& s) {
         // The detail is the number of zones given, 2, not the number of stresses.
         const std::array<std::int32_t, 2> zones = {ZONE_CABLE, 3};
         const std::array<double, 1> sigma = {-1000.0};
         SC2_TENDRE_CABLE(SECTION, ETAT_A, false, zones, sigma, s);
       },
       {ERR_DIM_TAB, 2},
       {{"SC2_Tendre_Cable", ERR_DIM_TAB}}},
      {"tensioning a zone of two points",
       [](SC2_STATUT& s) {
         const std::array<std::int32_t, 1> zones = {3};
         const std::array<double, 1> sigma = {-1000.0};
         SC2_TENDRE_CABLE(SECTION, ETAT_A, false, zones, sigma, s);
       },
       {ERR_PTS_CABLE, 3},
       {{"SC2_Tendre_Cable", ERR_PTS_CABLE}}},
      {"tensioning a missing zone",
       [](SC2_STATUT& s) {
         const std::array<std::int32_t, 1> zones = {9};
         const std::array<double, 1> sigma = {-1000.0};
         SC2_TENDRE_CABLE(SECTION, ETAT_A, false, zones, sigma, s);
       },
       {ERR_NON_ZONE, 9},
       {{"GBD_ZONE_Chercher", ERR_NON_ZONE},
        {"GBD_SECT_Chercher_Zone", ERR_NON_ZONE},
        {"SC2_Tendre_Cable", ERR_NON_ZONE}}},
      {"tensioning under a limit state without cable law",
       [](SC2_STATUT& s) {
         // No cable law exists for limit state 9. The search for it records ERR_NON_LOI, which the
         // interface turns into its own code with the material as detail.
         const std::array<std::int32_t, 1> zones = {ZONE_CABLE};
         const std::array<double, 1> sigma = {-1000.0};
         SC2_TENDRE_CABLE(SECTION, 9, false, zones, sigma, s);
       },
       {ERR_NON_LOI_CABLE, ACIER},
       {{"GBD_LOI_LST_Chercher", ERR_NON_LOI}, {"SC2_Tendre_Cable", ERR_NON_LOI_CABLE}}},
      {"a tension the law never reaches",
       [](SC2_STATUT& s) {
         // This law has no strain at which the stress is -1000 MPa, so there is nothing to store
         // as the tension strain.
         SC2_LOI_LIN_BILIN(ACIER, 8, LOI_LINEAIRE_POSITIVE, 195000.0, std::nullopt, std::nullopt, std::nullopt, s);
         const std::array<std::int32_t, 1> zones = {ZONE_CABLE};
         const std::array<double, 1> sigma = {-1000.0};
         SC2_TENDRE_CABLE(SECTION, 8, false, zones, sigma, s);
       },
       {ERR_NON_EPSILON, ZONE_CABLE},
       {{"RDM_Deformation_Materiau", ERR_NON_EPSILON}, {"SC2_Tendre_Cable", ERR_NON_EPSILON}}},
      {"a missing section",
       [](SC2_STATUT& s) { SC2_REINITIALISER_CABLE(5, {}, s); },
       {ERR_NON_SECTION, 5},
       {{"GBD_SECT_LST_Chercher", ERR_NON_SECTION}, {"SC2_Reinitialiser_Cable", ERR_NON_SECTION}}},
      {"bonding under a plane of two values before the points are looked at",
       [&](SC2_STATUT& s) { SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(SECTION, 3, plan_2, s); },
       {ERR_DIM_DEFORM, 2},
       {{"SC2_Injecter_Cable", ERR_DIM_DEFORM}}},
      {"bonding a zone of two points",
       [&](SC2_STATUT& s) { SC2_INJECTER_CABLE_METHODE_BP_EC(SECTION, 3, 0.4, plan, s); },
       {ERR_PTS_CABLE, 0},
       {{"SC2_Injecter_Cable", ERR_PTS_CABLE}}},
      {"bonding an inactive cable",
       [&](SC2_STATUT& s) {
         // The number of points is looked at before the activation: zone 3 is inactive as well,
         // yet the case before this one is refused for its points.
         SC2_ACTIVER_ZONE(SECTION, ZONE_CABLE, false, false, s);
         SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(SECTION, ZONE_CABLE, plan, s);
       },
       {ERR_CABLE_INACTIF, 0},
       {{"SC2_Injecter_Cable", ERR_CABLE_INACTIF}}},
      {"bonding a cable without mother",
       [&](SC2_STATUT& s) {
         SC2_FIXER_NUM_ZONE_MERE(SECTION, ZONE_CABLE, ENGINE_SANS_MERE, s);
         SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(SECTION, ZONE_CABLE, plan, s);
       },
       {ERR_MERE_INACTIVE, 0},
       {{"GBD_SECT_Pt_Zone_Mere", ERR_MERE_INACTIVE}, {"SC2_Injecter_Cable", ERR_MERE_INACTIVE}}},
      {"bonding a cable whose mother is inactive",
       [&](SC2_STATUT& s) {
         // The detail tells the two refusals apart: 0 when the cable has no mother, the mother's
         // number when there is one but it is inactive.
         SC2_ACTIVER_ZONE(SECTION, ZONE_BETON, false, false, s);
         SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(SECTION, ZONE_CABLE, plan, s);
       },
       {ERR_MERE_INACTIVE, ZONE_BETON},
       {{"GBD_SECT_Pt_Zone_Mere", ERR_MERE_INACTIVE}, {"SC2_Injecter_Cable", ERR_MERE_INACTIVE}}},
      {"bonding a cable whose mother is no zone",
       [&](SC2_STATUT& s) {
         SC2_FIXER_NUM_ZONE_MERE(SECTION, ZONE_CABLE, 77, s);
         SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(SECTION, ZONE_CABLE, plan, s);
       },
       {ERR_NON_MERE, 77},
       {{"GBD_ZONE_Chercher", ERR_NON_ZONE},
        {"GBD_SECT_Chercher_Zone", ERR_NON_ZONE},
        {"GBD_SECT_Pt_Zone_Mere", ERR_NON_MERE},
        {"SC2_Injecter_Cable", ERR_NON_MERE}}},
      {"bonding a missing zone",
       [&](SC2_STATUT& s) { SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(SECTION, 9, plan, s); },
       {ERR_NON_ZONE, 9},
       {{"GBD_ZONE_Chercher", ERR_NON_ZONE},
        {"GBD_SECT_Chercher_Zone", ERR_NON_ZONE},
        {"LOC_Chercher_Zone", ERR_NON_ZONE},
        {"SC2_Injecter_Cable", ERR_NON_ZONE}}},
      {"permanent state with only inactive cables",
       [](SC2_STATUT& s) {
         // Zone 3 has the same material but was not activated, so no active cable is left for the
         // routine to work on.
         SC2_ACTIVER_ZONE(SECTION, ZONE_CABLE, false, false, s);
         SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_B, 6.5, 0.0, 1.0, s);
       },
       {ERR_NON_CABLE, ACIER},
       {{"SC2_Etat_Permanent", ERR_NON_CABLE}}},
      {"permanent state with a law B of zero modulus",
       [](SC2_STATUT& s) {
         // The permanent strain is a stress divided by law B's modulus, so a zero modulus has to
         // be refused.
         SC2_LOI_LIN_BILIN(ACIER, 8, LOI_NULLE, 0.0, std::nullopt, std::nullopt, std::nullopt, s);
         SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, 8, 6.5, 0.0, 1.0, s);
       },
       {ERR_MODULE_CABLE, ACIER},
       {{"SC2_Etat_Permanent", ERR_MODULE_CABLE}}},
      {"permanent state without law B",
       [](SC2_STATUT& s) { SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, 9, 6.5, 0.0, 1.0, s); },
       {ERR_NON_LOI_CABLE, ACIER},
       {{"GBD_LOI_LST_Chercher", ERR_NON_LOI}, {"SC2_Etat_Permanent", ERR_NON_LOI_CABLE}}},
      {"permanent state of an active cable of two points",
       [](SC2_STATUT& s) {
         SC2_ACTIVER_ZONE(SECTION, 3, true, false, s);
         SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_B, 6.5, 0.0, 1.0, s);
       },
       {ERR_PTS_CABLE, 3},
       {{"SC2_Etat_Permanent", ERR_PTS_CABLE}}},
      {"permanent state of a cable without mother",
       [](SC2_STATUT& s) {
         SC2_FIXER_NUM_ZONE_MERE(SECTION, ZONE_CABLE, ENGINE_SANS_MERE, s);
         SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_B, 6.5, 0.0, 1.0, s);
       },
       {ERR_MERE_INACTIVE, 0},
       {{"GBD_SECT_Pt_Zone_Mere", ERR_MERE_INACTIVE}, {"SC2_Etat_Permanent", ERR_MERE_INACTIVE}}},
      {"permanent state with the concrete strain past its law's bound",
       [&](SC2_STATUT& s) {
         // The concrete strain at the bonded cable is 6.933333e-4. Lowering the law's upper bound
         // to 5e-4 after bonding makes the permanent state fail while it reads the concrete
         // stress.
         Tendre();
         Injecter();
         SC2_FIXER_BORNES_LOI(BETON, ETAT_A, std::nullopt, 5e-4, s);
         SC2_ETAT_PERMANENT(SECTION, ACIER, ETAT_A, ETAT_B, 6.5, 0.0, 1.0, s);
       },
       {ERR_EPSILON_MAX, ZONE_BETON},
       {{"RDM_Contrainte_Point_Zone", ERR_EPSILON_MAX}, {"SC2_Etat_Permanent", ERR_EPSILON_MAX}}},
  };
  for (const Echec& e : echecs) {
    SCOPED_TRACE(e.nom);
    // The cases deactivate zones, change mothers and add laws, so the section is built afresh
    // before each one.
    CableFailures::SetUp();
    SC2_STATUT s;
    e.preparer_et_appeler(s);
    EXPECT_EQ(s.code, e.attendu.code);
    EXPECT_EQ(s.detail, e.attendu.detail);
    // The whole stack is compared, from the innermost routine that recorded the error out to the
    // interface routine.
    EXPECT_EQ(Pile(), e.pile);
  }
}

TEST_F(CableFailures, CablesHandledBeforeAFailureKeepTheirNewState) {
  const std::array<std::int32_t, 2> zones = {ZONE_CABLE, 3};
  const std::array<double, 2> sigma = {-1000.0, -1000.0};
  SC2_STATUT s;
  // Zones are handled in list order and nothing is rolled back: the first is already tensioned
  // when the second is refused for its two points.
  SC2_TENDRE_CABLE(SECTION, ETAT_A, false, zones, sigma, s);
  EXPECT_EQ(s.code, ERR_PTS_CABLE);
  ExpectEtat(LireEtat(ZONE_CABLE), {0.0, EPSILON_P, 0.0, EPSILON_P}, {EPSILON_P, 0.0});
  ExpectEtat(LireEtat(3), {1.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
}

TEST_F(Cables, BondingAZoneWithoutPointIsRefusedNotRead) {
  // The store refuses such zones; one emptied behind its back is still not read.
  SC2_STATUT s;
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(SECTION, s);
  ASSERT_NE(section, nullptr);
  GBD_ZONE* cable = GBD_SECT_CHERCHER_ZONE(*section, ZONE_CABLE, &s);
  ASSERT_NE(cable, nullptr);
  // The points are cleared directly in the stored zone, bypassing the interface. Bonding must
  // check the count before it reads the cable's point.
  cable->LISTE_POINTS.clear();
  cable->CRITIQUES.clear();
  SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(SECTION, ZONE_CABLE, PLAN_P, s);
  EXPECT_EQ(s.code, ERR_PTS_CABLE);
  EXPECT_EQ(s.detail, 0);
  ExpectEtat(LireEtat(ZONE_CABLE), {1.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
}

}  // namespace
}  // namespace kvo
