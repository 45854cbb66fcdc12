// Zone trees read from data text with their points, and what the hand-over
// leaves in the section engine.
#include <string>
#include <vector>

#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// Data lines are read up to their length limit: one item per line.
const std::string kCarre = "\nPOIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN\n";

TEST(ZoneData, ContourWithPointsHandedOverAndReadBack) {
  ZonesRun run("CONT C1 TITR 't' MATE B30 " + kCarre + "FIN_CONT");
  bool erreur = false;
  KVO_ZONE* z = run.zone(erreur);
  ASSERT_NE(z, nullptr);
  EXPECT_FALSE(erreur) << run.console();
  const ZoneLue lue = zone_moteur(1);
  EXPECT_EQ(lue.type, TYPE_SC2_CONTOUR);
  EXPECT_EQ(lue.materiau, KVO_GET_MATERIAU_NUMERO_SC2("B30"));
  EXPECT_EQ(lue.mere, SC2_SANS_ZONE_MERE);
  attendre_points_moteur(1, *z, {{1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {4, 0, 1}}, "square");
}

TEST(ZoneData, PartialMarkAfterASubZone) {
  ZonesRun run("CONT C1 TITR 't' MATE B30 " + kCarre +
               "FERR F1 TITR 'f' MATE HA500 DIAM 20 POIN NUME 5 Y 0.5 Z 0.5 FIN_POIN FIN_FERR PART FIN_CONT");
  run.section.SET_SYMETRIE(2);
  bool erreur = false;
  KVO_ZONE* z = run.zone(erreur);
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     -  l option PARTIELLE doit preceder les sous zones")) << run.console();
  EXPECT_TRUE(z->m_partielle);
}

TEST(ZoneData, CableInADuctInAContour) {
  ZonesRun run("CONT C1 TITR 't' MATE B40 " + kCarre +
               "GAIN G1 TITR 'g' DIAM 80 POIN NUME 5 Y 0.5 Z 0.5 FIN_POIN\n"
               "PREC P1 TITR 'p' MATE T15 AIRE 150 POIN NUME 6 Y 0.5 Z 0.5 FIN_POIN FIN_PREC FIN_GAIN FIN_CONT");
  bool erreur = false;
  KVO_ZONE* z = run.zone(erreur);
  ASSERT_NE(z, nullptr);
  EXPECT_FALSE(erreur) << run.console();
  // Engine zones in the order of initialisation: C1 1, G1 2, P1 3.
  const ZoneLue cable = zone_moteur(3);
  EXPECT_EQ(cable.mere, 1);
  EXPECT_EQ(cable.matiere, 1.5e-4);
  EXPECT_EQ(cable.encombrement, 0.0);
  EXPECT_EQ(cable.materiau, KVO_GET_MATERIAU_NUMERO_SC2("T15"));
  EXPECT_TRUE(run.section.IS_SECTION_PRECONTRAINTE());
}

}  // namespace
}  // namespace kvo::testing
