/*
 * Checks the shared drawing state and the mapping from world coordinates to page pixels that is
 * derived from it. Each set-up call writes frame, steps, switches, formats and captions into one
 * state, which the tests read back through a reference or through the mapping functions. That
 * reference stays bound to the same object, so it shows the result of later set-ups and must not
 * be taken for a snapshot. The fixture resets the state before and after each test, so no test
 * depends on the order of the run.
 */
#include "report/svg_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "report/svg_internal.h"
#include "svg_support.h"

namespace kvo {
namespace {

using testing::SvgFixture;

class SvgState : public SvgFixture {};

TEST_F(SvgState, InitialFrameMapsTheWorldSquareOntoThreeHundredPixels) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  EXPECT_EQ(st.GLB_TAILLE_IMAGE, (std::array<std::int32_t, 2>{300, 300}));
  // The bounds -10 to 10 over 300 pixels give 15 pixels per unit, so 0 lies at 10 * 15 = 150.
  EXPECT_EQ(LOC_X_GLOB(0.0), 150.0);
  EXPECT_EQ(LOC_Y_GLOB(0.0), 150.0);
  EXPECT_EQ(LOC_X_GLOB(10.0), 300.0);
  EXPECT_EQ(LOC_Y_GLOB(10.0), 0.0);
  // Negative zero compares equal to 0.0, so the check above would pass with it; only the sign bit
  // tells them apart.
  EXPECT_FALSE(std::signbit(LOC_Y_GLOB(10.0)));  // written 0.000, never -0.000
  EXPECT_EQ(LOC_X_GLOB(-10.0), 0.0);
  EXPECT_EQ(LOC_Y_GLOB(-10.0), 300.0);
}

TEST_F(SvgState, MappingFollowsTheFrame) {
  UTL_04_INITIALISE_SVG({400, 250}, {0.0, 8.0}, {-5.0, 5.0});
  // 50 pixels per unit along x, 25 along y; y points down the page.
  EXPECT_EQ(LOC_X_GLOB(2.0), 100.0);
  // Measured down from the upper bound: (5 - 0) * 25 = 125.
  EXPECT_EQ(LOC_Y_GLOB(0.0), 125.0);
  EXPECT_EQ(LOC_Y_GLOB(-5.0), 250.0);
  EXPECT_EQ(LOC_DISTX_GLOB(1.5), 75.0);
  EXPECT_EQ(LOC_DISTY_GLOB(2.0), 50.0);
  // A distance is scaled but not flipped, so it keeps its sign, unlike a position along y.
  EXPECT_EQ(LOC_DISTY_GLOB(-2.0), -50.0);
}

TEST_F(SvgState, ScaleIsThePageLengthOfOneUnitAlongY) {
  UTL_04_INITIALISE_SVG({500, 300}, {0.0, 1.0}, {-1.0, 2.0});
  double echelle = 0.0;
  UTL_04_ECHELLE_SVG(echelle);
  // 300 pixels over the 3 units from -1 to 2; the x axis would give 500, so a mix-up of the axes
  // shows.
  EXPECT_EQ(echelle, 100.0);
}

TEST_F(SvgState, FormatsAndCaptionsTakeTheirDefaultsAtEverySetUp) {
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 1.0}, {0.0, 1.0}, {}, {}, {}, {}, {}, {}, {}, "(G10.3)", "(G10.3)", "Eps",
                        "Sigma1");
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  // Formats are padded with blanks to 20 characters, captions to 5.
  EXPECT_EQ(st.GLB_FORMAT_X, "(G10.3)" + std::string(13, ' '));
  EXPECT_EQ(st.GLB_LIBELLE_X, "Eps  ");
  EXPECT_EQ(st.GLB_LIBELLE_Y, "Sigma");  // six characters keep their first five
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 1.0}, {0.0, 1.0});
  EXPECT_EQ(st.GLB_FORMAT_X, "(F8.1)" + std::string(14, ' '));
  EXPECT_EQ(st.GLB_FORMAT_Y, "(F8.1)" + std::string(14, ' '));
  EXPECT_EQ(st.GLB_LIBELLE_X, "     ");
  EXPECT_EQ(st.GLB_LIBELLE_Y, "     ");
}

TEST_F(SvgState, LegendBandHeightIsReadOnlyWithTheLegendSwitch) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 1.0}, {0.0, 1.0}, {}, {}, {}, true);
  EXPECT_TRUE(st.GLB_AVEC_LEGENDE);
  EXPECT_EQ(st.GLB_HAUTEUR_LEGENDE, 50);
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 1.0}, {0.0, 1.0}, {}, {}, {}, true, 60);
  EXPECT_EQ(st.GLB_HAUTEUR_LEGENDE, 60);
  // The height 90 is given without the switch, so it is dropped and 0 is stored.
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 1.0}, {0.0, 1.0}, {}, {}, {}, {}, 90);
  EXPECT_FALSE(st.GLB_AVEC_LEGENDE);
  EXPECT_EQ(st.GLB_HAUTEUR_LEGENDE, 0);
}

// A drawing that sets only its frame after a graph must not inherit the
// graph's grid, axes, legend and steps.
TEST_F(SvgState, OptionsAbsentFromASetUpTakeTheirStartValues) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  UTL_04_INITIALISE_SVG({800, 400}, {-1.0, 11.0}, {-2.0, 22.0}, 1.0, 2.0, true, true, 30, true, true);
  // The x step given equals its start value of 1, so only the y step can show that the next set-up
  // resets it.
  EXPECT_EQ(st.GLB_PAS_Y, 2.0);
  EXPECT_TRUE(st.GLB_AVEC_GRILLE && st.GLB_AVEC_AXE_X && st.GLB_AVEC_AXE_Y && st.GLB_AVEC_LEGENDE);
  UTL_04_INITIALISE_SVG({300, 200}, {0.0, 3.0}, {0.0, 2.0});
  EXPECT_EQ(st.GLB_TAILLE_IMAGE, (std::array<std::int32_t, 2>{300, 200}));
  EXPECT_EQ(st.GLB_BORNES_X, (std::array<double, 2>{0.0, 3.0}));
  EXPECT_EQ(st.GLB_BORNES_Y, (std::array<double, 2>{0.0, 2.0}));
  EXPECT_EQ(st.GLB_PAS_X, 1.0);
  EXPECT_EQ(st.GLB_PAS_Y, 1.0);
  EXPECT_FALSE(st.GLB_AVEC_GRILLE || st.GLB_AVEC_AXE_X || st.GLB_AVEC_AXE_Y || st.GLB_AVEC_LEGENDE);
  EXPECT_EQ(st.GLB_HAUTEUR_LEGENDE, 0);
}

TEST_F(SvgState, DrawingUnitChangesOnlyWhenGiven) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_WIDE_DRAWING);
  // The fixture had handed over unit 11, so 12 proves the change.
  EXPECT_EQ(st.GLB_UNITE_DESSIN, 12);
  UTL_04_INITIALISER_FICHIER_DESSIN();
  EXPECT_EQ(st.GLB_UNITE_DESSIN, 12);
  EXPECT_TRUE(out().empty());  // hands the unit over, writes nothing
}

TEST_F(SvgState, ResetRestoresTheStartOfRun) {
  UTL_04_INITIALISE_SVG({10, 10}, {0.0, 1.0}, {0.0, 1.0}, 0.5, 0.5, true);
  // Written directly, as the set-up call above does not pass it.
  UTL_04_ETAT_DESSIN().GLB_ECHELLE_ARC = 3.0;
  reset_svg_drawing_state();
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  EXPECT_EQ(st.GLB_UNITE_DESSIN, 0);
  EXPECT_EQ(st.GLB_BORNES_X, (std::array<double, 2>{-10.0, 10.0}));
  EXPECT_EQ(st.GLB_PAS_X, 1.0);
  EXPECT_FALSE(st.GLB_AVEC_GRILLE);
  EXPECT_EQ(st.GLB_ECHELLE_ARC, 1.0);
  EXPECT_EQ(st.GLB_TAB_LEGENDE[29], std::string(80, ' '));
}

}  // namespace
}  // namespace kvo
