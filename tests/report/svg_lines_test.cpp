/*
 * Pins down, character by character, the SVG text that the line and path writers append to the
 * drawing. Each test draws through UTL_04_CREER_LIGNE_SVG or UTL_04_CREER_CHEMIN_SVG, then reads
 * the result back through the fixture's out() or lines(). Tests that set no frame of their own
 * rely on the fixture's: 300 px a side for -10 to 10 on both axes, y upward, so 15 px per unit.
 * Refused colours are checked on the console, with the drawing left empty.
 */
#include "report/svg_lines.h"

#include <gtest/gtest.h>

#include "svg_support.h"

namespace kvo {
namespace {

using testing::SvgFixture;

class SvgLines : public SvgFixture {};

// One row per point, x in column 0 and y in column 1, in drawing order.
SvgTable points(std::initializer_list<SvgPoint> list) {
  SvgTable t(list.size(), 2);
  std::size_t i = 0;
  for (const SvgPoint& p : list) {
    t(i, 0) = p.x;
    t(i, 1) = p.y;
    ++i;
  }
  return t;
}

TEST_F(SvgLines, LineInTheInitialFrame) {
  UTL_04_CREER_LIGNE_SVG({0.0, 0.0}, {10.0, 0.0});
  EXPECT_EQ(out(),
            "  <line x1='150.000' y1='150.000' x2='300.000' y2='150.000' "
            "style='stroke:rgb(  0,  0,  0);stroke-width:   2.000' />\n");
}

// x = -10 gives 15 * (-10 + 10) = 0, while y = -10 gives 15 * (10 + 10) = 300: the page's y runs
// downward.
TEST_F(SvgLines, LineColourAndWidth) {
  UTL_04_CREER_LIGNE_SVG({-10.0, -10.0}, {10.0, 10.0}, Colour{255, 0, 12}, 0.5);
  EXPECT_EQ(out(),
            "  <line x1='0.000' y1='300.000' x2='300.000' y2='0.000' "
            "style='stroke:rgb(255,  0, 12);stroke-width:   0.500' />\n");
}

TEST_F(SvgLines, PageFlagWritesThePointsUnconverted) {
  // A frame in which 10 and 20 lie outside both ranges, so a conversion made despite the flag
  // would show in the output.
  UTL_04_INITIALISE_SVG({640, 480}, {3.0, 7.0}, {-100.0, 0.0});
  UTL_04_CREER_LIGNE_SVG({10.0, 20.0}, {30.0, 20.0}, std::nullopt, std::nullopt, true);
  EXPECT_EQ(out(),
            "  <line x1='10.000' y1='20.000' x2='30.000' y2='20.000' "
            "style='stroke:rgb(  0,  0,  0);stroke-width:   2.000' />\n");
}

// A coordinate has nine characters, three of them decimals: 99999.999 and -9999.999 just fit,
// 123456.000 and -10000.000 need ten.
TEST_F(SvgLines, CoordinateTooLargeForItsFieldIsAsterisks) {
  UTL_04_CREER_LIGNE_SVG({123456.0, -10000.0}, {99999.999, -9999.999}, std::nullopt, std::nullopt, true);
  EXPECT_EQ(out(),
            "  <line x1='*********' y1='*********' x2='99999.999' y2='-9999.999' "
            "style='stroke:rgb(  0,  0,  0);stroke-width:   2.000' />\n");
}

TEST_F(SvgLines, ColoursAtTheLimitsAreAccepted) {
  UTL_04_CREER_LIGNE_SVG({0.0, 0.0}, {1.0, 1.0}, Colour{255, 255, 255});
  UTL_04_CREER_LIGNE_SVG({0.0, 0.0}, {1.0, 1.0}, Colour{0, 0, 0});
  UTL_04_CREER_CHEMIN_SVG(points({{0.0, 0.0}}), Colour{255, 255, 255}, Colour{0, 0, 0});
  EXPECT_EQ(run_.console(), "");
  // One line for each segment and three for the one-point path: 1 + 1 + 3.
  EXPECT_EQ(testing::split_lines(out()).size(), 5u);
}

TEST_F(SvgLines, BadLineColourStopsWithoutCodeBeforeDrawing) {
  const Colour bad[] = {{0, 0, 256}, {-1, 0, 0}, {0, 1000, 0}};
  for (const Colour& c : bad) {
    // The console accumulates over the loop, so only what this call adds is compared.
    const std::size_t mark = run_.console().size();
    EXPECT_RUN_STOP(UTL_04_CREER_LIGNE_SVG({0.0, 0.0}, {1.0, 1.0}, c), EXIT_ABNORMAL);
    EXPECT_EQ(run_.console().substr(mark), "UTL_04_Creer_Ligne_SVG : couleur incorrecte\n");
  }
  EXPECT_EQ(run_.error_file(), "");
  EXPECT_EQ(out(), "");
}

TEST_F(SvgLines, OpenPathInTheInitialFrame) {
  UTL_04_CREER_CHEMIN_SVG(points({{0.0, 0.0}, {10.0, 0.0}, {0.0, -10.0}}));
  EXPECT_EQ(out(),
            "  <path d=\"M150.000 150.000\n"
            "  L300.000 150.000\n"
            "  L150.000 300.000\n"
            "  \"\n"
            "  fill=\"none\"  stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />\n");
}

// With a fill, Z comes before the closing quote, though the last point is not the first.
TEST_F(SvgLines, FilledPathIsClosedEvenWhenItsEndsDiffer) {
  UTL_04_CREER_CHEMIN_SVG(points({{0.0, 0.0}, {10.0, 0.0}, {0.0, -10.0}}), std::nullopt, Colour{255, 255, 255});
  const auto l = lines();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[3], "  Z\"");
  EXPECT_EQ(l[4], "   fill=\"rgb(255,255,255)\"   stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />");
}

// A lone point gives the M command and no L.
TEST_F(SvgLines, OnePointPathHasThreeLines) {
  UTL_04_CREER_CHEMIN_SVG(points({{0.0, 0.0}}), Colour{0, 128, 0}, std::nullopt, 0.5);
  EXPECT_EQ(out(),
            "  <path d=\"M150.000 150.000\n"
            "  \"\n"
            "  fill=\"none\"  stroke=\"rgb(  0,128,  0)\"  stroke-width=\" 0.500\" />\n");
}

TEST_F(SvgLines, DashAndOpacity) {
  UTL_04_CREER_CHEMIN_SVG(points({{0.0, 0.0}, {1.0, 1.0}}), std::nullopt, std::nullopt, std::nullopt, 5, 0.5);
  EXPECT_EQ(lines().back(),
            "  fill=\"none\"  stroke=\"rgb(  0,  0,  0)\"  stroke-dasharray=\"  5,15\" stroke-opacity=\" 0.50\"   "
            "stroke-width=\" 2.000\" />");
}

TEST_F(SvgLines, BadPathColourStopsWithoutCode) {
  // Stroke and fill are each refused on their own, with the same message.
  struct Case {
    std::optional<Colour> stroke, fill;
  } cases[] = {{Colour{256, 0, 0}, std::nullopt}, {std::nullopt, Colour{0, 0, -1}}};
  for (const Case& c : cases) {
    const std::size_t mark = run_.console().size();
    EXPECT_RUN_STOP(UTL_04_CREER_CHEMIN_SVG(points({{0.0, 0.0}, {1.0, 1.0}}), c.stroke, c.fill), EXIT_ABNORMAL);
    EXPECT_EQ(run_.console().substr(mark), "UTL_04_Creer_Chemin_SVG : couleur incorrecte\n");
  }
  EXPECT_EQ(run_.error_file(), "");
  EXPECT_EQ(out(), "");
}

TEST_F(SvgLines, PathWithoutPointsDrawsNothing) {
  UTL_04_CREER_CHEMIN_SVG(SvgTable(0, 2));
  // Three rows but no y column: nothing is drawn either.
  UTL_04_CREER_CHEMIN_SVG(SvgTable(3, 1));
  EXPECT_EQ(out(), "");
}

}  // namespace
}  // namespace kvo
