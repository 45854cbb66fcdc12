/*
 * Checks the tension, cable and interval records kept in a UEF_VECTOR: their defaults, searches,
 * removal and the two ways of reading them back. KVO_PT_ operations on VECTOR_POINTER reach the
 * stored record, so a write through them stays in the vector, while KVO_CP_ operations on
 * VECTOR_COPIER give a separate record. Positions start at 1. A search that finds nothing answers
 * with a default record, whose fields hold the not-given values, whereas removing an absent cable
 * stops the run.
 */
#include "core/cable_records.h"

#include <gtest/gtest.h>

#include <string>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

// The same number serves as cable number and point number; the zone is passed apart so that a test
// can tell from it which record it read.
KVO_CABLE cable(std::int32_t numero, std::int32_t zone_sc2) {
  KVO_CABLE c;
  c.m_le_numero = numero;
  c.m_le_numero_point = numero;
  c.m_le_numero_zone_sc2 = zone_sc2;
  return c;
}

KVO_TENSION tension(std::int32_t point, double valeur) {
  KVO_TENSION t;
  t.m_le_numero_point = point;
  t.m_la_tension = valeur;
  t.m_le_nom_cable = text::fixed("CAB", LONGUEUR_NOM);
  return t;
}

TEST(CableRecords, Defaults) {
  const KVO_TENSION t;
  EXPECT_EQ(t.m_le_nom_cable, "N_R" + std::string(29, ' '));
  EXPECT_EQ(t.m_l_entier_libre, 0);
  EXPECT_EQ(t.m_la_tension, HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(t.m_le_rho, HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(t.m_le_numero_point, 2147483647);
  const KVO_INTERVALLE i;
  EXPECT_EQ(i.m_l_epsilon, HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(i.m_le_coefficient_a3, HUGE_NON_RENSEIGNE<double>);
}

TEST(CableRecords, TensionOfAPoint) {
  UEF_VECTOR tensions;
  VECTOR_AJOUTER(tensions, tension(3, 1000.0));
  VECTOR_AJOUTER(tensions, tension(5, 1100.0));
  // Point 3 is there twice: the search must answer with the first record, 1000.0, and not with
  // 1200.0.
  VECTOR_AJOUTER(tensions, tension(3, 1200.0));
  EXPECT_EQ(GET_TENSION(tensions, 3).m_la_tension, 1000.0);
  EXPECT_EQ(GET_TENSION(tensions, 5).m_la_tension, 1100.0);
  EXPECT_EQ(GET_TENSION(tensions, 4).m_la_tension, HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(GET_TENSION(UEF_VECTOR{}, 3).m_le_numero_point, 2147483647);
  // Searching by point leaves the marks of the stored records unset.
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(tensions.element(i)->M_POINTE);

  KVO_PT_TENSION(VECTOR_POINTER(tensions, 2)).m_le_rho = 0.5;
  EXPECT_EQ(KVO_CP_TENSION(*VECTOR_COPIER(tensions, 2)).m_le_rho, 0.5);
}

TEST(CableRecords, CableRemoval) {
  UEF_VECTOR cables;
  // The zones are 111, 112 and 113: once cable 12 is gone, finding 113 at position 2 shows that
  // the last record moved down.
  for (std::int32_t n : {11, 12, 13}) VECTOR_AJOUTER(cables, cable(n, n + 100));
  KVO_SUPPRIMER_CABLE(cables, 12);
  ASSERT_EQ(VECTOR_NOMBRE(cables), 2);
  EXPECT_EQ(KVO_CP_CABLE(*VECTOR_COPIER(cables, 2)).m_le_numero_zone_sc2, 113);
  KVO_PT_CABLE(VECTOR_POINTER(cables, 1)).m_le_numero_zone_sc2 = 7;
  EXPECT_EQ(KVO_CP_CABLE(*VECTOR_COPIER(cables, 1)).m_le_numero_zone_sc2, 7);
}

TEST(CableRecords, RemovalOfAnAbsentCableStops) {
  CapturedRun run;
  UEF_VECTOR cables;
  EXPECT_RUN_STOP(KVO_SUPPRIMER_CABLE(cables, 4), EXIT_STOP_CODE_1);
  const std::string lignes = "  Kvo_Supprimer_Cable : Cable incorrect :4" + std::string(14, ' ') +
                             "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
  EXPECT_EQ(run.console(), lignes);
  EXPECT_EQ(run.error_file(), lignes);
}

TEST(CableRecords, IntervalCopyOut) {
  KVO_INTERVALLE i;
  i.m_l_epsilon = 0.002;
  i.m_le_coefficient_a0 = 0.0;
  i.m_le_coefficient_a1 = 2.0e5;
  i.m_le_coefficient_a2 = -1.0e7;
  i.m_le_coefficient_a3 = 3.0;
  UEF_VECTOR intervalles;
  VECTOR_CREER(intervalles, "les_intervalles", KVO_INTERVALLE{});
  VECTOR_AJOUTER(intervalles, i);
  const KVO_INTERVALLE copie = KVO_CP_INTERVALLE(*VECTOR_COPIER(intervalles, 1));
  EXPECT_EQ(copie.m_l_epsilon, 0.002);
  EXPECT_EQ(copie.m_le_coefficient_a1, 2.0e5);
  EXPECT_EQ(copie.m_le_coefficient_a2, -1.0e7);
  EXPECT_EQ(copie.m_le_coefficient_a3, 3.0);
  // A cable is not an interval, so the copy-out gives a default interval instead of stopping.
  EXPECT_EQ(KVO_CP_INTERVALLE(KVO_CABLE{}).m_l_epsilon, HUGE_NON_RENSEIGNE<double>);
}

}  // namespace
}  // namespace kvo
