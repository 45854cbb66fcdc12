// The JUST block on the beam of the checks: options per block and per SOLL
// word, the interaction option and its fixed component, and every command
// error of the block.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_settings.h"
#include "checks/justification_test_support.h"
#include "core/stop.h"
#include "input/typed_reads.h"
#include "support/capture.h"

namespace kvo {
namespace {

using testing::contient_ligne;

namespace fs = std::filesystem;
using testing::JustificationRun;

// L1: the characteristic moments of the beam. S1 (0.10) balances within the
// bounds; S2 (0.20) puts the bars at 200000 x -1.6792e-3 = -335.8 MPa, past
// the characteristic bound of -300 MPa (-1.5e-3).
const std::string kSollicitations =
    "SOLL L1 SECT POUTRE TITR 'ELS' REPE GEOM ETAT ELS CARA SITU SERV POND\n"
    " EFFO G TITR 'S1' MY 0.10 FIN_EFFO EFFO G TITR 'S2' MY 0.20 FIN_EFFO FIN_ETAT FIN_SOLL\n"
    "SECT SP TITR 'Precontrainte'\n"
    " CONT B TITR 'Beton' MATE BP30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
    "  PREC P TITR 'Cable' MATE T15 AIRE 150 POIN NUME 10 Y 0 Z -0.2 FIN_POIN FIN_PREC\n"
    " FIN_CONT\n"
    "FIN_SECT\n"
    "SOLL LP SECT SP TITR 'P' REPE GEOM PREC TOTA POST ETAT ELS CARA SITU SERV POND\n"
    " EFFO G TITR 'G' N 0.1 FIN_EFFO EFFO P TITR 'P' N 0.1 TENS PREC P POIN 10 TENS 1100 NON_ FIN_TENS FIN_EFFO FIN_ETAT FIN_SOLL\n"
    "SOLL LPP SECT SP PHAS TITR 'PP' REPE GEOM PREC TOTA POST ETAT ELS CARA SITU SERV POND\n"
    " PHAS 'Phase 1' ZONE B FIN_ZONE EFFO G TITR 'G' N 0.1 FIN_EFFO FIN_ETAT FIN_SOLL\n";

constexpr const char* kNonEquilibreS2 = " ==> Non Equilibre sous :S2 - ELS_CAR-EXPLOITATION_SERVICE";
constexpr const char* kDepasseS2 =
    " ==> Equilibre mais déformée limite dépassée sous :S2 - ELS_CAR-EXPLOITATION_SERVICE";

struct CasBloc {
  const char* nom;
  std::string blocs;               // JUST blocks after the sets
  bool erreur;                     // the run's error flag afterwards
  std::vector<std::string> lignes;  // console lines present
  std::vector<std::string> absentes;  // console pieces absent
  std::size_t titres;              // "Justification de la section" titles written
  std::vector<std::string> dessins;  // drawings written
};

std::string erreur(const std::string& message) { return "      - " + message; }

const std::vector<CasBloc>& cas_blocs() {
  static const std::vector<CasBloc> cas{
      // A block that names no set justifies nothing: as for a design, a
      // command error ends the run.
      {"SansSollicitation",
       "JUST POUTRE FIN_JUST\n",
       true,
       {" Erreur de commande : ", erreur("Aucune sollicitation  définie pour la section : POUTRE")},
       {"Etat limite"},
       0,
       {}},
      {"OptionsSansSollicitation",
       "JUST POUTRE DEFO NON_ PIVO JUST INTE FIXE N 0.5 FIN_JUSTIFICATION\n",
       true,
       {erreur("Aucune sollicitation  définie pour la section : POUTRE")},
       {"Etat limite"},
       0,
       {}},
      // DEFO NON_ acts on the SOLL words after it; the next block starts
      // bounded again.
      {"OptionsParSollEtParBloc",
       "JUST POUTRE SOLL L1 DEFO NON_ SOLL L1 FIN_JUST\nJUST POUTRE SOLL L1 DEFO BORN SOLL L1 FIN_JUST\n",
       false,
       {kNonEquilibreS2, kDepasseS2},
       {},
       4,
       {}},
      // The word after INTE is read again as the block's next keyword; the
      // diagram holds Mz at 0.
      {"InteractionRelitLeMotSuivant",
       "JUST POUTRE INTE SOLL L1 FIN_JUST\n",
       false,
       {kNonEquilibreS2},
       {},
       1,
       {"POUTRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELS_CAR_MZ_0_1.svg"}},
      // N held at 0.5 (rounded away from zero in the name): the My-Mz plane.
      {"InteractionFixeN",
       "JUST POUTRE INTE FIXE N 0.5 SOLL L1 FIN_JUST\n",
       false,
       {},
       {},
       1,
       {"POUTRE_Diagramme_Mz_My_EXPLOITATION_SERVICE_ELS_CAR_N_1_1.svg"}},
      // The interaction option and its component start afresh per block.
      {"InteractionParBloc",
       "JUST POUTRE INTE FIXE MY 0.1 SOLL L1 FIN_JUST\nJUST POUTRE INTE SOLL L1 FIN_JUST\n",
       false,
       {},
       {"repetee"},
       2,
       // The first block's diagram holds My; the second, of the run's second
       // diagram, is back to Mz held at 0.
       {"POUTRE_Diagramme_N_Mz_EXPLOITATION_SERVICE_ELS_CAR_MY_0_1.svg",
        "POUTRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELS_CAR_MZ_0_2.svg"}},
      {"SectionNonDefinie",
       "JUST S9 XXXX SOLL L1 FIN_JUST\n",
       true,
       {" Erreur de commande : ", erreur("Section non definie : S9")},
       {"Mot clef  XXXX"},
       0,
       {}},
      {"SollicitationNonDefinie",
       "JUST POUTRE SOLL L9 FIN_JUST\n",
       true,
       {erreur("Sollicitation non definie : L9 pour la section : POUTRE")},
       {},
       0,
       {}},
      {"SollicitationDUneAutreSection",
       "JUST POUTRE SOLL LP FIN_JUST\n",
       true,
       {erreur("Sollicitation non definie : LP pour la section : POUTRE")},
       {},
       0,
       {}},
      {"InteractionRepetee",
       "JUST POUTRE INTE INTE SOLL L1 FIN_JUST\n",
       true,
       {erreur("OPTION INTERACTION repetee")},
       {"Etat limite"},
       0,
       {}},
      {"ComposanteIncorrecte",
       "JUST POUTRE INTE FIXE MX 0.1 SOLL L1 FIN_JUST\n",
       true,
       {erreur("Composante fixee incorrecte /= N/My/MZ")},
       {"Etat limite"},
       0,
       {}},
      {"MotClefIncorrect",
       "JUST POUTRE SOLL L1 XXXX SOLL L1 FIN_JUST\n",
       true,
       {erreur(" Mot clef  XXXX incorrect dans ce contexte")},
       {},
       1,
       {}},
      {"DeformationsIncorrectes",
       "JUST POUTRE DEFO OUI_ SOLL L1 FIN_JUST\n",
       true,
       {erreur(" Mot clef  OUI_ incorrect dans ce contexte")},
       {},
       0,
       {}},
      {"PivotIncorrect",
       "JUST POUTRE PIVO BORN SOLL L1 FIN_JUST\n",
       true,
       {erreur(" Mot clef  BORN incorrect dans ce contexte")},
       {},
       0,
       {}},
      // A prestressed set without phases is justified by weighted laws.
      {"PrecontrainteSansPhases",
       "JUST SP SOLL LP FIN_JUST\n",
       false,
       {"  Etat limite : ELS_CAR - situation:EXPLOITATION_SERVICE", " ==> Equilibre sous :G + P - ELS_CAR-EXPLOITATION_SERVICE"},
       {},
       1,
       {}},
      // A prestressed set given by phases is justified on its states.
      {"PrecontraintePhasee",
       "JUST SP SOLL LPP FIN_JUST\n",
       false,
       {"  ===> Activation des zones sans remanence des deformations:  B", " ==> Equilibre sous :G - ELS_CAR-EXPLOITATION_SERVICE"},
       {},
       1,
       {}},
  };
  return cas;
}

class JustificationBlock : public testing::NoteFolderTest, public ::testing::WithParamInterface<CasBloc> {};

TEST_P(JustificationBlock, ReadsOptionsAndReportsErrors) {
  const CasBloc& c = GetParam();
  JustificationRun run(kSollicitations + c.blocs, dossier_ / "Svg_etude");
  EXPECT_EQ(run.blocks(), c.erreur) << run.console();
  for (const std::string& l : c.lignes) EXPECT_TRUE(contient_ligne(run.console(), l)) << l << "\n" << run.console();
  for (const std::string& a : c.absentes) EXPECT_EQ(run.console().find(a), std::string::npos) << a;
  EXPECT_EQ(testing::occurrences(run.txt(), "Justification de la section : "), c.titres);
  for (const std::string& d : c.dessins) EXPECT_TRUE(fs::exists(dossier_ / "Svg_etude" / d)) << d;
  if (c.titres == 0) {
    EXPECT_EQ(VECTOR_NOMBRE(run.recapitulatif.m_les_titres), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, JustificationBlock, ::testing::ValuesIn(cas_blocs()),
                         [](const ::testing::TestParamInfo<CasBloc>& info) { return std::string(info.param.nom); });

class JustificationBlockRun : public testing::NoteFolderTest {};

// Each SOLL word gives a title, a request of the summary with its section and
// set, the kind of concrete, then its entries; the options of the block are
// reset at the next block.
TEST_F(JustificationBlockRun, EachSetGetsTitleRequestAndKind) {
  JustificationRun run(kSollicitations + "JUST POUTRE PIVO JUST SOLL L1 FIN_JUST\n", dossier_ / "Svg_etude");
  ASSERT_FALSE(run.blocks()) << run.console();
  EXPECT_TRUE(testing::dans_l_ordre(run.txt(), {"Justification de la section : POUTRE sous L1",
                                                "===> Type  de  justification : Béton armé", " Etat limite : ELS_CAR"}));
  KVO_RECAPITULATIF_TITRE& titre = KVO_PT_RE_TITRE(*run.recapitulatif.m_les_titres.element(1));
  ASSERT_EQ(VECTOR_NOMBRE(titre.m_les_sollicitations), 1);
  const KVO_RECAPITULATIF_SOLLICITATION& demande = KVO_PT_RE_SOLLICITATION(*titre.m_les_sollicitations.element(1));
  EXPECT_EQ(text::trim(demande.m_type_demande), "Justification");
  EXPECT_EQ(text::trim(demande.m_nom_sollicitations), "L1");
  EXPECT_EQ(text::trim(demande.m_nom_section), "POUTRE");
  // S1 justified, S2 not; no pivot C under a serviceability limit state.
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(run.recapitulatif, 1, 1)), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(run.txt().find("pivot C"), std::string::npos);
  // No INTE word: no diagram.
  EXPECT_EQ(run.txt().find("Diagramme"), std::string::npos);
}

// The component's value is not read after a wrong component: it is the next
// term of the data.
TEST_F(JustificationBlockRun, WrongComponentLeavesItsValueUnread) {
  JustificationRun run(kSollicitations + "JUST POUTRE INTE FIXE MX 0.1 FIN_JUST\n", dossier_ / "Svg_etude");
  EXPECT_TRUE(run.blocks());
  double valeur = 0.0;
  bool erreur = false;
  AND_LIRE_REEL_D(valeur, Grandeur::effort, "MX", erreur);
  EXPECT_FALSE(erreur);
  EXPECT_NEAR(valeur, 0.1, 1e-7);
}

// Another end word stops the run at once; the set justified before stays.
TEST_F(JustificationBlockRun, WrongEndWordStopsTheRun) {
  JustificationRun run(kSollicitations + "JUST POUTRE SOLL L1 FIN_SOLL\n", dossier_ / "Svg_etude");
  EXPECT_RUN_STOP(run.blocks(), 1);
  EXPECT_TRUE(contient_ligne(run.console(), erreur("FIN_SOLLIncorrect dans ce contexte - Attendu : FIN_JUST")))
      << run.console();
  EXPECT_TRUE(contient_ligne(run.console(), " ARRET PREMATURE DE KVO"));
  EXPECT_NE(run.txt().find("Justification de la section : POUTRE sous L1"), std::string::npos);
}

}  // namespace
}  // namespace kvo
