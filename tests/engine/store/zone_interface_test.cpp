/*
 * Exercises the SC2 calls that create, read, change and delete the zones of a section, each found
 * by section number and zone number. The fixture builds three zones of different types on shared
 * points, because several setters accept or refuse a value according to the type. The tests check
 * three things together: the code and detail of a refusal, the chain of routine names it leaves,
 * and that stored data stays as it was. Readers also write fallback values when they fail, so
 * outputs are preset to other values first.
 */
#include "engine/store/zone_interface.h"
#include "engine/store/detail.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/store/context.h"
#include "engine/support/engine_test_support.h"
#include "engine/store/section_interface.h"

namespace kvo {
namespace {

using kvo::testing::PileErreurs;
using NomsZoneInterface = std::vector<std::string>;

// Section 1 with points 1 to 4 and zones 1 (1001), 2 (1004), 3 (1003).
class ZoneInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    SC2_STATUT s;
    // The order matters: points belong to a section, and the zones refer to both by number. The
    // zones share their points, so removing a point from the section concerns several of them.
    SC2_CREER_SECTION(1, s);
    for (std::int32_t p = 1; p <= 4; ++p) SC2_CREER_POINT(1, p, 0.1 * p, 0.0, s);
    const std::int32_t contour[] = {1, 2, 3};
    const std::int32_t barres[] = {1, 2, 3, 4};
    SC2_CREER_ZONE(1, 1, 1001, 7, contour, s);
    SC2_CREER_ZONE(1, 2, 1004, 8, barres, s);
    SC2_CREER_ZONE(1, 3, 1003, 9, contour, s);
    // A later call replaces the status, so this checks only the creation of zone 3. An earlier
    // failure would show up in the tests themselves.
    EXPECT_EQ(s.code, 0);
  }
  void TearDown() override { engine_reset(); }
  SC2_STATUT statut;
};

TEST_F(ZoneInterface, ANewZoneReadsItsInitialState) {
  // Preset to the opposite of the expected answer, so a call that wrote nothing would be noticed.
  bool b = true;
  SC2_ACTIVITE_ZONE(1, 2, b, statut);
  EXPECT_FALSE(b);
  std::int32_t mere = 0;
  SC2_LIRE_NUM_ZONE_MERE(1, 2, mere, statut);
  // The value read while a zone has no mother, the one that the record tests compare with
  // ENGINE_SANS_MERE.
  EXPECT_EQ(mere, -33554430);
  double c = 0;
  SC2_LIRE_C_REMPLISSAGE(1, 2, c, statut);
  EXPECT_EQ(c, 1.0);
  SC2_LIRE_DIMENSIONNABLE(1, 2, b, statut);
  EXPECT_FALSE(b);
  std::int32_t type = 0;
  std::array<double, 3> d = {9, 9, 9};
  SC2_LIRE_DEFORM_ZONE(1, 2, type, d, statut);
  EXPECT_EQ(type, -1328);
  EXPECT_EQ(d, (std::array<double, 3>{0, 0, 0}));
  double m1, m2, e3, e4, z1, z2;
  SC2_LIRE_MODIF_LOIS_ZONE(1, 2, m1, m2, e3, e4, z1, z2, statut);
  // The neutral modification of the material law: the first value is 1 and the other five are 0.
  EXPECT_EQ((std::array<double, 6>{m1, m2, e3, e4, z1, z2}), (std::array<double, 6>{1, 0, 0, 0, 0, 0}));
  SC2_LIRE_TYPE_ZONE(1, 3, type, statut);
  EXPECT_EQ(type, 1003);
  std::int32_t materiau = 0;
  SC2_LIRE_NUM_MATERIAU(1, 3, materiau, statut);
  EXPECT_EQ(materiau, 9);
  std::int32_t n = 0;
  SC2_LIRE_NBRE_PTS_ZONE(1, 2, n, statut);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(statut.code, 0);
}

TEST_F(ZoneInterface, CreationRefusals) {
  const std::int32_t un[] = {1};
  // The accepted types run from 1001 to 1004, so these are the values just outside either end. The
  // detail repeats the refused type.
  for (std::int32_t type : {1000, 1005}) {
    SC2_CREER_ZONE(1, 9, type, 1, un, statut);
    EXPECT_EQ(statut.code, 45000);
    EXPECT_EQ(statut.detail, type);
    EXPECT_EQ(PileErreurs(), (NomsZoneInterface{routine_name::GBD_ZONE_Creer, routine_name::GBD_SECT_Creer_Zone, routine_name::SC2_Creer_Zone}));
  }
  // Here the type is valid but number 2 is taken, and the detail names the number.
  SC2_CREER_ZONE(1, 2, 1004, 1, un, statut);
  EXPECT_EQ(statut.code, 45070);
  EXPECT_EQ(statut.detail, 2);
  SC2_CREER_ZONE(1, 9, 1004, 1, std::span<const std::int32_t>{}, statut);
  EXPECT_EQ(statut.code, 45010);
  std::int32_t n = 0;
  SC2_LIRE_NBRE_ZONES(1, n, statut);
  // The count is still that of the fixture: no refused creation left a zone behind.
  EXPECT_EQ(n, 3);
}

TEST_F(ZoneInterface, MissingZonesAndSections) {
  std::int32_t type = 0;
  std::array<double, 3> d = {9, 9, 9};
  SC2_LIRE_DEFORM_ZONE(1, 8, type, d, statut);
  EXPECT_EQ(statut.code, 45080);
  EXPECT_EQ(statut.detail, 8);
  // A missing zone gives the type and zero deformation of a new zone, so the outputs alone cannot
  // tell the two apart; the status has to be read.
  EXPECT_EQ(type, -1328);
  EXPECT_EQ(d, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(PileErreurs(),
            (NomsZoneInterface{routine_name::GBD_ZONE_Chercher, routine_name::GBD_SECT_Chercher_Zone, routine_name::LOC_Chercher_Zone, routine_name::SC2_Lire_Deform_Zone}));
  std::int32_t materiau = 0;
  // Here the section itself is missing, so the search ends one level earlier and the chain has no
  // zone routine in it.
  SC2_LIRE_NUM_MATERIAU(5, 1, materiau, statut);
  EXPECT_EQ(statut.code, 47040);
  EXPECT_EQ(materiau, -33554428);
  EXPECT_EQ(PileErreurs(), (NomsZoneInterface{routine_name::GBD_SECT_LST_Chercher, routine_name::LOC_Chercher_Zone, routine_name::SC2_Lire_Num_Materiau}));
  SC2_LIRE_TYPE_ZONE(1, 8, type, statut);
  // The fallback is a valid type, also that of zone 2, so a caller must look at the status before
  // using it.
  EXPECT_EQ(type, 1004);
  SC2_SUPPRIMER_ZONE(1, 8, statut);
  EXPECT_EQ(statut.code, 45080);
  // Deletion has its own path down to the search and does not pass through LOC_Chercher_Zone as
  // the readers do.
  EXPECT_EQ(PileErreurs(), (NomsZoneInterface{routine_name::GBD_ZONE_Chercher, routine_name::GBD_ZONE_Supprimer, routine_name::GBD_SECT_Supprimer_Zone,
                                 routine_name::SC2_Supprimer_Zone}));
}

TEST_F(ZoneInterface, FillingCoefficients) {
  SC2_FIXER_C_REMPLISSAGE(1, 1, 0.5, statut);
  EXPECT_EQ(statut.code, 45000);
  EXPECT_EQ(statut.detail, 1001);
  // Zone 2 has a type that takes a coefficient, so this time the sign is refused. The list below
  // holds nothing of the refusal just before it.
  SC2_FIXER_C_REMPLISSAGE(1, 2, -0.5, statut);
  EXPECT_EQ(statut.code, 45050);
  EXPECT_EQ(PileErreurs(), (NomsZoneInterface{routine_name::GBD_ZONE_Fixer_C_Remplissage, routine_name::SC2_Fixer_C_Remplissage}));
  // Zero is the lowest accepted value; only negative ones are refused.
  SC2_FIXER_C_REMPLISSAGE(1, 2, 0.0, statut);
  EXPECT_EQ(statut.code, 0);
  double c = 9;
  SC2_LIRE_C_REMPLISSAGE(1, 2, c, statut);
  EXPECT_EQ(c, 0.0);
}

TEST_F(ZoneInterface, ParametersAreStoredTogetherOrNotAtAll) {
  SC2_FIXER_PARAM_ZONE(1, 1, 1.0e-4, std::nullopt, statut);
  EXPECT_EQ(statut.code, 45000);
  EXPECT_EQ(statut.detail, 1001);
  // The first value is valid and the second is not. Nothing may be stored until both are accepted,
  // which the two zeros read below confirm.
  SC2_FIXER_PARAM_ZONE(1, 2, 2.0e-4, -1.0, statut);
  EXPECT_EQ(statut.code, 45040);
  EXPECT_EQ(PileErreurs(), (NomsZoneInterface{routine_name::GBD_ZONE_Fixer_P_Encombrement, routine_name::SC2_Fixer_Param_Zone}));
  double matiere = 9, encombrement = 9;
  SC2_LIRE_PARAM_ZONE(1, 2, &matiere, &encombrement, statut);
  EXPECT_EQ(matiere, 0.0);  // the refused call changed nothing
  EXPECT_EQ(encombrement, 0.0);
  // When the second value is left out it takes the first, so both read back as 2.0e-4.
  SC2_FIXER_PARAM_ZONE(1, 2, 2.0e-4, std::nullopt, statut);
  EXPECT_EQ(statut.code, 0);
  SC2_LIRE_PARAM_ZONE(1, 2, &matiere, &encombrement, statut);
  EXPECT_EQ(matiere, 2.0e-4);
  EXPECT_EQ(encombrement, 2.0e-4);
  SC2_FIXER_PARAM_ZONE(1, 3, 0.01, 0.02, statut);
  // Either output may be null when the caller wants only the other one.
  SC2_LIRE_PARAM_ZONE(1, 3, nullptr, &encombrement, statut);
  EXPECT_EQ(encombrement, 0.02);
  // For a missing zone the output is set to 0, replacing the 2.0e-4 read earlier.
  SC2_LIRE_PARAM_ZONE(1, 9, &matiere, nullptr, statut);
  EXPECT_EQ(matiere, 0.0);
}

TEST_F(ZoneInterface, DesignableMotherAndCreep) {
  SC2_FIXER_DIMENSIONNABLE(1, 1, true, statut);
  EXPECT_EQ(statut.code, 45000);
  EXPECT_EQ(statut.detail, 1001);
  // A contour of type 1001 refuses only the value true; setting false is accepted, so a caller can
  // clear the flag on zones of different types.
  SC2_FIXER_DIMENSIONNABLE(1, 1, false, statut);
  EXPECT_EQ(statut.code, 0);
  SC2_FIXER_DIMENSIONNABLE(1, 2, true, statut);
  bool b = false;
  SC2_LIRE_DIMENSIONNABLE(1, 2, b, statut);
  EXPECT_TRUE(b);
  // A zone cannot be its own mother, but the number is not otherwise looked up: 50 is accepted
  // below although the section has no such zone.
  SC2_FIXER_NUM_ZONE_MERE(1, 2, 2, statut);
  EXPECT_EQ(statut.code, 45020);
  EXPECT_EQ(statut.detail, 2);
  SC2_FIXER_NUM_ZONE_MERE(1, 2, 50, statut);
  EXPECT_EQ(statut.code, 0);
  std::int32_t mere = 0;
  SC2_LIRE_NUM_ZONE_MERE(1, 2, mere, statut);
  EXPECT_EQ(mere, 50);
  SC2_FIXER_C_FLUAGE(1, 2, -1.0, statut);
  EXPECT_EQ(statut.code, 45090);
  SC2_FIXER_C_FLUAGE(1, 2, 2.5, statut);
  double c = 0;
  SC2_LIRE_C_FLUAGE(1, 2, c, statut);
  EXPECT_EQ(c, 2.5);
  SC2_FIXER_FLUANTE(1, 2, true, statut);
  SC2_LIRE_FLUANTE(1, 2, b, statut);
  EXPECT_TRUE(b);
  SC2_FIXER_INCLINAISONS_ZONE(1, 2, 0.1, 0.2, statut);
  double i1 = 0, i2 = 0;
  SC2_LIRE_INCLINAISONS_ZONE(1, 2, i1, i2, statut);
  EXPECT_EQ(i1, 0.1);
  EXPECT_EQ(i2, 0.2);
  SC2_FIXER_MODIF_LOIS_ZONE(1, 2, 0.9, 0.1, 0.0, 0.0, 0.004, 0.005, statut);
  double m1, m2, e3, e4, z1, z2;
  SC2_LIRE_MODIF_LOIS_ZONE(1, 2, m1, m2, e3, e4, z1, z2, statut);
  EXPECT_EQ((std::array<double, 6>{m1, m2, e3, e4, z1, z2}), (std::array<double, 6>{0.9, 0.1, 0, 0, 0.004, 0.005}));
  // The variables still hold the values of zone 2, so the neutral set shows that a failed read
  // overwrites all six.
  SC2_LIRE_MODIF_LOIS_ZONE(1, 9, m1, m2, e3, e4, z1, z2, statut);
  EXPECT_EQ((std::array<double, 6>{m1, m2, e3, e4, z1, z2}), (std::array<double, 6>{1, 0, 0, 0, 0, 0}));
}

TEST_F(ZoneInterface, PointLists) {
  // The array must have room for exactly the zone's points. With 3 places for 4 points nothing is
  // copied: the array is zeroed and the detail gives the 4 needed.
  std::int32_t trois[3] = {9, 9, 9};
  SC2_LIRE_LISTE_PTS_ZONE(1, 2, trois, statut);
  EXPECT_EQ(statut.code, 45010);
  EXPECT_EQ(statut.detail, 4);
  EXPECT_EQ(std::vector<std::int32_t>(trois, trois + 3), (std::vector<std::int32_t>{0, 0, 0}));
  std::int32_t quatre[4];
  SC2_LIRE_LISTE_PTS_ZONE(1, 2, quatre, statut);
  EXPECT_EQ(std::vector<std::int32_t>(quatre, quatre + 4), (std::vector<std::int32_t>{1, 2, 3, 4}));
  std::int32_t zones[3];
  SC2_LIRE_LISTE_ZONES(1, zones, statut);
  EXPECT_EQ(std::vector<std::int32_t>(zones, zones + 3), (std::vector<std::int32_t>{1, 2, 3}));
  std::int32_t deux[2] = {9, 9};
  SC2_LIRE_LISTE_ZONES(1, deux, statut);
  // The list of zones follows the same rule with its own code, and the detail gives the 3 zones
  // present.
  EXPECT_EQ(statut.code, 47050);
  EXPECT_EQ(statut.detail, 3);
  EXPECT_EQ(deux[0] + deux[1], 0);
  // Point 9 is not in the zone, so the marking stops there: point 2 has already been set to 0, and
  // point 3, after it in the list, keeps its 1.
  const std::int32_t critiques[] = {2, 9, 3};
  SC2_FIXER_CRITIQUES(1, 2, critiques, 0, statut);
  EXPECT_EQ(statut.code, 44010);
  EXPECT_EQ(statut.detail, 9);
  GBD_SECT* section = nullptr;
  GBD_ZONE* zone = nullptr;
  // No SC2 call used here reads the marks, so the test takes a pointer to the stored record and
  // looks at it directly.
  LOC_CHERCHER_ZONE(1, 2, section, zone, statut);
  EXPECT_EQ(GBD_ZONE_PT_CRITIQUES(*zone), (std::vector<std::int32_t>{1, 0, 1, 1}));
}

TEST_F(ZoneInterface, RemovingAPointFromAZoneIsAllOrNothing) {
  // A point that the section has but the one-point removal cannot take.
  const std::int32_t seul[] = {4};
  // A zone must keep at least one point, so taking the only point of zone 5 is refused, and the
  // section must then keep it as well.
  SC2_CREER_ZONE(1, 5, 1004, 1, seul, statut);
  SC2_SUPPRIMER_POINT_ZONE(1, 5, 4, statut);
  EXPECT_EQ(statut.code, 45010);
  double y, z;
  SC2_LIRE_POINT(1, 4, y, z, statut);
  EXPECT_EQ(statut.code, 0);  // still in the section
  // A point absent from the zone: the section keeps it too.
  SC2_SUPPRIMER_POINT_ZONE(1, 1, 4, statut);
  EXPECT_EQ(statut.code, 44010);
  EXPECT_EQ(statut.detail, 4);
  SC2_LIRE_POINT(1, 4, y, z, statut);
  EXPECT_EQ(statut.code, 0);
  // A point absent from the section: the zone keeps its list.
  SC2_SUPPRIMER_POINT(1, 3, statut);
  SC2_SUPPRIMER_POINT_ZONE(1, 2, 3, statut);
  EXPECT_EQ(statut.code, 44010);
  std::int32_t n = 0;
  SC2_LIRE_NBRE_PTS_ZONE(1, 2, n, statut);
  EXPECT_EQ(n, 4);
  // Both possible: both done.
  SC2_SUPPRIMER_POINT_ZONE(1, 2, 2, statut);
  EXPECT_EQ(statut.code, 0);
  SC2_LIRE_NBRE_PTS_ZONE(1, 2, n, statut);
  EXPECT_EQ(n, 3);
  SC2_LIRE_POINT(1, 2, y, z, statut);
  EXPECT_EQ(statut.code, 44010);
}

TEST_F(ZoneInterface, ImposedDeformations) {
  const double deux[] = {0.001, 0.002};
  SC2_FIXER_DEFORM_ZONE(1, 2, false, -1328, deux, statut);
  EXPECT_EQ(statut.code, 42010);
  EXPECT_EQ(statut.detail, 2);
  const double plan[] = {0.001, 0.002, -0.003};
  // With the flag true the values are added to those stored, so two calls give twice the plane,
  // for example 0.001 + 0.001 = 0.002. Doubling is exact in binary, which allows the comparison
  // without a tolerance.
  SC2_FIXER_DEFORM_ZONE(1, 2, true, -1328, plan, statut);
  SC2_FIXER_DEFORM_ZONE(1, 2, true, -1328, plan, statut);
  std::int32_t type = 0;
  std::array<double, 3> d{};
  SC2_LIRE_DEFORM_ZONE(1, 2, type, d, statut);
  EXPECT_EQ(d, (std::array<double, 3>{0.002, 0.004, -0.006}));
  // With the flag false the sum is replaced by the plane itself, and the type changes along with
  // it.
  SC2_FIXER_DEFORM_ZONE(1, 2, false, 1328, plan, statut);
  SC2_LIRE_DEFORM_ZONE(1, 2, type, d, statut);
  EXPECT_EQ(type, 1328);
  EXPECT_EQ(d, (std::array<double, 3>{0.001, 0.002, -0.003}));
  // Only the type is wrong here, and neither the stored type nor the stored values change.
  SC2_FIXER_DEFORM_ZONE(1, 2, false, 0, plan, statut);
  EXPECT_EQ(statut.code, 45060);
  SC2_LIRE_DEFORM_ZONE(1, 2, type, d, statut);
  EXPECT_EQ(type, 1328);
  EXPECT_EQ(d, (std::array<double, 3>{0.001, 0.002, -0.003}));
  std::array<double, 2> court = {9, 9};
  SC2_LIRE_DEFORM_ZONE(1, 2, type, court, statut);
  EXPECT_EQ(statut.code, 42010);
  EXPECT_EQ(court, (std::array<double, 2>{0, 0}));
}

TEST_F(ZoneInterface, Activation) {
  // Builds a chain in which zone 1 is the mother of 2, and 2 the mother of 3.
  SC2_FIXER_NUM_ZONE_MERE(1, 2, 1, statut);
  SC2_FIXER_NUM_ZONE_MERE(1, 3, 2, statut);
  // The second flag carries the change down the whole chain, so zone 3 is reached through zone 2.
  SC2_ACTIVER_ZONE(1, 1, true, true, statut);
  EXPECT_EQ(statut.code, 0);
  bool b = false;
  for (std::int32_t z : {1, 2, 3}) {
    SC2_ACTIVITE_ZONE(1, z, b, statut);
    EXPECT_TRUE(b) << z;
  }
  // Without that flag the change stays with zone 2, and its daughter 3 remains active.
  SC2_ACTIVER_ZONE(1, 2, false, false, statut);
  SC2_ACTIVITE_ZONE(1, 2, b, statut);
  EXPECT_FALSE(b);
  SC2_ACTIVITE_ZONE(1, 3, b, statut);
  EXPECT_TRUE(b);
  SC2_FIXER_NUM_ZONE_MERE(1, 1, 3, statut);  // a loop 1 -> 3 -> 2 -> 1
  const std::int32_t un[] = {1};
  SC2_CREER_ZONE(1, 10, 1001, 1, un, statut);
  // Zone 10 has no mother and is outside the loop, yet the call fails with 47020, and zone 10
  // itself stays inactive. A loop elsewhere in the section is therefore enough to refuse an
  // activation that is passed on.
  SC2_ACTIVER_ZONE(1, 10, true, true, statut);
  EXPECT_EQ(statut.code, 47020);
  EXPECT_EQ(PileErreurs(), (NomsZoneInterface{routine_name::GBD_SECT_Fixer_Activ_Totale, routine_name::SC2_Activer_Zone}));
  SC2_ACTIVITE_ZONE(1, 10, b, statut);
  EXPECT_FALSE(b);
}

}  // namespace
}  // namespace kvo
