// The justification of prestressed sets given by construction phases, by
// weighted laws and by return to state zero, on the real engine: the saved
// states of an entry (all deleted afterwards, whatever the way out), the
// states of the tree, the early end of an entry, the coating checks over
// every cable met in the entry, and the permanent state of earlier cables.
//
// Hand values: SBP as in the prestressed test support; Ecm = 32836.57 MPa.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_settings.h"
#include "checks/prestress_test_support.h"
#include "core/stop.h"
#include "engine/store/state_interface.h"
#include "protocol/protocol_context.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"
#include "support/capture.h"

namespace kvo {
namespace {

using testing::EtatCable;
using testing::JustificationRun;

// A run of the materials (coating coefficient for ELS_CAR when asked) and
// the sections given, the method of the run set before the materials.
struct RunPhases {
  RunPhases(const std::string& blocs, const std::filesystem::path& dossier, bool retour, bool enrobage = false,
            const std::string& sections = testing::kPoutreBP)
      : run(blocs, dossier, testing::materiaux_precontrainte(enrobage) + sections) {
    protocol().GLO_OPTION_RETOUR_ETAT_0 = retour;
    protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
  }
  JustificationRun run;
};

// Whether the engine still holds saved state s of SBP: deleting it gives
// 46010 when absent (the engine of these runs hands its failures back).
bool etat_present(std::int32_t s) {
  SC2_STATUT statut;
  SC2_SUPPRIMER_ETAT(KVO_GET_NUMERO_SC2_SECTION("SBP"), s, statut);
  EXPECT_TRUE(statut.code == 0 || statut.code == 46010) << statut.code;
  return statut.code == 0;
}

std::vector<bool> etats_presents(std::int32_t n) {
  std::vector<bool> out;
  for (std::int32_t s = 1; s <= n; ++s) out.push_back(etat_present(s));
  return out;
}

class PhasedPrestressedJustification : public testing::NoteFolderTest,
                                       public ::testing::WithParamInterface<bool> {};

// Two phases on the concrete, net of both holes (A = 0.1492, S = 2.8e-5,
// I = 3.11916e-3): state 1 (G1 + P1, the strand unbonded at -0.72 MN)
// balances at (1.47031e-4, -3.68427e-4); state 2 adds G2 (My 0.05) on the
// section with the strand bonded at n = 195000/Ecm (A 0.1527631,
// S -2.57048e-4, I 3.141964e-3): the increment (8.1558e-7, 4.84698e-4).
// Both methods give the same planes (n = Ep/Ecm makes the permanent state
// the weighted law of rho 1). No saved state remains.
TEST_P(PhasedPrestressedJustification, TwoPhasesOnTheBondedStrand) {
  RunPhases r("SOLL PH2 SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n"
              " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'G1' MY 0.02 FIN_EFFO\n"
              "  EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
              " PHAS 'Phase 2' ZONE BETON FIN_ZONE EFFO G TITR 'G2' MY 0.05 FIN_EFFO FIN_ETAT FIN_SOLL\n"
              "JUST SBP SOLL PH2 FIN_JUST\n",
              dossier_ / "Svg_etude", GetParam(), false, testing::kPoutreBP);
  ASSERT_FALSE(r.run.blocks()) << r.run.console();
  const std::string& txt = r.run.txt();
  EXPECT_TRUE(testing::dans_l_ordre(
      txt, {"Efforts : G1 + P1 - ELS_CAR", "* Ex: 0.14703E-03", "Efforts : G2 - ELS_CAR", "* Ex: 0.81558E-06", "* Ry: 0.48470E-03"}))
      << txt;
  EXPECT_TRUE(testing::ligne_console(r.run, " ===> Rappel etat : G1 + P1 - ELS_CAR-EXPLOITATION_SERVICE"));
  EXPECT_TRUE(testing::ligne_console(r.run, " ===> Activation des zones avec remanence des deformations:  BETON"));
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(r.run.recapitulatif, 1, 1, 2)),
            (std::vector<std::int32_t>{0}));
  EXPECT_EQ(etats_presents(2), (std::vector<bool>{false, false}));
}

// A strand tensioned in phase 1 and named again in phase 2: state 2
// rebuilds state 1, the strand is already active, the run stops; the saved
// state is deleted all the same.
TEST_P(PhasedPrestressedJustification, StrandTensionedAgainStopsTheRun) {
  RunPhases r("SOLL PH2 SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n"
              " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'G1' MY 0.02 FIN_EFFO\n"
              "  EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
              " PHAS 'Phase 2' ZONE BETON FIN_ZONE EFFO G TITR 'G2' MY 0.05 FIN_EFFO\n"
              "  EFFO P TITR 'P2' N 0.0 TENS PREC CAB POIN 1 TENS 1100 INJE 1.0 FIN_TENS FIN_EFFO FIN_ETAT FIN_SOLL\n"
              "JUST SBP SOLL PH2 FIN_JUST\n",
              dossier_ / "Svg_etude", GetParam());
  EXPECT_RUN_STOP(r.run.blocks(), 1);
  EXPECT_TRUE(testing::ligne_console(r.run, " ===> Rappel etat : G1 + P1 - ELS_CAR-EXPLOITATION_SERVICE"));
  EXPECT_TRUE(testing::contient_ligne(r.run.console(), "      - Cable deja tendu dans une phase precedente : CAB"))
      << r.run.console();
  EXPECT_TRUE(testing::ligne_console(r.run, "ARRET PREMATURE DE KVO"));
  EXPECT_EQ(etats_presents(2), (std::vector<bool>{false, false}));
}

// A state not justified ends its entry: its row and the rows of the
// variable efforts of its phase, marked 1, the latter linked to its account;
// the next entry runs normally.
TEST_P(PhasedPrestressedJustification, StateNotJustifiedEndsItsEntry) {
  RunPhases r("SOLL PH2 SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n"
              " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'G1' MY 0.6 FIN_EFFO\n"
              "  EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
              "  EFFO Q TITR 'Q1' MY 0.01 FIN_EFFO\n"
              " PHAS 'Phase 2' ZONE BETON FIN_ZONE EFFO G TITR 'G2' MY 0.05 FIN_EFFO FIN_ETAT\n"
              " ETAT ELS CARA SITU SERV POND\n"
              " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'G3' MY 0.02 FIN_EFFO\n"
              "  EFFO P TITR 'P3' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO FIN_ETAT FIN_SOLL\n"
              "JUST SBP SOLL PH2 FIN_JUST\n",
              dossier_ / "Svg_etude", GetParam());
  ASSERT_FALSE(r.run.blocks()) << r.run.console();
  const auto& lignes = testing::efforts_recapitules(r.run.recapitulatif, 1, 1, 1);
  EXPECT_EQ(testing::marques(lignes), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(lignes.at(1).m_numero_sommaire, lignes.at(0).m_numero_sommaire);
  EXPECT_EQ(r.run.txt().find("+ Q1"), std::string::npos);
  EXPECT_EQ(r.run.txt().find("Phase : Phase 2"), std::string::npos);
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(r.run.recapitulatif, 1, 2, 1)),
            (std::vector<std::int32_t>{0}));
  EXPECT_EQ(etats_presents(1), (std::vector<bool>{false}));
}

// Two combinations in phase 1 and three in phase 2: states 1 and 2, then 3
// to 5 under state 1 and 6 to 8 under state 2, each parent recalled before
// its children; all deleted at the end, also when state 4 ends the entry.
TEST_P(PhasedPrestressedJustification, TreeOfEightStates) {
  for (const char* my : {"0.02", "5.0"}) {
    SCOPED_TRACE(my);
    RunPhases r(std::string("SOLL PH2 SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n"
                            " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'GA' MY 0.02 FIN_EFFO\n"
                            "  EFFO G TITR 'GB' MY 0.03 FIN_EFFO\n"
                            "  EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
                            " PHAS 'Phase 2' ZONE BETON FIN_ZONE EFFO G TITR 'G1' MY 0.01 FIN_EFFO\n"
                            "  EFFO G TITR 'G2' MY ") +
                    my +
                    " FIN_EFFO EFFO G TITR 'G3' MY 0.03 FIN_EFFO FIN_ETAT FIN_SOLL\n"
                    "JUST SBP SOLL PH2 FIN_JUST\n",
                dossier_ / "Svg_etude", GetParam());
    ASSERT_FALSE(r.run.blocks()) << r.run.console();
    const std::string& c = r.run.console();
    const bool entier = std::string(my) == "0.02";
    if (entier) {
      EXPECT_TRUE(testing::dans_l_ordre(
          c, {"Nouvel etat : GA + P1", "Nouvel etat : GB + P1", "Rappel etat : GA + P1", "Nouvel etat : G1",
              "Nouvel etat : G2", "Nouvel etat : G3", "Rappel etat : GB + P1", "Nouvel etat : G1", "Nouvel etat : G2",
              "Nouvel etat : G3"}))
          << c;
      EXPECT_EQ(testing::marques(testing::efforts_recapitules(r.run.recapitulatif, 1, 1, 2)),
                (std::vector<std::int32_t>(6, 0)));
    } else {
      EXPECT_EQ(c.find("Rappel etat : GB + P1"), std::string::npos) << c;
      EXPECT_EQ(testing::marques(testing::efforts_recapitules(r.run.recapitulatif, 1, 1, 2)),
                (std::vector<std::int32_t>{0, 1}));
    }
    EXPECT_EQ(etats_presents(8), std::vector<bool>(8, false));
    TearDown();
    SetUp();
  }
}

// The coating checks of a state and of a variable effort cover every cable
// met so far in the entry, other branches included: with a coefficient of
// 10 (limit 10 fctm = 29 MPa, far above the stresses of a few MPa) each
// examined cable fails at its ten circle points. The loads keep every state
// and combination in equilibrium: the concrete of the wire's branch carries
// 0.2 MN at the eccentricity 0.1, then 0.05 under G2 and 0 under G2 + Q;
// that of the strand's branch 0.72 MN at -0.08, then -0.094 and -0.108.
// Phase 1 tensions the strand in state 1 (10 failing points), the wire in
// state 2 (both examined: 20); each of the two states of phase 2 and each
// of their variable combinations examines both: 4 x 20. Six checks, 110
// failing points, and every state and combination not justified.
TEST_P(PhasedPrestressedJustification, CoatingChecksCoverEveryCableOfTheEntry) {
  const std::string materiaux =
      "MATE BETO C30P TITR 'C30/37 BP' FCK 30 PREC OUI FATI TOUS NON\n"
      "  SITU EXPL SERV TITR 'S' PARA COEF ELS CARA ENRO 10.0 FIN_PARA FIN_SITU\n"
      "FIN_MATE\n"
      "MATE PREC T15 TITR 'Torons' FP01 1640 FPK 1860 FIN_MATE\n"
      "MATE PREC F16 TITR 'Fils' FP01 1500 FPK 1770 TYPE FIL FIN_MATE\n";
  JustificationRun run("SOLL PH2 SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n"
                       " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'G1' MY 0.0 FIN_EFFO\n"
                       "  EFFO P TITR 'PC' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
                       "  EFFO P TITR 'PF' N 0.0 TENS PREC FIL POIN 2 TENS 1000 INJE 1.0 FIN_TENS FIN_EFFO\n"
                       " PHAS 'Phase 2' ZONE BETON FIN_ZONE EFFO G TITR 'G2' MY -0.01 FIN_EFFO\n"
                       "  EFFO Q TITR 'Q' MY -0.01 FIN_EFFO FIN_ETAT FIN_SOLL\n"
                       "JUST SBP SOLL PH2 FIN_JUST\n",
                       dossier_ / "Svg_etude", materiaux + testing::kPoutreBP);
  protocol().GLO_OPTION_RETOUR_ETAT_0 = GetParam();
  ASSERT_FALSE(run.blocks()) << run.console();
  EXPECT_EQ(testing::occurrences(run.txt(), "Justification zone d'enrobage des cables injectes"), 6u);
  EXPECT_EQ(testing::occurrences(run.txt(), "Contrainte limite depassee"), 110u) << run.txt();
  EXPECT_EQ(testing::occurrences(run.console(), "==> Zone d'enrobage de precontrainte : Certaines zones ne sont pas justifiees"),
            6u);
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(run.recapitulatif, 1, 1, 1)),
            (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(run.recapitulatif, 1, 1, 2)),
            (std::vector<std::int32_t>{1, 1, 1, 1}));
}

// The strand with two points: point 1 at z = -0.08 tensioned in phase 1
// (rho 1), point 3 at z = -0.15 in phase 2 (rho 0.5, or not injected). The
// concrete net of both holes (A = 0.1488, S = 6e-4 (0.08 + 0.15) = 1.38e-4,
// I = 3.125e-3 - 6e-4 (0.08² + 0.15²) = 3.10766e-3) carries in state 1
// N = 0.72, My = 0.02 - 0.0576; εi1 is its strain at point 1. The permanent
// state of phase 2 acts on every active strand: point 1 takes the mean rho
// of phase 2 and keeps m2 = -1200/195000 - εi1 (its concrete stress read
// again at εi1 under the linear law), m4 = -1200/195000 for the share
// 1 - 0.5 that keeps the tension; without any rho in phase 2 point 1 keeps
// the bond in force, 1 (m4 = m2), and point 3 stays unbonded.
TEST_F(PhasedPrestressedJustification, PermanentStateActsAgainOnEarlierCables) {
  const std::string section =
      "SECT SBP TITR 'Poutre BP'\n"
      " CONT BETON TITR 'Beton' MATE C30P RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 NUME 3 Y 0.0 Z -0.15 FIN_POIN FIN_PREC\n"
      " FIN_CONT\n"
      "FIN_SECT\n";
  const double a = 0.1488, sm = 1.38e-4, i = 3.10766e-3;
  const double n = 0.72 / testing::kEcm, m = (0.02 - 0.0576) / testing::kEcm;
  const double det = a * i - sm * sm;
  const double epsi1 = (i * n - sm * m) / det - 0.08 * (a * m - sm * n) / det;
  const double m2 = -1200.0 / testing::kEpToron - epsi1;
  struct Cas {
    const char* injection;
    double m1_point1;
    double m1_point3;
  };
  for (const Cas c : {Cas{"INJE 0.5", 0.5, 0.5}, Cas{"NON_", 1.0, 0.0}}) {
    SCOPED_TRACE(c.injection);
    RunPhases r(std::string("SOLL PH2 SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n"
                            " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'G1' MY 0.02 FIN_EFFO\n"
                            "  EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
                            " PHAS 'Phase 2' ZONE BETON FIN_ZONE EFFO G TITR 'G2' MY 0.0 FIN_EFFO\n"
                            "  EFFO P TITR 'P2' N 0.0 TENS PREC CAB POIN 3 TENS 1200 ") +
                    c.injection +
                    " FIN_TENS FIN_EFFO FIN_ETAT FIN_SOLL\n"
                    "JUST SBP SOLL PH2 FIN_JUST\n",
                dossier_ / "Svg_etude", true, false, section);
    ASSERT_FALSE(r.run.blocks()) << r.run.console();
    const std::int32_t numero = KVO_GET_NUMERO_SC2_SECTION("SBP");
    const EtatCable p1 = testing::lire_cable(numero, KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1));
    const EtatCable p3 = testing::lire_cable(numero, KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 3));
    EXPECT_EQ(p1.m1, c.m1_point1);
    EXPECT_NEAR(p1.m2, m2, 1e-9);
    EXPECT_NEAR(p1.m4, c.m1_point1 == 1.0 ? m2 : -1200.0 / testing::kEpToron, 1e-9);
    EXPECT_EQ(p3.m1, c.m1_point3);
    EXPECT_EQ(r.run.txt().find("NaN"), std::string::npos);
    EXPECT_EQ(r.run.txt().find("nan"), std::string::npos);
    TearDown();
    SetUp();
  }
}

// The interaction diagrams of a phased entry: one per justified state of the
// last phase, none in the other phases; a state tensioning cables places its
// own efforts with the variable ones, a state without cables each of its
// combinations, under the title of the state or of the combination.
TEST_P(PhasedPrestressedJustification, OneDiagramPerStateOfTheLastPhase) {
  RunPhases r("SOLL PH2 SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n"
              " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'G1' MY 0.02 FIN_EFFO\n"
              "  EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
              "  EFFO Q TITR 'Q1' MY 0.01 FIN_EFFO\n"
              " PHAS 'Phase 2' ZONE BETON FIN_ZONE EFFO G TITR 'GA' MY 0.01 FIN_EFFO\n"
              "  EFFO G TITR 'GB' MY 0.02 FIN_EFFO EFFO Q TITR 'Q2' MY 0.01 FIN_EFFO FIN_ETAT FIN_SOLL\n"
              "JUST SBP INTE SOLL PH2 FIN_JUST\n",
              dossier_ / "Svg_etude", GetParam());
  ASSERT_FALSE(r.run.blocks()) << r.run.console();
  EXPECT_EQ(checks_settings().COMPTEUR_DIAGRAMMES, 2);
  const std::string& html = r.run.html();
  EXPECT_TRUE(testing::dans_l_ordre(html, {"Efforts : GA - ELS_CAR", "Efforts : GA - ELS_CAR-EXPLOITATION_SERVICE + Q2",
                                           "_MZ_0_1.svg", "Efforts : GB - ELS_CAR", "_MZ_0_2.svg"}))
      << html;
  EXPECT_NE(html.find("GA - ELS_CAR-EXPLOITATION_SERVICE + Q2 - ELS_CAR-EXPLOITATION_SERVICE"), std::string::npos);
  EXPECT_EQ(html.find(">N_R<"), std::string::npos);
}

// An entry of 11 + 11^2 + ... + 11^6 = 1 948 716 states on the 3 engine zones
// of SBP (the concrete and two cables) exceeds
// the limit of 4 000 000: refused before any output of the entry.
TEST_P(PhasedPrestressedJustification, TooManyStatesStopBeforeTheEntry) {
  std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n";
  for (int j = 1; j <= 6; ++j) {
    soll += " PHAS 'Phase " + std::to_string(j) + "' ZONE BETON FIN_ZONE\n";
    for (int g = 1; g <= 11; ++g) soll += "  EFFO G TITR 'G" + std::to_string(g) + "' MY 0.01 FIN_EFFO\n";
  }
  RunPhases r(soll + "FIN_ETAT FIN_SOLL\nJUST SBP SOLL PH FIN_JUST\n", dossier_ / "Svg_etude", GetParam());
  EXPECT_RUN_STOP(r.run.blocks(), 1);
  EXPECT_TRUE(testing::contient_ligne(
      r.run.console(), "      - Justification impossible - phasage trop grand : 1948716 etats x 3 zones > 4000000"))
      << r.run.console();
  EXPECT_EQ(r.run.console().find("Etat limite"), std::string::npos);
}

// A strand tensioned by both combinations of phase 1 is listed twice: the
// first state examines it once, the second twice, and each state of phase 2
// and each of their variable combinations twice, every time failing
// (coefficient 10 as above): 10 + 20 + 4 x 20 failing points, the strand
// alone in the entry.
TEST_P(PhasedPrestressedJustification, CoatingChecksExamineARepeatedCableEachTime) {
  const std::string materiaux =
      "MATE BETO C30P TITR 'C30/37 BP' FCK 30 PREC OUI FATI TOUS NON\n"
      "  SITU EXPL SERV TITR 'S' PARA COEF ELS CARA ENRO 10.0 FIN_PARA FIN_SITU\n"
      "FIN_MATE\n"
      "MATE PREC T15 TITR 'Torons' FP01 1640 FPK 1860 FIN_MATE\n"
      "MATE PREC F16 TITR 'Fils' FP01 1500 FPK 1770 TYPE FIL FIN_MATE\n";
  JustificationRun run("SOLL PH2 SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n"
                       " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'GA' MY 0.0 FIN_EFFO\n"
                       "  EFFO G TITR 'GB' MY -0.01 FIN_EFFO\n"
                       "  EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
                       " PHAS 'Phase 2' ZONE BETON FIN_ZONE EFFO G TITR 'G2' MY 0.0 FIN_EFFO\n"
                       "  EFFO Q TITR 'Q' MY -0.01 FIN_EFFO FIN_ETAT FIN_SOLL\n"
                       "JUST SBP SOLL PH2 FIN_JUST\n",
                       dossier_ / "Svg_etude", materiaux + testing::kPoutreBP);
  protocol().GLO_OPTION_RETOUR_ETAT_0 = GetParam();
  ASSERT_FALSE(run.blocks()) << run.console();
  EXPECT_EQ(testing::occurrences(run.txt(), "Justification zone d'enrobage des cables injectes"), 6u);
  EXPECT_EQ(testing::occurrences(run.txt(), "Contrainte limite depassee"), 110u) << run.txt();
}

// Two contours: B1 (0.3 x 0.25 below z = 0, holding the strand at z = -0.08)
// in phase 1, B2 (0.3 x 0.24 from z = 0.01 to 0.25) alone in phase 2. The
// zones of phase 2 meet none of phase 1: B2 is switched on alone, without
// the saved state of its parent, and solicited under its own effort only:
// N 0.5 MN at the centroid of B2 (z = 0.13) gives the uniform strain
// 0.5 / (Ecm x 0.072) = 2.11485e-4 (the curvature left by the search is
// of the order of 1e-10).
TEST_P(PhasedPrestressedJustification, DisjointPhaseStartsFromItsOwnZones) {
  const std::string section =
      "SECT SBP TITR 'Deux contours'\n"
      " CONT B1 TITR 'Bas' MATE C30P POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.0"
      " NUME 4 Y -0.15 Z 0.0 FIN_POIN\n"
      "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 10 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n"
      " FIN_CONT\n"
      " CONT B2 TITR 'Haut' MATE C30P POIN NUME 5 Y -0.15 Z 0.01 NUME 6 Y 0.15 Z 0.01 NUME 7 Y 0.15 Z 0.25"
      " NUME 8 Y -0.15 Z 0.25 FIN_POIN FIN_CONT\n"
      "FIN_SECT\n";
  RunPhases r("SOLL PH2 SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n"
              " PHAS 'Phase 1' ZONE B1 FIN_ZONE EFFO G TITR 'G1' N 0.1 FIN_EFFO\n"
              "  EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 10 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
              " PHAS 'Phase 2' ZONE B2 FIN_ZONE EFFO G TITR 'G2' N 0.5 MY 0.065 FIN_EFFO FIN_ETAT FIN_SOLL\n"
              "JUST SBP SOLL PH2 FIN_JUST\n",
              dossier_ / "Svg_etude", GetParam(), false, section);
  ASSERT_FALSE(r.run.blocks()) << r.run.console();
  EXPECT_TRUE(testing::ligne_console(r.run, " ===> Activation des zones sans remanence des deformations:  B2"))
      << r.run.console();
  EXPECT_TRUE(testing::dans_l_ordre(r.run.console(), {"Nouvel etat : G2", "Efforts N : 0.50000         My : 0.65000E-01"}));
  EXPECT_TRUE(testing::dans_l_ordre(r.run.txt(), {"Efforts : G2 - ELS_CAR", "* Ex: 0.21149E-03"}))
      << r.run.txt();
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(r.run.recapitulatif, 1, 1, 2)),
            (std::vector<std::int32_t>{0}));
}

INSTANTIATE_TEST_SUITE_P(Methods, PhasedPrestressedJustification, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "RetourEtatZero" : "Ponderation");
                         });

}  // namespace
}  // namespace kvo
