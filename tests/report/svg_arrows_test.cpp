/*
 * Checks the SVG text written for arrow heads, their shafts and quarter arcs, line by line. In the
 * fixture's frame the world origin falls at page point (150, 150) and one world unit is 15 pixels,
 * with page y growing downwards, so a world point (x, y) lands at (150 + 15x, 150 - 15y). A head
 * takes six lines, a shaft four and an arc four, which gives the indices used below.
 */
#include "report/svg_arrows.h"

#include <gtest/gtest.h>

#include "svg_support.h"

namespace kvo {
namespace {

using testing::SvgFixture;

class SvgArrows : public SvgFixture {};

// Closing line of an arc given neither colour nor width: black, 2 wide. The blanks inside come
// from fixed-width number fields.
const std::string ARC_END = "  \" fill=\"none\"  stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />";

TEST_F(SvgArrows, HeadPointingTowardsPlusX) {
  UTL_04_ECRIRE_FLECHE_SVG({0.0, 0.0}, std::nullopt, std::nullopt, 90.0);
  // Head 0.1 long: base middle 1.5 pixels left of the tip, corners 1.5 above and below.
  EXPECT_EQ(out(),
            "  <path d=\"M150.000 150.000\n"
            "  L148.500 148.500\n"
            "  L148.500 150.000\n"
            "  L148.500 151.500\n"
            "  \"\n"
            "  fill=\"none\"  stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />\n");
}

// A filled head has a "Z" before the closing quote, where the unfilled one has the quote alone, so
// both take six lines.
TEST_F(SvgArrows, FilledHeadClosesOnTheTip) {
  UTL_04_ECRIRE_FLECHE_SVG({0.0, 0.0}, Colour{255, 0, 0}, Colour{255, 0, 0}, 90.0, 1.0);
  const auto l = lines();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[4], "  Z\"");
  EXPECT_EQ(l[5], "   fill=\"rgb(255,  0,  0)\"   stroke=\"rgb(255,  0,  0)\"  stroke-width=\" 1.000\" />");
}

// The base has the larger y, 151.5 against 150, which is lower on the page.
TEST_F(SvgArrows, HeadPointingUpwardsHasItsBaseBelowTheTip) {
  UTL_04_ECRIRE_FLECHE_SVG({0.0, 0.0}, std::nullopt, std::nullopt, 180.0);
  const auto l = lines();
  EXPECT_EQ(l[0], "  <path d=\"M150.000 150.000");
  EXPECT_EQ(l[1], "  L148.500 151.500");
  EXPECT_EQ(l[2], "  L150.000 151.500");
  EXPECT_EQ(l[3], "  L151.500 151.500");
}

TEST_F(SvgArrows, ShaftRunsFromTheBaseAwayFromTheTip) {
  UTL_04_ECRIRE_FLECHE_SVG({0.0, 0.0}, std::nullopt, std::nullopt, 90.0, std::nullopt, 0.25, 2.0);
  const auto l = lines();
  ASSERT_EQ(l.size(), 6u + 4u);
  // Head 0.025 long; shaft 2 x 0.25 = 0.5 world units: from x -0.025 to -0.525.
  EXPECT_EQ(l[6], "  <path d=\"M149.625 150.000");
  // The far end is at 150 - 0.525 x 15 = 142.125, 7.5 pixels from the start.
  EXPECT_EQ(l[7], "  L142.125 150.000");
}

TEST_F(SvgArrows, BadArrowColourStopsInThePathWriter) {
  EXPECT_RUN_STOP(UTL_04_ECRIRE_FLECHE_SVG({0.0, 0.0}, Colour{0, 0, 0}, Colour{-1, 0, 0}, 90.0), EXIT_ABNORMAL);
  EXPECT_EQ(run_.console(), "UTL_04_Creer_Chemin_SVG : couleur incorrecte\n");
}

// The curve is quadratic: start, control point, end. With radius 1 and angle 0 it starts at (165,
// 150) and ends at (150, 165); the control point is the corner (165, 165) of the square they form
// with the centre.
TEST_F(SvgArrows, FirstArcWithoutOptions) {
  UTL_04_ECRIRE_ARC_SVG({0.0, 0.0}, std::nullopt, 0.0);
  EXPECT_EQ(out(),
            "  <path d=\"M165.00, 150.00 \n"
            "  Q165.00, 165.00 \n"
            "150.00, 165.00 \n" +
                ARC_END + "\n");
}

TEST_F(SvgArrows, ArcTurnsWithItsAngle) {
  // Angle 90: P1 = C + R (cos 90, -sin 90) = (0, -1), P3 = C + R (-sin 90, -cos 90) = (-1, 0).
  UTL_04_ECRIRE_ARC_SVG({0.0, 0.0}, Colour{0, 0, 255}, 90.0, 1.0);
  const auto l = lines();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "  <path d=\"M150.00, 165.00 ");
  EXPECT_EQ(l[1], "  Q135.00, 165.00 ");
  EXPECT_EQ(l[2], "135.00, 150.00 ");
  EXPECT_EQ(l[3], "  \" fill=\"none\"  stroke=\"rgb(  0,  0,255)\"  stroke-width=\" 1.000\" />");
}

// The second call gives no scale and reuses 2, so its radius is 2 x 15 = 30 pixels. The next case
// gives none either but expects 165, so the kept scale must not outlive this test.
TEST_F(SvgArrows, ArcScaleIsKeptFromTheLastArcThatGaveOne) {
  UTL_04_ECRIRE_ARC_SVG({0.0, 0.0}, std::nullopt, 0.0, std::nullopt, 2.0);
  UTL_04_ECRIRE_ARC_SVG({0.0, 0.0}, std::nullopt, 0.0);
  const auto l = lines();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "  <path d=\"M180.00, 150.00 ");
  EXPECT_EQ(l[4], "  <path d=\"M180.00, 150.00 ");
  EXPECT_EQ(l[6], "150.00, 180.00 ");
}

TEST_F(SvgArrows, ArcWithBothHeads) {
  UTL_04_ECRIRE_ARC_SVG({0.0, 0.0}, std::nullopt, 0.0, std::nullopt, std::nullopt, true, true);
  const auto l = lines();
  ASSERT_EQ(l.size(), 4u + 6u + 6u);
  EXPECT_EQ(l[3], ARC_END);
  // Start head at P1 (165, 150), angle -180: it points up the page, away from the arc.
  EXPECT_EQ(l[4], "  <path d=\"M165.000 150.000");
  // Third line of a head, the middle of its base: 1.5 below the tip, hence pointing up.
  EXPECT_EQ(l[6], "  L165.000 151.500");
  EXPECT_EQ(l[8], "  Z\"");
  EXPECT_EQ(l[9], "   fill=\"rgb(  0,  0,  0)\"   stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />");
  // End head at P3 (150, 165), angle -90: it points towards -x, the way the arc runs.
  EXPECT_EQ(l[10], "  <path d=\"M150.000 165.000");
  EXPECT_EQ(l[12], "  L151.500 165.000");
}

TEST_F(SvgArrows, ArcWritesItsColourUntestedButItsHeadsStop) {
  UTL_04_ECRIRE_ARC_SVG({0.0, 0.0}, Colour{1000, 0, 0}, 0.0);
  // The colour field is three characters wide, so 1000 does not fit and prints as asterisks.
  EXPECT_EQ(lines()[3], "  \" fill=\"none\"  stroke=\"rgb(***,  0,  0)\"  stroke-width=\" 2.000\" />");
  clear();
  // 256 would fit the arc's field, but the head goes through the path writer, which stops the run.
  // The arc is written before its heads, so its four lines are already out.
  EXPECT_RUN_STOP(UTL_04_ECRIRE_ARC_SVG({0.0, 0.0}, Colour{256, 0, 0}, 0.0, {}, {}, true), EXIT_ABNORMAL);
  EXPECT_EQ(run_.console(), "UTL_04_Creer_Chemin_SVG : couleur incorrecte\n");
  EXPECT_EQ(testing::split_lines(out()).size(), 4u);  // the arc's own lines are written
}

}  // namespace
}  // namespace kvo
