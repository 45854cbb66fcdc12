#include "dimensioning/phased_pass.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/prestress_steps.h"
#include "dimensioning/dimensioning_test_support.h"
#include "engine/store/state_interface.h"
#include "engine/store/zone_interface.h"
#include "protocol/protocol_context.h"
#include "support/capture.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// The prestressed beam: C30 prestressed, the strand CAB at z = -0.08 and
// three designable HA25 at z = -0.2, all in the contour BETON.
const std::string kPoutre =
    "SECT SBP TITR 'Poutre BP'\n"
    " CONT BETON TITR 'Beton' MATE CP30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
    "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n"
    "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 DIME OUI\n"
    "   POIN NUME 2 Y -0.1 Z -0.2 NUME 3 Y 0.0 Z -0.2 NUME 4 Y 0.1 Z -0.2 FIN_POIN\n"
    "  FIN_FERR\n"
    " FIN_CONT\n"
    "FIN_SECT\n";

// One entry of two phases on BETON: A1, A2 in phase 1, B1, B2, B3 in
// phase 2, each a G+P effort without tension, then the text given (Q
// efforts of phase 2, or a further phase).
std::string entree(const std::string& etat, const std::string& suite = "") {
  return " ETAT " + etat + " POND\n"
         "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
         "   EFFO GP TITR 'A1' MY 0.01 FIN_EFFO\n"
         "   EFFO GP TITR 'A2' MY 0.02 FIN_EFFO\n"
         "  PHAS 'Phase 2' ZONE BETON FIN_ZONE\n"
         "   EFFO GP TITR 'B1' N 0.1 FIN_EFFO\n"
         "   EFFO GP TITR 'B2' N 0.2 FIN_EFFO\n"
         "   EFFO GP TITR 'B3' N 0.3 FIN_EFFO\n" +
         suite + " FIN_ETAT\n";
}

// The design step's engine call: records the states and efforts handed
// over and the first law-modification value of the cables named in each
// saved state, while the states exist; designs nothing.
struct AppelEnregistre {
  bool appele = false;
  std::vector<std::int32_t> etats;
  std::vector<std::array<double, 3>> efforts;
  std::vector<std::int32_t> cables;
  std::map<std::int32_t, std::vector<double>> m1;  // by state, one per cable
  std::map<std::int32_t, std::vector<std::array<double, 3>>> m234;  // m2, m3, m4 likewise
  AppelDimensionnement appel() {
    return [this](std::int32_t section, std::span<const std::int32_t>, std::span<const std::int32_t> etat,
                  const DiagramTable& e, std::optional<std::int32_t>, SC2_STATUT& s) {
      appele = true;
      etats.assign(etat.begin(), etat.end());
      for (std::int32_t j = 0; j < e.colonnes(); ++j) efforts.push_back({e(0, j), e(1, j), e(2, j)});
      for (const std::int32_t k : etats) {
        if (cables.empty() || m1.count(k) != 0) continue;
        std::array<double, 3> plan{};
        SC2_STATUT f;
        SC2_RAPPELLER_ETAT(section, k, plan, f);
        for (const std::int32_t zone : cables) {
          double v1 = 0.0, v2 = 0.0, e3 = 0.0, e4 = 0.0, z1 = 0.0, z2 = 0.0;
          SC2_LIRE_MODIF_LOIS_ZONE(section, zone, v1, v2, e3, e4, z1, z2, f);
          m1[k].push_back(v1);
          m234[k].push_back({v2, e3, e4});
        }
      }
      s = {0, 0};
    };
  }
};

std::int32_t passer(LiaisonCables l, const std::string& soll, AppelEnregistre& appel, TravailPhasage* travail) {
  DimeRun::preparer("SBP");
  dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
  std::int32_t statut = 0;
  UTL_02_DEBUT_PUCE();
  KVO_DIMENSIONNER_PHASAGE(jeu_dime("SBP", soll, l), true, statut, appel.appel(), travail);
  UTL_02_FIN_PUCE();
  return statut;
}

void expect_etats_supprimes(std::int32_t n) {
  const std::int32_t section = KVO_GET_NUMERO_SC2_SECTION("SBP");
  for (std::int32_t k = 1; k <= n; ++k) {
    SC2_STATUT s;
    SC2_CREER_ETAT(section, k, std::array<double, 3>{0.0, 0.0, 0.0}, s);
    EXPECT_EQ(s.code, 0) << "state " << k;
    SC2_SUPPRIMER_ETAT(section, k, s);
  }
}

std::int32_t occurrences(const std::string& texte, const std::string& piece) {
  std::int32_t n = 0;
  for (std::size_t k = texte.find(piece); k != std::string::npos; k = texte.find(piece, k + piece.size())) ++n;
  return n;
}

const std::vector<LiaisonCables> kLiaisons = {LiaisonCables::Ponderation, LiaisonCables::RetourEtatZero};

// Two entries of two phases with 2 and 3 P efforts and no Q effort: 2 + 6
// states per entry, the second entry's saved as 9 to 16, the states of
// phase 2 built on 1, 1, 1, 2, 2, 2 with the chain's summed efforts; 16
// design efforts in one design step, each in its own state.
TEST(PhasedPass, TwoEntriesOfTwoPhasesBuildSixteenStates) {
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n" +
                           entree("ELU DURA SITU SERV") + entree("ELS CARA SITU SERV") + "FIN_SOLL\n";
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(kPoutre + soll + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
    AppelEnregistre appel;
    TravailPhasage travail;
    EXPECT_EQ(passer(l, "PH", appel, &travail), PASSE_DIMENSIONNEE);
    std::vector<std::int32_t> un_a_seize;
    for (std::int32_t k = 1; k <= 16; ++k) un_a_seize.push_back(k);
    EXPECT_EQ(appel.etats, un_a_seize);
    // A1 (0, 0.01), A2 (0, 0.02); then A1 + B1..B3, A2 + B1..B3.
    const std::vector<std::array<double, 3>> attendus = {
        {0.0, 0.01, 0.0}, {0.0, 0.02, 0.0}, {0.1, 0.01, 0.0}, {0.2, 0.01, 0.0},
        {0.3, 0.01, 0.0}, {0.1, 0.02, 0.0}, {0.2, 0.02, 0.0}, {0.3, 0.02, 0.0}};
    ASSERT_EQ(appel.efforts.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k)
      for (std::size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(appel.efforts[k][c], attendus[k % 8][c], 1e-7) << k << " " << c;
    // Each parent of phase 2 recalls its one chain state once per entry;
    // phase 1 recalls nothing.
    const std::string console = run.console_apres();
    EXPECT_EQ(occurrences(console, " ===> Rappel etat : A1\n"), 2);
    EXPECT_EQ(occurrences(console, " ===> Rappel etat : A2\n"), 2);
    EXPECT_EQ(occurrences(console, " ===> Rappel etat : "), 4);
    EXPECT_EQ(occurrences(console, " ===> Activation des zones avec remanence des deformations:  BETON"), 12);
    EXPECT_EQ(occurrences(console, " ===> Charge  Q : "), 0);
    EXPECT_EQ(travail.solicitations, 16);
    EXPECT_EQ(travail.etats, 16);
    expect_etats_supprimes(16);
  }
}

// Q efforts in phase 2 only: 2 x 1 + 6 x 2 = 14 design efforts, each Q
// effort added to its state's efforts and announced on the console.
TEST(PhasedPass, QEffortsOfAPhaseMultiplyItsStatesDesignEfforts) {
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n" +
                           entree("ELU DURA SITU SERV",
                                  "   EFFO Q TITR 'Q1' MY 0.05 FIN_EFFO\n   EFFO Q TITR 'Q2' MZ 0.01 FIN_EFFO\n") +
                           "FIN_SOLL\n";
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(kPoutre + soll + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
    AppelEnregistre appel;
    EXPECT_EQ(passer(l, "PH", appel, nullptr), PASSE_DIMENSIONNEE);
    EXPECT_EQ(appel.etats, (std::vector<std::int32_t>{1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
    ASSERT_EQ(appel.efforts.size(), 14u);
    // State 3 = A1 + B1 (0.1, 0.01, 0), with Q1 then Q2.
    EXPECT_NEAR(appel.efforts[2][1], 0.06, 1e-7);
    EXPECT_NEAR(appel.efforts[3][2], 0.01, 1e-7);
    EXPECT_NEAR(appel.efforts[3][0], 0.1, 1e-7);
    EXPECT_EQ(occurrences(run.console_apres(), " ===> Charge  Q : Q1 - ELU_DURABLE-EXPLOITATION_SERVICE"), 6);
  }
}

// The first state without plain equilibrium ends the pass: status 2, no
// design step, every state saved so far deleted.
TEST(PhasedPass, AStateWithoutEquilibriumEndsThePass) {
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                           " ETAT ELU DURA SITU SERV POND\n"
                           "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'A1' MY 0.01 FIN_EFFO\n"
                           "  PHAS 'Phase 2' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'B1' MY 0.02 FIN_EFFO\n"
                           "   EFFO GP TITR 'B2' MY 5.0 FIN_EFFO\n"
                           "   EFFO GP TITR 'B3' MY 0.03 FIN_EFFO\n"
                           " FIN_ETAT\n"
                           "FIN_SOLL\n";
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(kPoutre + soll + "FIN_\n");
    AppelEnregistre appel;
    TravailPhasage travail;
    EXPECT_EQ(passer(l, "PH", appel, &travail), PASSE_ECHEC);
    EXPECT_FALSE(appel.appele);
    EXPECT_EQ(travail.solicitations, 3);
    EXPECT_EQ(travail.etats, 2);
    EXPECT_TRUE(contient_ligne(run.console_apres(), " ==> Non Equilibre sous :B2"))
        << run.console_apres();
    EXPECT_EQ(run.console_apres().find("B3"), std::string::npos);
    expect_etats_supprimes(3);
  }
}

// The write checks of both phased passes, with their texts.
TEST(PhasedPassChecks, DesignEffortsPastTheCountStopWithTheirTexts) {
  struct Cas {
    std::string nom;
    std::function<void()> controle;
    std::string message;
  };
  const MessagesPasse& ec = messages_passe(LiaisonCables::Ponderation, true);
  const MessagesPasse& e0 = messages_passe(LiaisonCables::RetourEtatZero, true);
  const auto au_dela = [](const MessagesPasse& m, bool avec_q) {
    EffortsDimensionnementPasse e(1, m.total_incoherent);
    e.ajouter(1, {}, "A", 0.0, 0.0, 0.0, avec_q ? m.ecriture_avec_q : m.ecriture_sans_q);
    e.ajouter(1, {}, "B", 0.0, 0.0, 0.0, avec_q ? m.ecriture_avec_q : m.ecriture_sans_q);
  };
  const auto incomplet = [](const MessagesPasse& m) {
    EffortsDimensionnementPasse e(2, m.total_incoherent);
    e.ajouter(1, {}, "A", 0.0, 0.0, 0.0, m.ecriture_sans_q);
    e.completes();
  };
  const std::vector<Cas> cas = {
      {"EC avec Q", [&] { au_dela(ec, true); }, "Kvo_Dimensionner_Phasage_BP_EC : cas impossible 4 "},
      {"EC sans Q", [&] { au_dela(ec, false); }, "Kvo_Dimensionner_Phasage_BP_EC : cas impossible 5"},
      {"EC total", [&] { incomplet(ec); }, " Kvo_Dimensionner_Phasage_BP_EC : cas impossible 3"},
      {"etat 0 avec Q", [&] { au_dela(e0, true); }, " Kvo_Dimensionner_phasage_BP_Etat_0 : nombre d efforts incoherent"},
      {"etat 0 sans Q", [&] { au_dela(e0, false); }, " Kvo_Dimensionner_phasage_BP_Etat_0 : nombre d efforts incoherent"},
      {"etat 0 total", [&] { incomplet(e0); }, " Kvo_Dimensionner_phasage_BP_Etat_0 : cas impossible 3"},
  };
  for (const Cas& c : cas) {
    DimeRun run(kPoutre + "FIN_\n");
    EXPECT_RUN_STOP(c.controle(), 1);
    EXPECT_TRUE(contient_ligne(run.console_apres(), " " + c.message)) << c.nom << "\n" << run.console_apres();
  }
  EXPECT_EQ(ec.aucun_effort_compte, " Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent");
  EXPECT_EQ(e0.aucun_effort_total, " Kvo_Dimensionner_BP_etat_0 : cas impossible 4");
  EXPECT_EQ(e0.aucun_effort_liste, " Kvo_Dimensionner_phasage_BP_Etat_0: Aucun effort permanent");
}

// A phase sharing no zone with its parent starts afresh: only its zones
// are active, the state is solicited under its P effort alone, while the
// state keeps the chain's sum for the states built on it. The beam of two
// contours: BAS (the strand and the bars) in phase 1, HAUT alone in
// phase 2, then both in phase 3.
TEST(PhasedPass, APhaseSharingNoZoneStartsAfreshAndKeepsTheChainsSum) {
  const std::string deux_contours =
      "SECT SBP TITR 'Deux contours'\n"
      " CONT BAS TITR 'Bas' MATE CP30 POIN NUME 11 Y -0.15 Z -0.25 NUME 12 Y 0.15 Z -0.25 NUME 13 Y 0.15 Z 0.05\n"
      "  NUME 14 Y -0.15 Z 0.05 FIN_POIN\n"
      "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n"
      "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 DIME OUI\n"
      "   POIN NUME 2 Y -0.1 Z -0.2 NUME 3 Y 0.0 Z -0.2 NUME 4 Y 0.1 Z -0.2 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      " CONT HAUT TITR 'Haut' MATE CP30 POIN NUME 15 Y -0.15 Z 0.05 NUME 16 Y 0.15 Z 0.05 NUME 17 Y 0.15 Z 0.25\n"
      "  NUME 18 Y -0.15 Z 0.25 FIN_POIN FIN_CONT\n"
      "FIN_SECT\n";
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                           " ETAT ELU DURA SITU SERV POND\n"
                           "  PHAS 'Phase 1' ZONE BAS FIN_ZONE EFFO GP TITR 'A' N 0.1 FIN_EFFO\n"
                           "  PHAS 'Phase 2' ZONE HAUT FIN_ZONE EFFO GP TITR 'B' N 0.2 MY 0.03 FIN_EFFO\n"
                           "  PHAS 'Phase 3' ZONE BAS HAUT FIN_ZONE EFFO GP TITR 'C' N 0.3 FIN_EFFO\n"
                           " FIN_ETAT\n"
                           "FIN_SOLL\n";
  DimeRun run(deux_contours + soll + "FIN_\n");
  AppelEnregistre appel;
  EXPECT_EQ(passer(LiaisonCables::Ponderation, "PH", appel, nullptr), PASSE_DIMENSIONNEE) << run.console_apres();
  ASSERT_EQ(appel.efforts.size(), 3u);
  // State 2 under B alone, (0.2, 0.03) at the middle of HAUT (z = 0.15);
  // state 3 under A + B + C, (0.6, 0.03).
  EXPECT_NEAR(appel.efforts[0][0], 0.1, 1e-7);
  EXPECT_NEAR(appel.efforts[1][0], 0.2, 1e-7);
  EXPECT_NEAR(appel.efforts[1][1], 0.03, 1e-7);
  EXPECT_NEAR(appel.efforts[2][0], 0.6, 1e-7);
  EXPECT_NEAR(appel.efforts[2][1], 0.03, 1e-7);
  const std::string console = run.console_apres();
  EXPECT_EQ(occurrences(console, " ===> Activation des zones sans remanence des deformations:  HAUT\n"), 1);
  EXPECT_EQ(occurrences(console, " ===> Activation des zones avec remanence des deformations:  BAS HAUT\n"), 1);
  // Phase 3 recalls phase 1's state, then phase 2's.
  EXPECT_NE(console.find(" ===> Rappel etat : A\n  ===> Rappel etat : B\n"), std::string::npos) << console;
}

// Return to state zero: a P effort whose tensions give no rho hands to the
// permanent state of its cable material the weighting in force, that of
// the strand bonded in phase 1 (rho 0.6), never 0/0 nor 0: the bonded
// strand keeps m1 = 0.6 in state 2, the new unbonded one m1 = 0.
TEST(PhasedPassStateZero, AnEffortWithoutRhoKeepsTheWeightingInForce) {
  const std::string cac = "  PREC CAC TITR 'Cable 2' MATE T15 AIRE 600 POIN NUME 5 Y 0.0 Z 0.08 FIN_POIN FIN_PREC\n";
  std::string poutre = kPoutre;
  poutre.insert(poutre.find("  FERR INF"), cac);
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                           " ETAT ELU DURA SITU SERV POND\n"
                           "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'A' N 0.5 TENS PREC CAB POIN 1 TENS 1200 INJE 0.6 FIN_TENS FIN_EFFO\n"
                           "  PHAS 'Phase 2' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'B' N 0.1 TENS PREC CAC POIN 5 TENS 1000 NON_ FIN_TENS FIN_EFFO\n"
                           " FIN_ETAT\n"
                           "FIN_SOLL\n";
  DimeRun run(poutre + soll + "FIN_\n");
  protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
  AppelEnregistre appel;
  appel.cables = {KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1), KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAC", 5)};
  EXPECT_EQ(passer(LiaisonCables::RetourEtatZero, "PH", appel, nullptr), PASSE_DIMENSIONNEE);
  ASSERT_EQ(appel.m1.count(2), 1u);
  EXPECT_NEAR(appel.m1[1][0], 0.6, 1e-7);
  EXPECT_NEAR(appel.m1[2][0], 0.6, 1e-7);
  EXPECT_EQ(appel.m1[2][1], 0.0);
}


// Return to state zero: the design efforts of an EXPLOITATION_INFINIE entry
// in the instantaneous mode are designed under EXPLOITATION_SERVICE, those
// of the identical mode and of the other situations under their own; the
// console shows the entry's own labels.
TEST(PhasedPassStateZero, DesignSituationBySituationAndMode) {
  struct Cas {
    std::string etat;
    std::int32_t mode;
    std::string situation, etat_limite, situation_dim;
  };
  const std::vector<Cas> cas = {
      {"ELU DURA SITU INFI", 1, "EXPLOITATION_INFINIE", "ELU_DURABLE", "EXPLOITATION_SERVICE"},
      {"ELU DURA SITU INFI", 2, "EXPLOITATION_INFINIE", "ELU_DURABLE", "EXPLOITATION_INFINIE"},
      {"ELU ACCI SITU ACCI", 1, "ACCIDENT", "ELU_ACCIDENT", "ACCIDENT"},
      {"ELU DURA SITU CONS", 1, "CONSTRUCTION", "ELU_DURABLE", "CONSTRUCTION"},
  };
  for (const Cas& c : cas) {
    const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                             " ETAT " + c.etat + " POND\n"
                             "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
                             "   EFFO GP TITR 'A' N 0.5 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
                             " FIN_ETAT\n"
                             "FIN_SOLL\n";
    DimeRun run(kPoutre + soll + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = c.mode;
    AppelEnregistre appel;
    EXPECT_EQ(passer(LiaisonCables::RetourEtatZero, "PH", appel, nullptr), PASSE_DIMENSIONNEE) << c.etat;
    EXPECT_TRUE(contient_ligne(run.console_apres(), "  Etat limite : " + c.etat_limite + " - situation:" + c.situation))
        << c.etat << run.console_apres();
    EXPECT_TRUE(contient(run.puces_txt(), "Situation   : " + c.situation_dim)) << c.etat << " " << c.mode;
  }
}


// The counting checks of both phased passes, each as a function, with
// their texts character for character (blanks included).
TEST(PhasedPassChecks, BrokenCountsStopWithTheirTexts) {
  struct Cas {
    std::string nom;
    std::function<void()> controle;
    std::string message;
  };
  const auto longueurs = [](LiaisonCables l) {
    TensionsEffort t;
    t.LES_TENSIONS = {1200.0, 1000.0};
    t.LES_ZONES_CABLES = {7};
    controler_longueurs_tensions(t, messages_passe(l, true).longueurs_cables);
  };
  const LiaisonCables ec = LiaisonCables::Ponderation;
  const LiaisonCables e0 = LiaisonCables::RetourEtatZero;
  const std::vector<Cas> cas = {
      {"P compte EC", [&] { controler_efforts_p(messages_passe(ec, true), 0); },
       " Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent"},
      {"total EC", [&] { controler_total_efforts(messages_passe(ec, true), 0); },
       " Kvo_Dimensionner_Phasage_BP_EC : cas impossible 2"},
      {"liste P EC", [&] { controler_liste_p(messages_passe(ec, true), 0); },
       " Kvo_Dimensionner_Phasage_BP_EC: Aucun effort permanent"},
      {"longueurs EC", [&] { longueurs(ec); }, "Kvo_Dimensionner_BP_EC : cas impossible 3"},
      {"P compte etat 0", [&] { controler_efforts_p(messages_passe(e0, true), 0); },
       " Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent"},
      {"total etat 0", [&] { controler_total_efforts(messages_passe(e0, true), 0); },
       " Kvo_Dimensionner_BP_etat_0 : cas impossible 4"},
      {"liste P etat 0", [&] { controler_liste_p(messages_passe(e0, true), 0); },
       " Kvo_Dimensionner_phasage_BP_Etat_0: Aucun effort permanent"},
      {"longueurs etat 0", [&] { longueurs(e0); }, "Kvo_Dimensionner_BP_etat_0 : cas impossible 5"},
      {"P compte negatif", [&] { controler_efforts_p(messages_passe(ec, true), -1); },
       " Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent"},
  };
  for (const Cas& c : cas) {
    DimeRun run(kPoutre + "FIN_\n");
    EXPECT_RUN_STOP(c.controle(), 1);
    const std::string console = run.console_apres();
    EXPECT_TRUE(contient_ligne(console, " " + c.message)) << c.nom << "\n" << console;
    EXPECT_TRUE(contient_ligne(console, "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE")) << c.nom;
  }
  // The texts themselves, with their lengths as written.
  EXPECT_EQ(messages_passe(ec, true).ecriture_avec_q.size(), 50u);
  EXPECT_EQ(messages_passe(ec, true).ecriture_sans_q.size(), 49u);
  EXPECT_EQ(messages_passe(ec, true).total_incoherent.size(), 50u);
  EXPECT_EQ(messages_passe(ec, true).aucun_effort_compte.size(), 57u);
  EXPECT_EQ(messages_passe(ec, true).aucun_effort_liste.size(), 55u);
  EXPECT_EQ(messages_passe(ec, true).longueurs_cables.size(), 41u);
}

// Valid counts go through every check.
TEST(PhasedPassChecks, ValidCountsGoThrough) {
  DimeRun run(kPoutre + "FIN_\n");
  for (const LiaisonCables l : kLiaisons) {
    controler_efforts_p(messages_passe(l, true), 1);
    controler_total_efforts(messages_passe(l, true), 1);
    controler_liste_p(messages_passe(l, true), 1);
  }
  EXPECT_EQ(run.console_apres().find("ARRET"), std::string::npos);
}

// Three phases of 2, 3 and 2 P efforts on BETON: 2 + 6 + 12 = 20 states,
// each solicited once; a state of phase 2 replays its one ancestor, one of
// phase 3 its two: 6 x 1 + 12 x 2 = 30 saved states recalled. The console
// recalls each parent's chain once: 2 x 1 + 6 x 2 = 14 lines.
TEST(PhasedPass, EachStateReplaysItsChainAndIsSolicitedOnce) {
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n" +
                           entree("ELU DURA SITU SERV", "  PHAS 'Phase 3' ZONE BETON FIN_ZONE\n"
                                                        "   EFFO GP TITR 'C1' MZ 0.01 FIN_EFFO\n"
                                                        "   EFFO GP TITR 'C2' MZ 0.02 FIN_EFFO\n") +
                           "FIN_SOLL\n";
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(kPoutre + soll + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
    AppelEnregistre appel;
    TravailPhasage travail;
    EXPECT_EQ(passer(l, "PH", appel, &travail), PASSE_DIMENSIONNEE);
    EXPECT_EQ(travail.solicitations, 20);
    EXPECT_EQ(travail.etats, 20);
    EXPECT_EQ(travail.rappels, 30);
    EXPECT_EQ(travail.tensions, 0);
    ASSERT_EQ(appel.efforts.size(), 20u);
    // The last state: A2 + B3 + C2 = (0.3, 0.02, 0.02).
    EXPECT_NEAR(appel.efforts[19][0], 0.3, 1e-7);
    EXPECT_NEAR(appel.efforts[19][1], 0.02, 1e-7);
    EXPECT_NEAR(appel.efforts[19][2], 0.02, 1e-7);
    const std::string console = run.console_apres();
    EXPECT_EQ(occurrences(console, " ===> Rappel etat : "), 14);
    EXPECT_EQ(occurrences(console, " ===> Activation des zones sans remanence des deformations: "), 2);
    EXPECT_EQ(occurrences(console, " ===> Activation des zones avec remanence des deformations: "), 18);
    expect_etats_supprimes(20);
  }
}

// An accidental entry of a phased set builds its permanent states as a
// durable ultimate state of long duration: a concrete that defines only
// the accidental situation passes the entry's own check, then that
// derived pair is refused, before any solicitation.
TEST(PhasedPassStateZero, AnAccidentalEntryBuildsItsPermanentStatesUnderTheDurableLaw) {
  const std::string beton = "MATE SPEC BACC TITR 'Accidentel' SITU ACCI TITR 'A'\n"
                            " ELU INTE EPSI -1 A1 30000 FIN_INTE FIN_ELU FIN_SITU FIN_MATE\n";
  std::string poutre = kPoutre;
  poutre.replace(poutre.find("MATE CP30"), 9, "MATE BACC");
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Accident' REPE GEOM PREC HYPE POST\n"
                           " ETAT ELU ACCI SITU ACCI POND\n"
                           "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'A' N 0.5 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
                           " FIN_ETAT\n"
                           "FIN_SOLL\n";
  for (const std::int32_t mode : {1, 2}) {
    DimeRun run(beton + poutre + soll + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = mode;
    AppelEnregistre appel;
    TravailPhasage travail;
    EXPECT_RUN_STOP(passer(LiaisonCables::RetourEtatZero, "PH", appel, &travail), 1);
    EXPECT_TRUE(contient_ligne(run.console_apres(), "  Etat limite : ELU_ACCIDENT - situation:ACCIDENT"))
        << run.console_apres();
    EXPECT_EQ(run.erreurs(),
              (std::vector<std::string>{" Erreur de commande :",
                                        "      - Dimensionnement impossible - EXPLOITATION_INFINIE-ELU_DURABLE: Non "
                                        "defini pour un des materiaux",
                                        " ARRET PREMATURE DE KVO"}))
        << mode;
    EXPECT_EQ(travail.solicitations, 0);
    EXPECT_FALSE(appel.appele);
  }
}

// Linear laws (concrete 30000 MPa without bound, T15 on its elastic branch
// Ep = 195000 MPa) on the beam without bars; the concrete is the rectangle
// less the two ducts of 600 mm2 at z = -0.08 and 0.08: A = 0.1488 m2,
// I = 0.3 x 0.5^3 / 12 - 2 x 6e-4 x 0.08^2 = 3.11732e-3 m4. State 1: CAB
// tensioned at 1200 MPa carries -0.72 MN at z = -0.08, so the concrete
// carries N = 0.72 MN and My = -0.72 x 0.08 = -0.0576 MN.m: eps0 = 0.72 /
// (30000 A) = 1.612903e-4, k = -0.0576 / (30000 I) = -6.159138e-4, and at
// the cable eps_i = eps0 + 0.08 x 6.159138e-4 = 2.105634e-4. Bonded with
// rho 1: m2 = -1200 / 195000 - eps_i. In state 2 CAC (same material, rho
// 0.5) is bonded and the material's permanent state re-converts CAB: m1
// takes the new mean rho 0.5, m2 and m3 stay as state 1 left them, and m4
// becomes -1200 / 195000: the share 1 - 0.5 of the law keeps the tension.
TEST(PhasedPassStateZero, PermanentStateOfALaterPhaseKeepsTheEarlierCablesStrains) {
  const std::string materiaux = "MATE SPEC BLIN TITR 'Beton lineaire' SITU EXPL SERV TITR 'Service'\n"
                                " CARA INTE EPSI -1 A1 30000 FIN_INTE FIN_CARA\n"
                                " ELU INTE EPSI -1 A1 30000 FIN_INTE FIN_ELU FIN_SITU FIN_MATE\n";
  const std::string poutre =
      "SECT SBP TITR 'Poutre sans aciers'\n"
      " CONT BETON TITR 'Beton' MATE BLIN RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n"
      "  PREC CAC TITR 'Cable 2' MATE T15 AIRE 600 POIN NUME 5 Y 0.0 Z 0.08 FIN_POIN FIN_PREC\n"
      " FIN_CONT\n"
      "FIN_SECT\n";
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                           " ETAT ELS CARA SITU SERV POND\n"
                           "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'A' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
                           "  PHAS 'Phase 2' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'B' N 0.0 TENS PREC CAC POIN 5 TENS 1000 INJE 0.5 FIN_TENS FIN_EFFO\n"
                           " FIN_ETAT\n"
                           "FIN_SOLL\n";
  DimeRun run(materiaux + poutre + soll + "FIN_\n");
  protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
  AppelEnregistre appel;
  appel.cables = {KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1)};
  ASSERT_EQ(passer(LiaisonCables::RetourEtatZero, "PH", appel, nullptr), PASSE_DIMENSIONNEE) << run.console_apres();
  ASSERT_EQ(appel.m1.count(1), 1u);
  ASSERT_EQ(appel.m1.count(2), 1u);
  const double aire = 0.15 - 2 * 6e-4;
  const double inertie = 0.3 * 0.125 / 12.0 - 2 * 6e-4 * 0.0064;
  const double eps_i = 0.72 / (30000.0 * aire) + 0.08 * 0.0576 / (30000.0 * inertie);
  EXPECT_NEAR(appel.m1[1][0], 1.0, 1e-7);
  EXPECT_NEAR(appel.m234[1][0][0], -1200.0 / 195000.0 - eps_i, 1e-8);
  EXPECT_NEAR(appel.m1[2][0], 0.5, 1e-7);
  for (std::size_t c = 0; c < 2; ++c)
    EXPECT_NEAR(appel.m234[2][0][c], appel.m234[1][0][c], 1e-12) << "m" << c + 2;
  EXPECT_NEAR(appel.m234[2][0][2], -1200.0 / 195000.0, 1e-12);
}


}  // namespace
}  // namespace kvo::testing
