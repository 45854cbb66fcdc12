/*
 * Draws circles, rectangles, outlines and reusable groups, and compares the text written with the
 * exact records expected. Unless a test sets its own frame, a unit is 15 px and the origin lies at
 * (150, 150). Circles and filled rectangles leave their last record open, so the next element goes
 * on along the same line, whereas outlines are plain segments that each end theirs.
 */
#include "report/svg_shapes.h"

#include <gtest/gtest.h>

#include "report/svg_lines.h"
#include "svg_support.h"

namespace kvo {
namespace {

using testing::SvgFixture;

class SvgShapes : public SvgFixture {};

TEST_F(SvgShapes, RedCircle) {
  UTL_04_CREER_CERCLE_SVG({0.0, 0.0}, 1.0, Colour{255, 0, 0}, Colour{255, 0, 0}, std::nullopt, 1);
  // The breaks inside the attribute values belong to the expected text, and the last record has no
  // line end because it is still open.
  EXPECT_EQ(out(),
            "  <circle cx='150.000' cy='150.000' r='15.000'\n"
            " stroke=\"rgb(\n"
            "255,  0,  0)\" stroke-width=\" 1.00\"  fill=\"\n"
            "rgb(255,  0,  0)\" />");
  EXPECT_TRUE(drawing_->record_open());
}

TEST_F(SvgShapes, CircleWithoutOptionsIsABlackDisc) {
  UTL_04_CREER_CERCLE_SVG({0.0, 0.0}, 1.0);
  const auto l = lines();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[2], "  0,  0,  0)\" stroke-width=\"20.00\"  fill=\"");
  EXPECT_EQ(l[3], "rgb(  0,  0,  0)\" />");
}

TEST_F(SvgShapes, TransparentCircleWithOpacity) {
  UTL_04_CREER_CERCLE_SVG({0.0, 0.0}, 1.0, std::nullopt, Colour{0, 0, 255}, 0.5, std::nullopt, true);
  // The transparent flag puts that word where the fill's rgb triple would stand, and the opacity
  // given is written as stroke-opacity.
  EXPECT_EQ(lines()[3], "transparent\" stroke-opacity=\" 0.50\" />");
}

TEST_F(SvgShapes, CircleRadiusFollowsTheLargerScale) {
  UTL_04_INITIALISE_SVG({400, 100}, {0.0, 4.0}, {0.0, 2.0});  // 100 px per unit along x, 50 along y
  UTL_04_CREER_CERCLE_SVG({1.0, 1.0}, 0.5);
  // 0.5 x 100 = 50 px from the x scale; the y scale would give 25.
  EXPECT_EQ(lines()[0], "  <circle cx='100.000' cy='50.000' r='50.000'");
}

TEST_F(SvgShapes, BadCircleColourStopsAfterTheFirstLine) {
  // The centre and radius are written before the colours are tested, so that first line stays in
  // the drawing when 300 stops the run.
  EXPECT_RUN_STOP(UTL_04_CREER_CERCLE_SVG({0.0, 0.0}, 1.0, std::nullopt, Colour{0, 0, 300}), EXIT_ABNORMAL);
  EXPECT_EQ(run_.console(), "UTL_04_Creer_Cercle_SVG : couleur incorrecte\n");
  EXPECT_EQ(run_.error_file(), "");
  EXPECT_EQ(out(), "  <circle cx='150.000' cy='150.000' r='15.000'\n");
}

TEST_F(SvgShapes, Rectangle) {
  // The point given is the top left corner: (-5, 5) lands at 150 - 75 = 75 px both ways, and 10
  // units measure 150 px.
  UTL_04_CREER_RECTANGLE_SVG({-5.0, 5.0}, 10.0, 10.0);
  const auto l = lines();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "  <rect x='75.000' y='75.000' width='150.000' height='150.000'");
  EXPECT_EQ(l[3], "rgb(  0,  0,  0)\" />");
}

TEST_F(SvgShapes, RectangleWritesItsColoursUntested) {
  // Each component has a field of three characters: 1000 and -100 need four and come out as
  // asterisks, while -99 and 300 fit. No colour test stops the run here, unlike for a circle.
  UTL_04_CREER_RECTANGLE_SVG({-5.0, 5.0}, 10.0, 10.0, Colour{1000, -100, -99}, Colour{0, 0, 300});
  const auto l = lines();
  EXPECT_EQ(l[2], "***,***,-99)\" stroke-width=\"20.00\"  fill=\"");
  EXPECT_EQ(l[3], "rgb(  0,  0,300)\" />");
  EXPECT_EQ(run_.console(), "");
}

TEST_F(SvgShapes, NextElementContinuesTheOpenLine) {
  UTL_04_CREER_RECTANGLE_SVG({-5.0, 5.0}, 10.0, 10.0);
  UTL_04_CREER_LIGNE_SVG({0.0, 0.0}, {10.0, 0.0});
  EXPECT_EQ(lines()[3],
            "rgb(  0,  0,  0)\" />  <line x1='150.000' y1='150.000' x2='300.000' y2='150.000' "
            "style='stroke:rgb(  0,  0,  0);stroke-width:   2.000' />");
}

TEST_F(SvgShapes, OutlinesOfRectangleAndTriangle) {
  // Each corner is joined to the next and the last back to the first, so the order given is the
  // order drawn: four segments, then three.
  UTL_04_CREER_CONTOUR_RECTANGLE_SVG({-10.0, -10.0}, {10.0, -10.0}, {10.0, 10.0}, {-10.0, 10.0});
  UTL_04_CREER_TRIANGLE_SVG({0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0});
  const std::string style = " style='stroke:rgb(  0,  0,  0);stroke-width:   2.000' />";
  const std::vector<std::string> expected{
      "  <line x1='0.000' y1='300.000' x2='300.000' y2='300.000'" + style,
      "  <line x1='300.000' y1='300.000' x2='300.000' y2='0.000'" + style,
      "  <line x1='300.000' y1='0.000' x2='0.000' y2='0.000'" + style,
      "  <line x1='0.000' y1='0.000' x2='0.000' y2='300.000'" + style,
      "  <line x1='150.000' y1='150.000' x2='300.000' y2='150.000'" + style,
      "  <line x1='300.000' y1='150.000' x2='150.000' y2='0.000'" + style,
      "  <line x1='150.000' y1='0.000' x2='150.000' y2='150.000'" + style,
  };
  EXPECT_EQ(lines(), expected);
}

TEST_F(SvgShapes, GroupsAndDefinitions) {
  UTL_04_LISTE_DEFINITIONS_DEBUT();
  // Blanks around a name are trimmed in the definition and in the use alike, otherwise the
  // reference would not match the id.
  UTL_04_ENCAPSULER_FIGURE_DEBUT("  fig ");
  UTL_04_ENCAPSULER_FIGURE_FIN();
  UTL_04_LISTE_DEFINITIONS_FIN();
  // The shift is scaled but not turned over as a point's ordinate is: 2 units give y = 30, not
  // -30.
  UTL_04_ECRIRE_GROUPE("fig", 1.0, 2.0);
  UTL_04_ECRIRE_GROUPE("   fig", -1.0, 0.0);
  EXPECT_EQ(out(),
            "<defs> \n"
            " <g id=\"fig\"> \n"
            " </g> \n"
            " </defs> \n"
            " <use xlink:href=\"#fig\" x=\"  15.00\" y=\"  30.00\" />\n"
            " <use xlink:href=\"#fig\" x=\" -15.00\" y=\"   0.00\" />\n");
}

// A group name is an attribute value: its special and accented characters
// are escaped so that the drawing stays well-formed ASCII.
TEST_F(SvgShapes, GroupNameIsEscaped) {
  // Each special character becomes a decimal reference to its code: 34 for the quote, 60 for the
  // less-than sign, 233 for the accented letter.
  UTL_04_ENCAPSULER_FIGURE_DEBUT("a\"b<é");
  EXPECT_EQ(out(), " <g id=\"a&#34;b&#60;&#233;\"> \n");
}

}  // namespace
}  // namespace kvo
