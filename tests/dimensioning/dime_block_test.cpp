#include "dimensioning/dime_block.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/simple_records.h"
#include "dimensioning/dimensioning_context.h"
#include "dimensioning/dimensioning_test_support.h"

namespace kvo::testing {
namespace {

const std::string kFlex = flexion("FLEX", "POUTRE", "MY 0.20");

struct CasErreur {
  std::string nom;
  std::string blocs;   // sections and sets
  std::string dime;    // the block after DIME
  std::vector<std::string> erreurs;  // every command-error line, header apart
};

// Each fault of the block is one command error that ends the block with the
// flag set; nothing is designed before it unless the case says so.
TEST(DimeBlock, DataFaultsAreCommandErrors) {
  const std::string nom32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF";
  const std::vector<CasErreur> cas = {
      {"section inconnue", poutre() + kFlex, nom32 + " SOLL FLEX FIN_DIME\n",
       {"      - Section non definie : " + nom32}},
      {"rien de dimensionnable", poutre("", "DIME NON") + kFlex, "POUTRE SOLL FLEX FIN_DIME\n",
       {"      - Aucun ferraillage dimensionnable défini pour la section : POUTRE"}},
      {"ITER 0", poutre() + kFlex, "POUTRE ITER 0 SOLL FLEX FIN_DIME\n",
       {"      -  Nombre d itérations incorrect"}},
      {"ITER en BA", poutre() + kFlex, "POUTRE ITER 3 SOLL FLEX FIN_DIME\n",
       {"      -  ITERATION interdit en BA"}},
      {"ensemble inconnu", poutre() + kFlex, "POUTRE SOLL FLEY FIN_DIME\n",
       {"      - Sollicitation non definie : FLEY pour la section : POUTRE"}},
      {"sans SOLL", poutre() + kFlex, "POUTRE FIN_DIME\n",
       {"      - Aucune sollicitation  définie pour la section : POUTRE"}},
  };
  for (const CasErreur& c : cas) {
    DimeRun run(c.blocs + "DIME " + c.dime + "FIN_\n");
    EXPECT_TRUE(run.dime()) << c.nom;
    std::vector<std::string> attendu = {" Erreur de commande :"};
    attendu.insert(attendu.end(), c.erreurs.begin(), c.erreurs.end());
    EXPECT_EQ(run.erreurs(), attendu) << c.nom;
    EXPECT_EQ(run.txt().find("Resultat dimensionnement"), std::string::npos) << c.nom;
    EXPECT_EQ(run.txt().find("enveloppe du ferraillage"), std::string::npos) << c.nom;
  }
}

TEST(DimeBlock, BlockWithoutSetClosesTheSummaryAsFailed) {
  DimeRun run(poutre() + kFlex + "DIME POUTRE FIN_DIME\nFIN_\n");
  EXPECT_TRUE(run.dime());
  EXPECT_EQ(run.demandes(), std::vector<std::string>{"Dimensionnement|toutes|1"});
  EXPECT_EQ(run.txt().find("Dimensionnement de la section"), std::string::npos);
}

// ITER after a set: the set is designed, then the keyword is refused and
// nothing is written back.
TEST(DimeBlock, IterAfterASetIsAnIncorrectKeyword) {
  DimeRun run(poutre() + kFlex + "DIME POUTRE SOLL FLEX ITER 3 FIN_DIME\nFIN_\n");
  EXPECT_TRUE(run.dime());
  EXPECT_EQ(run.erreurs(), (std::vector<std::string>{" Erreur de commande :",
                                                     "      -  Mot clef  ITER incorrect dans ce contexte"}));
  EXPECT_TRUE(contient(run.puces_txt(), "Resultat dimensionnement sous :FLEX"));
  EXPECT_EQ(run.txt().find("Dimensionnement enveloppe du ferraillage explicite"), std::string::npos);
  EXPECT_EQ(run.demandes(), std::vector<std::string>{"Dimensionnement|FLEX|0"});
}

bool vecteurs_crees() {
  const DimensioningContext& d = dimensioning();
  return d.Rem_zone_dim_toutes_sollicitations.created() || d.Rem_zone_dim_sollicitation_ite_courante.created() ||
         d.Rem_zone_dim_sollicitation_ite_precedente.created();
}

TEST(DimeBlock, WorkVectorsAreReleasedOnEveryWayOut) {
  {
    DimeRun run(poutre() + kFlex + "DIME POUTRE SOLL FLEY FIN_DIME\nFIN_\n");
    EXPECT_TRUE(run.dime());
    EXPECT_FALSE(vecteurs_crees());
  }
  // A second block of the run creates them again.
  DimeRun run(poutre() + kFlex + "DIME POUTRE SOLL FLEX FIN_DIME\nDIME POUTRE SOLL FLEX FIN_DIME\nFIN_\n");
  EXPECT_FALSE(run.dime());
  EXPECT_FALSE(vecteurs_crees());
  std::string mot;
  bool erreur = false;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  EXPECT_EQ(mot.substr(0, 4), "DIME");
  EXPECT_FALSE(run.dime());
  EXPECT_FALSE(vecteurs_crees());
}

// The prestressed passes replaced by a scripted one: pass i sets the
// designable zone's coefficient to script[i - 1] (a negative value fails the
// pass). The zone holds 3 HA25, so a change of coefficient dc changes the
// steel by dc x 14.726 cm2.
std::vector<double>& script() {
  static std::vector<double> s;
  return s;
}
std::vector<std::pair<int, bool>>& appels() {
  static std::vector<std::pair<int, bool>> a;
  return a;
}

void passe_scriptee(const CalculEntree& jeu, bool premiere, std::int32_t& statut) {
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(jeu.nom_section);
  const auto i = static_cast<std::size_t>(dimensioning().GLO_ITERATION_DIMENSIONNEMENT);
  appels().push_back({static_cast<int>(i), premiere});
  const double c = i <= script().size() ? script()[i - 1] : static_cast<double>(i);
  if (c < 0.0) {
    statut = PASSE_ECHEC;
    return;
  }
  KVO_DOUBLE d;
  d.m_la_valeur = c;
  VECTOR_REMPLACER(dimensioning().Rem_zone_dim_sollicitation_ite_courante, 1, d);
  statut = PASSE_DIMENSIONNEE;
}

const std::string kPrecontrainte = std::string(
    "SECT PP TITR 'Precontrainte'\n"
    " CONT BETON TITR 'Beton' MATE CP30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
    "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 DIME OUI\n"
    "   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0.0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN\n"
    "  FIN_FERR\n"
    "  PREC P1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 4 Y 0 Z -0.1 FIN_POIN FIN_PREC\n"
    " FIN_CONT\n"
    "FIN_SECT\n") +
    "SOLL FP SECT PP TITR 'Precontrainte' REPE GEOM PREC TOTA POST ETAT ELU DURA SITU SERV POND\n"
    " EFFO G TITR 'M' MY 0.20 FIN_EFFO\n"
    " EFFO P TITR 'P' N 0 TENS PREC P1 POIN 4 TENS 1000 INJE 1 FIN_TENS FIN_EFFO FIN_ETAT FIN_SOLL\n";

struct CasIteration {
  std::string nom;
  std::string iter;
  std::vector<double> script;
  std::vector<int> passes;  // the pass numbers run
  bool echec;
};

TEST(DimeBlock, PrestressedSetsIterateUntilTheSteelStopsChangingOnAnOddPass) {
  const std::vector<CasIteration> cas = {
      {"ITER 4 va a 5", "ITER 4", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, {1, 2, 3, 4, 5}, false},
      {"ITER 1", "ITER 1", {1.0, 2.0}, {1}, false},
      // Pass 2 changes nothing but is even; pass 3 changes nothing and stops.
      {"arret impair", "ITER 9", {1.0, 1.0, 1.0, 2.0}, {1, 2, 3}, false},
      // 0.06 x 14.726 = 0.88 cm2 < 1 on pass 3.
      {"moins d un cm2", "ITER 9", {1.0, 2.0, 2.06, 3.0}, {1, 2, 3}, false},
      {"echec en passe 2", "ITER 9", {1.0, -1.0}, {1, 2}, true},
      // The largest count of passes is accepted; the steel settles on pass 3.
      {"ITER 1000, la borne", "ITER 1000", {1.0, 2.0, 2.0}, {1, 2, 3}, false},
  };
  for (const CasIteration& c : cas) {
    DimeRun run(kPrecontrainte + "DIME PP " + c.iter + " SOLL FP FIN_DIME\nFIN_\n");
    passe(TypePasse::Phasage) = &passe_scriptee;
    script() = c.script;
    appels().clear();
    const bool erreur = run.dime();
    std::vector<int> passes;
    for (const auto& [i, premiere] : appels()) {
      passes.push_back(i);
      EXPECT_EQ(premiere, i == 1) << c.nom;
    }
    EXPECT_EQ(passes, c.passes) << c.nom;
    EXPECT_EQ(erreur, c.echec) << c.nom;
    if (c.echec) {
      EXPECT_TRUE(contient(run.erreurs(), "      - Echec du dimensionnement de la section : PP sous FP")) << c.nom;
      EXPECT_EQ(run.demandes(), (std::vector<std::string>{"Dimensionnement|FP|1", "Dimensionnement|toutes|1"}));
    }
  }
}

// A count of passes above 1000 is refused naming ITER, before the
// prestressing of the section is looked at (the largest integer included,
// which would have let a design that never settles run for hours); no pass
// is run.
TEST(DimeBlock, PassCountAboveItsBoundIsRefusedNamingIter) {
  struct Cas {
    std::string blocs, dime, erreur;
  };
  const std::string au_dela = "      -  Attribut ITER : valeur trop grande (ITER = 2147483647, limite 1000)";
  const std::vector<Cas> cas = {
      {kPrecontrainte, "PP ITER 1001 SOLL FP FIN_DIME\n",
       "      -  Attribut ITER : valeur trop grande (ITER = 1001, limite 1000)"},
      {kPrecontrainte, "PP ITER 2147483647 SOLL FP FIN_DIME\n", au_dela},
      {poutre() + kFlex, "POUTRE ITER 2147483647 SOLL FLEX FIN_DIME\n", au_dela},
  };
  for (const Cas& c : cas) {
    DimeRun run(c.blocs + "DIME " + c.dime + "FIN_\n");
    passe(TypePasse::Phasage) = &passe_scriptee;
    script() = {1.0};
    appels().clear();
    EXPECT_TRUE(run.dime()) << c.dime;
    EXPECT_EQ(run.erreurs(), (std::vector<std::string>{" Erreur de commande :", c.erreur})) << c.dime;
    EXPECT_TRUE(appels().empty()) << c.dime;
    EXPECT_EQ(run.txt().find("Dimensionnement de la section"), std::string::npos) << c.dime;
  }
}

// A set given by construction phases goes to the phased pass: one phase
// of the beam with its strand tensioned and injected is designed, the Q
// effort governing (the state itself stays clear of the designed limit).
TEST(DimeBlock, PhasedSetsAreDesignedByThePhasedPass) {
  DimeRun run(kPrecontrainte +
              "SOLL PH SECT PP PHAS TITR 'Phases' REPE GEOM PREC TOTA POST ETAT ELU DURA SITU SERV POND\n"
              " PHAS 'Phase 1' ZONE BETON FIN_ZONE EFFO G TITR 'M' MY 0.10 FIN_EFFO\n"
              " EFFO P TITR 'P' N 0 TENS PREC P1 POIN 4 TENS 1000 INJE 1 FIN_TENS FIN_EFFO\n"
              " EFFO Q TITR 'Q' MY 0.10 FIN_EFFO FIN_ETAT FIN_SOLL\n"
              "DIME PP SOLL PH FIN_DIME\nFIN_\n");
  EXPECT_FALSE(run.dime()) << run.console_apres();
  EXPECT_TRUE(run.erreurs().empty());
  EXPECT_NE(run.console_apres().find(" Phase : Phase 1"), std::string::npos) << run.console_apres();
  EXPECT_NE(run.console_apres().find(" ===> Charge  Q : Q - ELU_DURABLE-EXPLOITATION_SERVICE"), std::string::npos);
  EXPECT_EQ(run.demandes(), (std::vector<std::string>{"Dimensionnement|PH|0", "Dimensionnement|toutes|0"}));
}

}  // namespace
}  // namespace kvo::testing
