/*
 * Exercises the zone record itself, below the SC2 calls: its creation, setters, point list with
 * marks, copying, comparison, and the lists that hold zones and zone states. The tests pass
 * records directly, so no section is needed. Setters given a status check the zone type and the
 * value, and record a failure on the engine's error stack, which the fixture resets; some setters
 * may also be called without a status and then check nothing. Removing points and copying must
 * keep the point list and its marks in step.
 */
#include "engine/store/zone.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/context.h"

namespace kvo {
namespace {

class ZoneRecord : public ::testing::Test {
 protected:
  void SetUp() override { engine_reset(); }
  void TearDown() override { engine_reset(); }

  // Builds a zone with material 8 and returns it by value. A refused creation marks the test as
  // failed but does not stop it, so the caller would go on with an empty zone.
  static GBD_ZONE Creer(std::int32_t numero, std::int32_t type, std::vector<std::int32_t> points = {1, 2, 3}) {
    GBD_ZONE zone;
    SC2_STATUT statut;
    GBD_ZONE_CREER(numero, type, 8, points, zone, statut);
    EXPECT_EQ(statut.code, 0);
    return zone;
  }

  // Returns the routine name of an entry, counted from 1, when the code is not needed.
  static std::string NomEntree(int index) {
    std::string nom;
    std::string nom_code;
    SC2_ERR_CONSULTER(index, nom, nom_code);
    return nom;
  }
};

TEST_F(ZoneRecord, ANewZoneHasItsInitialState) {
  GBD_ZONE zone = Creer(5, 1004, {10, 11, 12, 13});
  EXPECT_EQ(GBD_ZONE_NUM_ZONE(zone), 5);
  EXPECT_EQ(GBD_ZONE_TYPE(zone), 1004);
  EXPECT_EQ(GBD_ZONE_NUM_MATERIAU(zone), 8);
  EXPECT_EQ(GBD_ZONE_NUM_MERE(zone), -33554430);
  EXPECT_FALSE(GBD_ZONE_EST_ACTIVE(zone));
  EXPECT_EQ(GBD_ZONE_C_REMPLISSAGE(zone), 1.0);
  EXPECT_EQ(GBD_ZONE_P_MATIERE(zone), 0.0);
  EXPECT_EQ(GBD_ZONE_P_ENCOMBREMENT(zone), 0.0);
  EXPECT_FALSE(GBD_ZONE_EST_DIMENSIONNABLE(zone));
  EXPECT_FALSE(GBD_ZONE_EST_FLUANTE(zone));
  EXPECT_EQ(GBD_ZONE_C_FLUAGE(zone), 0.0);
  EXPECT_EQ(GBD_ZONE_TYPE_DEFORM(zone), -1328);
  EXPECT_EQ(GBD_ZONE_DEFORMATION(zone), (std::array<double, 3>{0.0, 0.0, 0.0}));
  EXPECT_FALSE(GBD_ZONE_LOI_EST_MODIFIEE(zone));
  double m1, m2, e3, e4;
  GBD_ZONE_LIRE_MODIF_LOI(zone, m1, m2, e3, e4);
  EXPECT_EQ(m1, 1.0);
  EXPECT_EQ(m2, 0.0);
  EXPECT_EQ(e3, 0.0);
  EXPECT_EQ(e4, 0.0);
  EXPECT_EQ(GBD_ZONE_NBRE_POINTS(zone), 4);
  EXPECT_EQ(GBD_ZONE_PT_LISTE_POINTS(zone), (std::vector<std::int32_t>{10, 11, 12, 13}));
  // Every point is marked at creation, so the number of marks equals the number of points.
  EXPECT_EQ(GBD_ZONE_NBRE_CRITIQUES(zone), 4);
  // The zone carries a state record of its own, which must bear the same number so that saved
  // states can be matched to zones.
  EXPECT_EQ(GBD_ZONE_ETAT_ZONE(zone).NUM_ZONE, 5);
  GBD_ZONE vide;
  // An emptied zone has type 1000, which creation refuses, so it cannot be taken for a created
  // one. Its state record stays without a number although 3 is passed for the zone.
  GBD_ZONE_VIDE(vide, 3);
  EXPECT_EQ(GBD_ZONE_NBRE_POINTS(vide), 0);
  EXPECT_EQ(GBD_ZONE_TYPE(vide), 1000);
  EXPECT_EQ(GBD_ZONE_ETAT_ZONE(vide).NUM_ZONE, ENGINE_INDEFINI);
}

TEST_F(ZoneRecord, RefusedCreationsLeaveTheInitialZone) {
  const struct {
    std::int32_t type;
    std::vector<std::int32_t> points;
    SC2_STATUT attendu;
  } cases[] = {
      {1000, {1}, {45000, 1000}}, {1005, {1}, {45000, 1005}}, {1001, {}, {45010, 0}},
  };
  for (const auto& c : cases) {
    // Starts from a filled zone, so the checks prove that a refused creation empties its target
    // instead of leaving the old content.
    GBD_ZONE zone = Creer(9, 1004);
    SC2_STATUT statut;
    GBD_ZONE_CREER(2, c.type, 1, c.points, zone, statut);
    EXPECT_EQ(statut.code, c.attendu.code);
    EXPECT_EQ(statut.detail, c.attendu.detail);
    EXPECT_EQ(GBD_ZONE_NBRE_POINTS(zone), 0);
    EXPECT_EQ(GBD_ZONE_TYPE(zone), 1000);
    EXPECT_EQ(GBD_ZONE_NUM_ZONE(zone), ENGINE_INDEFINI);
    // The entries of earlier cases are still on the stack, so the count serves as the index of the
    // latest one.
    EXPECT_EQ(NomEntree(SC2_ERR_NBRE_MESSAGES()), routine_name::GBD_ZONE_Creer);
  }
}

TEST_F(ZoneRecord, MotherNumbers) {
  GBD_ZONE zone = Creer(5, 1001);
  SC2_STATUT statut;
  // The zone's own number is refused and the previous value, no mother, stays.
  GBD_ZONE_FIXER_NUM_MERE(zone, 5, statut);
  EXPECT_EQ(statut.code, 45020);
  EXPECT_EQ(statut.detail, 5);
  EXPECT_EQ(GBD_ZONE_NUM_MERE(zone), ENGINE_SANS_MERE);
  EXPECT_EQ(NomEntree(1), routine_name::GBD_ZONE_Fixer_Num_Mere);
  GBD_ZONE_FIXER_NUM_MERE(zone, 777, statut);  // need not be a zone
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_ZONE_NUM_MERE(zone), 777);
}

TEST_F(ZoneRecord, ParametersAreCheckedByZoneType) {
  const struct {
    const char* quoi;
    std::int32_t type;
    // Lets one loop drive setters with different signatures: lambdas without captures convert to
    // this plain function pointer, and each passes the status by reference or by address as its
    // setter requires.
    void (*fixer)(GBD_ZONE&, SC2_STATUT&);
    SC2_STATUT attendu;
    const char* routine;
  } cases[] = {
      {"matter on 1001", 1001, [](GBD_ZONE& z, SC2_STATUT& s) { GBD_ZONE_FIXER_P_MATIERE(z, 1.0, s); }, {45000, 1001}, routine_name::GBD_ZONE_Fixer_P_Matiere},
      {"matter on 1002", 1002, [](GBD_ZONE& z, SC2_STATUT& s) { GBD_ZONE_FIXER_P_MATIERE(z, 1.0, s); }, {45000, 1002}, routine_name::GBD_ZONE_Fixer_P_Matiere},
      {"negative matter", 1004, [](GBD_ZONE& z, SC2_STATUT& s) { GBD_ZONE_FIXER_P_MATIERE(z, -0.5, s); }, {45030, 0}, routine_name::GBD_ZONE_Fixer_P_Matiere},
      {"bulk on 1001", 1001, [](GBD_ZONE& z, SC2_STATUT& s) { GBD_ZONE_FIXER_P_ENCOMBREMENT(z, 1.0, s); }, {45000, 1001}, routine_name::GBD_ZONE_Fixer_P_Encombrement},
      {"negative bulk", 1003, [](GBD_ZONE& z, SC2_STATUT& s) { GBD_ZONE_FIXER_P_ENCOMBREMENT(z, -1.0, s); }, {45040, 0}, routine_name::GBD_ZONE_Fixer_P_Encombrement},
      {"fill on 1001", 1001, [](GBD_ZONE& z, SC2_STATUT& s) { GBD_ZONE_FIXER_C_REMPLISSAGE(z, 0.5, &s); }, {45000, 1001}, routine_name::GBD_ZONE_Fixer_C_Remplissage},
      {"negative fill", 1004, [](GBD_ZONE& z, SC2_STATUT& s) { GBD_ZONE_FIXER_C_REMPLISSAGE(z, -1.0, &s); }, {45050, 0}, routine_name::GBD_ZONE_Fixer_C_Remplissage},
      {"designable 1001", 1001, [](GBD_ZONE& z, SC2_STATUT& s) { GBD_ZONE_FIXER_DIMENSIONNABLE(z, true, s); }, {45000, 1001}, routine_name::GBD_ZONE_Fixer_Dimensionnable},
      {"negative creep", 1002, [](GBD_ZONE& z, SC2_STATUT& s) { GBD_ZONE_FIXER_C_FLUAGE(z, -0.1, &s); }, {45090, 0}, routine_name::GBD_ZONE_Fixer_C_Fluage},
  };
  for (const auto& c : cases) {
    // Clears the stack too, so that entry 1 is always that of the current case.
    engine_reset();
    GBD_ZONE zone = Creer(1, c.type);
    SC2_STATUT statut;
    c.fixer(zone, statut);
    EXPECT_EQ(statut.code, c.attendu.code) << c.quoi;
    EXPECT_EQ(statut.detail, c.attendu.detail) << c.quoi;
    EXPECT_EQ(NomEntree(1), c.routine) << c.quoi;
    // Refused values leave the fields as they were.
    EXPECT_EQ(GBD_ZONE_P_MATIERE(zone), 0.0) << c.quoi;
    EXPECT_EQ(GBD_ZONE_P_ENCOMBREMENT(zone), 0.0) << c.quoi;
    EXPECT_EQ(GBD_ZONE_C_REMPLISSAGE(zone), 1.0) << c.quoi;
    EXPECT_FALSE(GBD_ZONE_EST_DIMENSIONNABLE(zone)) << c.quoi;
    EXPECT_EQ(GBD_ZONE_C_FLUAGE(zone), 0.0) << c.quoi;
  }
}

TEST_F(ZoneRecord, AcceptedParameters) {
  GBD_ZONE nuage = Creer(1, 1004);
  SC2_STATUT statut;
  // Zero is accepted: the check refuses only negative values.
  GBD_ZONE_FIXER_P_MATIERE(nuage, 0.0, statut);
  EXPECT_EQ(statut.code, 0);
  GBD_ZONE_FIXER_P_MATIERE(nuage, 2.0e-4, statut);
  // The two values are set separately and remain separate, 2.0e-4 and 3.0e-4. It is the SC2 call
  // that copies the first into the second when none is given.
  GBD_ZONE_FIXER_P_ENCOMBREMENT(nuage, 3.0e-4, statut);
  EXPECT_EQ(GBD_ZONE_P_MATIERE(nuage), 2.0e-4);
  EXPECT_EQ(GBD_ZONE_P_ENCOMBREMENT(nuage), 3.0e-4);
  GBD_ZONE_FIXER_C_REMPLISSAGE(nuage, 0.0, &statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_ZONE_C_REMPLISSAGE(nuage), 0.0);
  // Without a status the value is stored unchecked (the design's calls).
  GBD_ZONE contour = Creer(2, 1001);
  // Both rules are broken at once, a type of 1001 and a negative value, and the value is still
  // stored. Callers that leave out the status must check it themselves.
  GBD_ZONE_FIXER_C_REMPLISSAGE(contour, -1.0);
  EXPECT_EQ(GBD_ZONE_C_REMPLISSAGE(contour), -1.0);
  GBD_ZONE_FIXER_C_FLUAGE(contour, -2.0);
  EXPECT_EQ(GBD_ZONE_C_FLUAGE(contour), -2.0);
  GBD_ZONE_FIXER_DIMENSIONNABLE(contour, false, statut);
  EXPECT_EQ(statut.code, 0);
  GBD_ZONE_FIXER_DIMENSIONNABLE(nuage, true, statut);
  EXPECT_TRUE(GBD_ZONE_EST_DIMENSIONNABLE(nuage));
  statut = {0, 0};
  GBD_ZONE_FIXER_FLUANTE(nuage, true, statut);
  EXPECT_TRUE(GBD_ZONE_EST_FLUANTE(nuage));
  GBD_ZONE_FIXER_FLUANTE(nuage, false, statut);  // a false flag changes nothing
  EXPECT_TRUE(GBD_ZONE_EST_FLUANTE(nuage));
  GBD_ZONE_FIXER_INCLINAISONS(nuage, 0.1, -0.2);
  double i1 = 0.0;
  double i2 = 0.0;
  GBD_ZONE_LIRE_INCLINAISONS(nuage, i1, i2);
  EXPECT_EQ(i1, 0.1);
  EXPECT_EQ(i2, -0.2);
}

TEST_F(ZoneRecord, LawModificationFlag) {
  GBD_ZONE zone = Creer(1, 1004);
  GBD_ZONE_FIXER_MODIF_LOI(zone, 1.0, 0.0, 0.0, 0.0);
  EXPECT_FALSE(GBD_ZONE_LOI_EST_MODIFIEE(zone));
  // The flag comes from an exact comparison with 1, 0, 0, 0. There is no tolerance, so even 1e-300
  // makes the law count as modified.
  GBD_ZONE_FIXER_MODIF_LOI(zone, 1.0, 0.0, 0.0, 1e-300);
  EXPECT_TRUE(GBD_ZONE_LOI_EST_MODIFIEE(zone));
  // The flag is worked out again at each call, so going back to the neutral values clears it.
  GBD_ZONE_FIXER_MODIF_LOI(zone, 1.0, 0.0, 0.0, 0.0);
  EXPECT_FALSE(GBD_ZONE_LOI_EST_MODIFIEE(zone));
  GBD_ZONE_FIXER_MODIF_LOI(zone, 0.5, 0.25, -0.001, 0.002);
  double m1, m2, e3, e4;
  GBD_ZONE_LIRE_MODIF_LOI(zone, m1, m2, e3, e4);
  EXPECT_EQ(m1, 0.5);
  EXPECT_EQ(m2, 0.25);
  EXPECT_EQ(e3, -0.001);
  EXPECT_EQ(e4, 0.002);
  // These two values have their own setter and reader, apart from the four of the law.
  GBD_ZONE_FIXER_EPSILON_M_Z(zone, 0.003, -0.004);
  double z1 = 0.0;
  double z2 = 0.0;
  GBD_ZONE_LIRE_EPSILON_M_Z(zone, z1, z2);
  EXPECT_EQ(z1, 0.003);
  EXPECT_EQ(z2, -0.004);
}

TEST_F(ZoneRecord, DeformationTypes) {
  GBD_ZONE zone = Creer(1, 1004);
  SC2_STATUT statut;
  GBD_ZONE_FIXER_DEFORMATION(zone, 1328, {0.001, 0.002, 0.003}, statut);
  EXPECT_EQ(statut.code, 0);
  // Type 0 is neither of the two accepted, -1328 and 1328. The nines must not be stored, or the
  // zone would hold new values under its old type.
  GBD_ZONE_FIXER_DEFORMATION(zone, 0, {9.0, 9.0, 9.0}, statut);
  EXPECT_EQ(statut.code, 45060);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(NomEntree(1), routine_name::GBD_ZONE_Fixer_Deformation);
  EXPECT_EQ(GBD_ZONE_TYPE_DEFORM(zone), 1328);
  EXPECT_EQ(GBD_ZONE_DEFORMATION(zone), (std::array<double, 3>{0.001, 0.002, 0.003}));
}

TEST_F(ZoneRecord, RemovingPointsKeepsEachPointsCriticalFlag) {
  // Point 5 appears twice on purpose, to tell marking, which touches every occurrence, from
  // removal, which takes one.
  GBD_ZONE zone = Creer(1, 1004, {4, 5, 6, 5});
  SC2_STATUT statut;
  const std::int32_t cinq[] = {5};
  // Writes 0 on both occurrences of point 5, so only 4 and 6 remain marked.
  GBD_ZONE_FIXER_CRITIQUES(zone, cinq, 0, statut);
  EXPECT_EQ(GBD_ZONE_PT_CRITIQUES(zone), (std::vector<std::int32_t>{1, 0, 1, 0}));
  // The marks are matched to points by position, so the first mark has to go with the first point.
  // If only the point went, 5 would take over the mark of 4.
  GBD_ZONE_SUPPRIMER_POINT_ZONE(zone, 4, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_ZONE_PT_LISTE_POINTS(zone), (std::vector<std::int32_t>{5, 6, 5}));
  EXPECT_EQ(GBD_ZONE_PT_CRITIQUES(zone), (std::vector<std::int32_t>{0, 1, 0}));
  GBD_ZONE_SUPPRIMER_POINT_ZONE(zone, 5, statut);  // the first occurrence only
  EXPECT_EQ(GBD_ZONE_PT_LISTE_POINTS(zone), (std::vector<std::int32_t>{6, 5}));
  EXPECT_EQ(GBD_ZONE_PT_CRITIQUES(zone), (std::vector<std::int32_t>{1, 0}));
  // The zone is left alone, and the detail names the point that was not found.
  GBD_ZONE_SUPPRIMER_POINT_ZONE(zone, 9, statut);
  EXPECT_EQ(statut.code, 44010);
  EXPECT_EQ(statut.detail, 9);
  GBD_ZONE_SUPPRIMER_POINT_ZONE(zone, 6, statut);
  EXPECT_EQ(GBD_ZONE_NBRE_POINTS(zone), 1);
  // Only one point is left, and a zone may not become empty, so the removal is refused and the
  // count stays at 1.
  GBD_ZONE_SUPPRIMER_POINT_ZONE(zone, 5, statut);
  EXPECT_EQ(statut.code, 45010);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(GBD_ZONE_NBRE_POINTS(zone), 1);
  EXPECT_EQ(NomEntree(SC2_ERR_NBRE_MESSAGES()), routine_name::GBD_ZONE_supprimer_point_zone);
}

TEST_F(ZoneRecord, CriticalPointsStopAtTheFirstPointAbsentFromTheZone) {
  GBD_ZONE zone = Creer(1, 1004, {1, 2, 3});
  SC2_STATUT statut;
  // Point 7 is missing. Point 1, before it, has already been set to 0 and is not put back; point
  // 3, after it, is never reached and keeps its 1.
  const std::int32_t liste[] = {1, 7, 3};
  GBD_ZONE_FIXER_CRITIQUES(zone, liste, 0, statut);
  EXPECT_EQ(statut.code, 44010);
  EXPECT_EQ(statut.detail, 7);
  EXPECT_EQ(NomEntree(1), routine_name::GBD_ZONE_Fixer_Critiques);
  EXPECT_EQ(GBD_ZONE_PT_CRITIQUES(zone), (std::vector<std::int32_t>{0, 1, 1}));
  EXPECT_EQ(GBD_ZONE_NBRE_CRITIQUES(zone), 2);
  // Marks count by their lowest bit.
  const std::int32_t deux[] = {2};
  // The marks become 0, 2 and 1. Since 2 is even it does not count, which leaves point 3 alone.
  GBD_ZONE_FIXER_CRITIQUES(zone, deux, 2, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_ZONE_NBRE_CRITIQUES(zone), 1);
}

TEST_F(ZoneRecord, CopyIsDeep) {
  GBD_ZONE source = Creer(3, 1004, {1, 2});
  SC2_STATUT statut;
  GBD_ZONE_FIXER_P_MATIERE(source, 1e-4, statut);
  GBD_ZONE_FIXER_NUM_MERE(source, 1, statut);
  GBD_ZONE_FIXER_ACTIVATION(source, true);
  GBD_ZONE_FIXER_MODIF_LOI(source, 2.0, 0.0, 0.0, 0.0);
  // The target has another type and a longer list, five points against two, so anything left over
  // from it would show.
  GBD_ZONE cible = Creer(8, 1001, {5, 6, 7, 8, 9});
  std::int32_t code = -1;
  GBD_ZONE_COPIER(cible, source, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(GBD_ZONE_NUM_ZONE(cible), 3);
  EXPECT_EQ(GBD_ZONE_TYPE(cible), 1004);
  EXPECT_EQ(GBD_ZONE_NUM_MERE(cible), 1);
  EXPECT_EQ(GBD_ZONE_P_MATIERE(cible), 1e-4);
  EXPECT_TRUE(GBD_ZONE_EST_ACTIVE(cible));
  EXPECT_TRUE(GBD_ZONE_LOI_EST_MODIFIEE(cible));
  EXPECT_EQ(GBD_ZONE_PT_LISTE_POINTS(cible), (std::vector<std::int32_t>{1, 2}));
  // Writes into the copy's list directly. If the two records shared their array, the first point
  // of the source would become 99 as well.
  cible.LISTE_POINTS[0] = 99;
  EXPECT_EQ(GBD_ZONE_PT_LISTE_POINTS(source)[0], 1);
  // Copying an empty zone must also drop the points and marks that the target already had.
  GBD_ZONE_COPIER(cible, GBD_ZONE{}, code);
  EXPECT_EQ(GBD_ZONE_NBRE_POINTS(cible), 0);
  EXPECT_EQ(GBD_ZONE_NBRE_CRITIQUES(cible), 0);
}

TEST_F(ZoneRecord, ZonesAndZoneStatesCompareByZoneNumber) {
  // These zones differ only in number, so the result can come from nothing else. It is -1, 0 or 1,
  // the order that a list sorted by number needs.
  GBD_ZONE a;
  GBD_ZONE b;
  GBD_ZONE_VIDE(a, 3);
  GBD_ZONE_VIDE(b, 7);
  EXPECT_EQ(GBD_ZONE_COMPARER(a, b), -1);
  EXPECT_EQ(GBD_ZONE_COMPARER(b, a), 1);
  EXPECT_EQ(GBD_ZONE_COMPARER(a, a), 0);
  GBD_ZONE_ETAT ea;
  GBD_ZONE_ETAT eb;
  GBD_ZONE_ETAT_VIDE(ea, 3);
  GBD_ZONE_ETAT_VIDE(eb, 7);
  EXPECT_EQ(GBD_ZONE_ETAT_COMPARER(ea, eb), -1);
  EXPECT_FALSE(GBD_ZONE_ETAT_ZONE_ACTIVE(ea));
}

TEST_F(ZoneRecord, ZoneListAddFindDelete) {
  LST_LISTE<GBD_ZONE> zones;
  SC2_STATUT statut;
  GBD_ZONE_AJOUTER(zones, Creer(4, 1004), statut);
  GBD_ZONE_AJOUTER(zones, Creer(2, 1001), statut);
  EXPECT_EQ(statut.code, 0);
  // Same number but another type: the list refuses it, and the type of 1004 read below shows that
  // the zone stored first was not replaced.
  GBD_ZONE_AJOUTER(zones, Creer(4, 1002), statut);
  EXPECT_EQ(statut.code, 45070);
  EXPECT_EQ(statut.detail, 4);
  EXPECT_EQ(NomEntree(1), routine_name::GBD_ZONE_Ajouter);
  EXPECT_EQ(GBD_ZONE_TYPE(*GBD_ZONE_CHERCHER(zones, 4)), 1004);
  SC2_ERR_EFFACER();
  EXPECT_EQ(GBD_ZONE_CHERCHER(zones, 3), nullptr);  // silent without a status
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 0);
  EXPECT_EQ(GBD_ZONE_CHERCHER(zones, 3, &statut), nullptr);
  EXPECT_EQ(statut.code, 45080);
  EXPECT_EQ(statut.detail, 3);
  EXPECT_EQ(NomEntree(1), routine_name::GBD_ZONE_Chercher);
  SC2_ERR_EFFACER();
  // One failed deletion leaves two entries, the search first and then the deletion that called it.
  GBD_ZONE_SUPPRIMER(zones, 3, statut);
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 2);
  EXPECT_EQ(NomEntree(2), routine_name::GBD_ZONE_Supprimer);
  GBD_ZONE_SUPPRIMER(zones, 4, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(LST_LONGUEUR(zones), 1);
  // The removed zone was finalised: its node holds no arrays.
  ASSERT_NE(ListTraits<GBD_ZONE>::pool().tete, nullptr);
  EXPECT_EQ(GBD_ZONE_NBRE_POINTS(ListTraits<GBD_ZONE>::pool().tete->element), 0);
  LST_VIDER(zones);
}

TEST_F(ZoneRecord, ZoneStateListReplacesAStoredState) {
  LST_LISTE<GBD_ZONE_ETAT> etats;
  SC2_STATUT statut;
  GBD_ZONE_ETAT e;
  GBD_ZONE_ETAT_VIDE(e, 6);
  GBD_ZONE_ETAT_LST_AJOUTER(etats, e, statut);
  e.EST_ACTIVE = true;
  // Unlike the zone list, which refuses a number already present, this list overwrites the stored
  // state: the length stays 1 and the new activity flag is the one found.
  GBD_ZONE_ETAT_LST_AJOUTER(etats, e, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(LST_LONGUEUR(etats), 1);
  bool trouve = false;
  // Returns a pointer into the list and sets the flag to match. Absence is an ordinary answer
  // here, not an error, so there is no status to pass.
  GBD_ZONE_ETAT* stocke = GBD_ZONE_ETAT_LST_CHERCHER(etats, 6, trouve);
  ASSERT_TRUE(trouve);
  EXPECT_TRUE(stocke->EST_ACTIVE);
  EXPECT_EQ(GBD_ZONE_ETAT_LST_CHERCHER(etats, 5, trouve), nullptr);
  EXPECT_FALSE(trouve);
  // Deleting a number that is not there does nothing and records nothing, as the empty error stack
  // at the end confirms.
  GBD_ZONE_ETAT_LST_SUPPRIMER(etats, 5);
  EXPECT_EQ(LST_LONGUEUR(etats), 1);
  GBD_ZONE_ETAT_LST_SUPPRIMER(etats, 6);
  EXPECT_EQ(LST_LONGUEUR(etats), 0);
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 0);
}

}  // namespace
}  // namespace kvo
