#include "report/svg_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <algorithm>
#include <array>

#include "report/svg_state.h"
#include "report/svg_text.h"
#include "support/drawing_text_checks.h"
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
  // No vertical grid line: only the 4 horizontal lines. The step 15 gives
  // the x axis no tick within -10 to 10; too few values for a scale, it
  // takes those of the finer steps of the 1-2-5 series, each a label's line
  // (22.8 px) from the others: 10 has no multiple inside the frame, 5 gives
  // -5 and 5 (75 px from the origin), 2 gives -8 first from the axis's ends
  // (the lower of the two ends first; 45 px from -5): the axis and three
  // labelled ticks.
  EXPECT_EQ(count_lines_with(out(), GRID_STYLE), 4);
  EXPECT_EQ(count_lines_with(out(), AXIS_STYLE), 4);
  EXPECT_EQ(count_lines_with(out(), "<text"), 3);
  for (const char* v : {"> 5.0</text>", "> -5.0</text>", "> -8.0</text>"}) EXPECT_EQ(count_lines_with(out(), v), 1) << v;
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
// The ticks are 15 px apart and a label turned along the axis is 1.3 em =
// 20.8 px across: two neighbours would cross, so every other label stands
// above the axis instead of below it, read down as the whole axis (its
// start 3 + 6 + 25.6 = 34.6 px above the axis: "2.0" is 1.6 em long), and
// every tick keeps its label.
TEST_F(SvgAxes, XAxisOfTheInitialFrame) {
  UTL_04_AFFICHER_AXEX_SVG();
  const auto l = lines();
  ASSERT_EQ(l.size(), 33u);  // the axis, then 8 ticks on each side, each labelled
  EXPECT_EQ(l[0], "  <line x1='0.000' y1='150.000' x2='300.000' y2='150.000' " + AXIS_STYLE);
  EXPECT_EQ(l[1], "  <line x1='165.000' y1='153.000' x2='165.000' y2='147.000' " + AXIS_STYLE);
  EXPECT_EQ(l[2],
            "  <text x='165.000' y='147.000' dx='6.000' dy='-0.600' transform='rotate(90 165.000 147.000)'   "
            "stroke=\"rgb(  0,  0,  0)\"> 1.0</text>");
  EXPECT_EQ(l[4],
            "  <text x='180.000' y='115.400' dx='0.000' dy='-0.600' transform='rotate(90 180.000 115.400)'   "
            "stroke=\"rgb(  0,  0,  0)\"> 2.0</text>");
  std::vector<std::string> labels;
  for (const std::string& line : l)
    if (line.find("<text") != std::string::npos) labels.push_back(content(line));
  const std::vector<std::string> expected{"1.0",  "2.0",  "3.0",  "4.0",  "5.0",  "6.0",  "7.0",  "8.0",
                                          "-1.0", "-2.0", "-3.0", "-4.0", "-5.0", "-6.0", "-7.0", "-8.0"};
  EXPECT_EQ(labels, expected);  // 9 is not less than 0.9 x 10
  EXPECT_EQ(count_lines_with(out(), AXIS_STYLE), 17);
  const std::string svg = "<svg width='310' height='310'>\n" + out() + "</svg>\n";
  EXPECT_EQ(kvo::testing::fautes_chevauchements_dessin(svg), std::vector<std::string>{});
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
  // 2.0 above its tick would cross 1.0 (5.8 of 20.8 px), below it too: it
  // stands left of the axis, ending 3 px before it (1.6 em = 25.6 px wide).
  EXPECT_EQ(l[3], "  <line x1='147.000' y1='120.000' x2='153.000' y2='120.000' " + AXIS_STYLE);
  EXPECT_EQ(l[4],
            "  <text x='121.400' y='117.000' dx='0.000' dy='0.000' transform='rotate(0 121.400 117.000)'   "
            "stroke=\"rgb(  0,  0,  0)\"> 2.0</text>");
  EXPECT_EQ(count_lines_with(out(), "<text"), 16);
  const std::string svg = "<svg width='310' height='310'>\n" + out() + "</svg>\n";
  EXPECT_EQ(kvo::testing::fautes_chevauchements_dessin(svg), std::vector<std::string>{});
}

// A diagram lying away from its axes (the boundary of a section whose bars
// all lie on one side, under a fixed normal force): the ticks of values
// outside the frame get no label, those inside keep their own places, none
// piled on another where the axis lying off the frame brings them to its
// edge.
TEST_F(SvgAxes, FrameAwayFromTheAxesLabelsOnlyItsOwnTicks) {
  struct Cas {
    const char* quoi;
    std::array<double, 2> bx, by;
    double px, py;
    std::vector<std::string> x_attendus, y_attendus;
  } cas[] = {
      // x from 0.005 to 0.045, step 0.004: 0.008 to 0.040 (0.9 x 0.045 =
      // 0.0405); y from 1.9 to 3 in steps of 0.2: 2.0 to 2.6 (0.9 x 3 = 2.7).
      // Both axes lie off the frame, their labels along its bottom and left
      // edges: at the corner, 2.000 (at 8 to 61 px across, 343 to 364 px
      // down) would share 34 % of its box with 0.008 (43 to 64 px, 331 to
      // 384 px), written first, and is left out.
      {"both axes off the frame", {0.005, 0.045}, {1.9, 3.0}, 0.004, 0.2,
       {"0.008", "0.012", "0.016", "0.020", "0.024", "0.028", "0.032", "0.036", "0.040"},
       {"2.200", "2.400", "2.600"}},
      // Negative values only: -0.008 to -0.040 on x (0.9 x -0.045 =
      // -0.0405); the corner is the top right one, where -2.000 yields to
      // -0.008 as above.
      {"negative side", {-0.045, -0.005}, {-3.0, -1.9}, 0.004, 0.2,
       {"-0.008", "-0.012", "-0.016", "-0.020", "-0.024", "-0.028", "-0.032", "-0.036", "-0.040"},
       {"-2.200", "-2.400", "-2.600"}},
      // A range within one step: its two bounds and the value between them
      // are labelled instead where a label stands at its tick inside the
      // drawing: 0.309 turned up left of its tick at the right edge, 0.305
      // and 5.500 mid-frame; 0.301 and 5.900 on the edges would have to
      // move along their axes, off their ticks, and 5.100 at the corner
      // would cross the caption. Too few values for a scale, each axis
      // takes those of the finer steps of the 1-2-5 series within the frame,
      // from its ends inwards, a label's line (22.8 px) from the others: x
      // (100,000 px a unit) finds none at 0.05, 0.02 and 0.01, 0.305 again
      // at 0.005, then 0.302 (100 px from the edge) at 0.002: three values;
      // y (500 px a unit) finds 5.5 again at 0.5, then 5.2 and 5.8 at 0.2.
      {"a range inside one step", {0.301, 0.309}, {5.1, 5.9}, 0.1, 1.0, {"0.302", "0.305", "0.309"},
       {"5.200", "5.500", "5.800"}},
  };
  for (const Cas& c : cas) {
    clear();
    UTL_04_INITIALISE_SVG({800, 400}, c.bx, c.by, c.px, c.py, {}, {}, {}, {}, {}, "(F8.3)", "(F8.3)", "My", "Mz");
    UTL_04_AFFICHER_AXEX_SVG();
    const std::size_t fin_x = lines().size();
    UTL_04_AFFICHER_AXEY_SVG();
    std::vector<std::string> x_labels, y_labels;
    const auto l = lines();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].find("<text") != std::string::npos) {
        const std::string t = content(l[i]);
        if (t == "My" || t == "Mz") continue;
        (i < fin_x ? x_labels : y_labels).push_back(t);
      }
    std::sort(x_labels.begin(), x_labels.end());
    std::sort(y_labels.begin(), y_labels.end());
    EXPECT_EQ(x_labels, c.x_attendus) << c.quoi;
    EXPECT_EQ(y_labels, c.y_attendus) << c.quoi;
    const std::string svg = "<svg width='810' height='410'>\n" + out() + "</svg>\n";
    EXPECT_EQ(kvo::testing::fautes_chevauchements_dessin(svg), std::vector<std::string>{}) << c.quoi;
    EXPECT_EQ(kvo::testing::fautes_textes_dessin(svg), std::vector<std::string>{}) << c.quoi;
  }
}

TEST_F(SvgAxes, CaptionsFromTheArgumentOrTheFrame) {
  UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, 1.0, 1.0, {}, {}, {}, {}, {}, {}, {}, "Eps", "Sig");
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  // x caption at (xmax - step/2, -step y/2), y caption at (-4 dx, ymax - step/2),
  // each moved inside the 310 x 310 drawing: "Eps" (0.73 + 0.64 + 0.52 =
  // 1.89 em = 30.24 px wide from 298.5, and its outline's 0.5 px) left by
  // 19.74 px to end at 309.5; "Sig" (base line at 4.5, glyphs up to 16 px
  // above it and the outline 0.5 px more) down by 12.5 px to rise no higher
  // than 0.5. The x labels all read down, every other one above the axis
  // (the ticks 15 px apart): 8.0 there ends at y = 147 - 6 = 141 and its
  // outline at 141.5, over the top of the caption's first place (its glyphs
  // from 157.5 - 0.6 - 16 = 140.9, the outline 0.5 px more): "Eps" takes its
  // next place, below the axis by half a step (7.5 px) and its ascent (16
  // px), at y = 173.5, moved left as the first.
  EXPECT_EQ(count_lines_with(out(),
                             "  <text x='292.500' y='173.500' dx='-13.740' dy='0.000' transform='rotate(0 292.500 "
                             "173.500)'   stroke=\"rgb(  0,  0,  0)\"> Eps</text>"),
            1)
      << out();
  EXPECT_EQ(count_lines_with(out(),
                             "  <text x='138.000' y='7.500' dx='0.000' dy='9.500' transform='rotate(0 138.000 "
                             "7.500)'   stroke=\"rgb(  0,  0,  0)\"> Sig</text>"),
            1);
  // A second x axis in the same frame: the texts of the first no longer
  // stand there.
  clear();
  UTL_04_ETAT_DESSIN().textes_places.clear();
  UTL_04_ETAT_DESSIN().contenus_places.clear();
  UTL_04_AFFICHER_AXEX_SVG(" Moment ", "50%", "bold");
  EXPECT_EQ(count_lines_with(out(), "> Moment</text>"), 1);
  // 16 labels and the caption: "8.0" keeps its first place, running down
  // from the axis, where the caption's first place (below the axis, moved
  // left to end inside the drawing) would cross it; the caption stands
  // above the axis by the frame's end instead, its base line half a step
  // (7.5 px) above the axis at y = 150, moved left to end inside.
  EXPECT_EQ(count_lines_with(out(), "font-weight=\"bold\" font-size=\"50%\""), 17);
  EXPECT_EQ(count_lines_with(out(), "> 8.0</text>"), 1);
  EXPECT_EQ(count_lines_with(out(), "rotate(90 270.000 147.000)"), 1) << out();
  EXPECT_EQ(count_lines_with(out(), "<text x='292.500' y='142.500'"), 1) << out();
  clear();
  UTL_04_ETAT_DESSIN().textes_places.clear();
  UTL_04_ETAT_DESSIN().contenus_places.clear();
  UTL_04_AFFICHER_AXEX_SVG("   ");
  EXPECT_EQ(count_lines_with(out(), "> </text>"), 1);  // blank caption: an empty text
}

TEST_F(SvgAxes, NoCaptionWhenNoneIsGiven) {
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  // Every tick of the x axis keeps its label (16, -8 to 8 but 0), turned
  // up from the axis at y = 155 to y = 147 - 6 - 3 x 0.64 x 16 = 110.3. The
  // y labels keep off them, and off the box of the y labels written: the
  // labels 3.0 to 8.0 (above y = 110), right of the axis, else left of it;
  // one below the x axis would stretch that box over the x labels near the
  // y axis and is left out, as are 1.0 and 2.0, on the x labels: 6 y
  // labels, none crossing another text.
  EXPECT_EQ(count_lines_with(out(), "<text"), 22) << out();
  EXPECT_EQ(count_lines_with(out(), "> -1.0</text>"), 1);  // the x axis's
  const std::string svg = "<svg width='310' height='310'>\n" + out() + "</svg>\n";
  EXPECT_EQ(kvo::testing::fautes_chevauchements_dessin(svg), std::vector<std::string>{});
}

// A step that is zero, negative or not a number would make the loops run
// without end: the axis then gets no grid lines and no ticks.
TEST_F(SvgAxes, UnusableStepsDrawNoGridLinesNorTicks) {
  const double steps[] = {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()};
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

// A step far too small for its axis (1E-9 over 20 units: 2E10 ticks) is
// grown by tens, twos and fives until the axis holds at most 20 ticks at
// least 12 px apart: 1, as the frame's 20 units over 300 px give 15 px a
// unit. Its grid, drawn at the frame's step, stays empty.
TEST_F(SvgAxes, AStepTooSmallForItsAxisIsGrownToAReadableOne) {
  clear();
  UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, 1e-9, 1e-9);
  UTL_04_AFFICHER_GRILLE_SVG();
  svg_reserve_y_axis_labels();
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  EXPECT_EQ(count_lines_with(out(), GRID_STYLE), 0);
  EXPECT_EQ(count_lines_with(out(), AXIS_STYLE), 2 + 2 * 16);  // 1 to 8 on each side of each axis
  EXPECT_EQ(count_lines_with(out(), "> 8.0</text>"), 2);
  EXPECT_EQ(count_lines_with(out(), "> -8.0</text>"), 2);
}

// A frame a thousand units wide at a step of 1 would hold a thousand ticks
// 0.3 px apart, a bar rather than a scale: the axis is graduated every 100
// (50 would still give 20.02 steps over its 1,001 units), 30 px apart,
// from 100 to 800 (below 0.9 of the bound), each tick labelled. One far
// wider (75,538 units) is graduated every 5,000 (15.1 steps), 5,000 to
// 65,000 on each axis.
TEST_F(SvgAxes, LongAxesAreGraduatedByAReadableStep) {
  clear();
  UTL_04_INITIALISE_SVG({300, 300}, {-1.0, 1000.0}, {-1.0, 1000.0}, 1.0, 1.0);
  UTL_04_AFFICHER_AXEX_SVG();
  EXPECT_EQ(count_lines_with(out(), "<line"), 1 + 8);
  EXPECT_EQ(count_lines_with(out(), "<text"), 8);
  EXPECT_EQ(count_lines_with(out(), "> 100.0</text>"), 1);
  EXPECT_EQ(count_lines_with(out(), "> 800.0</text>"), 1);
  EXPECT_EQ(kvo::testing::fautes_graduations_dessin("<svg width='310' height='310'>\n" + out() + "</svg>\n"),
            std::vector<std::string>{});
  UTL_04_AFFICHER_AXEY_SVG();
  const std::string svg = "<svg width='310' height='310'>\n" + out() + "</svg>\n";
  EXPECT_EQ(kvo::testing::fautes_chevauchements_dessin(svg), std::vector<std::string>{});
  clear();
  UTL_04_INITIALISE_SVG({300, 300}, {-1.0, 75537.0}, {-1.0, 75537.0}, 1.0, 1.0);
  UTL_04_AFFICHER_GRILLE_SVG();
  svg_reserve_y_axis_labels();
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  // In the corner the long labels of both axes meet: the y axis keeps its
  // ticks from 5000 to 65000, both ends labelled. The x axis lies at the
  // image's bottom: its labels all read up, above it, left of their ticks
  // (x - 16.6 to x + 4.2, 21.8 px across with the outline), its ticks 19.9
  // px apart (300 px over 75,538): two neighbours' labels would cross, every
  // other one is left out and said. The x ticks 5000 to 20000, whose labels
  // would stand among the y labels (their column from x = 3 by the axis),
  // are not drawn: the x axis runs from 25000, labelled, to 65000, every
  // 10000 labelled.
  EXPECT_EQ(count_lines_with(out(), "<line"), 2 + 13 + 9) << out();
  EXPECT_EQ(count_lines_with(out(), "> 5000.0</text>"), 1);
  EXPECT_EQ(count_lines_with(out(), "> 20000.0</text>"), 0);
  EXPECT_EQ(count_lines_with(out(), "> 25000.0</text>"), 2);
  EXPECT_EQ(count_lines_with(out(), "> 30000.0</text>"), 0);
  EXPECT_EQ(count_lines_with(out(), "> 65000.0</text>"), 2);
  EXPECT_EQ(kvo::testing::fautes_bouts_axes_dessin("<svg width='310' height='310'>\n" + out() + "</svg>\n"),
            std::vector<std::string>{});
  EXPECT_EQ(kvo::testing::fautes_chevauchements_dessin("<svg width='310' height='310'>\n" + out() + "</svg>\n"),
            std::vector<std::string>{});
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

namespace kvo {
namespace {

// An effort's mark on a tick's line by the axis, over both places of its
// label on one side and over both on the other: the label stands just past
// the mark, where it still starts within its length of the axis, else it
// is left out. The frame: 300 x 300 px for -10 to 10 both ways, steps 5:
// the x axis at page y = 150, the tick of 5 at x = 150 + 15 x 5 = 225 from
// y = 147 to 153; dx = 0.2 gives the offsets 6 px along the label and -0.6
// across it. "5.0" is 1.6 em = 25.6 px long at 16 px; turned a quarter its
// glyphs span x = 225 - 4.2 to 225 + 16.6 (down) or 225 - 16.6 to 225 + 4.2
// (up). Its four places run y = 153 to 178.6 and 159 to 184.6 below the
// axis, 115.4 to 141 and 109.4 to 135 above it: a mark over x = 218 to 232
// and y = 126 to 146 covers both above, one over y = 154 to 174 both below.
// The axis reads down (the image has room below it for every label), and
// 5.0 with it: past the upper mark, read down, it would start at y = 125 -
// 25.6 = 99.4, 50.6 px from the axis, more than its length; past the lower
// one it runs down from 175, 25 px from the axis (within 25.6): there.
// Marks farther out (y = 110 to 146 and 154 to 190: 41 px away) leave it
// out.
TEST_F(SvgAxes, LabelPastAMarkOnItsTick) {
  struct Cas {
    const char* quoi;
    std::array<double, 2> haut, bas;  // the marks' y spans above and below the axis
    std::string attendu;              // the label's element start, "" when left out
  };
  const std::vector<Cas> cas = {
      {"marks by the axis", {126.0, 146.0}, {154.0, 174.0},
       "<text x='225.000' y='175.000' dx='0.000' dy='-0.600' transform='rotate(90 225.000 175.000)'"},
      {"marks reaching farther than a label's length", {110.0, 146.0}, {154.0, 190.0}, ""},
  };
  for (const Cas& c : cas) {
    reset_svg_drawing_state();
    UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
    clear();
    UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, 5.0, 5.0);
    svg_record_mark({218.0, 232.0, c.haut[0], c.haut[1]});
    svg_record_mark({218.0, 232.0, c.bas[0], c.bas[1]});
    UTL_04_AFFICHER_AXEX_SVG();
    EXPECT_EQ(count_lines_with(out(), "> -5.0</text>"), 1) << c.quoi;
    EXPECT_EQ(count_lines_with(out(), "> 5.0</text>"), c.attendu.empty() ? 0 : 1) << c.quoi << "\n" << out();
    if (!c.attendu.empty()) {
      EXPECT_EQ(count_lines_with(out(), c.attendu), 1) << c.quoi << "\n" << out();
    }
  }
}

}  // namespace
}  // namespace kvo

namespace kvo {
namespace {

// The frame of these cases is the initial one: 300 x 300 px for -10 to 10
// both ways, step 1, so the ticks stand 15 px apart at 1 to 8 on each side
// (9 is not below 0.9 x 10). The x axis runs at page y = 150, its ticks
// from y = 147 to 153, the tick of v at x = 150 + 15 v; a label "8.0" is
// 1.6 em = 25.6 px long at 16 px and, turned a quarter, its glyphs span
// x = t - 4.2 to t + 16.6 read down (rotation 90) or t - 16.6 to t + 4.2
// read up (-90). The usual places of the label of the tick 8 (x = 270) run
// down from y = 153 to 178.6 below the axis, up from 141 to 115.4 above it.
std::string dessin_axes(const std::string& corps) { return "<svg width='310' height='310'>\n" + corps + "</svg>\n"; }

// A text over both usual places of the end label 8.0 (x 262 to 280, y 125
// to 165): the label stands further along its tick's line, below the text,
// where it is still within 25 px of the axis line. The axis's labels read
// one way: read down, 7.0 (x 250.3 to 272.1 right of its tick, under the
// text above the axis and below it to y = 165) would take the stretch
// below the text, from 165, where 8.0 would read down too: one of the two
// left out. Read up, 7.0 stands above the axis left of its tick (x 238.4
// to 260.2, clear of the text) and 8.0 below the text, read up from y =
// 165 + 25.6 = 190.6 to 165, 15 px off the axis: every label written, so
// the axis reads up. The axis ends labelled.
TEST_F(SvgAxes, EndLabelStandsFurtherAlongItsTick) {
  svg_record_text({262.0, 280.0, 125.0, 165.0}, "Y");
  UTL_04_AFFICHER_AXEX_SVG();
  const auto l = lines();
  const auto tick = std::find(l.begin(), l.end(),
                              "  <line x1='270.000' y1='153.000' x2='270.000' y2='147.000' " + AXIS_STYLE);
  ASSERT_NE(tick, l.end()) << out();
  ASSERT_NE(tick + 1, l.end());
  EXPECT_EQ(content(*(tick + 1)), "8.0");
  EXPECT_EQ(attribute(*(tick + 1), "transform"), "rotate(-90 270.000 190.600)") << *(tick + 1);
  EXPECT_EQ(count_lines_with(out(), "rotate(90 "), 0) << out();
  EXPECT_EQ(testing::fautes_graduations_dessin(dessin_axes(out())), std::vector<std::string>{});
  EXPECT_EQ(testing::fautes_bouts_axes_dessin(dessin_axes(out())), std::vector<std::string>{});
  EXPECT_EQ(count_lines_with(out(), "> -8.0</text>"), 1);
}

// Below the axis only x = 250 to 275.5 is free (texts over the rest there
// and over everything above it right of x = 246). The end 8.0 fits there
// only read up (253.4 to 274.2), its neighbour 7.0 only read down (250.8
// to 271.6): the two cross, and the end outranks the inner label, which is
// left out though it comes first from the origin. Every other label stands.
TEST_F(SvgAxes, EndLabelOutranksItsNeighbour) {
  svg_record_text({246.0, 310.0, 0.0, 146.0}, "au-dessus");
  svg_record_text({244.0, 250.0, 153.0, 310.0}, "a gauche");
  svg_record_text({275.5, 310.0, 153.0, 310.0}, "a droite");
  UTL_04_AFFICHER_AXEX_SVG();
  EXPECT_EQ(count_lines_with(out(), "> 8.0</text>"), 1) << out();
  EXPECT_EQ(count_lines_with(out(), "> 7.0</text>"), 0) << out();
  EXPECT_EQ(count_lines_with(out(), "<text"), 15);
  EXPECT_EQ(count_lines_with(out(), AXIS_STYLE), 17);  // the axis and its 16 ticks
  EXPECT_EQ(testing::fautes_bouts_axes_dessin(dessin_axes(out())), std::vector<std::string>{});
}

// Where an end's label has no place at all within reach of the axis line
// (a text or an effort's mark over its tick's line there), its tick is not
// drawn: the next tick in ends the axis, labelled. An end left out among
// the efforts' marks (its tick within a mark's span along the axis) is kept
// for the drawing's writer to say; one beside a text is not.
// On the y axis (x = 150, ticks from x = 147 to 153), the label of the tick
// 8 (y = 30) stands with its base line 3 px above it (y = 27): its box runs
// y = 10.5 to 32.3, within 25 px of the axis whatever its place along the
// row; a text over y = 0 to 26 covers them all, while 7.0 (y = 45, box from
// 25.5) still clears it.
TEST_F(SvgAxes, EndTickWithoutAPlaceForItsLabelIsNotDrawn) {
  struct Cas {
    const char* quoi;
    bool axe_x;
    SvgTextBox boite;
    bool marque;
    std::string repere;  // the tick left out
    std::vector<std::string> omises;
  };
  const std::vector<Cas> cas = {
      // The ticks drawn whose labels are left out are kept to be said under
      // the drawing (-7.0 where the mark stands), as is the end 8.0 not
      // drawn where it lies among the marks. Beside the text, the axis
      // reads up: read down, 7.0 (x 250.3 to 272.1) would find no place
      // clear of the text; read up, it stands above the axis left of its
      // tick (x 238.4 to 260.2) and 6.0 below the axis (x 223.4 to 245.2,
      // read up from y = 184.6): no label left out but the end beside the
      // text, which is not said.
      {"x, a text", true, {262.0, 310.0, 100.0, 200.0}, false, "x1='270.000' y1='153.000'", {}},
      {"x, a mark", true, {262.0, 310.0, 100.0, 200.0}, true, "x1='270.000' y1='153.000'", {"8.0", "-7.0"}},
      {"y, a text", false, {100.0, 200.0, 0.0, 26.0}, false, "x1='147.000' y1='30.000'", {}},
  };
  for (const Cas& c : cas) {
    reset_svg_drawing_state();
    UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
    clear();
    if (c.marque)
      svg_record_mark(c.boite);
    else
      svg_record_text(c.boite, "texte");
    if (c.axe_x)
      UTL_04_AFFICHER_AXEX_SVG();
    else
      UTL_04_AFFICHER_AXEY_SVG();
    EXPECT_EQ(count_lines_with(out(), c.repere), 0) << c.quoi << "\n" << out();
    EXPECT_EQ(count_lines_with(out(), AXIS_STYLE), 16) << c.quoi;  // the axis and 15 ticks
    EXPECT_EQ(count_lines_with(out(), "> 8.0</text>"), 0) << c.quoi;
    EXPECT_EQ(count_lines_with(out(), "> 7.0</text>"), 1) << c.quoi << "\n" << out();
    EXPECT_EQ(count_lines_with(out(), "> -8.0</text>"), 1) << c.quoi;
    EXPECT_EQ(testing::fautes_bouts_axes_dessin(dessin_axes(out())), std::vector<std::string>{}) << c.quoi;
    std::vector<std::string> omises;
    for (const auto& o : UTL_04_ETAT_DESSIN().graduations_omises) omises.push_back(o.texte);
    EXPECT_EQ(omises, c.omises) << c.quoi;
  }
}

}  // namespace
}  // namespace kvo
