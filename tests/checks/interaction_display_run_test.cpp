// The interaction display on the reinforced beam: drawing files and their
// numbers, the note's title, warnings, legend and points tables.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_settings.h"
#include "checks/interaction_test_support.h"
#include "checks/interaction_display.h"
#include "checks/calculation_record.h"
#include "core/channel.h"
#include "core/stop.h"
#include "core/text.h"
#include "support/capture.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;
using testing::InteractionRun;
using testing::kDonneesPoutre;
using testing::NumerosMoteur;

// Both words go into the load of the record and into the preparation of the section, and come back
// in the drawing names and titles. The file names expected below spell them out, so a change here
// must be made there too.
constexpr const char* kSituationInteractionDisplayRun = "EXPLOITATION_SERVICE";
constexpr const char* kEtatInteractionDisplayRun = "ELU_DURABLE";
// The last number is the rank of the drawing: a second display of the same diagram ends in _2
// instead of _1.
constexpr const char* kFichier1 = "POUTRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg";

using testing::effort;
using testing::lire_fichier;

// Each test starts with the beam read, its notes open in memory and its section prepared for one
// situation and one state. A test then sets options_ if it needs to, calls afficher, and looks at
// the note, the console, the counter and the drawing folder.
class InteractionDisplay : public testing::NoteFolderTest {
 protected:
  void SetUp() override {
    testing::NoteFolderTest::SetUp();
    run_ = std::make_unique<InteractionRun>(std::string(kDonneesPoutre) + "FIN_\n");
    // blocks() returns the error flag. A fatal failure here leaves SetUp at once, and GoogleTest
    // then skips the test body, so no test runs with notes_ or n_ unset; TearDown still runs.
    ASSERT_FALSE(run_->blocks()) << run_->console();
    notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
    n_ = testing::preparer_section("POUTRE", kSituationInteractionDisplayRun, kEtatInteractionDisplayRun);
  }
  void TearDown() override {
    // The run is released before the base fixture does its own cleaning up.
    run_.reset();
    testing::NoteFolderTest::TearDown();
  }

  // An absent list and an empty one are different inputs: nullopt means that no efforts were
  // given, while an empty span is passed on as a list of no element. The spans only view the
  // caller's vectors, which must outlive the call.
  void afficher(std::optional<std::span<const KVO_EFFORT>> e1 = std::nullopt,
                std::optional<std::span<const KVO_EFFORT>> e2 = std::nullopt,
                std::optional<bool> iso = std::nullopt) {
    KVO_AFFICHER_INTERACTIONS(calcul("POUTRE", n_, options_), e1, e2, std::nullopt, std::nullopt, iso);
  }
  // The record a justification hands to the display.
  static CalculEntree calcul(const std::string& section, const testing::NumerosMoteur& n,
                             const OptionsInteraction& options) {
    // Everything comes from the parameters and nothing from the fixture's members, so that the
    // steel frame test can build a record for another section with default options.
    CalculEntree c;
    c.nom_section = section;
    c.numero_section = n.section;
    c.charge = {std::string(kSituationInteractionDisplayRun), std::string(kEtatInteractionDisplayRun), n.etat_limite};
    // The options are copied when the record is built, so a test must change options_ before it
    // calls afficher.
    c.options.interaction = options;
    return c;
  }
  // The interaction options of the justification, as its block read them.
  OptionsInteraction options_;
  const std::string& html() const { return notes_.html->text(); }
  const std::string& txt() const { return notes_.txt->text(); }
  fs::path svg(const std::string& nom) const { return dossier_ / "Svg_etude" / nom; }

  // Held by pointer so that a test can drop the beam's run and read other data in its place.
  std::unique_ptr<InteractionRun> run_;
  testing::NotesEnMemoire notes_;
  // These numbers belong to the beam of the run made in SetUp. A test that replaces the run must
  // prepare its own section and use the numbers that gives.
  NumerosMoteur n_;
};

TEST_F(InteractionDisplay, TitleDrawingsNumberedAndPointsTable) {
  // The same record is displayed twice: nothing is overwritten, the second drawing takes number 2
  // and the counter ends at 2.
  afficher();
  afficher();
  EXPECT_TRUE(fs::exists(svg(kFichier1)));
  EXPECT_TRUE(fs::exists(svg("POUTRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_2.svg")));
  EXPECT_EQ(checks_settings().COMPTEUR_DIAGRAMMES, 2);
  EXPECT_NE(txt().find("POUTRE- Diagramme:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-MZ=0.0000"), std::string::npos);
  EXPECT_NE(html().find(std::string("Svg_etude/") + kFichier1), std::string::npos);
  EXPECT_NE(html().find("details_interact"), std::string::npos);
  EXPECT_NE(html().find("<details class=\"details_interact\"><summary>Coordonn&#233;es des points du diagramme d&#39;interaction</summary>"), std::string::npos) << html();
  EXPECT_NE(html().find("Attention : en repere non brut le diagramme est atypique."), std::string::npos);
  // Neither sentence about isostatic prestress is due, as no efforts and no flag were given.
  EXPECT_EQ(html().find("isostatique"), std::string::npos);
  EXPECT_EQ(html().find("NaN"), std::string::npos);
  // The drawing is a whole SVG document: the graph, its legend, its end.
  const std::string dessin = lire_fichier(svg(kFichier1));
  EXPECT_NE(dessin.find("<svg"), std::string::npos);
  EXPECT_NE(dessin.find("</svg>"), std::string::npos);
  EXPECT_TRUE(text::is_ascii(dessin));
  // The boundary is drawn closed: 100 points and the first one again.
  const std::vector<std::string> sommets = testing::sommets_chemin(dessin);
  // Fatal, because the lines below read the ends of the list and its first two elements.
  ASSERT_EQ(sommets.size(), 101u);
  EXPECT_EQ(sommets.front(), sommets.back());
  // Without this, a path whose points were all the same would pass the closing check above.
  EXPECT_NE(sommets[0], sommets[1]);
  // The points table: the header and the 100 points, captioned by the title.
  EXPECT_EQ(testing::lignes_tableau_apres(html(), "details_interact", "</details>"), 101);
  EXPECT_NE(html().find("<CAPTION> POUTRE- Diagramme:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-MZ=0.0000 </CAPTION>"),
            std::string::npos);
  // No legend without efforts.
  EXPECT_EQ(html().find("gende diagramme"), std::string::npos);
}

TEST_F(InteractionDisplay, NormalForceFixedDrawsMzAgainstMy) {
  // The component word is padded with blanks to four characters, as is "MZ  " further down. Fixing
  // N leaves the two moments as axes.
  options_.composante_fixee = "N   ";
  // After the name come N, My and Mz: 0.05 is expected back in the My column and 0.01 in the Mz
  // column.
  const std::vector<KVO_EFFORT> e = {effort("G", 0.0, 0.05, 0.01, 0)};
  afficher(e);
  EXPECT_TRUE(fs::exists(svg("POUTRE_Diagramme_Mz_My_EXPLOITATION_SERVICE_ELU_DURABLE_N_0_1.svg")));
  EXPECT_NE(txt().find("POUTRE- Diagramme:Mz/My-EXPLOITATION_SERVICE-ELU_DURABLE-N=0.0000"), std::string::npos);
  for (const char* en_tete : {"<TD>My(Renseigne)</TD>", "<TD>Mz(Renseigne)</TD>",
                              "<TD>effort normal MZ -&#62; rupture (MN.m)</TD>", "<TD>Ratio MZ</TD>",
                              "<TD>moment MY -&#62; rupture (MN.m)</TD>", "<TD>Ratio MY</TD>"})
    EXPECT_NE(html().find(en_tete), std::string::npos) << en_tete;
  // Without a second list the prestress columns show 0.
  // Numbers a browser could break at their exponent's sign are kept whole.
  EXPECT_NE(html().find("<TD>G</TD>\n    <TD>E1</TD>\n    <TD class='nombre'>0.50000E-01</TD>\n"
                        "    <TD class='nombre'>0.10000E-01</TD>\n    <TD>0.0000</TD>\n    <TD>0.0000</TD>"),
            std::string::npos)
      << html();
}

TEST_F(InteractionDisplay, GrossFrameWarnsNothing) {
  // The display is otherwise that of the first test, which does find the warning, so the option
  // alone removes it.
  options_.repere_brut = true;
  afficher();
  EXPECT_EQ(html().find("repere non brut"), std::string::npos);
}

TEST_F(InteractionDisplay, EmptyDiagramWritesOnlyItsConsoleLine) {
  options_.valeur_fixee = 10.0;  // N fixed beyond 2.55 MN
  options_.composante_fixee = "N   ";
  afficher();
  EXPECT_NE(run_->console().find(" POUTRE- Diagramme d'interactions vide : aucun affichage\n"), std::string::npos)
      << run_->console();
  // A number is taken only by a diagram that is drawn; the empty one leaves the counter and the
  // folder as they were.
  EXPECT_EQ(checks_settings().COMPTEUR_DIAGRAMMES, 0);
  EXPECT_TRUE(fs::is_empty(dossier_ / "Svg_etude"));
  EXPECT_EQ(html().find("Diagramme"), std::string::npos);
  // The next diagram takes number 1.
  options_.composante_fixee = "MZ  ";
  // options_ keeps its values from one display to the next, so both the component and the value
  // have to be put back to get a diagram that is not empty.
  options_.valeur_fixee = 0.0;
  afficher();
  EXPECT_TRUE(fs::exists(svg(kFichier1)));
}

TEST_F(InteractionDisplay, LegendOfCombinedEfforts) {
  // Each effort of the first list is combined with each of the second, the second running fastest:
  // 3 x 4 = 12 rows, where P1+G1 is E1, P1+G4 is E4, P2+G4 is E8 and P3+G4 is E12.
  std::vector<KVO_EFFORT> p = {effort("P1", 0.1, 0, 0, 0), effort("P2", 0.2, 0, 0, 0), effort("P3", 0.3, 0, 0, 0)};
  std::vector<KVO_EFFORT> g = {effort("G1", 0.5, 0.01, 0, 0), effort("G2", 0.5, 0.02, 0, 1),
                               effort("G3", 0.5, 0.03, 0, 0), effort("G4", 10.0, 0.0, 0, 1)};
  afficher(p, g, true);
  for (const char* en_tete : {"<TD>effort</TD>", "<TD>Label</TD>", "<TD>My(Renseigne)</TD>", "<TD>N(Renseigne)</TD>",
                              "<TD>My(P iso)</TD>", "<TD>N(P iso)</TD>", "<TD>effort normal N -&#62; rupture (MN)</TD>",
                              "<TD>Ratio N</TD>", "<TD>moment MY -&#62; rupture (MN.m)</TD>", "<TD>Ratio MY</TD>"})
    EXPECT_NE(html().find(en_tete), std::string::npos) << en_tete;
  EXPECT_NE(html().find("<TD>P1+G1</TD>"), std::string::npos) << html();
  EXPECT_NE(html().find("<TD>P3+G4</TD>"), std::string::npos);
  EXPECT_NE(html().find("<TD>E12</TD>"), std::string::npos);
  // The twelve combinations are the whole legend: no effort of either list gets a row of its own
  // as well.
  EXPECT_EQ(html().find("<TD>E13</TD>"), std::string::npos);
  // P3 + G4: N = 10.3 MN lies far above the diagram, not justified: the
  // vertical line through it meets the boundary below it.
  EXPECT_NE(html().find("<TD>10.300</TD>"), std::string::npos);
  EXPECT_NE(html().find("Attention : Les efforts du diagramme sont donnes - precontrainte isostatique incluse."),
            std::string::npos);
  EXPECT_EQ(html().find("NaN"), std::string::npos);
  // The tags are drawn in red beside the crosses; E4, E8 and E12 (N = 10.1
  // to 10.3 MN at My = 0, a few pixels apart on the drawing) share one,
  // which ends with E12.
  const std::string dessin = lire_fichier(svg(kFichier1));
  // The closing tag in the search text requires E12 to be the last word of its label. Searching
  // backwards from there gives the nearest opening tag, so the colour is looked for in that label
  // and not in another one.
  const std::size_t e12 = dessin.find("E12</text>");
  ASSERT_NE(e12, std::string::npos) << dessin;
  const std::size_t debut = dessin.rfind("<text", e12);
  EXPECT_NE(dessin.substr(debut, e12 - debut).find("rgb(210,  0,  0)"), std::string::npos) << dessin;
}

TEST_F(InteractionDisplay, EmptySecondListPlacesEachEffortAlone) {
  std::vector<KVO_EFFORT> p = {effort("P1", 0.1, 0, 0, 0), effort("P2", 0.2, 0, 0, 1)};
  std::vector<KVO_EFFORT> vide;
  // A plain product with an empty list would give no row at all. Here the two efforts keep their
  // own names, without a plus sign, as E1 and E2. The flag is false this time, which selects the
  // other sentence on the prestress.
  afficher(p, vide, false);
  EXPECT_NE(html().find("<TD>P1</TD>"), std::string::npos);
  EXPECT_NE(html().find("<TD>E2</TD>"), std::string::npos);
  EXPECT_EQ(html().find("<TD>E3</TD>"), std::string::npos);
  EXPECT_NE(html().find("Attention : Les efforts du diagramme sont donnes sans la precontrainte isostatique."),
            std::string::npos);
}

TEST(InteractionScale, ExtentOfTheFirstContour) {
  InteractionRun run(std::string(kDonneesPoutre) +
                "MATE CHAR S355 TITR 'Acier S355' FY 355 FU 510 FIN_MATE\n"
                "SECT PROFIL TITR 'Profil' CHAR I1 TITR 'Ame' MATE S355\n"
                "  POIN NUME 1 Y 0 Z 0.3 NUME 2 Y 0 Z -0.3 FIN_POIN\n"
                "  PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF FIN_CHAR FIN_SECT\n"
                "FIN_\n");
  ASSERT_FALSE(run.blocks()) << run.console();
  // The two factors, 0.5 and 0.3, are the sides of the 0.15 m2 concrete block. 0.5 is exact in
  // binary, but 0.3 read as a float and widened is about 0.30000001, too far from the double 0.3
  // for this comparison.
  EXPECT_DOUBLE_EQ(KVO_FACTEUR_ORDONNEE("POUTRE", "MZ"), 0.5);
  // Dimensions are read in single precision.
  EXPECT_DOUBLE_EQ(KVO_FACTEUR_ORDONNEE("POUTRE", "MY"), double(0.3f));
  EXPECT_DOUBLE_EQ(KVO_FACTEUR_ORDONNEE("POUTRE", "N"), 1.0);
  // Checked before the steel section is asked for, so that it speaks for the beam alone; the same
  // check at the end covers both sections.
  EXPECT_EQ(run.console().find("Morphologie"), std::string::npos);
  // A steel frame has no contour: a warning, not a command error, and the
  // diagram stays unscaled.
  EXPECT_DOUBLE_EQ(KVO_FACTEUR_ORDONNEE("PROFIL", "MZ"), 1.0);
  const std::string avertissement =
      "     - ATTENTION :Section PROFIL : aucun contour n est defini, les distances au diagramme d interactions sont "
      "calculees sans mise a l echelle\n";
  EXPECT_NE(run.console().find(avertissement), std::string::npos) << run.console();
  EXPECT_NE(run.error_file().find(avertissement), std::string::npos);
  EXPECT_EQ(run.console().find("Erreur de commande"), std::string::npos);
  EXPECT_EQ(run.console().find("Morphologie"), std::string::npos);
}

TEST_F(InteractionDisplay, SteelFrameKeepsItsDiagram) {
  // Released first: an assignment alone would build the new run while the old one was still alive.
  run_.reset();
  run_ = std::make_unique<InteractionRun>(
      "MATE CHAR S355 TITR 'Acier S355' FY 355 FU 510 FIN_MATE\n"
      "SECT PROFIL TITR 'Profil soude'\n"
      " CHAR I1 TITR 'Profil en I' MATE S355\n"
      "  POIN NUME 1 Y -0.15 Z 0.3 NUME 2 Y 0.15 Z 0.3 NUME 3 Y 0 Z 0.3\n"
      "   NUME 4 Y 0 Z -0.3 NUME 5 Y -0.15 Z -0.3 NUME 6 Y 0.15 Z -0.3 FIN_POIN\n"
      "  PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 NUME 2 ORIG 3 EXTR 4 EPAI 10\n"
      "   NUME 3 ORIG 5 EXTR 6 EPAI 20 FIN_PROF\n"
      " FIN_CHAR\n"
      "FIN_SECT\n"
      "FIN_\n");
  ASSERT_FALSE(run_->blocks()) << run_->console();
  notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
  // Prepared again for the new section, since n_ still holds the numbers of the beam.
  const testing::NumerosMoteur n = testing::preparer_section("PROFIL", kSituationInteractionDisplayRun, kEtatInteractionDisplayRun);
  KVO_AFFICHER_INTERACTIONS(calcul("PROFIL", n, OptionsInteraction{}));
  EXPECT_NE(run_->console().find("     - ATTENTION :Section PROFIL : aucun contour n est defini"), std::string::npos);
  EXPECT_EQ(run_->console().find("Erreur de commande"), std::string::npos);
  // The note warns under the diagram.
  EXPECT_NE(html().find("Attention : Section PROFIL : aucun contour n est defini, les distances au diagramme d "
                        "interactions sont calculees sans mise a l echelle."),
            std::string::npos);
  EXPECT_TRUE(fs::exists(svg("PROFIL_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg")))
      << run_->console();
  EXPECT_EQ(testing::lignes_tableau_apres(html(), "details_interact", "</details>"), 101);
}

TEST_F(InteractionDisplay, ADrawingThatCannotBeWrittenStopsOnceTheTablesAreWritten) {
  // The folder goes after the notes were opened. These are kept in memory, so they can still be
  // read after the stop and show how far the display went.
  fs::remove_all(dossier_ / "Svg_etude");
  const std::vector<KVO_EFFORT> e = {effort("G", 0.0, 0.05, 0.0, 0)};
  EXPECT_RUN_STOP(afficher(e), EXIT_STOP_CODE_1);
  // Joined with a plain slash because the message is compared character by character.
  const std::string chemin = (dossier_ / "Svg_etude").string() + "/" + kFichier1;
  EXPECT_NE(run_->error_file().find(" Erreur de commande : \n"
                                    "      - Impossible d ouvrir le fichier de dessin : " + chemin + "\n"
                                    " ARRET PREMATURE DE KVO\n"),
            std::string::npos)
      << run_->error_file();
  // The legend of the efforts and the points are in the note, the drawing is not.
  EXPECT_NE(html().find("gende diagramme"), std::string::npos);
  EXPECT_EQ(testing::lignes_tableau_apres(html(), "details_interact", "</details>"), 101);
  EXPECT_EQ(html().find("<object"), std::string::npos);
  // The failed opening must not leave the drawing unit marked as open.
  EXPECT_FALSE(units().is_open(UNIT_DRAWING));
}

}  // namespace
}  // namespace kvo
