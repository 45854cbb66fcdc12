#include "dimensioning/design_step.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/command_errors.h"
#include "core/simple_records.h"
#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_test_support.h"
#include "engine/store/status.h"
#include "engine/store/zone_interface.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

const std::string kDonnees = poutre() + flexion("FLEX", "POUTRE", "MY 0.20") + "FIN_\n";

// The engine zone number of the designable HA25 zone.
std::int32_t zone_inf(std::int32_t section) { return KVO_ZONES_DIMENSIONNABLES("POUTRE", section).at(0).numero_zone_sc2; }

// Two efforts of two limit states, as a pass hands them over.
ListesDimensionnement deux_efforts() {
  ListesDimensionnement l(2);
  const std::vector<std::string> titres = {"M1 - ELU_DURABLE-EXPLOITATION_SERVICE", "M2 - ELS_CARA-EXPLOITATION_SERVICE"};
  for (std::int32_t k = 0; k < 2; ++k) {
    const auto j = static_cast<std::size_t>(k);
    l.LES_LABEL_SITUATION[j] = text::fixed("EXPLOITATION_SERVICE", 32);
    l.LES_LABEL_ETAT_LIMITE[j] = text::fixed(k == 0 ? "ELU_DURABLE" : "ELS_CARA", 32);
    l.LES_TITRE_EFFORT[j] = text::fixed(titres[j], 240);
    l.LES_NUM_ETAT_LIM_SC2[j] = 7 + k;
    l.LES_EFFORTS_SECTION(0, k) = -0.5 * (k + 1);
    l.LES_EFFORTS_SECTION(1, k) = 0.2;
    l.LES_EFFORTS_SECTION(2, k) = 0.0;
  }
  return l;
}

// An engine call that records what it receives, sets the zone's
// coefficient and answers the code.
struct MoteurScripte {
  std::int32_t code = 0;
  std::int32_t detail = 0;
  double coefficient = 0.5;
  std::int32_t zone = 0;
  std::vector<std::int32_t> etats_limites, etats;
  std::vector<double> efforts;
  std::optional<std::int32_t> option;
  AppelDimensionnement appel() {
    return [this](std::int32_t section, std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                  const DiagramTable& e, std::optional<std::int32_t> opt, SC2_STATUT& s) {
      etats_limites.assign(lim.begin(), lim.end());
      etats.assign(etat.begin(), etat.end());
      for (std::int32_t j = 0; j < e.colonnes(); ++j)
        for (std::int32_t i = 0; i < e.lignes(); ++i) efforts.push_back(e(i, j));
      option = opt;
      SC2_STATUT f;
      SC2_FIXER_C_REMPLISSAGE(section, zone, coefficient, f);
      s = {code, detail};
    };
  }
};

TEST(DesignStep, RecallsTheEffortsAndHandsThemToTheEngineInOneCall) {
  DimeRun run(kDonnees);
  const std::int32_t section = DimeRun::preparer("POUTRE");
  MoteurScripte moteur;
  moteur.zone = zone_inf(section);
  std::int32_t statut = 0;
  dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
  UTL_02_DEBUT_PUCE();
  KVO_DIMENSIONNER_SECTION("POUTRE", "FLEX", deux_efforts(), section, true, statut, moteur.appel());
  UTL_02_FIN_PUCE();
  EXPECT_EQ(statut, PASSE_DIMENSIONNEE);
  EXPECT_EQ(moteur.etats_limites, (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(moteur.etats, (std::vector<std::int32_t>{-33554424, -33554424}));
  EXPECT_EQ(moteur.efforts, (std::vector<double>{-0.5, 0.2, 0.0, -1.0, 0.2, 0.0}));
  EXPECT_EQ(moteur.option, 1);
  // 0.5 x 3 HA25 = 7.36 cm2, rounded up.
  EXPECT_EQ(run.puces_txt(), (std::vector<std::string>{
                                 "Etape : Dimensionnement - Rappel des efforts appliques :",
                                 "Efforts     : M1 - ELU_DURABLE-EXPLOITATION_SERVICE",
                                 "Situation   : EXPLOITATION_SERVICE",
                                 "Etat_limite : ELU_DURABLE",
                                 "Nx: -0.50000 My: 0.20000 Mz: 0.0000",
                                 "Efforts     : M2 - ELS_CARA-EXPLOITATION_SERVICE",
                                 "Situation   : EXPLOITATION_SERVICE",
                                 "Etat_limite : ELS_CARA",
                                 "Nx: -1.0000 My: 0.20000 Mz: 0.0000",
                                 "Resultat dimensionnement sous :FLEX",
                                 "Ferraillage : INF - Section d'acier totale necessaire: 8cm2",
                             }));
  EXPECT_TRUE(DimeRun::puces_fermees());
  const UEF_VECTOR& courante = dimensioning().Rem_zone_dim_sollicitation_ite_courante;
  ASSERT_EQ(VECTOR_NOMBRE(courante), 1);
  EXPECT_EQ(KVO_CP_DOUBLE(*VECTOR_COPIER(courante, 1)).m_la_valeur, 0.5);
}

struct CasEchec {
  std::string nom;
  std::int32_t code;
  std::int32_t detail;
  std::int32_t iteration;
  std::int32_t statut;
  std::vector<std::string> puces;
  std::string console;
  double coefficient;  // left in the engine
};

TEST(DesignStep, EngineFailuresAreReportedAndAFailedDesignLeavesTheZonesAsTheyWere) {
  const std::string beton = "Echec de l optimisation : beton insuffisant ou aciers mal places ou non confines";
  // No areas balancing every effort: a failure whatever the pass, never a
  // listing.
  const std::string sans_aires =
      "Echec de l optimisation : aucune section d acier trouvee equilibrant tous les efforts";
  const std::vector<CasEchec> cas = {
      {"53010 premiere passe", 53010, 0, 1, 2,
       {"Etape : Dimensionnement - Rappel des efforts appliques :", beton},
       " ==> " + beton, 1.0},
      {"53010 deuxieme passe", 53010, 0, 2, 2,
       {"Etape : Dimensionnement - Rappel des efforts appliques :", beton},
       " ==> Echec de l optimisation : Reduire le nombre d iterations a 1"
       " (Cf. Option ITERATION de la commande DIMENSIONNER)",
       1.0},
      {"53010 sans aires", 53010, DIM_SANS_AIRES_EQUILIBRANTES, 1, 2,
       {"Etape : Dimensionnement - Rappel des efforts appliques :", sans_aires}, " ==> " + sans_aires, 1.0},
      {"53010 sans aires deuxieme passe", 53010, DIM_SANS_AIRES_EQUILIBRANTES, 2, 2,
       {"Etape : Dimensionnement - Rappel des efforts appliques :", sans_aires}, " ==> " + sans_aires, 1.0},
      // Both methods failed with nothing after them: no areas were shown to
      // balance every effort, so none are listed, whatever the engine left
      // in the zone (85.8 here).
      {"53050", 53050, 0, 1, 2,
       {"Etape : Dimensionnement - Rappel des efforts appliques :", sans_aires}, " ==> " + sans_aires, 1.0},
      {"53020", 53020, 0, 1, 3,
       {"Etape : Dimensionnement - Rappel des efforts appliques :",
        "Echec de l optimisation : solution obtenue non optimale", "Resultat dimensionnement sous :FLEX",
        "Ferraillage : INF - Section d'acier totale necessaire: 1264cm2"},
       " ==> Echec de l optimisation : solution obtenue non optimale", 85.8},
  };
  for (const CasEchec& c : cas) {
    DimeRun run(kDonnees);
    const std::int32_t section = DimeRun::preparer("POUTRE");
    MoteurScripte moteur;
    moteur.zone = zone_inf(section);
    moteur.code = c.code;
    moteur.detail = c.detail;
    moteur.coefficient = 85.8;
    dimensioning().GLO_ITERATION_DIMENSIONNEMENT = c.iteration;
    std::int32_t statut = 0;
    UTL_02_DEBUT_PUCE();
    KVO_DIMENSIONNER_SECTION("POUTRE", "FLEX", deux_efforts(), section, false, statut, moteur.appel());
    UTL_02_FIN_PUCE();
    EXPECT_EQ(statut, c.statut) << c.nom;
    EXPECT_EQ(run.puces_txt(), c.puces) << c.nom;
    EXPECT_EQ(lignes(run.console_apres()).back(), c.console) << c.nom;
    EXPECT_EQ(KVO_C_REMPLISSAGE_ZONE(section, moteur.zone), c.coefficient) << c.nom;
  }
}

// A status of the design that none of its outcomes names (an internal
// failure, storage refused) is the engine's own failure: no area is listed
// as designed; the run stops with the call and the code, or ends as memory
// exhausted.
TEST(DesignStep, AnUnexpectedEngineStatusListsNoAreaAsDesigned) {
  {
    DimeRun run(kDonnees);
    const std::int32_t section = DimeRun::preparer("POUTRE");
    MoteurScripte moteur;
    moteur.zone = zone_inf(section);
    moteur.code = ERR_INTERNE;
    dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
    std::int32_t statut = 0;
    UTL_02_DEBUT_PUCE();
    EXPECT_RUN_STOP(KVO_DIMENSIONNER_SECTION("POUTRE", "FLEX", deux_efforts(), section, false, statut, moteur.appel()),
                    2);
    UTL_02_FIN_PUCE();
    EXPECT_EQ(statut, 0);
    EXPECT_EQ(run.puces_txt(), (std::vector<std::string>{"Etape : Dimensionnement - Rappel des efforts appliques :"}));
    EXPECT_NE(run.console_apres().find(" Erreur dans Procedure :SC2_DIMENSIONNER\n Erreur : ERR_INTERNE\n"),
              std::string::npos)
        << run.console_apres();
  }
  {
    DimeRun run(kDonnees);
    const std::int32_t section = DimeRun::preparer("POUTRE");
    MoteurScripte moteur;
    moteur.zone = zone_inf(section);
    moteur.code = ERR_ALLOC;
    std::int32_t statut = 0;
    EXPECT_THROW(KVO_DIMENSIONNER_SECTION("POUTRE", "FLEX", deux_efforts(), section, false, statut, moteur.appel()),
                 std::bad_alloc);
    EXPECT_EQ(statut, 0);
  }
}

TEST(DesignStep, ListedAreasAreRoundedUpAndTinyAreasCountAsNone) {
  const std::vector<std::pair<double, std::string>> cas = {
      {5.0e-8, "0cm2"}, {1.0e-7, "0cm2"}, {1.2e-7, "1cm2"}, {1.0e-4, "1cm2"}, {1.00001e-4, "2cm2"}, {0.0, "0cm2"}};
  for (const auto& [aire, texte] : cas) {
    DimeRun run(kDonnees);
    const std::int32_t section = DimeRun::preparer("POUTRE");
    const std::int32_t zone = zone_inf(section);
    const double par_coefficient = KVO_PARAM_MATIERE_ZONE(section, zone) * KVO_NOMBRE_POINTS_ZONE(section, zone);
    SC2_STATUT s;
    SC2_FIXER_C_REMPLISSAGE(section, zone, aire / par_coefficient, s);
    UTL_02_DEBUT_PUCE();
    KVO_LISTER_ACIERS_DIMENSIONNES("POUTRE", "FLEX", section);
    UTL_02_FIN_PUCE();
    EXPECT_EQ(run.puces_txt().at(1), "Ferraillage : INF - Section d'acier totale necessaire: " + texte) << aire;
  }
}

// A reinforcement zone that is not designable takes no rank: the designable
// one after it is position 1.
TEST(DesignStep, OnlyDesignableZonesAreListedAndRanked) {
  DimeRun run(poutre("  FERR SUP TITR 'Montage' MATE B500 DIAM 10 DIME NON\n"
                     "   POIN NUME 5 Y -0.1 Z 0.2 NUME 6 Y 0.1 Z 0.2 FIN_POIN FIN_FERR\n"
                     "  FERR MIL TITR 'Milieu' MATE B500 DIAM 12 DIME OUI\n"
                     "   POIN NUME 7 Y 0.0 Z 0.0 FIN_POIN FIN_FERR\n") +
              "FIN_\n");
  const std::int32_t section = DimeRun::preparer("POUTRE");
  const std::vector<ZoneDimensionnable> zones = KVO_ZONES_DIMENSIONNABLES("POUTRE", section);
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(text::trim(zones[0].zone->GET_NOM_ZONE()), "INF");
  EXPECT_EQ(text::trim(zones[1].zone->GET_NOM_ZONE()), "MIL");
  SC2_STATUT s;
  SC2_FIXER_C_REMPLISSAGE(section, zones[1].numero_zone_sc2, 2.0, s);
  UTL_02_DEBUT_PUCE();
  KVO_LISTER_ACIERS_DIMENSIONNES("POUTRE", "FLEX", section);
  UTL_02_FIN_PUCE();
  // Created at 1: 3 HA25 = 14.73 cm2; 2 x HA12 = 2.26 cm2.
  EXPECT_EQ(run.puces_txt(), (std::vector<std::string>{"Resultat dimensionnement sous :FLEX",
                                                       "Ferraillage : INF - Section d'acier totale necessaire: 15cm2",
                                                       "Ferraillage : MIL - Section d'acier totale necessaire: 3cm2"}));
  const UEF_VECTOR& courante = dimensioning().Rem_zone_dim_sollicitation_ite_courante;
  ASSERT_EQ(VECTOR_NOMBRE(courante), 2);
  EXPECT_EQ(KVO_CP_DOUBLE(*VECTOR_COPIER(courante, 2)).m_la_valeur, 2.0);
}

// What the engine stores for the beam: 7 points (4 corners, 3 bars), 1
// designable zone: every effort's 14 strain rows of 4 values and 6 values
// of targets and plane (62 values), and the first programme of 8 efforts,
// (1 + 8 x 20) rows by (1 + 8 x 3) columns: 8 (62 n + 161 x 25) bytes, 2^28
// at most, so up to 541 135 efforts.
TEST(DesignStep, TooManyEffortsAreRefusedBeforeTheEngineIsAsked) {
  DimeRun run(kDonnees);
  const std::int32_t section = DimeRun::preparer("POUTRE");
  EXPECT_EQ(KVO_TAILLE_PROGRAMME_DIMENSIONNEMENT("POUTRE", section, 747), 8.0 * (62.0 * 747 + 161.0 * 25.0));
  EXPECT_EQ(KVO_TAILLE_PROGRAMME_DIMENSIONNEMENT("POUTRE", section, 3), 8.0 * (62.0 * 3 + 61.0 * 10.0));
  KVO_CONTROLER_NOMBRE_EFFORTS("POUTRE", section, 10000);
  KVO_CONTROLER_NOMBRE_EFFORTS("POUTRE", section, 541135);
  EXPECT_RUN_STOP(KVO_CONTROLER_NOMBRE_EFFORTS("POUTRE", section, 541136), 1);
  EXPECT_EQ(run.erreurs(), (std::vector<std::string>{
                               " Erreur de commande :",
                               "      - Dimensionnement impossible - nombre d efforts trop grand : 541136",
                               " ARRET PREMATURE DE KVO"}));
}

// A programme that the engine finds beyond its size bound, in whichever
// round of the design, ends the run as the count check does, naming the
// efforts of the lists: a limit of the data, status 1.
TEST(DesignStep, AProgrammeBeyondTheEngineBoundStopsAsTooManyEfforts) {
  DimeRun run(kDonnees);
  const std::int32_t section = DimeRun::preparer("POUTRE");
  MoteurScripte moteur;
  moteur.zone = zone_inf(section);
  moteur.code = ERR_TAILLE_DIM;
  std::int32_t statut = 0;
  UTL_02_DEBUT_PUCE();
  EXPECT_RUN_STOP(KVO_DIMENSIONNER_SECTION("POUTRE", "FLEX", deux_efforts(), section, false, statut, moteur.appel()),
                  1);
  UTL_02_FIN_PUCE();
  EXPECT_EQ(run.erreurs(), (std::vector<std::string>{
                               " Erreur de commande :",
                               "      - Dimensionnement impossible - nombre d efforts trop grand : 2",
                               " ARRET PREMATURE DE KVO"}));
  EXPECT_EQ(statut, 0);
}

// Every line the step writes on the console for a failed or short design
// is in the error file too, in the same words.
TEST(DesignStep, TheOptimiserFailureLinesReachTheErrorFile) {
  const std::vector<std::tuple<std::int32_t, std::int32_t, std::string>> cas = {
      {53020, 0, " ==> Echec de l optimisation : solution obtenue non optimale"},
      {53010, 0, " ==> Echec de l optimisation : beton insuffisant ou aciers mal places ou non confines"},
      {53010, DIM_SANS_AIRES_EQUILIBRANTES,
       " ==> Echec de l optimisation : aucune section d acier trouvee equilibrant tous les efforts"}};
  for (const auto& [code, detail, ligne] : cas) {
    DimeRun run(kDonnees);
    const std::int32_t section = DimeRun::preparer("POUTRE");
    const std::size_t avant = run.error_file().size();
    MoteurScripte moteur;
    moteur.zone = zone_inf(section);
    moteur.code = code;
    moteur.detail = detail;
    dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
    std::int32_t statut = 0;
    UTL_02_DEBUT_PUCE();
    KVO_DIMENSIONNER_SECTION("POUTRE", "FLEX", deux_efforts(), section, false, statut, moteur.appel());
    UTL_02_FIN_PUCE();
    EXPECT_EQ(lignes(run.console_apres()).back(), ligne) << code;
    const std::vector<std::string> erreurs = lignes(run.error_file().substr(avant));
    EXPECT_NE(std::find(erreurs.begin(), erreurs.end(), ligne), erreurs.end()) << code;
  }
}

// A design that its data put beyond what can be computed stops the block
// with a command error naming what to check, and writes no area: neither a
// section without equilibrium under its efforts (the engine's
// ERR_DIM_NON_CALCULABLE) nor a coefficient that is not a number, whatever
// the engine's status. The zones keep the coefficient they had.
TEST(DesignStep, ADesignThatCannotBeComputedStopsTheBlockWithoutAnArea) {
  struct Cas {
    std::int32_t code;
    double coefficient;  // left by the engine
    std::string message;
  };
  const std::string non_calculable =
      "Coef rem de la zone INF : valeur non calculable (resultat infini ou indetermine) - verifier les donnees";
  const std::vector<Cas> cas = {
      {ERR_DIM_NON_CALCULABLE, 85.8,
       "Dimensionnement de POUTRE sous FLEX impossible : pas d equilibre calculable de la section sous ses "
       "efforts - verifier les dimensions, la position des aciers et les caracteristiques des materiaux"},
      {0, std::nan(""), non_calculable},
      {0, HUGE_VAL, non_calculable},
      {ERR_ECHEC_OPTIM, std::nan(""), non_calculable},
  };
  for (const Cas& c : cas) {
    DimeRun run(kDonnees);
    const std::int32_t section = DimeRun::preparer("POUTRE");
    MoteurScripte moteur;
    moteur.zone = zone_inf(section);
    moteur.code = c.code;
    moteur.coefficient = c.coefficient;
    dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
    std::int32_t statut = 0;
    UTL_02_DEBUT_PUCE();
    try {
      KVO_DIMENSIONNER_SECTION("POUTRE", "FLEX", deux_efforts(), section, false, statut, moteur.appel());
      ADD_FAILURE() << "no error for code " << c.code << " and coefficient " << c.coefficient;
    } catch (const ValeurNonCalculable& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.code;
    }
    UTL_02_FIN_PUCE();
    EXPECT_EQ(run.puces_txt(), (std::vector<std::string>{"Etape : Dimensionnement - Rappel des efforts appliques :"}))
        << c.code;
    EXPECT_EQ(statut, 0);
    if (c.code == ERR_DIM_NON_CALCULABLE) {
      EXPECT_EQ(KVO_C_REMPLISSAGE_ZONE(section, moteur.zone), 1.0);
    }
  }
}

}  // namespace
}  // namespace kvo::testing
