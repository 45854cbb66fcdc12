/*
 * Draws tables of points as curves and checks the path text written and the legend entries kept in
 * the drawing state. Column 0 of a table holds the abscissas and each further column is one curve,
 * so the index of a curve is its column less one, and names and colours are looked up by that
 * index. The series call fills the legend names, colours and count, which UTL_04_FINALISER_SVG
 * then writes out and clears.
 */
#include "report/svg_series.h"

#include "report/svg_document.h"

#include <gtest/gtest.h>

#include "svg_support.h"

namespace kvo {
namespace {

using testing::count_lines_with;
using testing::SvgFixture;

class SvgSeries : public SvgFixture {};

// Abscissas -5, 0, 5 and three curves k x (1, 2, 3) for k = 1, 2, 3.
SvgTable three_curves() {
  SvgTable t(3, 4);
  for (std::size_t i = 0; i < 3; ++i) {
    t(i, 0) = -5.0 + 5.0 * static_cast<double>(i);
    // A row is one point of all three curves: i = 1, j = 2 gives 2 x 2 = 4, the ordinate of curve
    // 2 at abscissa 0.
    for (std::size_t j = 1; j <= 3; ++j) t(i, j) = static_cast<double>(j) * static_cast<double>(i + 1);
  }
  return t;
}

TEST_F(SvgSeries, OneColumnDrawsNothing) {
  // A count left over from earlier must not survive a call that draws nothing, hence the 5 set
  // beforehand.
  UTL_04_ETAT_DESSIN().GLB_NB_LEGENDE = 5;
  UTL_04_CREER_SERIE_SVG(SvgTable(4, 1));
  EXPECT_EQ(out(), "");
  EXPECT_EQ(UTL_04_ETAT_DESSIN().GLB_NB_LEGENDE, 0);
}

TEST_F(SvgSeries, CurvesWithoutColoursAreBlackOpenPaths) {
  // The trailing blanks of the second name vanish into the padding to 80 characters, so it is
  // stored as "Courbe 2" would be.
  const std::vector<std::string> noms{"Courbe 1", "Courbe 2  ", "Courbe 3"};
  UTL_04_CREER_SERIE_SVG(three_curves(), &noms);
  const auto l = lines();
  ASSERT_EQ(l.size(), 15u);  // n + 2 lines per curve
  EXPECT_EQ(count_lines_with(out(), "  fill=\"none\"  stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />"), 3);
  // Curve 2 through (-5, 2), (0, 4), (5, 6) in the initial frame.
  EXPECT_EQ(l[5], "  <path d=\"M75.000 120.000");
  // The frame has 15 px a unit about its centre (150, 150) and page y grows downwards: ordinate 4
  // lies at 150 - 4 x 15 = 90.
  EXPECT_EQ(l[6], "  L150.000 90.000");
  EXPECT_EQ(l[7], "  L225.000 60.000");
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  EXPECT_EQ(st.GLB_TAB_LEGENDE[0], text::fixed("Courbe 1", 80));
  EXPECT_EQ(st.GLB_TAB_LEGENDE[1], text::fixed("Courbe 2", 80));
  EXPECT_EQ(st.GLB_TAB_LEGENDE[2], text::fixed("Courbe 3", 80));
  EXPECT_EQ(st.GLB_TAB_COULEUR_LEGENDE[2], (Colour{0, 0, 0}));
  // The three named curves stay counted for the legend.
  EXPECT_EQ(st.GLB_NB_LEGENDE, 3);
}

// The legend names the curves of a drawing of several (which curve is which
// law) and is cleared with the drawing; a single curve, or curves without
// names, keep no entry.
TEST_F(SvgSeries, LegendListsTheNamedCurvesUntilTheDrawingEnds) {
  struct Cas {
    const char* quoi;
    std::size_t colonnes;
    std::vector<std::string> noms;
    bool avec_noms;
    int entrees;
  } cas[] = {
      {"two laws", 3, {"Loi ELU", "Loi ELS"}, true, 2},
      {"one curve", 2, {"Titre"}, true, 0},
      {"no names", 3, {}, false, 0},
      {"fewer names than curves", 4, {"a", "b"}, true, 2},
  };
  for (const Cas& c : cas) {
    clear();
    reset_svg_drawing_state();
    UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
    UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, {}, {}, {}, true, 60);
    const std::vector<Colour> couleurs{{0, 0, 255}, {255, 0, 0}, {0, 128, 0}};
    SvgTable t(2, c.colonnes);
    t(1, 0) = 1.0;
    UTL_04_CREER_SERIE_SVG(t, c.avec_noms ? &c.noms : nullptr, &couleurs);
    // The count has to be read before the drawing is finalised, which sets it back to 0.
    EXPECT_EQ(UTL_04_ETAT_DESSIN().GLB_NB_LEGENDE, c.entrees) << c.quoi;
    UTL_04_FINALISER_SVG();
    for (int j = 0; j < c.entrees; ++j) {
      EXPECT_EQ(count_lines_with(out(), "> " + c.noms[static_cast<std::size_t>(j)] + "</text>"), 1) << c.quoi;
    }
    if (c.avec_noms && c.noms.size() == 2 && c.noms[1] == "Loi ELS") {
      EXPECT_EQ(count_lines_with(out(), "stroke=\"rgb(255,  0,  0)\"> Loi ELS</text>"), 1) << c.quoi;
    }
    EXPECT_EQ(count_lines_with(out(), "</text>"), c.entrees) << c.quoi;
    // The next drawing starts without the entries of this one.
    EXPECT_EQ(UTL_04_ETAT_DESSIN().GLB_NB_LEGENDE, 0) << c.quoi;
  }
}

TEST_F(SvgSeries, CurveTakesItsRowOfTheColours) {
  const std::vector<Colour> couleurs{{0, 0, 255}, {255, 0, 0}, {0, 255, 0}};
  const std::vector<std::string> noms{"c", "b", "a"};
  UTL_04_CREER_SERIE_SVG(three_curves(), &noms, &couleurs, std::nullopt, 0.5);
  const auto l = lines();
  // Three points make five lines a curve, the style last, so the styles stand at indices 4, 9 and
  // 14.
  EXPECT_EQ(l[4], "  fill=\"none\"  stroke=\"rgb(  0,  0,255)\"  stroke-width=\" 0.500\" />");
  EXPECT_EQ(l[9], "  fill=\"none\"  stroke=\"rgb(255,  0,  0)\"  stroke-width=\" 0.500\" />");
  EXPECT_EQ(l[14], "  fill=\"none\"  stroke=\"rgb(  0,255,  0)\"  stroke-width=\" 0.500\" />");
  EXPECT_EQ(UTL_04_ETAT_DESSIN().GLB_TAB_COULEUR_LEGENDE[1], (Colour{255, 0, 0}));
}

TEST_F(SvgSeries, FillColourClosesEveryCurve) {
  UTL_04_CREER_SERIE_SVG(three_curves(), nullptr, nullptr, Colour{200, 200, 200});
  // The closing Z stands on a line of its own, one for each of the three curves.
  EXPECT_EQ(count_lines_with(out(), "  Z\""), 3);
}

TEST_F(SvgSeries, LongNameKeepsEightyCharacters) {
  const std::vector<std::string> noms{std::string(80, 'a') + std::string(20, 'b')};
  SvgTable t(2, 2);
  UTL_04_CREER_SERIE_SVG(t, &noms);
  // The name is stored even for a single curve, whose legend count stays 0; the 20 characters b
  // past the eightieth are cut.
  EXPECT_EQ(UTL_04_ETAT_DESSIN().GLB_TAB_LEGENDE[0], std::string(80, 'a'));
}

TEST_F(SvgSeries, BadColourStopsWhenItsCurveIsDrawn) {
  // 256 is one above the highest component allowed. Colours are tested curve by curve, so the run
  // stops at the second with the five lines of the first already out.
  const std::vector<Colour> couleurs{{0, 0, 255}, {0, 0, 256}, {0, 0, 0}};
  EXPECT_RUN_STOP(UTL_04_CREER_SERIE_SVG(three_curves(), nullptr, &couleurs), EXIT_ABNORMAL);
  EXPECT_EQ(run_.console(), "UTL_04_Creer_Chemin_SVG : couleur incorrecte\n");
  EXPECT_EQ(testing::split_lines(out()).size(), 5u);  // the first curve is already written
}

}  // namespace
}  // namespace kvo
