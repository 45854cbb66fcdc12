/*
 * Exercises a section as a whole: its points, zones, load frame and saved states, and the list
 * that holds the sections. The fixture resets the engine, puts an empty section 1 in that list and
 * keeps a pointer to the stored element, on which the tests then work. Failures are checked three
 * ways: the code and detail in the status, the stack of routine names from the innermost outwards,
 * and the data that must have stayed as it was. The stack is cleared before a call whose trace is
 * to be compared, so that it shows that failure alone. Later tests count pool nodes to show that
 * memory is reused and returned.
 */
#include "engine/store/section.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/store/context.h"
#include "engine/support/engine_test_support.h"

namespace kvo {
namespace {

// Every test starts from one empty section, number 1. `section` points into the engine's list,
// which owns the element, so it is valid only until that section is deleted or the engine is
// reset.
class SectionRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    GBD_SECT vide;
    GBD_SECT_VIDE(vide, 1);
    SC2_STATUT statut;
    // The list stores its own copy of `vide`, which is why the section has to be looked up again
    // to get the element the tests will modify.
    GBD_SECT_LST_AJOUTER(vide, statut);
    section = GBD_SECT_LST_CHERCHER(1, statut);
    ASSERT_NE(section, nullptr);
  }
  void TearDown() override { engine_reset(); }

  void Point(std::int32_t n, double y, double z) {
    SC2_STATUT statut;
    GBD_SECT_CREER_POINT(*section, n, y, z, statut);
    ASSERT_EQ(statut.code, 0);
  }

  // Creation does not check that the listed points exist: many tests use the default point 1
  // without creating it. A missing point shows up only when the zone's coordinates are read.
  // EXPECT is used here because gtest's fatal assertions need a function that returns void.
  GBD_ZONE* Zone(std::int32_t n, std::vector<std::int32_t> points = {1}, std::int32_t type = 1004) {
    SC2_STATUT statut;
    GBD_SECT_CREER_ZONE(*section, n, type, 3, points, statut);
    EXPECT_EQ(statut.code, 0);
    return GBD_SECT_CHERCHER_ZONE(*section, n);
  }

  // Names run from the routine that found the error out to the one the test called.
  static std::vector<std::string> Pile() { return testing::PileErreurs(); }

  GBD_SECT* section = nullptr;
};

TEST_F(SectionRecord, ANewSectionIsEmptyInItsOwnAxes) {
  EXPECT_EQ(GBD_SECT_NUMERO(*section), 1);
  EXPECT_EQ(GBD_SECT_NBRE_POINTS(*section), 0);
  EXPECT_EQ(GBD_SECT_NBRE_ZONES(*section), 0);
  EXPECT_EQ(GBD_SECT_NBRE_ETATS(*section), 0);
  double r[5];
  GBD_SECT_LIRE_REPERE_SOLLS(*section, r[0], r[1], r[2], r[3], r[4]);
  // The five values are the origin's y and z, the angle, its cosine and its sine. No shift and no
  // turn therefore reads 0, 0, 0, 1, 0, with the cosine at 1.
  EXPECT_EQ(std::vector<double>(r, r + 5), (std::vector<double>{0.0, 0.0, 0.0, 1.0, 0.0}));
  EXPECT_EQ(GBD_SECT_PREMIERE_ZONE(*section), nullptr);
}

TEST_F(SectionRecord, PointsAreCreatedReadAndRemoved) {
  Point(5, 0.25, -0.10);
  SC2_STATUT statut;
  // A second point 5 is refused and the first keeps its coordinates, as the read below confirms
  // with 0.25 and -0.10 instead of 9.
  GBD_SECT_CREER_POINT(*section, 5, 9.0, 9.0, statut);
  EXPECT_EQ(statut.code, 44000);
  EXPECT_EQ(statut.detail, 5);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_POINT_LST_Ajouter, routine_name::GBD_SECT_Creer_Point}));
  double y = 1.0;
  double z = 1.0;
  GBD_SECT_LIRE_POINT(*section, 5, y, z, statut);
  EXPECT_EQ(y, 0.25);
  EXPECT_EQ(z, -0.10);
  SC2_ERR_EFFACER();
  // A failed read overwrites both outputs with zero, so a caller cannot go on with the values of
  // the point read before.
  GBD_SECT_LIRE_POINT(*section, 6, y, z, statut);
  EXPECT_EQ(statut.code, 44010);
  EXPECT_EQ(statut.detail, 6);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_POINT_LST_Chercher, routine_name::GBD_SECT_Lire_Point}));
  SC2_ERR_EFFACER();
  GBD_SECT_SUPPRIMER_POINT(*section, 6, statut);
  EXPECT_EQ(statut.code, 44010);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_POINT_LST_Chercher, routine_name::GBD_POINT_LST_Supprimer,
                                              routine_name::GBD_SECT_Supprimer_Point}));
  GBD_SECT_SUPPRIMER_POINT(*section, 5, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_SECT_NBRE_POINTS(*section), 0);
}

TEST_F(SectionRecord, ZoneCoordinatesInTheLoadFrame) {
  Point(1, 1.0, 3.0);
  Point(2, 2.0, 2.0);
  GBD_ZONE* zone = Zone(1, {1, 2});
  double yz[4] = {9, 9, 9, 9};
  SC2_STATUT statut;
  GBD_SECT_YZ_ZONE_COURANT(*section, *zone, yz, statut);
  EXPECT_EQ(statut.code, 0);
  // Coordinates are packed as y, z for one point after another, in the order of the zone's point
  // list.
  EXPECT_EQ(std::vector<double>(yz, yz + 4), (std::vector<double>{1.0, 3.0, 2.0, 2.0}));
  // Origin (1, 2), a quarter turn with cos taken as 0 and sin as 1.
  GBD_SECT_FIXER_REPERE_SOLLS(*section, 1.0, 2.0, std::numbers::pi / 2, 0.0, 1.0);
  GBD_SECT_YZ_ZONE_COURANT(*section, *zone, yz, statut);
  // With the origin taken off, point (1, 3) is (0, 1) and point (2, 2) is (1, 0). Then Y = dy cos
  // + dz sin and Z = dz cos - dy sin give (1, 0) and (0, -1). The cosine and sine are used as
  // passed, not recomputed from the angle, which keeps these results exact.
  EXPECT_EQ(std::vector<double>(yz, yz + 4), (std::vector<double>{1.0, 0.0, 0.0, -1.0}));
}

TEST_F(SectionRecord, ZoneCoordinatesFailWhole) {
  Point(1, 1.0, 3.0);
  Point(2, 2.0, 2.0);
  GBD_ZONE* zone = Zone(1, {1, 2});
  SC2_STATUT statut;
  // Two points need four values and the buffer has room for three. Nothing partial is left: even
  // the pair that would have fitted comes back as zeros.
  double court[3] = {9, 9, 9};
  GBD_SECT_YZ_ZONE_COURANT(*section, *zone, court, statut);
  EXPECT_EQ(statut.code, 42000);
  EXPECT_EQ(statut.detail, 2);
  EXPECT_EQ(std::vector<double>(court, court + 3), (std::vector<double>{0, 0, 0}));
  // A point can be deleted while a zone still lists it; the zone then fails with 44010 when its
  // coordinates are asked for.
  GBD_SECT_SUPPRIMER_POINT(*section, 2, statut);
  SC2_ERR_EFFACER();
  double yz[6] = {9, 9, 9, 9, 9, 9};
  GBD_SECT_YZ_ZONE_COURANT(*section, *zone, yz, statut);
  EXPECT_EQ(statut.code, 44010);
  EXPECT_EQ(statut.detail, 2);
  // Point 1 was still readable, yet all six values are zero, including the two beyond what the
  // zone needs.
  EXPECT_EQ(std::vector<double>(yz, yz + 6), (std::vector<double>(6, 0.0)));
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_POINT_LST_Chercher, routine_name::GBD_SECT_Lire_Point,
                                              routine_name::GBD_SECT_YZ_Zone_Courant}));
}

TEST_F(SectionRecord, ImposedPlanesAreStoredInTheSectionAxes) {
  GBD_ZONE* zone = Zone(1);
  SC2_STATUT statut;
  // Identity frame: stored and read back unchanged.
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *zone, false, -1328, {0.001, 0.002, 0.003}, statut);
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*zone), (std::array<double, 3>{0.001, 0.002, 0.003}));
  EXPECT_EQ(GBD_SECT_DEFORM_ZONE(*section, *zone), (std::array<double, 3>{0.001, 0.002, 0.003}));
  GBD_SECT_FIXER_REPERE_SOLLS(*section, 1.0, 2.0, std::numbers::pi / 2, 0.0, 1.0);
  // A uniform strain has no slope, so neither moving nor turning the frame alters its three terms.
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *zone, false, -1328, {0.001, 0.0, 0.0}, statut);
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*zone), (std::array<double, 3>{0.001, 0.0, 0.0}));
  EXPECT_EQ(GBD_SECT_DEFORM_ZONE(*section, *zone), (std::array<double, 3>{0.001, 0.0, 0.0}));
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *zone, false, 1328, {0.0, 0.002, 0.0}, statut);
  // In this frame Z = -(y - 1), so a slope of 0.002 along Z is the strain 0.002 - 0.002y in
  // section axes. Strain being d0 + d1 z - d2 y, the stored terms are 0.002, 0 and 0.002. Reading
  // through GBD_SECT_DEFORM_ZONE converts them back to the load frame.
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*zone), (std::array<double, 3>{0.002, 0.0, 0.002}));
  EXPECT_EQ(GBD_SECT_DEFORM_ZONE(*section, *zone), (std::array<double, 3>{0.0, 0.002, 0.0}));
  EXPECT_EQ(GBD_ZONE_TYPE_DEFORM(*zone), 1328);
  // The zero plane is stored as zero whatever the frame.
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *zone, false, -1328, {0.0, 0.0, 0.0}, statut);
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*zone), (std::array<double, 3>{0.0, 0.0, 0.0}));
}

TEST_F(SectionRecord, AStoredPlaneGivesTheSameStrainAtEveryPoint) {
  GBD_ZONE* zone = Zone(1);
  const double angle = 0.3;
  const double y0 = 0.5;
  const double z0 = -0.2;
  GBD_SECT_FIXER_REPERE_SOLLS(*section, y0, z0, angle, std::cos(angle), std::sin(angle));
  const std::array<double, 3> plan = {0.0012, -0.004, 0.0025};  // load frame
  SC2_STATUT statut;
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *zone, false, -1328, plan, statut);
  const std::array<double, 3> d = GBD_ZONE_DEFORMATION(*zone);
  // The three points are not in line, so agreement at all of them fixes the whole plane. At (0,
  // 0), for instance, Y is about -0.4186 and Z about 0.3388, which makes both sides about
  // 0.000891. The tolerance covers rounding in the rotation.
  for (const auto& [y, z] : {std::pair{0.0, 0.0}, std::pair{1.0, -0.7}, std::pair{-0.3, 0.45}}) {
    const double Y = (y - y0) * std::cos(angle) + (z - z0) * std::sin(angle);
    const double Z = (z - z0) * std::cos(angle) - (y - y0) * std::sin(angle);
    EXPECT_NEAR(d[0] + d[1] * z - d[2] * y, plan[0] + plan[1] * Z - plan[2] * Y, 1e-15);
  }
  const std::array<double, 3> relu = GBD_SECT_DEFORM_ZONE(*section, *zone);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(relu[k], plan[k], 1e-15);
}

TEST_F(SectionRecord, CumulativePlanesAddUp) {
  GBD_ZONE* zone = Zone(1);
  SC2_STATUT statut;
  // With `true` the plane is added to the stored one, and with `false` it replaces it: two
  // additions of 0.001 give 0.002, then the replacement brings back 0.001.
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *zone, true, -1328, {0.001, 0.002, 0.0}, statut);
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *zone, true, -1328, {0.001, 0.002, 0.0}, statut);
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*zone), (std::array<double, 3>{0.002, 0.004, 0.0}));
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *zone, false, -1328, {0.001, 0.002, 0.0}, statut);
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*zone), (std::array<double, 3>{0.001, 0.002, 0.0}));
  SC2_ERR_EFFACER();
  // Type 0 is rejected before anything is added; otherwise the first term would have become 0.501.
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *zone, true, 0, {0.5, 0.5, 0.5}, statut);
  EXPECT_EQ(statut.code, 45060);
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*zone), (std::array<double, 3>{0.001, 0.002, 0.0}));
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_ZONE_Fixer_Deformation, routine_name::GBD_SECT_Fixer_Deform_Zone}));
}

TEST_F(SectionRecord, MotherZones) {
  GBD_ZONE* sans_mere = Zone(1);
  // The nines show that success writes the status too. Having no mother is a normal answer, null
  // with code 0, unless the last argument asks for an active mother; then it is error 47010 with
  // detail 0.
  SC2_STATUT statut{9, 9};
  EXPECT_EQ(GBD_SECT_PT_ZONE_MERE(*section, *sans_mere, statut), nullptr);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_SECT_PT_ZONE_MERE(*section, *sans_mere, statut, true), nullptr);
  EXPECT_EQ(statut.code, 47010);
  EXPECT_EQ(statut.detail, 0);
  GBD_ZONE* orpheline = Zone(7);
  // The mother's number is stored without checking that such a zone exists. The lookup finds out
  // later and reports 47000 with the number sought, instead of the 45080 that a direct zone search
  // gives.
  GBD_ZONE_FIXER_NUM_MERE(*orpheline, 99, statut);
  SC2_ERR_EFFACER();
  EXPECT_EQ(GBD_SECT_PT_ZONE_MERE(*section, *orpheline, statut), nullptr);
  EXPECT_EQ(statut.code, 47000);
  EXPECT_EQ(statut.detail, 99);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_ZONE_Chercher, routine_name::GBD_SECT_Chercher_Zone, routine_name::GBD_SECT_Pt_Zone_Mere}));
  GBD_ZONE* fille = Zone(3);
  GBD_ZONE_FIXER_NUM_MERE(*fille, 1, statut);
  // An inactive mother is still returned along with the error, so a non-null pointer does not mean
  // success here; callers have to test the code. The match with `sans_mere` also shows that zones
  // stay at their address when others are created.
  EXPECT_EQ(GBD_SECT_PT_ZONE_MERE(*section, *fille, statut, true), sans_mere);
  EXPECT_EQ(statut.code, 47010);
  EXPECT_EQ(statut.detail, 1);
  GBD_ZONE_FIXER_ACTIVATION(*sans_mere, true);
  EXPECT_EQ(GBD_SECT_PT_ZONE_MERE(*section, *fille, statut, true), sans_mere);
  EXPECT_EQ(statut.code, 0);
}

TEST_F(SectionRecord, LookingUpAMotherDuringAWalkKeepsTheWalk) {
  for (std::int32_t n : {1, 2, 3, 4}) Zone(n);
  SC2_STATUT statut;
  GBD_ZONE_FIXER_NUM_MERE(*GBD_SECT_CHERCHER_ZONE(*section, 3), 1, statut);
  std::vector<std::int32_t> vus;
  // The walk's position is kept in the section, not in the loop. If finding mother 1 from zone 3
  // moved that cursor, the next step would give zone 2 again and the walk would never end.
  for (GBD_ZONE* z = GBD_SECT_PREMIERE_ZONE(*section); z != nullptr; z = GBD_SECT_ZONE_SUIVANTE(*section)) {
    vus.push_back(GBD_ZONE_NUM_ZONE(*z));
    GBD_SECT_PT_ZONE_MERE(*section, *z, statut);
  }
  EXPECT_EQ(vus, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(SectionRecord, ZoneCreationAndDeletion) {
  Zone(2);
  SC2_STATUT statut;
  const std::int32_t un[] = {1};
  SC2_ERR_EFFACER();
  // The duplicate number is refused and zone 2 keeps type 1004, so creation never overwrites an
  // existing zone.
  GBD_SECT_CREER_ZONE(*section, 2, 1001, 3, un, statut);
  EXPECT_EQ(statut.code, 45070);
  EXPECT_EQ(statut.detail, 2);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_ZONE_Ajouter, routine_name::GBD_SECT_Creer_Zone}));
  EXPECT_EQ(GBD_ZONE_TYPE(*GBD_SECT_CHERCHER_ZONE(*section, 2)), 1004);
  SC2_ERR_EFFACER();
  // An unaccepted type fails while the zone is being built, before it reaches the list; this is
  // why the trace starts at a different routine and the count stays at 1.
  GBD_SECT_CREER_ZONE(*section, 3, 1005, 3, un, statut);
  EXPECT_EQ(statut.code, 45000);
  EXPECT_EQ(statut.detail, 1005);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_ZONE_Creer, routine_name::GBD_SECT_Creer_Zone}));
  EXPECT_EQ(GBD_SECT_NBRE_ZONES(*section), 1);
  SC2_ERR_EFFACER();
  // The status argument is optional; when given, it tells the reason for the null result.
  EXPECT_EQ(GBD_SECT_CHERCHER_ZONE(*section, 3, &statut), nullptr);
  EXPECT_EQ(statut.code, 45080);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_ZONE_Chercher, routine_name::GBD_SECT_Chercher_Zone}));
  SC2_ERR_EFFACER();
  GBD_SECT_SUPPRIMER_ZONE(*section, 3, statut);
  EXPECT_EQ(statut.code, 45080);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_ZONE_Chercher, routine_name::GBD_ZONE_Supprimer, routine_name::GBD_SECT_Supprimer_Zone}));
}

TEST_F(SectionRecord, DeletingAZoneRemovesItsStateFromEverySnapshot) {
  Zone(1);
  GBD_ZONE* fille = Zone(2);
  SC2_STATUT statut;
  GBD_ZONE_FIXER_NUM_MERE(*fille, 1, statut);
  GBD_SECT_CREER_ETAT(*section, 10, nullptr, statut);
  GBD_SECT_CREER_ETAT(*section, 20, nullptr, statut);
  // Saving a state records every zone of the section, so each snapshot holds zones 1 and 2 before
  // this call and only zone 2 after it.
  GBD_SECT_SUPPRIMER_ZONE(*section, 1, statut);
  EXPECT_EQ(statut.code, 0);
  for (std::int32_t n : {10, 20}) {
    GBD_SECT_ETAT* etat = GBD_SECT_ETAT_LST_CHERCHER(section->ETATS, n, statut);
    ASSERT_NE(etat, nullptr);
    EXPECT_EQ(LST_LONGUEUR(etat->ETATS_ZONES), 1);
    EXPECT_EQ(etat->ETATS_ZONES.premier->element.NUM_ZONE, 2);
  }
  // The daughter keeps a mother number that no longer resolves.
  fille = GBD_SECT_CHERCHER_ZONE(*section, 2);
  EXPECT_EQ(GBD_ZONE_NUM_MERE(*fille), 1);
  GBD_SECT_PT_ZONE_MERE(*section, *fille, statut);
  EXPECT_EQ(statut.code, 47000);
}

TEST_F(SectionRecord, ASnapshotNumberIsSavedOnceButTheWorkingStateIsReplaced) {
  GBD_ZONE* zone = Zone(1);
  SC2_STATUT statut;
  GBD_SECT_CREER_ETAT(*section, 5, nullptr, statut);
  EXPECT_EQ(statut.code, 0);
  GBD_ZONE_FIXER_ACTIVATION(*zone, true);
  SC2_ERR_EFFACER();
  // The zone was activated between the two saves, so the recall below can tell which one was kept:
  // inactive means the first.
  GBD_SECT_CREER_ETAT(*section, 5, nullptr, statut);
  EXPECT_EQ(statut.code, 46000);
  EXPECT_EQ(statut.detail, 5);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_SECT_ETAT_LST_Ajouter, routine_name::GBD_SECT_Creer_Etat}));
  GBD_SECT_RAPPELLER_ETAT(*section, 5, nullptr, statut);
  EXPECT_FALSE(GBD_ZONE_EST_ACTIVE(*zone));  // the first snapshot stayed

  GBD_SECT_CREER_ETAT(*section, -33554424, nullptr, statut);
  GBD_ZONE_FIXER_ACTIVATION(*zone, true);
  GBD_SECT_CREER_ETAT(*section, -33554424, nullptr, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_SECT_NBRE_ETATS(*section), 2);
  // Switching the zone off first makes the recall do the work; the active flag can then come only
  // from the second save. The count of 2 shows that saving the working state again replaced it and
  // added no entry.
  GBD_ZONE_FIXER_ACTIVATION(*zone, false);
  GBD_SECT_RAPPELLER_ETAT(*section, -33554424, nullptr, statut);
  EXPECT_TRUE(GBD_ZONE_EST_ACTIVE(*zone));  // the second one
  // The working state sorts before every positive number.
  EXPECT_EQ(section->ETATS.premier->element.NUMERO, -33554424);
}

// Contrasts the two ways back to a snapshot. Both restore the load frame and return the saved
// plane. Completing writes only the zones that were active in the snapshot, while recalling
// rewrites every zone, including those inactive in it or created since.
TEST_F(SectionRecord, RecallAndCompletion) {
  GBD_ZONE* active = Zone(1);
  GBD_ZONE* inactive = Zone(2);
  SC2_STATUT statut;
  GBD_ZONE_FIXER_ACTIVATION(*active, true);
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *active, false, -1328, {0.001, 0.0, 0.0}, statut);
  GBD_ZONE_FIXER_MODIF_LOI(*active, 0.5, 0.0, 0.0, 0.0);
  GBD_SECT_FIXER_REPERE_SOLLS(*section, 0.1, 0.2, 0.0, 1.0, 0.0);
  const std::array<double, 3> plan = {0.0001, 0.0002, 0.0003};
  GBD_SECT_CREER_ETAT(*section, 1, &plan, statut);
  // Changes after the snapshot, and a zone made after it.
  GBD_ZONE_FIXER_ACTIVATION(*active, false);
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *active, false, -1328, {0.005, 0.0, 0.0}, statut);
  GBD_ZONE_FIXER_MODIF_LOI(*active, 1.0, 0.0, 0.0, 0.0);
  GBD_ZONE_FIXER_ACTIVATION(*inactive, true);
  GBD_SECT_FIXER_DEFORM_ZONE(*section, *inactive, false, -1328, {0.007, 0.0, 0.0}, statut);
  GBD_ZONE* nouvelle = Zone(3);
  GBD_ZONE_FIXER_ACTIVATION(*nouvelle, true);
  GBD_SECT_FIXER_REPERE_SOLLS(*section, 0.0, 0.0, 0.0, 1.0, 0.0);

  std::array<double, 3> relu = {9, 9, 9};
  // Zone 1 was active when saved and gets back 0.001 in place of 0.005. Zone 2 keeps its later
  // 0.007, and zone 3, unknown to the snapshot, keeps its activation.
  GBD_SECT_COMPLETER_ETAT(*section, 1, &relu, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(relu, plan);
  EXPECT_EQ(section->REPERE_SOLLS, (std::array<double, 5>{0.1, 0.2, 0.0, 1.0, 0.0}));
  EXPECT_TRUE(GBD_ZONE_EST_ACTIVE(*active));
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*active)[0], 0.001);
  EXPECT_TRUE(GBD_ZONE_LOI_EST_MODIFIEE(*active));
  EXPECT_TRUE(GBD_ZONE_EST_ACTIVE(*inactive));  // inactive in the snapshot: untouched
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*inactive)[0], 0.007);
  EXPECT_TRUE(GBD_ZONE_EST_ACTIVE(*nouvelle));

  // The frame is put back to identity so that its return after the recall is due to that call and
  // not to the completion before it.
  GBD_SECT_FIXER_REPERE_SOLLS(*section, 0.0, 0.0, 0.0, 1.0, 0.0);
  GBD_SECT_RAPPELLER_ETAT(*section, 1, &relu, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(section->REPERE_SOLLS, (std::array<double, 5>{0.1, 0.2, 0.0, 1.0, 0.0}));
  EXPECT_FALSE(GBD_ZONE_EST_ACTIVE(*inactive));
  EXPECT_EQ(GBD_ZONE_DEFORMATION(*inactive)[0], 0.0);
  EXPECT_FALSE(GBD_ZONE_EST_ACTIVE(*nouvelle));
  // A zone unknown to the snapshot is set to an empty state, but that state must still carry the
  // zone's own number.
  EXPECT_EQ(GBD_ZONE_ETAT_ZONE(*nouvelle).NUM_ZONE, 3);
  // Recalling does not tie the zones to the snapshot.
  GBD_ZONE_FIXER_ACTIVATION(*inactive, true);
  GBD_SECT_RAPPELLER_ETAT(*section, 1, nullptr, statut);
  EXPECT_FALSE(GBD_ZONE_EST_ACTIVE(*inactive));
}

TEST_F(SectionRecord, MissingSnapshotsChangeNothing) {
  GBD_ZONE* zone = Zone(1);
  GBD_ZONE_FIXER_ACTIVATION(*zone, true);
  GBD_SECT_FIXER_REPERE_SOLLS(*section, 3.0, 4.0, 0.0, 1.0, 0.0);
  SC2_STATUT statut;
  // Unlike the read of a missing point, which zeroes its outputs, a failed recall or completion
  // leaves the caller's plane alone. The sevens make that visible.
  std::array<double, 3> plan = {7, 7, 7};
  const struct {
    void (*appel)(GBD_SECT&, std::int32_t, std::array<double, 3>*, SC2_STATUT&);
    const char* routine;
  } cas[] = {{GBD_SECT_RAPPELLER_ETAT, routine_name::GBD_SECT_Rappeller_Etat}, {GBD_SECT_COMPLETER_ETAT, routine_name::GBD_SECT_Completer_Etat}};
  for (const auto& c : cas) {
    SC2_ERR_EFFACER();
    c.appel(*section, 8, &plan, statut);
    EXPECT_EQ(statut.code, 46010);
    EXPECT_EQ(statut.detail, 8);
    EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_SECT_ETAT_LST_Chercher, c.routine}));
  }
  EXPECT_EQ(plan, (std::array<double, 3>{7, 7, 7}));
  EXPECT_TRUE(GBD_ZONE_EST_ACTIVE(*zone));
  EXPECT_EQ(section->REPERE_SOLLS[0], 3.0);
  SC2_ERR_EFFACER();
  GBD_SECT_SUPPRIMER_ETAT(*section, 8, statut);
  EXPECT_EQ(statut.code, 46010);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_SECT_ETAT_LST_Chercher, routine_name::GBD_SECT_ETAT_LST_Supprimer,
                                              routine_name::GBD_SECT_Supprimer_Etat}));
}

TEST_F(SectionRecord, SavingAndRecallingAgainAllocatesNoNode) {
  for (std::int32_t n = 1; n <= 20; ++n) Zone(n);
  SC2_STATUT statut;
  // This warm-up runs the save, the replacement and the deletion once, so the pools reach the size
  // the loop needs before they are measured. The node count includes free nodes, so it stays level
  // only if released nodes are used again.
  GBD_SECT_CREER_ETAT(*section, ENGINE_ETAT_TRAVAIL, nullptr, statut);
  GBD_SECT_CREER_ETAT(*section, ENGINE_ETAT_TRAVAIL, nullptr, statut);
  GBD_SECT_CREER_ETAT(*section, 1, nullptr, statut);
  GBD_SECT_SUPPRIMER_ETAT(*section, 1, statut);
  const std::size_t etats_zones = ListTraits<GBD_ZONE_ETAT>::pool().nombre_noeuds();
  const std::size_t etats = ListTraits<GBD_SECT_ETAT>::pool().nombre_noeuds();
  for (int cycle = 0; cycle < 50; ++cycle) {
    // Cycles 0 to 19 take zones 1 to 20 in turn, then start over, so states change while the
    // amount of data saved stays the same.
    GBD_ZONE_FIXER_ACTIVATION(*GBD_SECT_CHERCHER_ZONE(*section, 1 + cycle % 20), cycle % 2 == 0);
    GBD_SECT_CREER_ETAT(*section, ENGINE_ETAT_TRAVAIL, nullptr, statut);
    GBD_SECT_RAPPELLER_ETAT(*section, ENGINE_ETAT_TRAVAIL, nullptr, statut);
    GBD_SECT_CREER_ETAT(*section, 1, nullptr, statut);
    GBD_SECT_COMPLETER_ETAT(*section, 1, nullptr, statut);
    GBD_SECT_SUPPRIMER_ETAT(*section, 1, statut);
    ASSERT_EQ(statut.code, 0);
  }
  EXPECT_EQ(ListTraits<GBD_ZONE_ETAT>::pool().nombre_noeuds(), etats_zones);
  EXPECT_EQ(ListTraits<GBD_SECT_ETAT>::pool().nombre_noeuds(), etats);
}

TEST_F(SectionRecord, CopyIsDeepAndKeepsTheTargetWholeOnFailure) {
  Point(1, 0.5, 0.5);
  GBD_ZONE* zone = Zone(1);
  SC2_STATUT statut;
  GBD_SECT_CREER_ETAT(*section, 4, nullptr, statut);
  GBD_SECT copie;
  std::int32_t code = -1;
  GBD_SECT_COPIER(copie, *section, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(GBD_SECT_NUMERO(copie), 1);
  EXPECT_EQ(GBD_SECT_NBRE_POINTS(copie), 1);
  EXPECT_EQ(GBD_SECT_NBRE_ZONES(copie), 1);
  EXPECT_EQ(GBD_SECT_NBRE_ETATS(copie), 1);
  // Activating the zone in the copy and finding the original inactive proves that the two share no
  // zone.
  GBD_ZONE_FIXER_ACTIVATION(*GBD_SECT_CHERCHER_ZONE(copie, 1), true);
  EXPECT_FALSE(GBD_ZONE_EST_ACTIVE(*zone));
  // No zone node left: the copy fails and the target keeps what it held.
  Zone(2);
  // Capping the pool at its present size stops it from growing. The new copy needs nodes for two
  // zones while the target still holds its own, so it fails with 40010. The target can survive
  // only because its old content is not released before the new one is complete.
  ListTraits<GBD_ZONE>::pool().limite = ListTraits<GBD_ZONE>::pool().nombre_noeuds();
  SC2_ERR_EFFACER();
  GBD_SECT_COPIER(copie, *section, code);
  EXPECT_EQ(code, 40010);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_SECT_Copier}));
  EXPECT_EQ(GBD_SECT_NBRE_ZONES(copie), 1);
  EXPECT_TRUE(GBD_ZONE_EST_ACTIVE(*GBD_SECT_CHERCHER_ZONE(copie, 1)));
  // The largest size_t lifts the cap again; the pool is shared, so it would otherwise hold for
  // later allocations.
  ListTraits<GBD_ZONE>::pool().limite = static_cast<std::size_t>(-1);
  // `copie` is a local record outside the engine's list, so it is emptied by hand to return its
  // nodes.
  GBD_SECT_VIDE(copie);
}

TEST_F(SectionRecord, TheListOfSections) {
  SC2_STATUT statut;
  SC2_ERR_EFFACER();
  EXPECT_EQ(GBD_SECT_LST_CHERCHER(3, statut), nullptr);
  EXPECT_EQ(statut.code, 47040);
  EXPECT_EQ(statut.detail, 3);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_SECT_LST_Chercher}));
  SC2_ERR_EFFACER();
  GBD_SECT_LST_SUPPRIMER(3, statut);
  EXPECT_EQ(statut.code, 47040);
  EXPECT_EQ(statut.detail, 3);
  EXPECT_EQ(Pile(), (std::vector<std::string>{routine_name::GBD_SECT_LST_Chercher, routine_name::GBD_SECT_LST_Supprimer}));
  Point(1, 0.0, 0.0);
  Zone(1);
  // This deletes the fixture's own section, so `section` must not be used from here on.
  GBD_SECT_LST_SUPPRIMER(1, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_SECT_LST_NBRE(), 0);
  // Its point and zone went back to their pools.
  EXPECT_EQ(ListTraits<GBD_POINT>::pool().nombre_libres(), 1u);
  EXPECT_EQ(ListTraits<GBD_ZONE>::pool().nombre_libres(), 1u);
}

// A walk over the zones that walks them again inside, through the section's
// own cursor walk, sees every pair once.
TEST_F(SectionRecord, ZoneWalksNestOverTheCursorWalk) {
  Point(1, 0.0, 0.0);
  // Zones are created as 3, 1, 2 but walked as 1, 2, 3, since the list is kept in number order.
  // The outer loop uses its own iterator because the inner walk restarts the section's cursor on
  // every pass.
  for (const std::int32_t n : {3, 1, 2}) Zone(n);
  std::vector<std::int32_t> paires;
  for (const GBD_ZONE& zone : elements(section->ZONES)) {
    for (const GBD_ZONE* autre = GBD_SECT_PREMIERE_ZONE(*section); autre != nullptr;
         autre = GBD_SECT_ZONE_SUIVANTE(*section))
      paires.push_back(10 * zone.NUM_ZONE + autre->NUM_ZONE);
  }
  EXPECT_EQ(paires, (std::vector<std::int32_t>{11, 12, 13, 21, 22, 23, 31, 32, 33}));
}

// The move of the frame to the middle of the section's extent: found once
// for the section's frame and every state saved in it, a state saved in
// another frame taking the shift of its own; from the section's own axes
// when asked; nothing moved for a frame whose origin lies within the extent;
// every frame back as it was afterwards.
TEST_F(SectionRecord, TheFrameMovesToTheMiddleOfTheExtentOnce) {
  Point(1, 1000.0, 2000.0);
  Point(2, 1001.0, 2000.5);
  Zone(1, {1, 2}, 1001);
  SC2_STATUT statut;
  GBD_SECT_CREER_ETAT(*section, 5, nullptr, statut);
  ASSERT_EQ(statut.code, 0);
  const std::array<double, 5> autre = {100.0, 0.0, 0.0, 1.0, 0.0};
  section->REPERE_SOLLS = autre;
  GBD_SECT_CREER_ETAT(*section, 6, nullptr, statut);
  ASSERT_EQ(statut.code, 0);
  section->REPERE_SOLLS = REPERE_IDENTITE;
  {
    // The middle of the points is (1000.5, 2000.25). State 6 was saved with its origin at (100,
    // 0), so its own shift is 900.5 along y. The working state was not saved here and gets the
    // section's shift. The object changes the section's frame while it lives and restores it when
    // destroyed, hence the inner block.
    const GBD_SECT_REPERE_CALCUL repere(*section, true);
    EXPECT_EQ(repere.decalage(), (std::array<double, 2>{1000.5, 2000.25}));
    EXPECT_EQ(repere.decalage_etat(5), repere.decalage());
    EXPECT_EQ(repere.decalage_etat(6), (std::array<double, 2>{900.5, 2000.25}));
    EXPECT_EQ(repere.decalage_etat(ENGINE_ETAT_TRAVAIL), repere.decalage());
    EXPECT_EQ(section->REPERE_SOLLS, (std::array<double, 5>{1000.5, 2000.25, 0.0, 1.0, 0.0}));
    // Efforts and planes carried by the lever arm, and back.
    EXPECT_EQ(repere.efforts_vers_calcul({2.0, 1.0, 3.0}), (std::array<double, 3>{2.0, 1.0 - 4000.5, 3.0 + 2001.0}));
    EXPECT_EQ(repere.efforts_vers_repere(repere.efforts_vers_calcul({2.0, 1.0, 3.0})),
              (std::array<double, 3>{2.0, 1.0, 3.0}));
    // State 6 uses its own lever arm along y, so the third term is 2 x 900.5 = 1801.
    EXPECT_EQ(repere.efforts_etat_vers_calcul(6, {2.0, 0.0, 0.0}), (std::array<double, 3>{2.0, -4000.5, 1801.0}));
    // The slopes stay the same and the first term becomes the strain at the new origin: 2.00025 -
    // 2.001 = -0.00075.
    EXPECT_EQ(repere.plan_vers_calcul({0.0, 1e-3, 2e-3}), (std::array<double, 3>{1e-3 * 2000.25 - 2e-3 * 1000.5,
                                                                                1e-3, 2e-3}));
  }
  EXPECT_EQ(section->REPERE_SOLLS, REPERE_IDENTITE);
  std::array<double, 3> plan{};
  // State 6 comes back with the frame it was saved in, which shows that the saved states were
  // restored as well.
  GBD_SECT_RAPPELLER_ETAT(*section, 6, &plan, statut);
  EXPECT_EQ(section->REPERE_SOLLS, autre);

  // From the section's own axes, whatever its load frame: the
  // characteristics are given in those axes.
  section->REPERE_SOLLS = {1000.0, 2000.0, 0.5, std::cos(0.5), std::sin(0.5)};
  const std::array<double, 5> tourne = section->REPERE_SOLLS;
  {
    // The load frame's origin lies inside the extent, so starting from it would move nothing.
    // Starting from the section's axes ignores that origin and the 0.5 angle, which gives the full
    // shift and an unturned frame.
    const GBD_SECT_REPERE_CALCUL repere(*section, false, GBD_SECT_REPERE_CALCUL::Depart::AXES_SECTION);
    EXPECT_EQ(repere.decalage(), (std::array<double, 2>{1000.5, 2000.25}));
    EXPECT_EQ(section->REPERE_SOLLS, (std::array<double, 5>{1000.5, 2000.25, 0.0, 1.0, 0.0}));
    // Points go back by adding the shift: 1000.5 + 0.25 and 2000.25 - 0.125.
    EXPECT_EQ(repere.point_vers_repere({0.25, -0.125}), (std::array<double, 2>{1000.75, 2000.125}));
  }
  EXPECT_EQ(section->REPERE_SOLLS, tourne);

  // An origin within the extent: nothing moves.
  section->REPERE_SOLLS = {1000.25, 2000.0, 0.0, 1.0, 0.0};
  // The origin's z of 2000.0 is the lowest z among the points, so the edge counts as within the
  // extent.
  const GBD_SECT_REPERE_CALCUL repere(*section);
  EXPECT_EQ(repere.decalage(), (std::array<double, 2>{0.0, 0.0}));
}

}  // namespace
}  // namespace kvo
