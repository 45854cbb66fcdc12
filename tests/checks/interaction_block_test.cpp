// The INTE block read from data on the reinforced beam: its diagram, note
// chapter and drawing, and every way a block can be refused.
#include "checks/interaction_block.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_settings.h"
#include "checks/interaction_test_support.h"
#include "core/stop.h"
#include "core/text.h"
#include "input/typed_reads.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;
using testing::InteractionRun;
using testing::kDonneesPoutre;

constexpr const char* kD1 = "POUTRE_Interaction_D1_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_Mz_0_1.svg";
constexpr const char* kD2 = "POUTRE_Interaction_D2_N_Mz_EXPLOITATION_SERVICE_ELU_DURABLE_MY_0_2.svg";

// The cells of the table that follows the text in the HTML note, up to the
// end of its collapsible block, header apart.
std::vector<std::string> cellules(const std::string& html, const std::string& apres) {
  std::vector<std::string> out;
  const std::size_t a = html.find(apres);
  const std::size_t fin = html.find("</details>", a);
  std::size_t i = html.find("</TR>", a);  // end of the header row
  // A cell is <TD>, or <TD class='nombre'> for a number kept whole.
  while ((i = html.find("<TD", i)) < fin) {
    const std::size_t debut = html.find('>', i) + 1;
    const std::size_t j = html.find("</TD>", i);
    out.push_back(std::string(text::trim(html.substr(debut, j - debut))));
    i = j;
  }
  return out;
}

class InteractionBlock : public testing::NoteFolderTest {
 protected:
  // Reads the beam and the blocks given; the error flag.
  bool lire(const std::string& blocs) {
    run_.reset();
    run_ = std::make_unique<InteractionRun>(std::string(kDonneesPoutre) + blocs + "\nFIN_\n");
    notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
    return run_->blocks();
  }
  void TearDown() override {
    run_.reset();
    testing::NoteFolderTest::TearDown();
  }
  const std::string& html() const { return notes_.html->text(); }
  const std::string& txt() const { return notes_.txt->text(); }
  bool dessin(const std::string& nom) const { return fs::exists(dossier_ / "Svg_etude" / nom); }
  bool aucun_dessin() const { return fs::is_empty(dossier_ / "Svg_etude"); }

  std::unique_ptr<InteractionRun> run_;
  testing::NotesEnMemoire notes_;
};

TEST_F(InteractionBlock, DefaultsAndFixedMomentAboutY) {
  ASSERT_FALSE(lire("INTE D1 SECT POUTRE FIN_INTE\n"
                    "INTE D2 SECT POUTRE TITR 'Interaction N - Mz' FIXE MY 0 FIN_INTE"))
      << run_->console();
  EXPECT_TRUE(dessin(kD1));
  EXPECT_TRUE(dessin(kD2));
  EXPECT_EQ(checks_settings().COMPTEUR_INTERACTIONS, 2);
  EXPECT_EQ(checks_settings().COMPTEUR_DIAGRAMMES, 0);
  EXPECT_NE(html().find("<h3 id='1'>1. POUTRE:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-Mz=0.0000</h3>"),
            std::string::npos)
      << html();
  EXPECT_NE(html().find("<h4 id='2'>1.1. Diagramme d&#39;interaction</h4>"), std::string::npos);
  EXPECT_NE(html().find("2. Interaction N - Mz</h3>"), std::string::npos);
  EXPECT_NE(html().find("<object data = 'Svg_etude/" + std::string(kD1) + "'"), std::string::npos);
  EXPECT_NE(html().find("<li>Attention : Si beton precontraint, les cables de precontrainte ne sont pas pris en "
                        "compte ni du point de vue de leur tension ni du point de vue de leur resistance.</li>"),
            std::string::npos);
  EXPECT_NE(html().find("<li>Pour que celles-ci soient prises en compte il faut que le diagramme soit demande dans "
                        "la cadre d une JUSTIFICATION.</li>"),
            std::string::npos);
  EXPECT_NE(html().find("<CAPTION> POUTRE:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-Mz=0.0000 </CAPTION>"),
            std::string::npos);
  EXPECT_EQ(testing::lignes_tableau_apres(html(), "details_interact", "</details>"), 101);

  // Every point lies between the tension of the three bars alone, 3 pi
  // 0.0125^2 x 500 / 1.15 = 0.64027 MN, and the compression of the concrete
  // block, 0.15 m2 x 0.85 x 30 / 1.5 = 2.55 MN (the bars carry no
  // compression); the 100 points come within a few per cent of both ends.
  const std::vector<std::string> c = cellules(html(), "details_interact");
  ASSERT_EQ(c.size(), 200u);
  std::vector<double> n;
  for (std::size_t k = 1; k < c.size(); k += 2) n.push_back(std::strtod(c[k].c_str(), nullptr));
  const auto [mini, maxi] = std::minmax_element(n.begin(), n.end());
  EXPECT_GE(*mini, -0.6402703 - 1e-4);
  EXPECT_LE(*maxi, 2.5500001 + 1e-4);
  EXPECT_LT(*mini, -0.6);
  EXPECT_GT(*maxi, 2.5);

  // The graph closes on its first point.
  std::ifstream f(dossier_ / "Svg_etude" / kD1);
  const std::string svg((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const std::vector<std::string> sommets = testing::sommets_chemin(svg);
  ASSERT_EQ(sommets.size(), 101u);
  EXPECT_EQ(sommets.front(), sommets.back());
}

TEST_F(InteractionBlock, FixedComponentWordsAndSituationWords) {
  ASSERT_FALSE(lire("INTE DA SECT POUTRE FIXE MZ 0 SITU EXPL SERV FIN_INTE\n"
                    "INTE DB SECT POUTRE SITU SERV FIXE N 0.4 DEFO NON_ ETAT ELU DURA FIN_INTE"))
      << run_->console();
  // MZ as read names the fixed label; the title gives the value itself.
  EXPECT_TRUE(dessin("POUTRE_Interaction_DA_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg"));
  EXPECT_NE(txt().find("POUTRE:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-MZ=0.0000"), std::string::npos);
  EXPECT_TRUE(dessin("POUTRE_Interaction_DB_Mz_My_EXPLOITATION_SERVICE_ELU_DURABLE_N_0_2.svg"));
  EXPECT_NE(txt().find("POUTRE:Mz/My-EXPLOITATION_SERVICE-ELU_DURABLE-N=0.40000"), std::string::npos);
}

TEST_F(InteractionBlock, RefusedBlocksWriteNothing) {
  struct Cas {
    const char* bloc;
    const char* ligne;  // the command error's item, as in the error file
  };
  const Cas cas[] = {
      {"INTE D3 SECT POUTRE FIXE N 10 FIN_INTE", "     - Diagramme d'interactions vide\n"},
      {"INTE D4 SECT INCONNUE FIN_INTE", "     - Section non definie : INCONNUE                        \n"},
      {"INTE D5 SECT POUTRE DEFO BORN DEFO NON_ FIN_INTE", "       - Repetition interdite du mot clef:DEFO\n"},
      {"INTE D5 SECT POUTRE DEFO PLUS FIN_INTE", "     -  Mot clef  PLUS incorrect dans ce contexte\n"},
      {"INTE D6 SECT POUTRE FIXE NX 0 FIN_INTE", "     -  Mot clef  NX   incorrect dans ce contexte\n"},
      {"INTE D6 SECT POUTRE FIXE MY 0 FIXE MZ 0 FIN_INTE", "       - Repetition interdite du mot clef:FIXE\n"},
      {"INTE D7 SECT POUTRE ETAT ELS CARA SITU ACCI FIN_INTE",
       "     - Interaction impossible - ACCIDENT-ELS_CAR: Non defini pour un des materiaux\n"},
      {"INTE D8 SECT POUTRE SITU TRUC FIN_INTE", "     -  Mot clef  TRUC incorrect dans ce contexte\n"},
      {"INTE D9 TITR 'X' FIN_INTE", "     -  Mot clef  TITR incorrect dans ce contexte\n"},
      {"INTE D9 SECT POUTRE COUL ROUGE FIN_INTE", "     -  Mot clef  COUL incorrect dans ce contexte\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.bloc);
    EXPECT_TRUE(lire(c.bloc));
    EXPECT_NE(run_->error_file().find(std::string(" Erreur de commande : \n ") + c.ligne), std::string::npos)
        << run_->error_file();
    EXPECT_EQ(run_->console().find("ARRET PREMATURE"), std::string::npos);
    EXPECT_TRUE(aucun_dessin());
    EXPECT_EQ(checks_settings().COMPTEUR_INTERACTIONS, 0);
    EXPECT_EQ(html().find("Diagramme d&#39;interaction"), std::string::npos);
    EXPECT_EQ(txt().find("Diagramme d'interaction"), std::string::npos);
  }
}

TEST_F(InteractionBlock, WrongComponentReportedAfterItsValue) {
  EXPECT_TRUE(lire("INTE D6 SECT POUTRE FIXE NX 0 FIN_INTE"));
  // The value was read: the next word is the end word.
  std::string mot;
  bool erreur = false;
  AND_LIRE_DEB_NOM(mot, 8, erreur);
  EXPECT_EQ(mot, "FIN_INTE");
}

TEST_F(InteractionBlock, WrongEndWordStopsTheRun) {
  run_.reset();
  run_ = std::make_unique<InteractionRun>(std::string(kDonneesPoutre) + "INTE D8 SECT POUTRE FIN_SOLL\nFIN_\n");
  notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
  EXPECT_RUN_STOP(run_->blocks(), 1);
  EXPECT_NE(run_->error_file().find("FIN_SOLLIncorrect dans ce contexte - Attendu : FIN_INTE"), std::string::npos)
      << run_->error_file();
  EXPECT_NE(run_->error_file().find("ARRET PREMATURE DE KVO"), std::string::npos);
  EXPECT_TRUE(aucun_dessin());
}

TEST_F(InteractionBlock, EmptyDiagramUsesNoNumber) {
  run_ = std::make_unique<InteractionRun>(std::string(kDonneesPoutre) +
                                     "FIN_\nD3 SECT POUTRE FIXE N 10 FIN_INTE D1 SECT POUTRE FIN_INTE\n");
  notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
  ASSERT_FALSE(run_->blocks());
  bool erreur = false;
  KVO_TRAITER_INTERACTIONS(erreur);
  EXPECT_TRUE(erreur);
  bool erreur_suivant = false;
  KVO_TRAITER_INTERACTIONS(erreur_suivant);
  EXPECT_FALSE(erreur_suivant);
  EXPECT_EQ(checks_settings().COMPTEUR_INTERACTIONS, 1);
  EXPECT_TRUE(dessin(kD1));
}

// A single steel wall on the z axis lies on one line: it carries no moment
// Mz about it. A diagram across Mz, or at a fixed Mz other than 0, is no
// polygon: the error names the diagram, the section and why; its N-My
// diagram at Mz = 0 is drawn.
TEST_F(InteractionBlock, SectionOnOneLineHasNoMomentAboutIt) {
  struct Cas {
    const char* bloc;
    const char* ligne;  // the command error's item; none when drawn
  };
  const Cas cas[] = {
      {"DA SECT PAROI FIXE MY 0 FIN_INTE",
       "     - Diagramme d'interactions DA de la section PAROI non tracable : section sur une ligne, sans moment Mz "
       "autour de cette ligne\n"},
      {"DB SECT PAROI FIXE N 0.5 FIN_INTE",
       "     - Diagramme d'interactions DB de la section PAROI non tracable : section sur une ligne, sans moment Mz "
       "autour de cette ligne\n"},
      {"DC SECT PAROI FIXE MZ 0.01 FIN_INTE",
       "     - Diagramme d'interactions DC de la section PAROI non tracable : section sur une ligne, sans moment Mz "
       "autour de cette ligne\n"},
      {"DD SECT PAROI FIXE MZ 0 FIN_INTE", nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.bloc);
    run_.reset();
    run_ = std::make_unique<InteractionRun>(
        "MATE CHAR S355 TITR 'Acier S355' FY 355 FU 510 FIN_MATE\n"
        "SECT PAROI TITR 'Paroi'\n"
        " CHAR P1 TITR 'Paroi' MATE S355\n"
        "  POIN NUME 1 Y 0 Z 0.3 NUME 2 Y 0 Z -0.3 FIN_POIN\n"
        "  PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF\n"
        " FIN_CHAR\n"
        "FIN_SECT\n"
        "FIN_\n" +
        std::string(c.bloc) + "\n");
    notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
    ASSERT_FALSE(run_->blocks()) << run_->console();
    bool erreur = false;
    KVO_TRAITER_INTERACTIONS(erreur);
    EXPECT_EQ(erreur, c.ligne != nullptr);
    if (c.ligne != nullptr) {
      EXPECT_NE(run_->error_file().find(std::string(" Erreur de commande : \n ") + c.ligne), std::string::npos)
          << run_->error_file();
      EXPECT_TRUE(aucun_dessin());
    } else {
      EXPECT_TRUE(dessin("PAROI_Interaction_DD_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg"));
    }
    EXPECT_EQ(run_->error_file().find("Diagramme d'interactions vide"), std::string::npos);
  }
}

TEST_F(InteractionBlock, SectionOfCablesAloneGivesAnEmptyDiagram) {
  // Such a section is refused at its end, but stays registered: once its
  // cables are off nothing is left, which is reported before any lookup of
  // its principal material.
  run_ = std::make_unique<InteractionRun>(
      "MATE PREC T15 TITR 'Toron T15S' FP01 1640 FPK 1860 TYPE TORO FIN_MATE\n"
      "SECT S1 TITR 'Cables seuls'\n"
      " PREC P1 TITR 'Cables' MATE T15 AIRE 150 POIN NUME 1 Y 0 Z 0 FIN_POIN FIN_PREC\n"
      "FIN_SECT\n"
      "D1 SECT S1 FIN_INTE\n");
  notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
  EXPECT_TRUE(run_->blocks());
  bool erreur = false;
  KVO_TRAITER_INTERACTIONS(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_NE(run_->error_file().find("     - Diagramme d'interactions vide\n"), std::string::npos)
      << run_->error_file();
  EXPECT_TRUE(aucun_dessin());
}

}  // namespace
}  // namespace kvo

namespace kvo {
namespace {

// A rectangle of prestressed concrete with a cable of 15 cm2 at z = -0.2:
// the diagram leaves the cable out. Counted, it would resist a tension of
// 1500e-6 x 1640 / 1.15 = 2.14 MN; without it the concrete alone resists no
// tension (N >= 0, up to the search's tolerance) and at most
// 0.15 x 30 / 1.5 = 3.0 MN of compression (alpha_cc 1 by default).
TEST_F(InteractionBlock, CablesAreLeftOut) {
  run_ = std::make_unique<InteractionRun>(
      "MATE BETO BP30 TITR 'Beton C30/37 precontraint' FCK 30 PREC OUI FIN_MATE\n"
      "MATE PREC T15 TITR 'T15S' FP01 1640 FPK 1860 FIN_MATE\n"
      "SECT AVEC TITR 'Avec cable'\n"
      "  CONT BETON TITR 'Beton' MATE BP30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "    PREC P1 TITR 'Cable' MATE T15 AIRE 1500 POIN NUME 1 Y 0 Z -0.2 FIN_POIN FIN_PREC\n"
      "  FIN_CONT\n"
      "FIN_SECT\n"
      "INTE DA SECT AVEC FIN_INTE\n"
      "FIN_\n");
  notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
  ASSERT_FALSE(run_->blocks()) << run_->console();
  const std::vector<std::string> c = cellules(html(), "details_interact");
  ASSERT_EQ(c.size(), 200u);
  for (std::size_t k = 1; k < c.size(); k += 2) {
    const double n = std::strtod(c[k].c_str(), nullptr);
    EXPECT_GE(n, -0.01);
    EXPECT_LE(n, 3.0 + 1e-4);
  }
}

}  // namespace
}  // namespace kvo
