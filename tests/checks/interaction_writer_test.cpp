// The writer of an interaction diagram's record, on a record made by hand
// (a square boundary): its legend, drawing, warnings and the command error
// of a drawing that cannot be opened, read back from the notes and files.
#include "checks/interaction_writer.h"

#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_settings.h"
#include "checks/interaction_test_support.h"
#include "core/channel.h"
#include "core/run_context.h"
#include "core/text.h"
#include "materials/note_support.h"
#include "support/capture.h"
#include "support/drawing_text_checks.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;
using testing::lire_fichier;

constexpr double kPlusGrandInteractionWriter = std::numeric_limits<double>::max();
constexpr const char* kSituationInteractionWriter = "EXPLOITATION_SERVICE";
constexpr const char* kEtatInteractionWriter = "ELU_DURABLE";

// The lines of the drawing that hold every piece given.
int lignes_avec(const std::string& dessin, std::initializer_list<std::string_view> pieces) {
  int n = 0;
  std::istringstream s(dessin);
  for (std::string l; std::getline(s, l);) {
    bool toutes = true;
    for (std::string_view p : pieces) toutes = toutes && l.find(p) != std::string::npos;
    if (toutes) ++n;
  }
  return n;
}

// The title is shared by the INTE block (":") and the justification's
// display ("- Diagramme:"); the fixed value's 15 characters are kept, the
// whole padded or cut to 80.
TEST(DiagramTitle, LabelsJoinedAndCutToEightyCharacters) {
  const PlanInteraction plan = KVO_PLAN_INTERACTION("MY");
  EXPECT_EQ(titre_diagramme("POUTRE    ", ":", plan, "EXPLOITATION_SERVICE  ", "ELU_DURABLE  ",
                            "MY", 0.5),
            text::fixed("POUTRE:N/Mz-EXPLOITATION_SERVICE-ELU_DURABLE-MY=0.50000", 80));
  // 32 + 12 + 5 + 20 + 12 characters: the limit state loses its last letter.
  EXPECT_EQ(titre_diagramme(std::string(32, 'S'), "- Diagramme:", plan, "EXPLOITATION_SERVICE",
                            "ELU_DURABLE", "MY", 0.5),
            std::string(32, 'S') + "- Diagramme:N/Mz-EXPLOITATION_SERVICE-ELU_DURABL");
}

// The square |My| <= 1, |N| <= 1 in the plane of MZ fixed at 0, with the
// effort G at (0.5, 0.25), justified (0.5 from My = 1, 0.75 from N = 1), and
// Q at (1.5, 0), not justified (0.5 beyond My = 1, no vertical crossing).
DiagrammeInteraction carre_interaction_writer() {
  DiagrammeInteraction d;
  d.nom_section = text::fixed("CARRE", 32);
  d.label_situation = text::fixed(kSituationInteractionWriter, 32);
  d.label_etat_limite = text::fixed(kEtatInteractionWriter, 32);
  d.composante = "MZ";
  d.plan = KVO_PLAN_INTERACTION("MZ");
  const double sommets[4][2] = {{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}};
  d.xy = DiagramTable(2, 4);
  d.graphe = SvgTable(5, 2);
  for (std::int32_t k = 0; k <= 4; ++k)
    for (std::int32_t a = 0; a < 2; ++a) {
      if (k < 4) d.xy(a, k) = sommets[k][a];
      d.graphe(static_cast<std::size_t>(k), static_cast<std::size_t>(a)) = sommets[k % 4][a];
    }
  d.efforts = std::vector<EffortDiagramme>{
      {"G", {"E1", 0.5, 0.25}, 0, {-0.5, -0.5, -0.75, 0.5, 0.25}},
      {"Q", {"E2", 1.5, 0.0}, 1, {0.5, 0.5, kPlusGrandInteractionWriter, 1.5, RATIO_SANS_VALEUR}}};
  d.precontrainte_iso = {0.02, 0.15};
  return d;
}

class InteractionWriter : public testing::NoteFolderTest {
 protected:
  void SetUp() override {
    testing::NoteFolderTest::SetUp();
    reset_all();
    capture_ = std::make_unique<testing::CapturedRun>();
    notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
  }
  void TearDown() override {
    capture_.reset();
    testing::NoteFolderTest::TearDown();
  }
  const std::string& html() const { return notes_.html->text(); }
  fs::path svg(int numero) const {
    return dossier_ / "Svg_etude" /
           ("CARRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_" + std::to_string(numero) +
            ".svg");
  }

  std::unique_ptr<testing::CapturedRun> capture_;
  testing::NotesEnMemoire notes_;
};

TEST_F(InteractionWriter, LegendColumnsFromTheRecord) {
  bool erreur = false;
  ecrire_diagramme_interaction(carre_interaction_writer(), erreur);
  EXPECT_FALSE(erreur);
  EXPECT_NE(
      notes_.txt->text().find("CARRE- Diagramme:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-MZ=0.0000"),
      std::string::npos);
  // Label, tag, My and N, the prestress's My and N, then the margin and
  // ratio along N before those along My.
  EXPECT_NE(
      html().find(
          "<TD>G</TD>\n    <TD>E1</TD>\n    <TD>0.50000</TD>\n    <TD>0.25000</TD>\n"
          "    <TD class='nombre'>0.20000E-01</TD>\n    <TD>0.15000</TD>\n"
          "    <TD>-0.75000</TD>\n    <TD>25.0%</TD>\n    <TD>-0.50000</TD>\n    <TD>50.0%</TD>"),
      std::string::npos)
      << html();
  // No crossing along N: neither margin nor ratio has a value.
  EXPECT_NE(
      html().find("<TD>Q</TD>\n    <TD>E2</TD>\n    <TD>1.5000</TD>\n    <TD>0.0000</TD>\n"
                  "    <TD class='nombre'>0.20000E-01</TD>\n    <TD>0.15000</TD>\n"
                  "    <TD>Non renseigne</TD>\n    <TD>Non renseigne</TD>\n    <TD>0.50000</TD>\n"
                  "    <TD>150.0%</TD>"),
      std::string::npos)
      << html();
  // The four points of the boundary under their header.
  EXPECT_EQ(testing::lignes_tableau_apres(html(), "details_interact", "</details>"), 5);
}

TEST_F(InteractionWriter, DrawingNumberedWithEachEffortsMark) {
  bool erreur = false;
  ecrire_diagramme_interaction(carre_interaction_writer(), erreur);
  ecrire_diagramme_interaction(carre_interaction_writer(), erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(checks_settings().COMPTEUR_DIAGRAMMES, 2);
  ASSERT_TRUE(fs::exists(svg(1)));
  ASSERT_TRUE(fs::exists(svg(2)));
  EXPECT_NE(html().find("Svg_etude/" + svg(2).filename().string()), std::string::npos);
  const std::string dessin = lire_fichier(svg(1));
  EXPECT_NE(dessin.find("</svg>"), std::string::npos);
  // G a green diamond of four strokes, Q a red cross of two, each tagged.
  EXPECT_EQ(lignes_avec(dessin, {"<line", "rgb(  0,110,  0)", "stroke-width:   2.000"}), 4)
      << dessin;
  EXPECT_EQ(lignes_avec(dessin, {"<line", "rgb(210,  0,  0)", "stroke-width:   3.000"}), 2)
      << dessin;
  EXPECT_NE(dessin.find("> E1</text>"), std::string::npos);
  EXPECT_NE(dessin.find("> E2</text>"), std::string::npos);
}

// Efforts that crowd on the drawing. The square's frame is [-1.1, 1.1] on
// both axes over 800 x 400 pixels: 363.6 px per unit along My, 181.8 along
// N; a mark's half-size is 2 / 50 = 0.04.
TEST_F(InteractionWriter, CrowdedEffortsKeepTheirTagsAndMarksApart) {
  const auto effort = [](const char* tag, double x, double y, std::int32_t echec) {
    return EffortDiagramme{"G", {tag, x, y}, echec, {}};
  };
  struct Cas {
    const char* quoi;
    std::vector<EffortDiagramme> efforts;
    std::vector<std::string> tags;      // the tags written, each once
    std::vector<std::string> sans_tag;  // texts that must not stand alone
    int traits_croix;                   // red strokes of half size (0.02)
  } cas[] = {
      // Three passing efforts 0.0176 (6.4 px) apart: one tag names them.
      {"three close efforts",
       {effort("E1", 0.1, 0.2, 0), effort("E2", 0.1176, 0.2, 0), effort("E3", 0.1352, 0.2, 0)},
       {"E1, E2, E3"},
       {"E1", "E2", "E3"},
       0},
      // A passing and a failing effort 0.02 (7.3 px) apart: both marks, the
      // cross at half size inside the diamond, one block naming the failing
      // effort first, each line in the colour of its effort's verdict.
      {"a pass beside a failure",
       {effort("E1", 0.5, 0.25, 0), effort("E2", 0.52, 0.25, 1)},
       {"E2,", "E1"},
       {"E2, E1", "E2"},
       2},
      // The same at one point.
      {"a pass and a failure at one point",
       {effort("E1", 0.5, 0.25, 0), effort("E2", 0.5, 0.25, 1)},
       {"E2,", "E1"},
       {"E2, E1", "E2"},
       2},
      // Thirty efforts within 0.01 of one point, every sixth failing: one
      // red line of the five, then green lines of the others.
      {"thirty efforts on one spot",
       [&] {
         std::vector<EffortDiagramme> e;
         for (int k = 1; k <= 30; ++k)
           e.push_back(effort(("E" + std::to_string(k)).c_str(), 0.3 + 0.0003 * k, 0.1, k % 6 == 3 ? 1 : 0));
         return e;
       }(),
       {"E3, E9, E15, E21, E27,"},
       {},
       -1},
      // Two efforts 0.1 (36 px) apart: apart enough for a tag each, a full
      // cross for the failing one.
      {"two efforts apart", {effort("E1", 0.2, 0.25, 0), effort("E2", 0.3, 0.25, 1)}, {"E1", "E2"}, {}, 0},
  };
  int numero = 0;
  for (const Cas& c : cas) {
    DiagrammeInteraction d = carre_interaction_writer();
    d.efforts = c.efforts;
    bool erreur = false;
    ecrire_diagramme_interaction(d, erreur);
    ASSERT_FALSE(erreur);
    const std::string dessin = lire_fichier(svg(++numero));
    for (const std::string& t : c.tags)
      EXPECT_EQ(lignes_avec(dessin, {"> " + t + "</text>"}), 1) << c.quoi << ": " << t << "\n" << dessin;
    for (const std::string& t : c.sans_tag)
      EXPECT_EQ(lignes_avec(dessin, {"> " + t + "</text>"}), 0) << c.quoi << ": " << t;
    // Every passing effort keeps its four green strokes.
    int verts = 0;
    for (const EffortDiagramme& e : c.efforts) verts += e.non_justifie == 0 ? 4 : 0;
    EXPECT_EQ(lignes_avec(dessin, {"<line", "rgb(  0,110,  0)", "stroke-width:   2.000"}), verts) << c.quoi;
    // A half cross of E2 at (0.52, 0.25) or (0.5, 0.25): its two strokes
    // start at x - 0.02 and x + 0.02, i.e. 574.545 and 589.091 px at 0.5.
    int demi = 0;
    for (const EffortDiagramme& e : c.efforts)
      if (e.non_justifie != 0)
        for (const double bout : {-0.02, 0.02}) {
          std::ostringstream a;
          a.setf(std::ios::fixed);
          a.precision(3);
          a << "x1='" << (e.marque.x + bout + 1.1) * 800.0 / 2.2 << "'";
          demi += lignes_avec(dessin, {"<line", "rgb(210,  0,  0)", a.str()});
        }
    if (c.traits_croix >= 0) {
      EXPECT_EQ(demi, c.traits_croix) << c.quoi << "\n" << dessin;
    }
    EXPECT_EQ(testing::fautes_chevauchements_dessin(dessin), std::vector<std::string>{}) << c.quoi;
    // Every tag line in the verdict of each effort it names, every leader
    // ending on its tag, every graduation at its tick.
    std::map<std::string, bool> verdicts;
    for (const EffortDiagramme& e : c.efforts) verdicts[e.marque.etiquette] = e.non_justifie != 0;
    EXPECT_EQ(testing::fautes_couleurs_etiquettes(dessin, verdicts), std::vector<std::string>{}) << c.quoi;
    EXPECT_EQ(testing::fautes_renvois_dessin(dessin), std::vector<std::string>{}) << c.quoi;
    EXPECT_EQ(testing::fautes_graduations_dessin(dessin), std::vector<std::string>{}) << c.quoi;
  }
}

// Twelve efforts 0.05 (18 px) apart in a row just under the My axis, every
// other one failing: their tags ("E1" to "E12", 25 to 37 px wide) cannot
// all stand at their first place; each is written whole, clear of the
// others and of the axis's labels, with a thin line to its mark where it
// stands away from it, or, where no place reads as its own (E2 and E3,
// between the labels of the N axis and their neighbours' tags), left out
// and named by the line under the drawing.
TEST_F(InteractionWriter, TagsOfARowOfEffortsStandApart) {
  DiagrammeInteraction d = carre_interaction_writer();
  std::vector<EffortDiagramme> efforts;
  for (int k = 0; k < 12; ++k) {
    const std::string tag = "E" + std::to_string(k + 1);
    efforts.push_back(EffortDiagramme{"G", {tag, 0.05 * k, -0.03}, k % 2, {}});
  }
  d.efforts = efforts;
  bool erreur = false;
  ecrire_diagramme_interaction(d, erreur);
  const std::string dessin = lire_fichier(svg(1));
  for (int k = 1; k <= 12; ++k)
    EXPECT_EQ(lignes_avec(dessin, {"> E" + std::to_string(k) + "</text>"}), k == 2 || k == 3 ? 0 : 1)
        << k << "\n" << dessin;
  EXPECT_NE(html().find("Dessin : les efforts E2, E3 n&#39;y sont pas nomm&#233;s ; le tableau L&#233;gende "
                        "diagramme les nomme."),
            std::string::npos)
      << html();
  EXPECT_EQ(testing::fautes_chevauchements_dessin(dessin), std::vector<std::string>{}) << dessin;
  EXPECT_EQ(testing::fautes_textes_dessin(dessin), std::vector<std::string>{});
  EXPECT_GT(lignes_avec(dessin, {"<line", "rgb(  0,110,  0);stroke-width:   0.500"}) +
                lignes_avec(dessin, {"<line", "rgb(210,  0,  0);stroke-width:   0.500"}),
            0);
}

// A tag stands off the boundary where a place off it is free. The square's
// frame is [-1.1, 1.1] both ways over 800 x 400 px: its top edge y = 1 at
// (1.1 - 1) x 181.8 = 18.2 px down, from x = 36.4 to 763.6 px, its right
// edge x = 1 at 763.6 px. An effort at (0.5, 0.96) (page 581.8, 25.5; mark
// half-sizes 0.04 x 363.6 = 14.5 px and 0.04 x 181.8 = 7.3 px): its tag's
// usual place, up and right of the mark at (0.54, 0.92) (page 596.4, 32.7,
// its glyphs 16 px above that base line), and the next one, up right of
// the mark's box (base line 25.5 - 7.3 = 18.2), both lie across the top
// edge; the one below right of the box (base line 25.5 + 7.3 + 16 = 48.7,
// glyphs from 32.7 down) lies off it. Near the right edge the same:
// an effort at (0.94, 0) (page 741.8, 200) has its usual place across the
// edge at 763.6 px (the tag from 741.8 + 14.5 = 756.4 px right, some 25 px
// wide).
TEST_F(InteractionWriter, TagsStandOffTheBoundary) {
  struct Cas {
    const char* quoi;
    double x, y;
  } cas[] = {{"under the top edge", 0.5, 0.96}, {"by the right edge", 0.94, 0.0}};
  int numero = 0;
  for (const Cas& c : cas) {
    DiagrammeInteraction d = carre_interaction_writer();
    d.efforts = std::vector<EffortDiagramme>{{"G", {"E1", c.x, c.y}, 0, {}}};
    bool erreur = false;
    ecrire_diagramme_interaction(d, erreur);
    ASSERT_FALSE(erreur);
    const std::string dessin = lire_fichier(svg(++numero));
    ASSERT_EQ(lignes_avec(dessin, {"> E1</text>"}), 1) << c.quoi << "\n" << dessin;
    const double haut = 0.1 * 400.0 / 2.2, gauche = 0.1 * 800.0 / 2.2, droite = 2.1 * 800.0 / 2.2;
    const double bas = 2.1 * 400.0 / 2.2;
    for (const testing::BoiteTexte& b : testing::boites_textes_dessin(dessin)) {
      if (b.texte != "E1") continue;
      const bool sur_le_haut = b.y0 < haut && b.y1 > haut && b.x1 > gauche && b.x0 < droite;
      const bool sur_la_droite = b.x0 < droite && b.x1 > droite && b.y1 > haut && b.y0 < bas;
      EXPECT_FALSE(sur_le_haut || sur_la_droite)
          << c.quoi << ": E1 at [" << b.x0 << ", " << b.x1 << "] x [" << b.y0 << ", " << b.y1 << "]\n" << dessin;
    }
    EXPECT_EQ(testing::fautes_chevauchements_dessin(dessin), std::vector<std::string>{}) << c.quoi;
    EXPECT_EQ(testing::fautes_renvois_dessin(dessin), std::vector<std::string>{}) << c.quoi;
  }
}

TEST_F(InteractionWriter, WarningsFollowTheRecord) {
  struct Cas {
    bool sans_contour;
    bool repere_brut;
    std::optional<bool> iso;
    std::vector<const char*> puces;
  };
  const char* const kContour =
      "Attention : Section CARRE : aucun contour n est defini, les distances au diagramme d "
      "interactions sont "
      "calculees sans mise a l echelle.";
  const char* const kRepere = "Attention : en repere non brut le diagramme est atypique.";
  const char* const kIncluse =
      "Attention : Les efforts du diagramme sont donnes - precontrainte isostatique incluse.";
  const char* const kSans =
      "Attention : Les efforts du diagramme sont donnes sans la precontrainte isostatique.";
  const Cas cas[] = {{false, true, std::nullopt, {}},
                     {true, false, std::nullopt, {kContour, kRepere}},
                     {false, true, true, {kIncluse}},
                     {false, true, false, {kSans}}};
  for (const Cas& c : cas) {
    notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
    DiagrammeInteraction d = carre_interaction_writer();
    d.sans_contour = c.sans_contour;
    d.repere_brut = c.repere_brut;
    d.precontrainte_iso_incluse = c.iso;
    bool erreur = false;
    ecrire_diagramme_interaction(d, erreur);
    const std::string& texte = notes_.txt->text();
    EXPECT_EQ(testing::occurrences_de(texte, "Attention :"), c.puces.size()) << texte;
    for (const char* puce : c.puces) EXPECT_NE(texte.find(puce), std::string::npos) << puce;
  }
}

TEST_F(InteractionWriter, WithoutEffortsNoLegend) {
  DiagrammeInteraction d = carre_interaction_writer();
  d.efforts.reset();
  bool erreur = false;
  ecrire_diagramme_interaction(d, erreur);
  EXPECT_EQ(html().find("gende diagramme"), std::string::npos);
  EXPECT_EQ(testing::lignes_tableau_apres(html(), "details_interact", "</details>"), 5);
  const std::string dessin = lire_fichier(svg(1));
  EXPECT_EQ(dessin.find("> E1</text>"), std::string::npos);
}

TEST_F(InteractionWriter, ADrawingThatCannotBeOpenedSetsTheFlagAndTheEntryIsWritten) {
  fs::remove_all(dossier_ / "Svg_etude");
  const std::string chemin = svg(1).string();
  bool erreur = false;
  ecrire_diagramme_interaction(carre_interaction_writer(), erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(capture_->error_file(),
            " Erreur de commande : \n      - Impossible d ouvrir le fichier de dessin : " + chemin +
                "\n");
  // The writer itself does not stop: the legend and the points are there,
  // the drawing is not, and the drawing unit is left closed.
  EXPECT_NE(html().find("gende diagramme"), std::string::npos);
  EXPECT_EQ(testing::lignes_tableau_apres(html(), "details_interact", "</details>"), 5);
  EXPECT_EQ(html().find("<object"), std::string::npos);
  EXPECT_FALSE(units().is_open(UNIT_DRAWING));
  // A flag already set: the command error is reported without a second header.
  ecrire_diagramme_interaction(carre_interaction_writer(), erreur);
  EXPECT_EQ(testing::occurrences_de(capture_->error_file(), "Erreur de commande"), 1u)
      << capture_->error_file();
  EXPECT_EQ(
      testing::occurrences_de(capture_->error_file(), "Impossible d ouvrir le fichier de dessin"),
      2u);
}

}  // namespace
}  // namespace kvo
