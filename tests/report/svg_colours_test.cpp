/*
 * Checks the colours handed out to curves and the legend drawn in the band under the image. The
 * palette tests need only a table to fill. The legend tests first initialise a frame with a band
 * height, then set the entry count, names and colours in the shared drawing state, and draw last.
 * Expected positions are page pixels, y growing downwards.
 */
#include "report/svg_colours.h"

#include <gtest/gtest.h>

#include <set>

#include "report/svg_internal.h"
#include "svg_support.h"

namespace kvo {
namespace {

using testing::SvgFixture;

class SvgColours : public SvgFixture {};

TEST(SvgPalette, SeriesTakeThePaletteInOrderThenAgain) {
  // The table starts empty: the call itself has to size it to the number of series.
  std::vector<Colour> c;
  UTL_04_COULEURS_GRAPHE_SVG(1, c);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0], (Colour{0, 0, 255}));

  // Forty-nine series go twice through the 24 entries and one further. The filler 7, 7, 7 is none
  // of the colours checked below, so an entry left unwritten there would show.
  c.assign(49, Colour{7, 7, 7});
  UTL_04_COULEURS_GRAPHE_SVG(49, c);
  EXPECT_EQ(c[9], (Colour{0, 0, 0}));         // series 10
  EXPECT_EQ(c[16], (Colour{255, 153, 204}));  // series 17
  EXPECT_EQ(c[17], c[16]);                    // series 18, the same pink
  EXPECT_EQ(c[10], c[0]);                     // series 11, blue again
  EXPECT_EQ(c[23], (Colour{0, 255, 0}));      // series 24
  EXPECT_EQ(c[24], (Colour{0, 0, 255}));      // series 25 takes entry 1 again
  EXPECT_EQ(c[47], (Colour{0, 255, 0}));      // series 48 takes entry 24
  EXPECT_EQ(c[48], (Colour{0, 0, 255}));      // series 49 takes entry 1
  EXPECT_EQ(c[12], (Colour{255, 153, 0}));    // orange
  EXPECT_EQ(c[21], (Colour{192, 153, 12}));   // dark gold
}

TEST(SvgPalette, TwentyDistinctColoursOverTwentyFourEntries) {
  // The set merges equal colours: 20 out of 24 means that four entries repeat another, such as the
  // second blue and the second pink checked above.
  const std::set<Colour> distinct(MAT_COULEURS_0.begin(), MAT_COULEURS_0.end());
  EXPECT_EQ(distinct.size(), 20u);
  for (const Colour& c : MAT_COULEURS_0)
    for (const std::int32_t v : c) EXPECT_TRUE(v >= 0 && v <= 255);
}

TEST(SvgPalette, NoSeriesLeavesTheTableUntouched) {
  std::vector<Colour> c{{1, 2, 3}};
  UTL_04_COULEURS_GRAPHE_SVG(0, c);
  UTL_04_COULEURS_GRAPHE_SVG(-3, c);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0], (Colour{1, 2, 3}));
}

TEST_F(SvgColours, OneEntryInAThirtyPixelBand) {
  UTL_04_INITIALISE_SVG({800, 400}, {-1.0, 11.0}, {-2.0, 22.0}, {}, {}, {}, true, 30);
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  st.GLB_NB_LEGENDE = 1;
  // Two blanks lead the name and others pad it to 80 characters. The expected text keeps none of
  // them: the blank before Courbe is written even for an empty name.
  st.GLB_TAB_LEGENDE[0] = text::fixed("  Courbe", 80);
  st.GLB_TAB_COULEUR_LEGENDE[0] = COULEUR_BLEU;
  LOC_AFFICHER_LEGENDE_SVG();
  // d = 30 / 3 = 10: the entry sits at H + 2 d = 420.
  EXPECT_EQ(out(),
            "  <line x1='25.000' y1='420.000' x2='55.000' y2='420.000' "
            "style='stroke:rgb(  0,  0,255);stroke-width:   2.000' />\n"
            "  <text x='80.000' y='420.000' dx='0.000' dy='0.000' transform='rotate(0 80.000 420.000)'   "
            "stroke=\"rgb(  0,  0,255)\"> Courbe</text>\n");
}

TEST_F(SvgColours, EntriesAreSpacedByTheIntegerShareOfTheBand) {
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 1.0}, {0.0, 1.0}, {}, {}, {}, true, 60);
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  st.GLB_NB_LEGENDE = 2;
  st.GLB_TAB_LEGENDE[0] = "A";
  st.GLB_TAB_LEGENDE[1] = "";
  LOC_AFFICHER_LEGENDE_SVG();
  const auto l = lines();
  // Each entry writes its line sample, then its name, so l[0] and l[2] are the samples.
  ASSERT_EQ(l.size(), 4u);
  // d = 60 / 4 = 15: entries at 300 + 30 and 300 + 45.
  EXPECT_NE(l[0].find("y1='330.000'"), std::string::npos);
  EXPECT_NE(l[2].find("y1='345.000'"), std::string::npos);
  EXPECT_TRUE(l[3].ends_with("\"> </text>"));  // a blank name gives an empty text
}

TEST_F(SvgColours, BandTooThinPilesTheEntriesAtTheImageBottom) {
  // The share is an integer division, 3 / 4 = 0, so both entries fall at 200 + 0.
  UTL_04_INITIALISE_SVG({300, 200}, {0.0, 1.0}, {0.0, 1.0}, {}, {}, {}, true, 3);
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  st.GLB_NB_LEGENDE = 2;
  LOC_AFFICHER_LEGENDE_SVG();
  EXPECT_EQ(testing::count_lines_with(out(), "y1='200.000' x2='55.000' y2='200.000'"), 2);
}

TEST_F(SvgColours, NoEntryWritesNothing) {
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 1.0}, {0.0, 1.0}, {}, {}, {}, true, 30);
  LOC_AFFICHER_LEGENDE_SVG();
  EXPECT_EQ(out(), "");
}

}  // namespace
}  // namespace kvo
