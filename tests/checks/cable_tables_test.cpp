// The cable table of a prestressing zone: active cables only, the limits of
// the steel's law, the increments and the final state of each cable.
//
// Hand values: T15 strands (E 195000 MPa, fpk 1860) at ELS_QP are elastic
// down to -0.8·fpk = -1488 MPa, at -1488 / 195000 = -7.6308e-3, without
// upper bound.
#include "checks/cable_tables.h"

#include "checks/checks_test_support.h"
#include "checks/zone_tables.h"
#include "engine/interface/cable_interface.h"
#include "engine/store/zone_interface.h"
#include "sections/section_queries.h"

namespace kvo::testing {
namespace {

// Two cables in one zone, at y = -0.1 and 0.1, z = -0.3.
const char* const kCables =
    "SECT SC TITR 'Cables'\n"
    "  CONT BETON TITR 'Beton' MATE BP30\n"
    "    POIN NUME 1 Y -0.2 Z -0.5 NUME 2 Y 0.2 Z -0.5 NUME 3 Y 0.2 Z 0.5 NUME 4 Y -0.2 Z 0.5 FIN_POIN\n"
    "    PREC P TITR 'Cables' MATE T15 AIRE 150 POIN NUME 10 Y -0.1 Z -0.3 NUME 11 Y 0.1 Z -0.3 FIN_POIN FIN_PREC\n"
    "  FIN_CONT\n"
    "FIN_SECT\n";

const KVO_PRECONTRAINTE& zone_p() {
  return static_cast<const KVO_PRECONTRAINTE&>(*zone_de(KVO_GET_PT_NOM_ZONE_SECTION("SC", "P")));
}

std::int32_t cable(std::int32_t point) { return KVO_GET_NUMERO_SC2_CABLE_SECTION("SC", "P", point); }

void editer(std::int32_t section, const std::array<double, 3>& plan) {
  KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE_PRECONTRAINTE(zone_p().GET_NOM_ZONE(), zone_p(), section,
                                                         ChecksRun::etat("T15", "ELS_QP"), plan);
}

const std::vector<std::string> kEntetes = {"Num_Cable", "y",         "z",        "D_eps_P(*)",
                                           "D_sig_P(*,**)", "Eps final", "Sig final"};
const std::string kNote1 =
    " (*) D_eps_P et D_sig_P correspondent aux surtensions apres retour à l'etat 0 du diagramme 6.1 de EC2";
const std::string kNote2 =
    " (**) Dans le cas de la prétension et en l'absence d'aciers passifs, la vérification du critere de "
    "fissuration (Cf. Clause 7.3.3(101) note) est à la charge de l'utilisateur";

TEST(CableTables, InactiveCableLeavesNoRowAndLimitsComeFromTheLastCable) {
  ChecksRun run(kCables);
  const std::int32_t section = run.preparer("SC");
  SC2_STATUT statut;
  // The cable of the last point is off: the limits are still its law's.
  SC2_ACTIVER_ZONE(section, cable(11), false, false, statut);
  editer(section, {-0.001, 0, 0});
  EXPECT_TRUE(dans_l_ordre(run.txt(), {"Déformations et contraintes dans :P", "Limites du materiau :",
                                       "Eps min :-0.76308E-02", "Sig min :-1488.0Mpa", "Lim max  : aucune",
                                       " Deformations et contraintes en Mpa positives en compression", kNote1,
                                       kNote2}))
      << run.txt();
  const auto lignes = lignes_tableaux(run.txt(), 7);
  ASSERT_EQ(lignes.size(), 2U) << run.txt();
  EXPECT_EQ(lignes[0], kEntetes);
  // Not tensioned: the increments are the plane's strain and its stress,
  // -0.001 · 195000 = -195 MPa.
  EXPECT_EQ(lignes[1], (std::vector<std::string>{"10", "-0.1000", "-0.3000", "-0.10000E-02", "-195.00",
                                                 "-0.10000E-02", "-195.00"}));
  EXPECT_TRUE(ChecksRun::puces_fermees());
}

TEST(CableTables, TensionedCableNotInjectedShowsNoStrainIncrement) {
  ChecksRun run(kCables);
  const std::int32_t section = run.preparer("SC");
  KVO_DESACTIVER_CABLES_SECTION("SC");
  const std::vector<std::string> noms = {"P"};
  const std::vector<std::int32_t> zones = {cable(11)};
  const std::vector<double> tensions = {-1000.0};  // a tension of 1000 MPa
  KVO_TENDRE_CABLES(section, ChecksRun::etat("T15", "ELS_QP"), true, noms, zones, tensions);
  editer(section, {0.001, 0, 0});
  const auto lignes = lignes_tableaux(run.txt(), 7);
  ASSERT_EQ(lignes.size(), 2U) << run.txt();
  // 1000 MPa of tension: -1000 / 195000 = -5.1282e-3, whatever the plane.
  EXPECT_EQ(lignes[1], (std::vector<std::string>{"11", "0.1000", "-0.3000", "0.00000E+00", "0.0000",
                                                 "-0.51282E-02", "-1000.0"}));
}

// A cable bonded by the weighted law with rho = 0.5: tensioned to 1000 MPa
// (strain -1000 / 195000 = -5.128205e-3), bonded where its concrete is at
// 2e-4, then shown under a uniform 6e-4. Its concrete moved by 4e-4 since
// bonding, of which half reaches it: -1000 + 0.5 x 195000 x 4e-4 = -961 MPa,
// the law's stress at -5.128205e-3 + 0.5 x 4e-4 = -4.928205e-3. Its
// over-tension is half the law's at the section's 6e-4: 0.5 x 117 = 58.5.
TEST(CableTables, WeightedCableShowsWeightedValues) {
  ChecksRun run(kCables);
  const std::int32_t section = run.preparer("SC");
  KVO_DESACTIVER_CABLES_SECTION("SC");
  const std::vector<std::string> noms = {"P"};
  const std::vector<std::int32_t> zones = {cable(11)};
  const std::vector<double> tensions = {-1000.0};
  KVO_TENDRE_CABLES(section, ChecksRun::etat("T15", "ELS_QP"), false, noms, zones, tensions);
  SC2_STATUT statut;
  const std::array<double, 3> injection = {2e-4, 0.0, 0.0};
  SC2_INJECTER_CABLE_METHODE_BP_EC(section, cable(11), 0.5, injection, statut);
  ASSERT_EQ(statut.code, 0);
  editer(section, {6e-4, 0, 0});
  const auto lignes = lignes_tableaux(run.txt(), 7);
  ASSERT_EQ(lignes.size(), 2U) << run.txt();
  EXPECT_EQ(lignes[1], (std::vector<std::string>{"11", "0.1000", "-0.3000", "0.60000E-03", "58.500",
                                                 "-0.49282E-02", "-961.00"}));
}

TEST(CableTables, AllCablesInactiveGiveTheHeadingAlone) {
  ChecksRun run(kCables);
  const std::int32_t section = run.preparer("SC");
  KVO_DESACTIVER_CABLES_SECTION("SC");
  editer(section, {-0.001, 0, 0});
  EXPECT_EQ(lignes_note(run.txt()).size(), 2U) << run.txt();  // the title and its underline
  EXPECT_NE(run.txt().find("Déformations et contraintes dans :P"), std::string::npos);
  EXPECT_EQ(run.txt().find("Limites"), std::string::npos);
  EXPECT_EQ(run.txt().find("(*)"), std::string::npos);
}

TEST(CableTables, OutOfBoundCableMarksBothStresses) {
  ChecksRun run(kCables);
  const std::int32_t section = run.preparer("SC");
  // -0.008 is below -7.6308e-3: 195000 · -0.008 = -1560 MPa, marked.
  editer(section, {-0.008, 0, 0});
  const auto lignes = lignes_tableaux(run.txt(), 7);
  ASSERT_EQ(lignes.size(), 3U) << run.txt();
  for (std::size_t i = 1; i <= 2; ++i) {
    EXPECT_EQ(lignes[i][3], "-0.80000E-02");
    EXPECT_EQ(lignes[i][4], "H Bornes (-1560.0)");
    EXPECT_EQ(lignes[i][6], "H Bornes (-1560.0)");
  }
  EXPECT_EQ(run.erreurs(), "");
}

// Through the walk over the section's zones: the cables (nested in the
// contour) come before the contour; the duct of another section has none.
TEST(CableTables, SectionWalkOrder) {
  ChecksRun run(kCables);
  const std::int32_t section = run.preparer("SC");
  KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION("SC", section, ChecksRun::etat("BP30", "ELS_QP"), {1e-4, 0, 0});
  EXPECT_TRUE(dans_l_ordre(run.txt(), {"dans :P", "Num_Cable", "dans :BETON", "Num_Point"})) << run.txt();
  EXPECT_TRUE(ChecksRun::puces_fermees());
}

}  // namespace
}  // namespace kvo::testing
