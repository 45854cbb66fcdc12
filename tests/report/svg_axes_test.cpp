#include "report/svg_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "svg_support.h"

namespace kvo {
namespace {

using testing::count_lines_with;
using testing::SvgFixture;

class SvgAxes : public SvgFixture {};

const std::string GRID_STYLE = "style='stroke:rgb(180,180,180);stroke-width:   0.500' />";
const std::string AXIS_STYLE = "style='stroke:rgb( 50, 50, 50);stroke-width:   1.500' />";

// The value of attribute name='...' in a line.
std::string attribute(const std::string& line, const std::string& name) {
  const auto p = line.find(" " + name + "='");
  if (p == std::string::npos) return "";
  const auto start = p + name.size() + 3;
  return line.substr(start, line.find('\'', start) - start);
}

// The content of a text element.
std::string content(const std::string& line) {
  const auto p = line.find("\"> ");
  return line.substr(p + 3, line.find("</text>") - p - 3);
}

TEST_F(SvgAxes, GridOfTheInitialFrame) {
  UTL_04_AFFICHER_GRILLE_SVG();
  const auto l = lines();
  ASSERT_EQ(l.size(), 40u);  // plus and minus 1 to 10 on both axes, the bounds included
  std::set<std::string> vertical, horizontal;
  for (const std::string& line : l) {
    EXPECT_TRUE(line.ends_with(GRID_STYLE)) << line;
    if (attribute(line, "x1") == attribute(line, "x2")) {
      EXPECT_EQ(attribute(line, "y1"), "300.000");
      EXPECT_EQ(attribute(line, "y2"), "0.000");
      vertical.insert(attribute(line, "x1"));
    } else {
      EXPECT_EQ(attribute(line, "x1"), "0.000");
      EXPECT_EQ(attribute(line, "x2"), "300.000");
      horizontal.insert(attribute(line, "y1"));
    }
  }
  std::set<std::string> expected;
  for (int k = -10; k <= 10; ++k)
    if (k != 0) expected.insert(std::to_string(150 + 15 * k) + ".000");
  EXPECT_EQ(vertical, expected);
  EXPECT_EQ(horizontal, expected);
  EXPECT_EQ(l[0], "  <line x1='165.000' y1='300.000' x2='165.000' y2='0.000' " + GRID_STYLE);
}

TEST_F(SvgAxes, StepGreaterThanTheBoundDrawsNoLineOnThatSide) {
  UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, 15.0, 5.0);
  UTL_04_AFFICHER_GRILLE_SVG();
  UTL_04_AFFICHER_AXEX_SVG();
  // No vertical grid line, no x tick: only the 4 horizontal lines and the axis.
  EXPECT_EQ(count_lines_with(out(), GRID_STYLE), 4);
  EXPECT_EQ(count_lines_with(out(), AXIS_STYLE), 1);
  EXPECT_EQ(count_lines_with(out(), "<text"), 0);
}

TEST_F(SvgAxes, GridStartsAtTheStepWhenTheExtentMissesTheOrigin) {
  UTL_04_INITIALISE_SVG({300, 300}, {5.0, 20.0}, {5.0, 6.0}, 1.0, 10.0);
  UTL_04_AFFICHER_GRILLE_SVG();
  // Vertical lines at 1 to 20, those below 5 falling left of the image.
  const auto l = lines();
  ASSERT_EQ(l.size(), 20u);
  EXPECT_EQ(attribute(l.front(), "x1"), "-80.000");  // x = 1
  EXPECT_EQ(attribute(l.back(), "x1"), "300.000");   // x = 20, on the bound
}

// Without any set-up the formats are blank and the labels take "(F8.1)".
TEST_F(SvgAxes, XAxisOfTheInitialFrame) {
  UTL_04_AFFICHER_AXEX_SVG();
  const auto l = lines();
  ASSERT_EQ(l.size(), 33u);  // the axis, then 8 ticks and labels on each side
  EXPECT_EQ(l[0], "  <line x1='0.000' y1='150.000' x2='300.000' y2='150.000' " + AXIS_STYLE);
  EXPECT_EQ(l[1], "  <line x1='165.000' y1='153.000' x2='165.000' y2='147.000' " + AXIS_STYLE);
  EXPECT_EQ(l[2],
            "  <text x='165.000' y='147.000' dx='6.000' dy='-0.600' transform='rotate(90 165.000 147.000)'   "
            "stroke=\"rgb(  0,  0,  0)\"> 1.0</text>");
  std::vector<std::string> labels;
  for (const std::string& line : l)
    if (line.find("<text") != std::string::npos) labels.push_back(content(line));
  const std::vector<std::string> expected{"1.0",  "2.0",  "3.0",  "4.0",  "5.0",  "6.0",  "7.0",  "8.0",
                                          "-1.0", "-2.0", "-3.0", "-4.0", "-5.0", "-6.0", "-7.0", "-8.0"};
  EXPECT_EQ(labels, expected);  // 9 is not less than 0.9 x 10
}

TEST_F(SvgAxes, YAxisLabelsSitAboveThenBelowTheirTicks) {
  UTL_04_AFFICHER_AXEY_SVG();
  const auto l = lines();
  ASSERT_EQ(l.size(), 33u);
  EXPECT_EQ(l[0], "  <line x1='150.000' y1='300.000' x2='150.000' y2='0.000' " + AXIS_STYLE);
  EXPECT_EQ(l[1], "  <line x1='147.000' y1='135.000' x2='153.000' y2='135.000' " + AXIS_STYLE);
  EXPECT_EQ(l[2],
            "  <text x='153.000' y='135.000' dx='0.000' dy='-3.000' transform='rotate(0 153.000 135.000)'   "
            "stroke=\"rgb(  0,  0,  0)\"> 1.0</text>");
  EXPECT_EQ(l[18],
            "  <text x='153.000' y='165.000' dx='0.000' dy='3.000' transform='rotate(0 153.000 165.000)'   "
            "stroke=\"rgb(  0,  0,  0)\"> -1.0</text>");
}

TEST_F(SvgAxes, CaptionsFromTheArgumentOrTheFrame) {
  UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, 1.0, 1.0, {}, {}, {}, {}, {}, {}, {}, "Eps", "Sig");
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  // x caption at (xmax - step/2, -step y/2), y caption at (-4 dx, ymax - step/2),
  // each moved inside the 310 x 310 drawing: "Eps" (at most 2.2 em = 35.2 px
  // wide from 298.5) left by 24.2 px to end at 309.5; "Sig" (base line at
  // 4.5, glyphs up to 16 px above it) down by 12 px to rise no higher than 0.5.
  EXPECT_EQ(count_lines_with(out(),
                             "  <text x='292.500' y='157.500' dx='-18.200' dy='-0.600' transform='rotate(0 292.500 "
                             "157.500)'   stroke=\"rgb(  0,  0,  0)\"> Eps</text>"),
            1);
  EXPECT_EQ(count_lines_with(out(),
                             "  <text x='138.000' y='7.500' dx='0.000' dy='9.000' transform='rotate(0 138.000 "
                             "7.500)'   stroke=\"rgb(  0,  0,  0)\"> Sig</text>"),
            1);
  clear();
  UTL_04_AFFICHER_AXEX_SVG(" Moment ", "50%", "bold");
  EXPECT_EQ(count_lines_with(out(), "> Moment</text>"), 1);
  EXPECT_EQ(count_lines_with(out(), "font-weight=\"bold\" font-size=\"50%\""), 17);  // 16 labels and the caption
  clear();
  UTL_04_AFFICHER_AXEX_SVG("   ");
  EXPECT_EQ(count_lines_with(out(), "> </text>"), 1);  // blank caption: an empty text
}

TEST_F(SvgAxes, NoCaptionWhenNoneIsGiven) {
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  EXPECT_EQ(count_lines_with(out(), "<text"), 32);
}

// A step that is zero, negative or not a number would make the loops run
// without end: the axis then gets no grid lines and no ticks.
TEST_F(SvgAxes, UnusableStepsDrawNoGridLinesNorTicks) {
  const double steps[] = {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e-9};
  for (const double step : steps) {
    clear();
    UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, step, step);
    UTL_04_AFFICHER_GRILLE_SVG();
    UTL_04_AFFICHER_AXEX_SVG();
    UTL_04_AFFICHER_AXEY_SVG();
    EXPECT_EQ(count_lines_with(out(), GRID_STYLE), 0) << step;
    EXPECT_EQ(count_lines_with(out(), AXIS_STYLE), 2) << step;  // the two axis lines only
  }
}

// A frame a thousand steps wide on one side still gets its ticks; one far
// wider (a zone placed kilometres off) gets none rather than tens of
// thousands of labels.
TEST_F(SvgAxes, TicksStopBeyondAThousandStepsOnOneSide) {
  clear();
  UTL_04_INITIALISE_SVG({300, 300}, {-1.0, 1000.0}, {-1.0, 1000.0}, 1.0, 1.0);
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  // 1 to 899 on each axis (ticks stop at 0.9 of the bound), none below.
  EXPECT_EQ(count_lines_with(out(), "<text"), 2 * 899);
  clear();
  UTL_04_INITIALISE_SVG({300, 300}, {-1.0, 75537.0}, {-1.0, 75537.0}, 1.0, 1.0);
  UTL_04_AFFICHER_GRILLE_SVG();
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  EXPECT_EQ(count_lines_with(out(), "<text"), 0);
  EXPECT_EQ(count_lines_with(out(), "<line"), 2);
}

TEST_F(SvgAxes, EqualBoundsAndZeroStepEnd) {
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 0.0}, {0.0, 0.0}, 0.0, 0.0);
  UTL_04_AFFICHER_GRILLE_SVG();
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  EXPECT_EQ(count_lines_with(out(), "<line"), 2);
}

}  // namespace
}  // namespace kvo
