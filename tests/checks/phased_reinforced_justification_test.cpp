// The phased justification of the beam of the checks: strains carried from
// phase to phase, a zone named twice, the end of an entry at its first
// state refused, the diagrams of the last phase and the limit on the size
// of the state tree.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_settings.h"
#include "checks/justification_test_support.h"
#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using testing::contient_ligne;

namespace fs = std::filesystem;
using testing::JustificationRun;

// Two phases on BETON under ELS_CAR (Ecm = 22000 (38/10)^0.3 = 32836.6; bars
// compressed carry nothing): state 1 under N = 1.0 alone: 1 / (0.15 Ecm) =
// 2.0303e-4; state 2 with BETON carrying it, under N = 1.5 and My = 0.02:
// increment 1.5 / (0.15 Ecm) - 2.0303e-4 = 1.0151e-4 and 0.02 / (Ecm x 0.3 x
// 0.5^3 / 12) = 1.9490e-4; BETON then carries 3.0454e-4.
std::string phases(const std::string& zones_phase_2) {
  return "SOLL PH SECT POUTRE PHAS TITR 'Phases' REPE GEOM ETAT ELS CARA SITU SERV POND\n"
         " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'G1' N 1.0 FIN_EFFO\n"
         " PHAS 'Phase 2' ZONE " +
         zones_phase_2 + " FIN_ZONE EFFO G TITR 'G2' N 0.5 MY 0.02 FIN_EFFO FIN_ETAT FIN_SOLL\n";
}

class PhasedJustification : public testing::NoteFolderTest {};

TEST_F(PhasedJustification, ZonesCarryTheirStrainsAndANameTwiceCountsOnce) {
  for (const std::string zones : {"BETON", "BETON BETON"}) {
    JustificationRun run(phases(zones) + "JUST POUTRE SOLL PH FIN_JUST\n", dossier_ / "Svg_etude");
    ASSERT_FALSE(run.blocks()) << run.console();
    EXPECT_TRUE(testing::dans_l_ordre(
        run.txt(), {"Phase : Phase 1", "Efforts : G1", "Ex: 0.20303E-03", "Phase : Phase 2", "Efforts : G2",
                    "===> Rappel etat : G1 - ELS_CAR-EXPLOITATION_SERVICE", "Nx: 1.5000", "My: 0.20000E-01",
                    "Ex: 0.10151E-03", "Ry: 0.19490E-03", "Déformation totale de la zone", "Ex: 0.30454E-03"}))
        << zones << "\n"
        << run.txt();
    EXPECT_TRUE(contient_ligne(run.console(), "  ===> Activation des zones avec remanence des deformations:  BETON" +
                                                  std::string(zones == "BETON" ? "" : " BETON")))
        << run.console();
    EXPECT_EQ(testing::marques(testing::efforts_recapitules(run.recapitulatif, 1, 1, 2)),
              (std::vector<std::int32_t>{0}));
  }
}

// State 1 under N = 10 exceeds the characteristic bound of the concrete
// (0.15 x 0.6 x 30 = 2.7 MN at most): the entry ends there, the next entry
// runs. Its last phase draws one diagram per state, with its Q effort.
TEST_F(PhasedJustification, RefusedStateEndsItsEntryOnly) {
  JustificationRun run(
      "SOLL PH SECT POUTRE PHAS TITR 'Phases' REPE GEOM ETAT ELS CARA SITU SERV POND\n"
      " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'G1' N 10.0 FIN_EFFO EFFO Q TITR 'Q1' N 0.1 FIN_EFFO\n"
      " PHAS 'Phase 2' ZONE BETON FIN_ZONE EFFO G TITR 'G2' N 0.5 FIN_EFFO FIN_ETAT\n"
      " ETAT ELS CARA SITU SERV POND\n"
      " PHAS 'Phase A' ZONE BETON FIN_ZONE EFFO G TITR 'GA' N 1.0 FIN_EFFO\n"
      " PHAS 'Phase B' ZONE BETON FIN_ZONE EFFO G TITR 'GB' N 0.5 FIN_EFFO EFFO G TITR 'GC' N 0.2 FIN_EFFO\n"
      "  EFFO Q TITR 'QB' N 0.1 FIN_EFFO FIN_ETAT FIN_SOLL\n"
      "JUST POUTRE INTE SOLL PH FIN_JUST\n",
      dossier_ / "Svg_etude");
  ASSERT_FALSE(run.blocks()) << run.console();
  const std::string& c = run.console();
  EXPECT_TRUE(contient_ligne(c, " ==> Non Equilibre sous :G1 - ELS_CAR-EXPLOITATION_SERVICE")) << c;
  EXPECT_EQ(c.find("Charge  Q : Q1"), std::string::npos);
  EXPECT_EQ(c.find("Phase : Phase 2"), std::string::npos);
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(run.recapitulatif, 1, 1, 1)), (std::vector<std::int32_t>{1}));
  // Entry 2: GA, then GB and GB + QB, GC and GC + QB.
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(run.recapitulatif, 1, 2, 2)),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
  EXPECT_TRUE(testing::dans_l_ordre(c, {"Phase : Phase A", "Nouvel etat : GA", "Phase : Phase B", "Rappel etat : GA",
                                        "Nouvel etat : GB", "Charge  Q : QB", "Efforts N : 1.6000",
                                        "Nouvel etat : GC", "Efforts N : 1.2000", "Charge  Q : QB",
                                        "Efforts N : 1.3000"}))
      << c;
  EXPECT_EQ(checks_settings().COMPTEUR_DIAGRAMMES, 2);
  EXPECT_TRUE(fs::exists(dossier_ / "Svg_etude" / "POUTRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELS_CAR_MZ_0_2.svg"));
  // The combination's point is listed under its title.
  EXPECT_NE(run.html().find("GB - ELS_CAR-EXPLOITATION_SERVICE + QB - ELS_CAR-EXPLOITATION_SERVICE"),
            std::string::npos);
}

// Six phases of 16 permanent efforts: 16 + 16^2 + ... + 16^6 = 17 895 696
// states on the beam's 2 engine zones (the concrete and its bars) exceed
// 4 000 000: the run stops before any output of the entry.
TEST_F(PhasedJustification, TooManyStatesStopBeforeTheEntry) {
  std::string soll = "SOLL PH SECT POUTRE PHAS TITR 'Phases' REPE GEOM ETAT ELS CARA SITU SERV POND\n";
  for (int j = 1; j <= 6; ++j) {
    soll += " PHAS 'P" + std::to_string(j) + "' ZONE BETON FIN_ZONE\n";
    for (int g = 1; g <= 16; ++g) soll += "  EFFO G TITR 'G" + std::to_string(g) + "' N 0.1 FIN_EFFO\n";
  }
  JustificationRun run(soll + "FIN_ETAT FIN_SOLL\nJUST POUTRE SOLL PH FIN_JUST\n", dossier_ / "Svg_etude");
  EXPECT_RUN_STOP(run.blocks(), 1);
  EXPECT_TRUE(contient_ligne(
      run.console(), "      - Justification impossible - phasage trop grand : 17895696 etats x 2 zones > 4000000"))
      << run.console();
  EXPECT_TRUE(contient_ligne(run.console(), " ARRET PREMATURE DE KVO"));
  EXPECT_EQ(run.console().find("Etat limite"), std::string::npos);
}

}  // namespace
}  // namespace kvo
