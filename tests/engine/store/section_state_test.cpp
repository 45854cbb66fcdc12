/*
 * Checks the record that snapshots a section: a number, a load frame of five values, a deformation
 * plane and a list of zone states. The tests build records from the fixture's list `zones`, read
 * them back into `lues`, then change one side to see that the other holds still. Zone states sit
 * in nodes lent by a shared pool, so lists and records are emptied after use, and the last test
 * counts the nodes to see them returned.
 */
#include "engine/store/section_state.h"

#include <gtest/gtest.h>

#include "engine/store/context.h"
#include "engine/store/point.h"

namespace kvo {
namespace {

class SnapshotRecord : public ::testing::Test {
 protected:
  void SetUp() override { engine_reset(); }
  void TearDown() override {
    // Both lists hand their nodes back before the reset, so none is still lent out when it runs.
    LST_VIDER(zones);
    LST_VIDER(lues);
    engine_reset();
  }
  LST_LISTE<GBD_ZONE_ETAT> zones;
  LST_LISTE<GBD_ZONE_ETAT> lues;
};

TEST_F(SnapshotRecord, PointsCarryTheirNumberAndCoordinates) {
  GBD_POINT p;
  GBD_POINT_NOUVEAU(p, 5, 0.25, -0.10);
  EXPECT_EQ(GBD_POINT_NUM_POINT(p), 5);
  EXPECT_EQ(GBD_POINT_YZ_POINT(p), (std::array<double, 2>{0.25, -0.10}));
  GBD_POINT q;
  GBD_POINT_VIDE(q, 9);
  // Order depends on the point number: 5 against 9 gives -1, the reverse gives 1, and 0 follows
  // once q has become a copy of p.
  EXPECT_EQ(GBD_POINT_COMPARER(p, q), -1);
  EXPECT_EQ(GBD_POINT_COMPARER(q, p), 1);
  std::int32_t code = -1;
  GBD_POINT_COPIER(q, p, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(GBD_POINT_COMPARER(q, p), 0);
}

TEST_F(SnapshotRecord, APlaneIsReadBackOrZeroWhenNoneWasGiven) {
  GBD_SECT_ETAT etat;
  SC2_STATUT statut;
  const std::array<double, 5> repere = {0.1, 0.2, 0.3, 0.4, 0.5};
  GBD_SECT_ETAT_CREER(4, repere, nullptr, zones, etat, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_SECT_ETAT_NUMERO(etat), 4);
  std::array<double, 5> r{};
  // The nines show that a missing plane is written as zeros on reading, not skipped.
  std::array<double, 3> plan = {9, 9, 9};
  GBD_SECT_ETAT_LIRE(etat, r, &plan, lues, statut);
  EXPECT_EQ(r, repere);
  EXPECT_EQ(plan, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(LST_LONGUEUR(lues), 0);
  const std::array<double, 3> donne = {0.001, -0.002, 0.003};
  GBD_SECT_ETAT_CREER(4, repere, &donne, zones, etat, statut);
  GBD_SECT_ETAT_LIRE(etat, r, &plan, lues, statut);
  EXPECT_EQ(plan, donne);
  GBD_SECT_ETAT_VIDE(etat);
}

TEST_F(SnapshotRecord, TheSnapshotOwnsItsZoneStates) {
  SC2_STATUT statut;
  GBD_ZONE_ETAT e;
  GBD_ZONE_ETAT_VIDE(e, 1);
  e.EST_ACTIVE = true;
  GBD_ZONE_ETAT_LST_AJOUTER(zones, e, statut);
  // Reusing `e` is fine because the list took a copy: zone 1 stays active in it after `e` becomes
  // zone 2.
  GBD_ZONE_ETAT_VIDE(e, 2);
  GBD_ZONE_ETAT_LST_AJOUTER(zones, e, statut);
  GBD_SECT_ETAT etat;
  GBD_SECT_ETAT_CREER(1, REPERE_IDENTITE, nullptr, zones, etat, statut);
  zones.premier->element.EST_ACTIVE = false;  // the caller's list changes afterwards
  std::array<double, 5> r{};
  GBD_SECT_ETAT_LIRE(etat, r, nullptr, lues, statut);
  ASSERT_EQ(LST_LONGUEUR(lues), 2);
  EXPECT_TRUE(lues.premier->element.EST_ACTIVE);
  lues.premier->element.EST_ACTIVE = false;  // and the list read back is the caller's own
  EXPECT_TRUE(etat.ETATS_ZONES.premier->element.EST_ACTIVE);
  // Removing a zone the snapshot does not hold changes nothing.
  GBD_SECT_ETAT_SUPPRIMER_ZONE(etat, 7);
  EXPECT_EQ(LST_LONGUEUR(etat.ETATS_ZONES), 2);
  GBD_SECT_ETAT_SUPPRIMER_ZONE(etat, 1);
  EXPECT_EQ(LST_LONGUEUR(etat.ETATS_ZONES), 1);
  // A copy is deep as well.
  GBD_SECT_ETAT copie;
  std::int32_t code = -1;
  GBD_SECT_ETAT_COPIER(copie, etat, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(GBD_SECT_ETAT_NUMERO(copie), 1);
  // Different head nodes prove that the copy has its own list, so emptying one record leaves the
  // other's nodes alone.
  EXPECT_NE(copie.ETATS_ZONES.premier, etat.ETATS_ZONES.premier);
  EXPECT_EQ(copie.ETATS_ZONES.premier->element.NUM_ZONE, 2);
  GBD_SECT_ETAT_VIDE(copie);
  GBD_SECT_ETAT_VIDE(etat);
}

TEST_F(SnapshotRecord, StatesCompareByNumberWithTheWorkingStateFirst) {
  GBD_SECT_ETAT a;
  GBD_SECT_ETAT b;
  GBD_SECT_ETAT_VIDE(a, 2);
  GBD_SECT_ETAT_VIDE(b, 9);
  EXPECT_EQ(GBD_SECT_ETAT_COMPARER(a, b), -1);
  // The working state's number is negative, so plain numeric order puts it ahead of state 2.
  GBD_SECT_ETAT_VIDE(b, ENGINE_ETAT_TRAVAIL);
  EXPECT_EQ(GBD_SECT_ETAT_COMPARER(b, a), -1);
  EXPECT_EQ(ENGINE_ETAT_TRAVAIL, -33554424);
}

TEST_F(SnapshotRecord, ReleasingThePoolGivesBackTheZoneStates) {
  LST_LISTE<GBD_SECT_ETAT> etats;
  SC2_STATUT statut;
  GBD_ZONE_ETAT e;
  GBD_ZONE_ETAT_VIDE(e, 1);
  GBD_ZONE_ETAT_LST_AJOUTER(zones, e, statut);
  GBD_SECT_ETAT etat;
  GBD_SECT_ETAT_CREER(3, REPERE_IDENTITE, nullptr, zones, etat, statut);
  GBD_SECT_ETAT_LST_AJOUTER(etats, etat, statut);
  // The local record and `zones` hold zone states of their own; both are released first so that
  // only the listed record's node is left to account for.
  GBD_SECT_ETAT_VIDE(etat);
  LST_VIDER(zones);
  GBD_SECT_ETAT_LST_SUPPRIMER(etats, 3, statut);
  EXPECT_EQ(statut.code, 0);
  // Finalised before leaving the list: its zone state is back in its pool.
  EXPECT_EQ(ListTraits<GBD_ZONE_ETAT>::pool().nombre_libres(), ListTraits<GBD_ZONE_ETAT>::pool().nombre_noeuds());
  GBD_SECT_ETAT_LST_QUITTER();
  LST_QUITTER<GBD_ZONE_ETAT>();
  EXPECT_EQ(ListTraits<GBD_SECT_ETAT>::pool().nombre_noeuds(), 0u);
  EXPECT_EQ(ListTraits<GBD_ZONE_ETAT>::pool().nombre_noeuds(), 0u);
}

}  // namespace
}  // namespace kvo
