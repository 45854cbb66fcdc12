// The interaction diagram computed apart from its writing: the record of the
// reinforced beam (what it holds, and that computing it writes nothing to
// the note), and the writer of a record made by hand (a square boundary),
// whose legend, drawing, warnings and command error are read back.
#include "checks/interaction_record.h"
#include "checks/interaction_writer.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/calculation_record.h"
#include "checks/checks_settings.h"
#include "checks/interaction_test_support.h"
#include "core/channel.h"
#include "core/run_context.h"
#include "core/text.h"
#include "materials/note_support.h"
#include "support/capture.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;

constexpr double kPlusGrand = std::numeric_limits<double>::max();
constexpr const char* kSituation = "EXPLOITATION_SERVICE";
constexpr const char* kEtat = "ELU_DURABLE";

KVO_EFFORT effort(const std::string& titre, double n, double my, double mz, std::int32_t marque) {
  KVO_EFFORT e;
  e.m_le_titre = text::fixed(titre, 160);
  e.m_le_n = n;
  e.m_le_my = my;
  e.m_le_mz = mz;
  e.m_non_justifie = marque;
  return e;
}

std::string lire_fichier(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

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

// ---- The record computed on the beam (0.30 x 0.50, C30/37, 3 HA25)

class InteractionRecord : public testing::NoteFolderTest {
 protected:
  void SetUp() override {
    testing::NoteFolderTest::SetUp();
    run_ = std::make_unique<testing::InteractionRun>(std::string(testing::kDonneesPoutre) + "FIN_\n");
    ASSERT_FALSE(run_->blocks()) << run_->console();
    notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
    const testing::NumerosMoteur n = testing::preparer_section("POUTRE", kSituation, kEtat);
    calcul_.nom_section = text::fixed("POUTRE", 32);
    calcul_.numero_section = n.section;
    calcul_.charge = {text::fixed(kSituation, 32), text::fixed(kEtat, 32), n.etat_limite};
  }
  void TearDown() override {
    run_.reset();
    testing::NoteFolderTest::TearDown();
  }
  // Nothing of the note is written while the record is computed.
  void note_vide() const {
    EXPECT_EQ(notes_.html->text().find("Diagramme"), std::string::npos);
    EXPECT_EQ(notes_.txt->text().find("Diagramme"), std::string::npos);
    EXPECT_EQ(checks_settings().COMPTEUR_DIAGRAMMES, 0);
    EXPECT_TRUE(fs::is_empty(dossier_ / "Svg_etude"));
  }

  std::unique_ptr<testing::InteractionRun> run_;
  testing::NotesEnMemoire notes_;
  CalculEntree calcul_;
};

TEST_F(InteractionRecord, BoundaryClosedAndNothingWritten) {
  calcul_.options.interaction.composante_fixee = "MZ  ";
  calcul_.options.interaction.repere_brut = true;
  const std::optional<DiagrammeInteraction> d = calculer_diagramme_interaction(calcul_, {});
  ASSERT_TRUE(d.has_value()) << run_->console();
  note_vide();
  EXPECT_EQ(d->composante, "MZ");
  EXPECT_EQ(d->plan.libelle_abscisse, "My");
  EXPECT_EQ(d->plan.libelle_ordonnee, "N");
  EXPECT_TRUE(d->repere_brut);
  EXPECT_FALSE(d->sans_contour);
  // Without a first list there is no legend and no prestress.
  EXPECT_FALSE(d->efforts.has_value());
  EXPECT_FALSE(d->precontrainte_iso_incluse.has_value());
  // The engine's 100 points, and the drawn polygon of the same points closed.
  ASSERT_EQ(d->xy.colonnes(), 100);
  ASSERT_EQ(d->graphe.rows(), 101u);
  for (std::int32_t k = 0; k <= 100; ++k) {
    EXPECT_EQ(d->graphe(static_cast<std::size_t>(k), 0), d->xy(0, k % 100)) << k;
    EXPECT_EQ(d->graphe(static_cast<std::size_t>(k), 1), d->xy(1, k % 100)) << k;
  }
}

TEST_F(InteractionRecord, EmptyDiagramGivesNoRecordAndItsConsoleLine) {
  calcul_.options.interaction.composante_fixee = "N   ";
  calcul_.options.interaction.valeur_fixee = 10.0;  // beyond the beam's 2.55 MN of concrete alone
  EXPECT_FALSE(calculer_diagramme_interaction(calcul_, {}).has_value());
  EXPECT_NE(run_->console().find(" POUTRE- Diagramme d'interactions vide : aucun affichage\n"), std::string::npos)
      << run_->console();
  note_vide();
}

TEST_F(InteractionRecord, EffortsPlacedInThePlaneWithTheirMarks) {
  // MZ fixed: abscissa My, ordinate N. Each P is combined with each G; the
  // mark is the G's; the components add up.
  const std::vector<KVO_EFFORT> p = {effort("P1", 0.1, 0.0, 0.0, 0), effort("P2", 0.2, 0.0, 0.0, 0)};
  const std::vector<KVO_EFFORT> g = {effort("G1", 0.5, 0.01, 0.3, 0), effort("G2", -0.1, 0.0, 0.0, 1)};
  EffortsDiagramme e;
  e.efforts_1 = p;
  e.efforts_2 = g;
  e.precontrainte_iso_incluse = false;
  const std::optional<DiagrammeInteraction> d = calculer_diagramme_interaction(calcul_, e);
  ASSERT_TRUE(d.has_value() && d->efforts.has_value());
  note_vide();
  EXPECT_EQ(d->precontrainte_iso_incluse, std::optional<bool>(false));
  // No cable given: no isostatic prestress.
  EXPECT_EQ(d->precontrainte_iso, (std::array<double, 2>{0.0, 0.0}));
  struct Attendu {
    const char* libelle;
    const char* etiquette;
    double x, y;
    std::int32_t marque;
  };
  const Attendu attendus[] = {{"P1+G1", "E1", 0.01, 0.6, 0},
                              {"P1+G2", "E2", 0.0, 0.0, 1},
                              {"P2+G1", "E3", 0.01, 0.7, 0},
                              {"P2+G2", "E4", 0.0, 0.1, 1}};
  ASSERT_EQ(d->efforts->size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const EffortDiagramme& r = (*d->efforts)[i];
    SCOPED_TRACE(attendus[i].libelle);
    EXPECT_EQ(r.libelle, attendus[i].libelle);
    EXPECT_EQ(r.marque.etiquette, attendus[i].etiquette);
    EXPECT_DOUBLE_EQ(r.marque.x, attendus[i].x);
    EXPECT_DOUBLE_EQ(r.marque.y, attendus[i].y);
    EXPECT_EQ(r.non_justifie, attendus[i].marque);
    // Every effort here lies well inside the beam's boundary.
    EXPECT_LT(r.position.D, 0.0);
  }
  // Justified inside: negative margins, ratios |e| / (|e| + margin) below 1.
  const PositionEffort& e1 = (*d->efforts)[0].position;
  EXPECT_LT(e1.dX, 0.0);
  EXPECT_LT(e1.dY, 0.0);
  EXPECT_GT(e1.ratio_x, 0.0);
  EXPECT_LT(e1.ratio_x, 1.0);
  EXPECT_GT(e1.ratio_y, 0.0);
  EXPECT_LT(e1.ratio_y, 1.0);
  // Not justified although inside: put on the boundary, margins 0; the
  // origin (e = 0, d = 0) has the ratio 1 on both axes, and so has N = 0.1
  // (0.1 / (0.1 - 0)).
  for (std::size_t i : {1u, 3u}) {
    const PositionEffort& q = (*d->efforts)[i].position;
    EXPECT_EQ(q.dX, 0.0);
    EXPECT_EQ(q.dY, 0.0);
    EXPECT_EQ(q.ratio_x, 1.0);
    EXPECT_EQ(q.ratio_y, 1.0);
  }
}

TEST_F(InteractionRecord, AJustifiedEffortAtTheOriginHasNoRatio) {
  // One list alone: each effort placed as it is, the prestress not asked.
  const std::vector<KVO_EFFORT> o = {effort("  O  ", 0.0, 0.0, 0.0, 0)};
  EffortsDiagramme e;
  e.efforts_1 = o;
  const std::optional<DiagrammeInteraction> d = calculer_diagramme_interaction(calcul_, e);
  ASSERT_TRUE(d.has_value() && d->efforts.has_value());
  ASSERT_EQ(d->efforts->size(), 1u);
  const EffortDiagramme& r = d->efforts->front();
  EXPECT_EQ(r.libelle, "O");
  // 0 / (0 + margin) on both axes.
  EXPECT_EQ(r.position.ratio_x, 0.0);
  EXPECT_EQ(r.position.ratio_y, 0.0);
  EXPECT_LT(r.position.dX, 0.0);
  EXPECT_LT(r.position.dY, 0.0);
}

// ---- The writer of a record made by hand

// The square |My| <= 1, |N| <= 1 in the plane of MZ fixed at 0, with the
// effort G at (0.5, 0.25), justified (0.5 from My = 1, 0.75 from N = 1), and
// Q at (1.5, 0), not justified (0.5 beyond My = 1, no vertical crossing).
DiagrammeInteraction carre() {
  DiagrammeInteraction d;
  d.nom_section = text::fixed("CARRE", 32);
  d.label_situation = text::fixed(kSituation, 32);
  d.label_etat_limite = text::fixed(kEtat, 32);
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
      {"Q", {"E2", 1.5, 0.0}, 1, {0.5, 0.5, kPlusGrand, 1.5, RATIO_SANS_VALEUR}}};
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
           ("CARRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_" + std::to_string(numero) + ".svg");
  }

  std::unique_ptr<testing::CapturedRun> capture_;
  testing::NotesEnMemoire notes_;
};

TEST_F(InteractionWriter, LegendColumnsFromTheRecord) {
  bool erreur = false;
  ecrire_diagramme_interaction(carre(), erreur);
  EXPECT_FALSE(erreur);
  EXPECT_NE(notes_.txt->text().find("CARRE- Diagramme:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-MZ=0.0000"),
            std::string::npos);
  // Label, tag, My and N, the prestress's My and N, then the margin and
  // ratio along N before those along My.
  EXPECT_NE(html().find("<TD>G</TD>\n    <TD>E1</TD>\n    <TD>0.50000</TD>\n    <TD>0.25000</TD>\n"
                        "    <TD>0.20000E-01</TD>\n    <TD>0.15000</TD>\n"
                        "    <TD>-0.75000</TD>\n    <TD>25.0%</TD>\n    <TD>-0.50000</TD>\n    <TD>50.0%</TD>"),
            std::string::npos)
      << html();
  // No crossing along N: neither margin nor ratio has a value.
  EXPECT_NE(html().find("<TD>Q</TD>\n    <TD>E2</TD>\n    <TD>1.5000</TD>\n    <TD>0.0000</TD>\n"
                        "    <TD>0.20000E-01</TD>\n    <TD>0.15000</TD>\n"
                        "    <TD>Non renseigne</TD>\n    <TD>Non renseigne</TD>\n    <TD>0.50000</TD>\n"
                        "    <TD>150.0%</TD>"),
            std::string::npos)
      << html();
  // The four points of the boundary under their header.
  EXPECT_EQ(testing::lignes_tableau_apres(html(), "details_interact", "</details>"), 5);
}

TEST_F(InteractionWriter, DrawingNumberedWithEachEffortsMark) {
  bool erreur = false;
  ecrire_diagramme_interaction(carre(), erreur);
  ecrire_diagramme_interaction(carre(), erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(checks_settings().COMPTEUR_DIAGRAMMES, 2);
  ASSERT_TRUE(fs::exists(svg(1)));
  ASSERT_TRUE(fs::exists(svg(2)));
  EXPECT_NE(html().find("Svg_etude/" + svg(2).filename().string()), std::string::npos);
  const std::string dessin = lire_fichier(svg(1));
  EXPECT_NE(dessin.find("</svg>"), std::string::npos);
  // G a green diamond of four strokes, Q a red cross of two, each tagged.
  EXPECT_EQ(lignes_avec(dessin, {"<line", "rgb(  0,110,  0)", "stroke-width:   2.000"}), 4) << dessin;
  EXPECT_EQ(lignes_avec(dessin, {"<line", "rgb(210,  0,  0)", "stroke-width:   3.000"}), 2) << dessin;
  EXPECT_NE(dessin.find("> E1</text>"), std::string::npos);
  EXPECT_NE(dessin.find("> E2</text>"), std::string::npos);
}

TEST_F(InteractionWriter, WarningsFollowTheRecord) {
  struct Cas {
    bool sans_contour;
    bool repere_brut;
    std::optional<bool> iso;
    std::vector<const char*> puces;
  };
  const char* const kContour =
      "Attention : Section CARRE : aucun contour n est defini, les distances au diagramme d interactions sont "
      "calculees sans mise a l echelle.";
  const char* const kRepere = "Attention : en repere non brut le diagramme est atypique.";
  const char* const kIncluse = "Attention : Les efforts du diagramme sont donnes - precontrainte isostatique incluse.";
  const char* const kSans = "Attention : Les efforts du diagramme sont donnes sans la precontrainte isostatique.";
  const Cas cas[] = {{false, true, std::nullopt, {}},
                     {true, false, std::nullopt, {kContour, kRepere}},
                     {false, true, true, {kIncluse}},
                     {false, true, false, {kSans}}};
  for (const Cas& c : cas) {
    notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
    DiagrammeInteraction d = carre();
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
  DiagrammeInteraction d = carre();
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
  ecrire_diagramme_interaction(carre(), erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(capture_->error_file(), " Erreur de commande : \n      - Impossible d ouvrir le fichier de dessin : " +
                                        chemin + "\n");
  // The writer itself does not stop: the legend and the points are there,
  // the drawing is not, and the drawing unit is left closed.
  EXPECT_NE(html().find("gende diagramme"), std::string::npos);
  EXPECT_EQ(testing::lignes_tableau_apres(html(), "details_interact", "</details>"), 5);
  EXPECT_EQ(html().find("<object"), std::string::npos);
  EXPECT_FALSE(units().is_open(UNIT_DRAWING));
  // A flag already set: the command error is reported without a second header.
  ecrire_diagramme_interaction(carre(), erreur);
  EXPECT_EQ(testing::occurrences_de(capture_->error_file(), "Erreur de commande"), 1u) << capture_->error_file();
  EXPECT_EQ(testing::occurrences_de(capture_->error_file(), "Impossible d ouvrir le fichier de dessin"), 2u);
}

}  // namespace
}  // namespace kvo
