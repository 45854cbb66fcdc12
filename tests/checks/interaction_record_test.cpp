// The interaction diagram of a justification computed apart from its
// writing: the record of the reinforced beam, what it holds, and that
// computing it writes nothing to the note.
#include "checks/interaction_record.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_settings.h"
#include "checks/interaction_test_support.h"
#include "checks/prestress_test_support.h"
#include "core/text.h"
#include "materials/note_support.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSituationInteractionRecord = "EXPLOITATION_SERVICE";
constexpr const char* kEtatInteractionRecord = "ELU_DURABLE";

using testing::effort;

// The beam 0.30 x 0.50, C30/37, 3 HA25 at z = -0.2.
class InteractionRecord : public testing::NoteFolderTest {
 protected:
  void SetUp() override {
    testing::NoteFolderTest::SetUp();
    run_ =
        std::make_unique<testing::InteractionRun>(std::string(testing::kDonneesPoutre) + "FIN_\n");
    ASSERT_FALSE(run_->blocks()) << run_->console();
    notes_ = testing::ouvrir_notes(dossier_ / "Svg_etude");
    const testing::NumerosMoteur n = testing::preparer_section("POUTRE", kSituationInteractionRecord, kEtatInteractionRecord);
    demande_.numero_section = n.section;
    demande_.numero_etat_limite = n.etat_limite;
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
  const std::string nom_ = text::fixed("POUTRE", 32);
  const std::string situation_ = text::fixed(kSituationInteractionRecord, 32);
  const std::string etat_ = text::fixed(kEtatInteractionRecord, 32);
  DemandeDiagramme demande_{nom_, 0, situation_, etat_, 0, {}};
};

TEST_F(InteractionRecord, BoundaryClosedAndNothingWritten) {
  demande_.options.composante_fixee = "MZ  ";
  demande_.options.repere_brut = true;
  const std::optional<DiagrammeInteraction> d = calculer_diagramme_interaction(demande_, {});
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
  demande_.options.composante_fixee = "N   ";
  demande_.options.valeur_fixee = 10.0;  // beyond the beam's 2.55 MN of concrete alone
  EXPECT_FALSE(calculer_diagramme_interaction(demande_, {}).has_value());
  EXPECT_NE(run_->console().find(" POUTRE- Diagramme d'interactions vide : aucun affichage\n"),
            std::string::npos)
      << run_->console();
  note_vide();
}

TEST_F(InteractionRecord, EffortsPlacedInThePlaneWithTheirMarks) {
  // MZ fixed: abscissa My, ordinate N. Each P is combined with each G; the
  // mark is the G's; the components add up.
  const std::vector<KVO_EFFORT> p = {effort("P1", 0.1, 0.0, 0.0, 0),
                                     effort("P2", 0.2, 0.0, 0.0, 0)};
  const std::vector<KVO_EFFORT> g = {effort("G1", 0.5, 0.01, 0.3, 0),
                                     effort("G2", -0.1, 0.0, 0.0, 1)};
  EffortsDiagramme e;
  e.efforts_1 = p;
  e.efforts_2 = g;
  e.precontrainte_iso_incluse = false;
  const std::optional<DiagrammeInteraction> d = calculer_diagramme_interaction(demande_, e);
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
  const std::optional<DiagrammeInteraction> d = calculer_diagramme_interaction(demande_, e);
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

// The prestressed beam SBP with its cables off, in the geometric frame: the
// strand CAB of 600 mm2 at z = -0.08 and the wire FIL of 200 mm2 at z = 0.1,
// tensioned at 1000 and 500 MPa, give F = 0.6 and 0.1 MN, N = 0.7 MN and
// My = 0.6 x -0.08 + 0.1 x 0.1 = -0.038 MN.m, Mz = 0. The legend shows the
// two components of the plane, and only when a second list is given.
TEST(InteractionRecordPrestress, IsostaticPrestressInThePlaneOfTheDiagram) {
  testing::InteractionRun run(testing::materiaux_precontrainte() + testing::kPoutreBP + "FIN_\n");
  ASSERT_FALSE(run.blocks()) << run.console();
  const SectionCalculation sbp = testing::preparer_sbp("ELU_DURABLE");
  const std::string nom = text::fixed("SBP", 32);
  const std::string situation = text::fixed(kSituationInteractionRecord, 32);
  const std::string etat = text::fixed(kEtatInteractionRecord, 32);
  const double tensions[] = {1000.0, 500.0};
  const std::int32_t zones[] = {testing::zone_cab(), testing::zone_fil()};
  const std::vector<KVO_EFFORT> p = {effort("P", 0.7, -0.038, 0.0, 0)};
  const std::vector<KVO_EFFORT> q = {effort("Q", 0.1, 0.0, 0.0, 0)};
  // The plain concrete balances no moment without a normal force: N is
  // held at 1 MN (compression) in its plane.
  struct Cas {
    const char* fixe;
    double valeur;
    bool seconde_liste;
    std::array<double, 2> iso;
  };
  const Cas cas[] = {{"MZ  ", 0.0, true, {-0.038, 0.7}},
                     {"MY  ", 0.0, true, {0.0, 0.7}},
                     {"N   ", 1.0, true, {-0.038, 0.0}},
                     {"MZ  ", 0.0, false, {0.0, 0.0}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.fixe) + (c.seconde_liste ? " P+Q" : " P"));
    DemandeDiagramme demande{nom, sbp.section_number, situation, etat, sbp.limit_state_number, {}};
    demande.options.composante_fixee = c.fixe;
    demande.options.valeur_fixee = c.valeur;
    EffortsDiagramme e;
    e.efforts_1 = p;
    if (c.seconde_liste) e.efforts_2 = q;
    e.tensions = tensions;
    e.zones_cables = zones;
    const std::optional<DiagrammeInteraction> d = calculer_diagramme_interaction(demande, e);
    ASSERT_TRUE(d.has_value()) << run.console();
    // The cables' coordinates are read in single precision.
    EXPECT_NEAR(d->precontrainte_iso[0], c.iso[0], 1e-8);
    EXPECT_NEAR(d->precontrainte_iso[1], c.iso[1], 1e-8);
  }
}

}  // namespace
}  // namespace kvo
