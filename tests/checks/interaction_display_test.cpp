#include "checks/interaction_display.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_settings.h"
#include "checks/interaction_test_support.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/store/zone_interface.h"

namespace kvo {
namespace {

using testing::InteractionRun;
using testing::kDonneesPoutre;

constexpr double kPlusGrand = std::numeric_limits<double>::max();

SvgTable carre(double x0, double x1, double y0, double y1) {
  const double pts[][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  SvgTable t(5, 2);
  for (std::size_t i = 0; i < 5; ++i) {
    t(i, 0) = pts[i][0];
    t(i, 1) = pts[i][1];
  }
  return t;
}

std::string pourcentage(double r) { return std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_POURCENTAGE(r))); }

// ---- Position of an effort against a diagram

TEST(EffortPosition, MarginsAndRatiosOnTheSquare) {
  struct Cas {
    std::array<double, 2> point;
    std::int32_t marque;
    double D, dX, dY;
    const char* ratio_x;
    const char* ratio_y;
  };
  const Cas cas[] = {
      // Justified inside: 0.5 from x = 1, 0.75 from y = 1; 0.5/(0.5+0.5), 0.25/(0.25+0.75).
      {{0.5, 0.25}, 0, -0.5, -0.5, -0.75, "50.0%", "25.0%"},
      // Not justified outside: 0.5 beyond x = 1, 1.5/(1.5-0.5); no vertical crossing.
      {{1.5, 0.0}, 1, 0.5, 0.5, kPlusGrand, "150.0%", "******%"},
      // Justified although outside: put on the boundary.
      {{1.5, 0.0}, 0, 0.5, 0.0, 0.0, "100.0%", "100.0%"},
      // Not justified although inside: put on the boundary as well.
      {{0.5, 0.25}, 1, -0.5, 0.0, 0.0, "100.0%", "100.0%"},
      // A zero abscissa, justified, with a crossing: ratio 0.
      {{0.0, 0.5}, 0, -0.5, -1.0, -0.5, "0.0%", "50.0%"},
      // Any mark other than 0, also the not-given integer, is not justified.
      {{1.5, 0.0}, HUGE_NON_RENSEIGNE<std::int32_t>, 0.5, 0.5, kPlusGrand, "150.0%", "******%"},
  };
  const SvgTable polygone = carre(-1, 1, -1, 1);
  for (const Cas& c : cas) {
    const PositionEffort p = KVO_POSITION_EFFORT(polygone, c.point, 1.0, c.marque);
    SCOPED_TRACE(std::to_string(c.point[0]) + " " + std::to_string(c.point[1]) + " " + std::to_string(c.marque));
    EXPECT_DOUBLE_EQ(p.D, c.D);
    EXPECT_DOUBLE_EQ(p.dX, c.dX);
    EXPECT_DOUBLE_EQ(p.dY, c.dY);
    EXPECT_EQ(pourcentage(p.ratio_x), c.ratio_x);
    EXPECT_EQ(pourcentage(p.ratio_y), c.ratio_y);
  }
}

TEST(EffortPosition, VerticalMarginInTheOrdinateOwnUnits) {
  // The diagram spans N in [-1, 1]; scaled by 2 for the geometric tests, the
  // margin of N = 0.5 to N = 1 is still 0.5 MN.
  const SvgTable calcul = carre(-1, 1, -2, 2);
  const PositionEffort p = KVO_POSITION_EFFORT(calcul, {0.0, 0.5}, 2.0, 0);
  EXPECT_DOUBLE_EQ(p.dY, -0.5);
  EXPECT_DOUBLE_EQ(p.D, -1.0);  // in scaled units: 1 from x = +-1
  EXPECT_EQ(pourcentage(p.ratio_y), "50.0%");
}

TEST(EffortPosition, ANotJustifiedEffortAtItsOwnMarginIsNotGiven) {
  // The boundary x in [1, 3]: the effort at x = 0.5 lies 0.5 before it, so
  // |e| - d = 0 and the ratio is the largest double ("Non ren").
  const PositionEffort p = KVO_POSITION_EFFORT(carre(1, 3, -1, 1), {0.5, 0.0}, 1.0, 1);
  EXPECT_DOUBLE_EQ(p.dX, 0.5);
  EXPECT_EQ(p.ratio_x, kPlusGrand);
  EXPECT_EQ(KVO_CHAINE_NUMERIQUE_POURCENTAGE(p.ratio_x), "Non ren");
  // The negative of the largest double has no percentage that fits.
  EXPECT_EQ(KVO_CHAINE_NUMERIQUE_POURCENTAGE(-kPlusGrand), "******%");
}

// ---- Legend texts and the frame of a drawing

TEST(LegendTexts, RatioIsAValueOrNotGiven) {
  struct Cas {
    double ratio;
    const char* texte;
  };
  const Cas cas[] = {{0.5, "50.0%"},
                     {2.167, "216.7%"},
                     {0.0, "0.0%"},
                     // Beyond the six characters of the percentage: a wider field.
                     {150.0, "15000.0%"},
                     {-20.0, "-2000.0%"},
                     // No ratio: an effort outside with no crossing, the largest double
                     // of either sign, a value that is not a number.
                     {1000.0, "Non renseigne"},
                     {kPlusGrand, "Non renseigne"},
                     {-kPlusGrand, "Non renseigne"},
                     {std::nan(""), "Non renseigne"}};
  for (const Cas& c : cas) EXPECT_EQ(KVO_TEXTE_RATIO(c.ratio), c.texte) << c.ratio;
  EXPECT_EQ(KVO_TEXTE_MARGE(-0.5), "-0.50000");
  EXPECT_EQ(KVO_TEXTE_MARGE(kPlusGrand), "Non renseigne");
  EXPECT_EQ(KVO_TEXTE_MARGE(-kPlusGrand), "Non renseigne");
}

// The frame of the unit square alone is the graph writer's: a tenth of the
// largest magnitude on each side, [-1.1, 1.1] on both axes, 800 x 400.
TEST(DiagramFrame, TakesInEveryPlacedEffortWithItsTag) {
  const SvgTable carre_unite = carre(-1, 1, -1, 1);
  const std::array<double, 2> demi_croix = {0.04, 0.04};
  const CadreGraphe seul = KVO_CADRE_DIAGRAMME(carre_unite, {}, demi_croix);
  EXPECT_DOUBLE_EQ(seul.bornes_x[0], -1.1);
  EXPECT_DOUBLE_EQ(seul.bornes_x[1], 1.1);
  EXPECT_DOUBLE_EQ(seul.bornes_y[1], 1.1);
  EXPECT_EQ(seul.taille, (std::array<std::int32_t, 2>{800, 400}));
  // An effort inside changes nothing.
  const std::vector<MarquePlacee> dedans = {{"E1", 0.5, 0.5}};
  EXPECT_DOUBLE_EQ(KVO_CADRE_DIAGRAMME(carre_unite, dedans, demi_croix).bornes_x[1], 1.1);
  // Far to the right, far below, and a tag of many characters: each cross and
  // tag inside, the tag's room (11 pixels a character to the right of the
  // cross, 16 above its top) measured at the frame's own scale.
  const std::vector<MarquePlacee> dehors = {{"E2", 5.0, 0.0}, {"E3", 0.0, -7.0}, {"E123456", 0.9, 0.9}};
  const CadreGraphe c = KVO_CADRE_DIAGRAMME(carre_unite, dehors, demi_croix);
  const double px = c.taille[0] / (c.bornes_x[1] - c.bornes_x[0]);
  const double py = c.taille[1] / (c.bornes_y[1] - c.bornes_y[0]);
  for (const MarquePlacee& m : dehors) {
    SCOPED_TRACE(m.etiquette);
    EXPECT_GE(m.x - 0.04, c.bornes_x[0]);
    EXPECT_LE(m.x + 0.04 + 11.0 * static_cast<double>(m.etiquette.size()) / px, c.bornes_x[1]);
    EXPECT_GE(m.y - 0.04, c.bornes_y[0]);
    EXPECT_LE(m.y + 0.04 + 16.0 / py, c.bornes_y[1]);
  }
  // An effort that cannot be drawn takes no part.
  const std::vector<MarquePlacee> infini = {{"E1", std::numeric_limits<double>::infinity(), 0.0},
                                            {"E2", std::nan(""), 0.0}};
  EXPECT_DOUBLE_EQ(KVO_CADRE_DIAGRAMME(carre_unite, infini, demi_croix).bornes_x[1], 1.1);
}

// ---- File stems

TEST(DiagramStem, FixedValueRoundedHalvesAwayFromZero) {
  struct Cas {
    double valeur;
    const char* fin;
  };
  const Cas cas[] = {{0.0, "_MZ_0"},     {2.5, "_MZ_3"},          {-2.5, "_MZ_-3"},         {0.4, "_MZ_0"},
                     {-0.4, "_MZ_0"},    {1.5, "_MZ_2"},          {3e9, "_MZ_3000000000"},  {-3e9, "_MZ_**********"},
                     {1e10, "_MZ_**********"}, {1e300, "_MZ_**********"}};
  for (const Cas& c : cas) {
    const std::string souche = KVO_SOUCHE_DIAGRAMME("POUTRE                          ", "_Diagramme_", "N", "My",
                                                    "EXPLOITATION_SERVICE", "ELU_DURABLE  ", "MZ", c.valeur);
    EXPECT_EQ(souche, std::string("POUTRE_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE") + c.fin) << c.valeur;
  }
}

TEST(DiagramPlane, FixedComponentChoosesTheAxes) {
  struct Cas {
    const char* fixe;
    const char* x;
    const char* y;
    std::int32_t cx, cy;
    int ligne_x, ligne_y, ligne_fixe;  // column of the 1.0 in each row of MAT_PLAN
  };
  const Cas cas[] = {{"N   ", "My", "Mz", 1, 2, 1, 2, 0}, {"MY  ", "Mz", "N", 2, 0, 2, 0, 1},
                     {"MZ  ", "My", "N", 1, 0, 1, 0, 2}};
  for (const Cas& c : cas) {
    const PlanInteraction p = KVO_PLAN_INTERACTION(c.fixe);
    EXPECT_EQ(p.libelle_abscisse, c.x);
    EXPECT_EQ(p.libelle_ordonnee, c.y);
    EXPECT_EQ(p.composante_abscisse, c.cx);
    EXPECT_EQ(p.composante_ordonnee, c.cy);
    const int colonnes[] = {c.ligne_x, c.ligne_y, c.ligne_fixe};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(p.MAT_PLAN(i, j), j == colonnes[i] ? 1.0 : 0.0) << c.fixe << i << j;
  }
}

// ---- Isostatic prestress of the cables

class IsostaticPrestress : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    SC2_STATUT s;
    SC2_CREER_SECTION(1, s);
    SC2_CREER_POINT(1, 1, 0.1, -0.2, s);
    SC2_CREER_POINT(1, 2, -0.1, -0.2, s);
    const std::int32_t p1[] = {1}, p2[] = {2};
    SC2_CREER_ZONE(1, 7, 1004, 1, p1, s);
    SC2_FIXER_PARAM_ZONE(1, 7, 1.5e-4, std::nullopt, s);
    SC2_CREER_ZONE(1, 8, 1004, 1, p2, s);
    SC2_FIXER_PARAM_ZONE(1, 8, 1.5e-4, std::nullopt, s);
    ASSERT_EQ(s.code, 0);
  }
};

TEST_F(IsostaticPrestress, OneCableInTheGeometricFrame) {
  SC2_STATUT s;
  SC2_FIXER_REPERE_SOLLICITATION(1, 0.0, 0.0, 0.0, s);
  const double tensions[] = {1000.0};
  const std::int32_t zones[] = {7};
  // F = 1.5e-4 m2 x 1000 MPa = 0.15 MN at y = 0.1, z = -0.2.
  const auto iso = KVO_PRECONTRAINTE_ISOSTATIQUE(1, tensions, zones);
  EXPECT_NEAR(iso[0], 0.15, 1e-15);
  EXPECT_NEAR(iso[1], -0.03, 1e-15);
  EXPECT_NEAR(iso[2], 0.015, 1e-15);
}

TEST_F(IsostaticPrestress, FrameMovedAndTurnedAndListsOfDifferentLengths) {
  SC2_STATUT s;
  // Origin (0, -0.2), axes turned a quarter: the symmetric pair of cables
  // at the origin's level gives no moment about y' and none about z'.
  SC2_FIXER_REPERE_SOLLICITATION(1, 0.0, -0.2, std::acos(0.0), s);
  const double tensions[] = {1000.0, 1000.0, 500.0};
  const std::int32_t zones[] = {7, 8};
  const auto iso = KVO_PRECONTRAINTE_ISOSTATIQUE(1, tensions, zones);
  EXPECT_NEAR(iso[0], 0.3, 1e-15);
  EXPECT_NEAR(iso[1], 0.0, 1e-15);
  EXPECT_NEAR(iso[2], 0.0, 1e-15);
  // The first cable alone, frame at the origin turned a quarter: a = -0.03,
  // b = 0.015 give My = b = 0.015 and Mz = -a = 0.03.
  SC2_FIXER_REPERE_SOLLICITATION(1, 0.0, 0.0, std::acos(0.0), s);
  const std::int32_t seule[] = {7};
  const auto un = KVO_PRECONTRAINTE_ISOSTATIQUE(1, tensions, seule);
  EXPECT_NEAR(un[0], 0.15, 1e-15);
  EXPECT_NEAR(un[1], 0.015, 1e-15);
  EXPECT_NEAR(un[2], 0.03, 1e-15);
}

}  // namespace
}  // namespace kvo
