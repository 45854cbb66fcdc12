// The reinforced-concrete justification of the beam of the checks (B30,
// fcd = 0.85 x 30 / 1.5 = 17): the material check of the preamble, the
// pivot C of ultimate efforts, one interaction diagram per entry.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_settings.h"
#include "checks/justification/reinforced_justification.h"
#include "sections/section_calculation.h"
#include "checks/justification_test_support.h"
#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using testing::contient_ligne;

namespace fs = std::filesystem;
using testing::JustificationRun;

// P1 is the resultant on the concrete alone (bars compressed carry nothing)
// of the plane (2.2e-3, 4.8e-3, 0) under fcd 17: N = 0.85 x 2.8958333,
// My = 0.85 x 0.0206163. The gross centroid's strain 2.2e-3 exceeds the
// pivot-C strain 2.0e-3. M1 (My 0.20) stays below MRd = 0.24682.
const std::string kUltime =
    "SOLL LU SECT POUTRE TITR 'ELU' REPE GEOM ETAT ELU DURA SITU SERV POND\n"
    " EFFO G TITR 'P1' N 2.4614583 MY 0.0175239 FIN_EFFO EFFO G TITR 'M1' MY 0.20 FIN_EFFO FIN_ETAT\n"
    " ETAT ELS CARA SITU SERV POND EFFO G TITR 'S1' MY 0.10 FIN_EFFO FIN_ETAT FIN_SOLL\n";

class ReinforcedJustification : public testing::NoteFolderTest {};

TEST_F(ReinforcedJustification, PivotCTurnsAnUltimateEquilibriumIntoNotJustified) {
  JustificationRun run(kUltime + "JUST POUTRE SOLL LU PIVO JUST SOLL LU FIN_JUST\n", dossier_ / "Svg_etude");
  ASSERT_FALSE(run.blocks()) << run.console();
  // Without the pivot C, P1 and M1 balance; with it, P1 is refused.
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(run.recapitulatif, 1, 1)), (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(run.recapitulatif, 2, 1)), (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(run.recapitulatif, 2, 2)), (std::vector<std::int32_t>{0}));
  EXPECT_TRUE(testing::ligne_console(run, "==> Pivot C -BETON : Non justifie")) << run.console();
  EXPECT_TRUE(testing::ligne_console(run, "==> Pivot C - BETON : justifie"));
  // Checked for the two ultimate efforts of the second request only.
  EXPECT_EQ(testing::occurrences(run.txt(), "Justification du pivot C"), 2u);
  EXPECT_TRUE(testing::dans_l_ordre(run.txt(), {"sous LU", "sous LU", "Efforts : P1", "Résultat : Pivot C Depasse",
                                                "Efforts : M1", "Résultat : Pivot C Respecte"}))
      << run.txt();
}

// One diagram per entry, after the entry's last effort.
TEST_F(ReinforcedJustification, InteractionDiagramAfterEachEntry) {
  JustificationRun run(kUltime + "JUST POUTRE INTE SOLL LU FIN_JUST\n", dossier_ / "Svg_etude");
  ASSERT_FALSE(run.blocks()) << run.console();
  EXPECT_EQ(checks_settings().COMPTEUR_DIAGRAMMES, 2);
  EXPECT_TRUE(fs::exists(dossier_ / "Svg_etude" / "POUTRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg"));
  EXPECT_TRUE(fs::exists(dossier_ / "Svg_etude" / "POUTRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELS_CAR_MZ_0_2.svg"));
  EXPECT_TRUE(testing::dans_l_ordre(run.html(), {"Efforts : M1", "ELU_DURABLE_MZ_0_1.svg", "Etat limite : ELS_CAR",
                                                 "Efforts : S1", "ELS_CAR_MZ_0_2.svg"}));
}

// A limit state that a material does not define stops the run before any
// output of the entry.
TEST_F(ReinforcedJustification, UndefinedLimitStateStopsTheRun) {
  JustificationRun run(kUltime, dossier_ / "Svg_etude");
  ASSERT_FALSE(run.blocks()) << run.console();
  EXPECT_RUN_STOP(prepare_section_calculation_or_stop("POUTRE", "ACCIDENT", "ELS_CAR", true, "Justification impossible"),
                  1);
  EXPECT_TRUE(contient_ligne(run.console(), " Erreur de commande : ")) << run.console();
  EXPECT_TRUE(contient_ligne(
      run.console(), "      - Justification impossible - ACCIDENT-ELS_CAR: Non defini pour un des materiaux"));
  EXPECT_TRUE(contient_ligne(run.console(), " ARRET PREMATURE DE KVO"));
  EXPECT_NE(run.error_file().find("Justification impossible - ACCIDENT-ELS_CAR"), std::string::npos);
  EXPECT_EQ(run.console().find("Etat limite"), std::string::npos);
}

}  // namespace
}  // namespace kvo
