// The walk over a section's zones and the chapter of a contour or a
// reinforcement zone.
#include "checks/zone_tables.h"

#include <cmath>

#include "checks/checks_test_support.h"
#include "engine/laws/law_interface.h"
#include "engine/store/zone_interface.h"

namespace kvo::testing {
namespace {

// A prestressed beam: cable P1 in the contour, duct G1 holding cable P2;
// the flat zone list is P1, G1, P2, BETON.
const char* const kPrecontrainte =
    "SECT SP TITR 'Precontrainte'\n"
    "  CONT BETON TITR 'Beton' MATE BP30\n"
    "    POIN NUME 1 Y -0.2 Z -0.5 NUME 2 Y 0.2 Z -0.5 NUME 3 Y 0.2 Z 0.5 NUME 4 Y -0.2 Z 0.5 FIN_POIN\n"
    "    PREC P1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 10 Y 0 Z -0.3 FIN_POIN FIN_PREC\n"
    "    GAIN G1 TITR 'Gaine' DIAM 80 POIN NUME 20 Y 0.1 Z -0.3 FIN_POIN\n"
    "      PREC P2 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 21 Y 0.1 Z -0.3 FIN_POIN FIN_PREC\n"
    "    FIN_GAIN\n"
    "  FIN_CONT\n"
    "FIN_SECT\n";

// Returns the zone names in the order their chapters appear in the text note, by taking what
// follows the heading's fixed part. A section without chapters gives an empty vector.
std::vector<std::string> chapitres(const std::string& txt) {
  std::vector<std::string> out;
  const std::string debut = "Déformations et contraintes dans :";
  for (const std::string& l : lignes_note(txt)) {
    const std::size_t p = l.find(debut);
    if (p != std::string::npos) out.push_back(std::string(text::trim_right(l.substr(p + debut.size()))));
  }
  return out;
}

TEST(ZoneTables, ChaptersInTheOrderOfTheZoneListWithoutDuctsOrInactiveZones) {
  {
    ChecksRun run(kPrecontrainte);
    const std::int32_t section = run.preparer("SP");
    KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION("SP", section, ChecksRun::etat("BP30", "ELS_QP"), {1e-4, 0, 0});
    // The duct G1 sits between P1 and P2 in the zone list but gets no chapter, while the cable it
    // holds does.
    EXPECT_EQ(chapitres(run.txt()), (std::vector<std::string>{"P1", "P2", "BETON"}));
    EXPECT_TRUE(ChecksRun::puces_fermees());
  }
  {
    ChecksRun run(kPoutre);
    const std::int32_t section = run.preparer("POUTRE");
    SC2_STATUT statut;
    // The zone has to be switched off before the chapters are written: the walk must then pass
    // over INF and leave BETON alone.
    SC2_ACTIVER_ZONE(section, zone_de(KVO_GET_PT_NOM_ZONE_SECTION("POUTRE", "INF"))->GET_NUMERO_ZONE_SC2(), false,
                     false, statut);
    ASSERT_EQ(statut.code, 0);
    KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION("POUTRE", section, ChecksRun::etat("B30", "ELU_DURABLE"),
                                                {1e-4, 0, 0});
    EXPECT_EQ(chapitres(run.txt()), (std::vector<std::string>{"BETON"}));
  }
}

// A strain equal to the upper bound is within it; the next double is not.
TEST(ZoneTables, BoundIsStrict) {
  // Declared outside the block so the limits outlive the run they are read from, which is closed
  // before the runs of the loop are opened.
  double eps_min = 0.0;
  double eps_max = 0.0;
  {
    ChecksRun run(kPoutre);
    SC2_STATUT statut;
    // The limit is read from the law instead of being typed as 0.0035: the next check but one
    // moves by a single double, so the slightest difference in the stored value would spoil it.
    SC2_LIRE_BORNES_LOI(KVO_GET_MATERIAU_NUMERO_SC2("B30"), ChecksRun::etat("B30", "ELU_DURABLE"), eps_min, eps_max,
                        statut);
  }
  EXPECT_NEAR(eps_max, 0.0035, 1e-9);
  for (const auto& [eps, attendu] : std::vector<std::pair<double, std::string>>{
           {eps_max, "17.000"}, {std::nextafter(eps_max, 1.0), "H Bornes (17.000)"}}) {
    ChecksRun run(kPoutre);
    const std::int32_t section = run.preparer("POUTRE");
    const KVO_ZONE& beton = *zone_de(KVO_GET_PT_NOM_ZONE_SECTION("POUTRE", "BETON"));
    // With both curvatures at zero the strain is eps at every corner, with no rounding from a
    // product with y or z, so the four rows must all agree.
    KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE(beton.GET_NOM_ZONE(), beton, section, beton.GET_NUMERO_ZONE_SC2(),
                                             ChecksRun::etat("B30", "ELU_DURABLE"), {eps, 0, 0});
    const auto lignes = lignes_tableaux(run.txt(), 5);
    ASSERT_EQ(lignes.size(), 5U) << run.txt();
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(lignes[i][4], attendu) << eps;
    // A strain outside the bounds is shown in the table and is not reported as an error.
    EXPECT_EQ(run.erreurs(), "");
  }
}

// The contour's own imposed plane adds to the section's in its total plane
// and its neutral axis: (0.001, 0.002) + (-0.002, 0.002) gives the axis
// z = 0.001 / 0.004 = 0.25.
TEST(ZoneTables, ContourPlaneAndNeutralAxisIncludeTheImposedPlane) {
  ChecksRun run(kPoutre);
  const std::int32_t section = run.preparer("POUTRE");
  const KVO_ZONE& beton = *zone_de(KVO_GET_PT_NOM_ZONE_SECTION("POUTRE", "BETON"));
  SC2_STATUT statut;
  const std::array<double, 3> imposee{0.001, 0.002, 0};
  // Must come before the chapter is written, since the zone's total plane is read at that moment.
  SC2_FIXER_DEFORM_ZONE(section, beton.GET_NUMERO_ZONE_SC2(), false, -1328, imposee, statut);
  ASSERT_EQ(statut.code, 0);
  KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE(beton.GET_NOM_ZONE(), beton, section, beton.GET_NUMERO_ZONE_SC2(),
                                           ChecksRun::etat("B30", "ELU_DURABLE"), {-0.002, 0.002, 0});
  const std::vector<std::string> items = puces(run.txt());
  // Ex is 0.001 - 0.002 = -0.001 and Ry is 0.002 + 0.002 = 0.004. If the imposed plane were left
  // out, the axis would be at 0.002 / 0.002 = 1 instead of 0.25, so the last check tells the two
  // apart.
  EXPECT_EQ(apres(items, "Ex: "), "-0.10000E-02");
  EXPECT_EQ(apres(items, "Ry: "), "0.40000E-02");
  EXPECT_EQ(apres(items, "Ordonnée de l'axe neutre (repère géométrique) : z="), "0.25000E+00");
}

}  // namespace
}  // namespace kvo::testing
