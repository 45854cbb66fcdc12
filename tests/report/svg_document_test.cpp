/*
 * Checks how a drawing document is opened and closed, mostly as exact text. The prologue takes
 * four lines and leaves the last one open, so that the first element continues it; the closing
 * adds the legend, if there is one, and the end tag. A test that needs its own frame initialises
 * it before the prologue, which takes the image size from it. The last test writes every kind of
 * element to a real file and checks the result as XML.
 */
#include "report/svg_document.h"

#include <gtest/gtest.h>

#include "report/svg_arrows.h"
#include "report/svg_colours.h"
#include "report/svg_lines.h"
#include "report/svg_shapes.h"
#include "report/svg_text.h"
#include "svg_support.h"

namespace kvo {
namespace {

using testing::count_lines_with;
using testing::SvgFixture;

class SvgDocument : public SvgFixture {};

// These constants hold the fixed text of the prologue with its runs of blanks, because the
// comparisons below are exact to the character. DTD is only the start of the second line: the svg
// tag with the image size follows it on the same line.
const std::string LINE_1 = "<?xml version='1.0' standalone='no'?>" + std::string(17, ' ') +
                           "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN'" + std::string(8, ' ');
const std::string DTD = "'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>" + std::string(3, ' ');
const std::string LINE_3 = "xmlns='http://www.w3.org/2000/svg'" + std::string(20, ' ') +
                           "xmlns:xlink='http://www.w3.org/1999/xlink'" + std::string(12, ' ');
const std::string LINE_4 = "version='1.1'>" + std::string(40, ' ');

TEST_F(SvgDocument, PrologueOfA400By250Image) {
  UTL_04_INITIALISE_SVG({400, 250}, {0.0, 4.0}, {0.0, 2.5});
  UTL_04_ENTETE_SVG();
  // The tag gives the image 10 px more each way, 250 + 10 and 400 + 10, and writes the height
  // before the width.
  EXPECT_EQ(out(), LINE_1 + "\n" + DTD +
                       "<svg height='260' width='410' preserveAspectRatio='xMidYMid meet'" + std::string(14, ' ') +
                       "\n" + LINE_3 + "\n" + LINE_4);
  EXPECT_TRUE(drawing_->record_open());  // the first element continues the fourth line
}

TEST_F(SvgDocument, FinalisedRightAfterThePrologueHasFourLines) {
  UTL_04_ENTETE_SVG();
  UTL_04_FINALISER_SVG();
  const auto l = lines();
  // The end tag goes on the fourth line, still open, and closes it: no fifth line appears. No
  // frame is set here, and 310 is a 300 px image with the same 10 px added.
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1], DTD + "<svg height='310' width='310' preserveAspectRatio='xMidYMid meet'" + std::string(14, ' '));
  EXPECT_EQ(l[3], LINE_4 + "</svg>");
  EXPECT_FALSE(drawing_->record_open());
}

TEST_F(SvgDocument, BackgroundIsRecordedAndNotPainted) {
  UTL_04_ENTETE_SVG();
  EXPECT_EQ(UTL_04_ETAT_DESSIN().GLB_COULEUR_FOND, COULEUR_BLANC);
  // Emptied so that the lines counted below are those of the second prologue alone.
  clear();
  UTL_04_ENTETE_SVG(Colour{12, 34, 56});
  EXPECT_EQ(UTL_04_ETAT_DESSIN().GLB_COULEUR_FOND, (Colour{12, 34, 56}));
  EXPECT_EQ(testing::split_lines(out()).size(), 4u);
}

TEST_F(SvgDocument, SizeTooLargeForItsFieldIsAsterisks) {
  // With the 10 px added, the height is 999999, which just fills six digits, and the width is
  // 1000000, one digit too many, so its field is filled with asterisks.
  UTL_04_INITIALISE_SVG({999990, 999989}, {0.0, 1.0}, {0.0, 1.0});
  UTL_04_ENTETE_SVG();
  EXPECT_NE(out().find("<svg height='999999' width='******' "), std::string::npos);
}

TEST_F(SvgDocument, PrologueDrawsGridThenXAxisThenYAxis) {
  UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, 5.0, 5.0, true, {}, {}, true, true, {}, {},
                        "X", "Y");
  UTL_04_ENTETE_SVG();
  UTL_04_FINALISER_SVG();
  const auto l = lines();
  // 8 grid lines; each axis: the axis, ticks and labels at 5 and -5, and,
  // as two values are too few for a scale, the tick and label of -8 (the
  // finer step 2's first tick from the axis's ends, the lower end first,
  // 45 px from -5, more than a label's line of 22.8 px), then a caption.
  ASSERT_EQ(l.size(), 4u + 7u + 8u + 8u + 1u);
  // The frame has 15 px a unit, so the grid line of x = 5 stands at 150 + 5 x 15 = 225. It
  // continues the prologue's fourth line: only seven of the eight grid lines add a line, and the x
  // axis comes at index 4 + 7 = 11.
  EXPECT_EQ(l[3], LINE_4 + "  <line x1='225.000' y1='300.000' x2='225.000' y2='0.000' "
                           "style='stroke:rgb(180,180,180);stroke-width:   0.500' />");
  EXPECT_EQ(l[11], "  <line x1='0.000' y1='150.000' x2='300.000' y2='150.000' "
                   "style='stroke:rgb( 50, 50, 50);stroke-width:   1.500' />");
  // The x axis took eight lines (itself, three ticks, three labels, a caption), which puts the y
  // axis at 11 + 8 = 19.
  EXPECT_EQ(l[19], "  <line x1='150.000' y1='300.000' x2='150.000' y2='0.000' "
                   "style='stroke:rgb( 50, 50, 50);stroke-width:   1.500' />");
  EXPECT_EQ(count_lines_with(out(), "> X</text>"), 1);
  EXPECT_EQ(count_lines_with(out(), "> Y</text>"), 1);
  // One on each axis, as both have the same bounds and step.
  EXPECT_EQ(count_lines_with(out(), "> -8.0</text>"), 2);
  EXPECT_EQ(l.back(), "</svg>");
}

TEST_F(SvgDocument, LegendIsDrawnBeforeTheEnd) {
  UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, {}, {}, {}, true, 30);
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  st.GLB_NB_LEGENDE = 1;
  st.GLB_TAB_LEGENDE[0] = "Loi ELU";
  UTL_04_ENTETE_SVG();
  UTL_04_FINALISER_SVG();
  const auto l = lines();
  // No step is given, hence no grid and no axes: the legend's line sample is the first element and
  // ends the fourth line. It stands at 300 + 2 x 10 = 320, a third of the 30 px band being 10.
  ASSERT_EQ(l.size(), 6u);
  EXPECT_NE(l[3].find("<line x1='25.000' y1='320.000'"), std::string::npos);
  EXPECT_NE(l[4].find("> Loi ELU</text>"), std::string::npos);
  EXPECT_EQ(l[5], "</svg>");
}

// A drawing file holding every kind of element is ASCII and well-formed XML.
TEST_F(SvgDocument, CompleteDrawingFileIsWellFormed) {
  const auto path = testing::drawing_path("complet");
  ASSERT_TRUE(units().open_file(UNIT_DRAWING, path));
  UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
  UTL_04_INITIALISE_SVG({600, 400}, {-3.0, 3.0}, {-2.0, 2.0}, 0.5, 0.5, true, true, 40, true, true, {}, {},
                        "Cote", "Effort");
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  st.GLB_NB_LEGENDE = 1;
  // The name mixes an accent with characters that XML reserves: written as they are, they would
  // break the ASCII or the well-formedness checked at the end.
  st.GLB_TAB_LEGENDE[0] = "Béton <C30/37> & acier";
  st.GLB_TAB_COULEUR_LEGENDE[0] = COULEUR_ROUGE;
  UTL_04_ENTETE_SVG();
  UTL_04_CREER_CERCLE_SVG({0.0, 0.0}, 0.5, COULEUR_ROUGE, COULEUR_ROUGE, 0.5, 1);
  UTL_04_CREER_RECTANGLE_SVG({-1.0, 1.0}, 2.0, 1.0, COULEUR_BLEU, COULEUR_BLEU_CIEL, {}, 1, true);
  UTL_04_LISTE_DEFINITIONS_DEBUT();
  UTL_04_ENCAPSULER_FIGURE_DEBUT("barre é");
  UTL_04_CREER_LIGNE_SVG({0.0, 0.0}, {1.0, 1.0}, COULEUR_VERT);
  UTL_04_ENCAPSULER_FIGURE_FIN();
  UTL_04_LISTE_DEFINITIONS_FIN();
  // The group is called by the same accented name as its definition above.
  UTL_04_ECRIRE_GROUPE("barre é", 0.5, -0.5);
  // Sigma and the curly apostrophe lie outside Latin-1, unlike the accents and the guillemets, so
  // a conversion limited to Latin-1 would not be enough here.
  UTL_04_ECRIRE_TEXTE_SVG("Contrainte σ = 12 MPa, « fissuré » l’effort", {0.5, 0.5}, {0.0, 0.0}, {}, {}, "50%");
  UTL_04_CREER_CONTOUR_RECTANGLE_SVG({-2.0, -1.0}, {2.0, -1.0}, {2.0, 1.0}, {-2.0, 1.0});
  UTL_04_CREER_TRIANGLE_SVG({0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0});
  UTL_04_ECRIRE_FLECHE_SVG({2.5, 0.0}, COULEUR_NOIR, COULEUR_NOIR, 90.0, {}, 0.25, 2.0);
  UTL_04_ECRIRE_ARC_SVG({0.0, 0.0}, COULEUR_ORANGE, 30.0, {}, 0.8, true, true);
  UTL_04_FINALISER_SVG();
  // Closed before the check reads the file, so that the end of the document is in it.
  units().close(UNIT_DRAWING);
  testing::expect_ascii_well_formed(path);
}

}  // namespace
}  // namespace kvo
