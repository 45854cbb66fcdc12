// The step an axis is graduated by, from its own length and its room on the
// page, and the line that says the graduations a drawing left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "report/svg_axes.h"
#include "report/svg_page.h"
#include "report/svg_state.h"
#include "support/drawing_text_checks.h"
#include "svg_support.h"

namespace kvo {
namespace {

using testing::SvgFixture;

// A label's line in the section drawings' font (8 px): 1.3 em, its outline
// and a pixel to spare.
constexpr double LIGNE_8PX = 1.3 * 8.0 + 1.0 + 1.0;

// Each case by hand. The ticks stand at the multiples of the step below 0.9
// of each bound (the origin not labelled): a frame [-0.21, 0.21] holds
// those within 0.189 of the origin.
TEST(SvgAxisStep, FromTheAxisLengthAndItsRoom) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Cas {
    const char* quoi;
    double pas, bmin, bmax, ppu, ecart, attendu;
  } cas[] = {
      // A 0.30 m beam's width, its frame a fifth wider each way: 1, 0.5 and
      // 0.2 give no tick within 0.189, 0.1 gives two (-0.1, 0.1), 0.05 six
      // (0.05, 0.10, 0.15 each way), 50 px apart at 1,000 px a metre.
      {"beam 0.30 m", 1.0, -0.21, 0.21, 1000.0, LIGNE_8PX, 0.05},
      // Its height, 0.50 m in [-0.35, 0.35]: 0.1 gives six (to 0.3 < 0.315).
      {"beam 0.50 m", 1.0, -0.35, 0.35, 1000.0, LIGNE_8PX, 0.1},
      // Tiny: 4.2 mm over 420 px: 0.5 mm, 50 px apart, six ticks.
      {"4 mm plate", 1.0, -0.0021, 0.0021, 1e5, LIGNE_8PX, 0.0005},
      // A 0.4 m plate in [-0.28, 0.28] (0.252 within): 0.2 gives two, 0.1
      // four.
      {"plate 0.4 m", 1.0, -0.28, 0.28, 700.0, LIGNE_8PX, 0.1},
      // A 3 m wall's length in [-2.1, 2.1] (1.89 within): 1 gives two, 0.5
      // six (0.5, 1.0, 1.5 each way), 70 px apart.
      {"wall 3 m", 1.0, -2.1, 2.1, 140.0, LIGNE_8PX, 0.5},
      // Its 0.2 m thickness in [-0.14, 0.14] (0.126 within): 0.1 gives two,
      // 0.05 four.
      {"wall 0.2 m", 1.0, -0.14, 0.14, 1000.0, LIGNE_8PX, 0.05},
      // Little room: the beam's width over 84 px (200 px a metre). 0.1 stands
      // 20 px apart (two ticks), 0.05 would stand 10 px apart, closer than a
      // label's line: 0.1.
      {"beam in 84 px", 1.0, -0.21, 0.21, 200.0, LIGNE_8PX, 0.1},
      // No room at all (42 px): 0.1 would be 10 px apart; no readable step
      // gives a tick, the frame's step is kept.
      {"beam in 42 px", 1.0, -0.21, 0.21, 100.0, LIGNE_8PX, 1.0},
      // A larger label's line (16 px font, 23 px) keeps 0.05 at 400 px a
      // metre (20 px) out: 0.1.
      {"16 px labels", 1.0, -0.21, 0.21, 400.0, 1.3 * 16.0 + 2.0, 0.1},
      // A frame's step that already gives three values and reads is kept,
      // even off the 1-2-5 series (a diagram's 0.004).
      {"frame's step kept", 0.004, 0.005, 0.045, 20000.0, 22.8, 0.004},
      {"metre over 20 m", 1.0, -10.0, 10.0, 15.0, LIGNE_8PX, 1.0},
      // Off the series: 0.3 narrows to 0.2 (two ticks in [-0.25, 0.25],
      // 0.225 within), then 0.1 (four).
      {"0.3 to the series", 0.3, -0.25, 0.25, 1000.0, LIGNE_8PX, 0.1},
      // A moment of a hundredth of MN.m: 0.01 gives two (0.0108 within),
      // 0.005 four, 83 px apart.
      {"moment 0.012", 0.01, -0.012, 0.012, 16667.0, 22.8, 0.005},
      // Huge: a kilometre at 0.3 px a metre is widened, as ever, to 100 (50
      // would give 20.02 steps).
      {"1 km", 1.0, -1.0, 1000.0, 300.0 / 1001.0, LIGNE_8PX, 100.0},
      {"75 km", 1.0, -1.0, 75537.0, 300.0 / 75538.0, LIGNE_8PX, 5000.0},
      // A step too small by far is widened by the frame's step times 1, 2
      // or 5 times a power of ten.
      {"1E-9 over 20", 1e-9, -10.0, 10.0, 15.0, LIGNE_8PX, 1.0},
      // A frame away from the origin beyond a thousand steps is left as it
      // is (its ticks would not be drawn).
      {"far away", 1.0, 5000.0, 5000.5, 800.0, LIGNE_8PX, 1.0},
      // A range within one step away from the origin: its two bounds and
      // the middle are three values already.
      {"inside one step", 0.1, 0.301, 0.309, 1e5, LIGNE_8PX, 0.1},
      // Without a scale in pixels the count alone rules: at most 20 steps.
      {"no pixels", 1.0, -0.21, 0.21, 0.0, LIGNE_8PX, 0.05},
      {"infinite ecart", 1.0, -0.21, 0.21, 1000.0, inf, 0.05},
  };
  for (const Cas& c : cas)
    EXPECT_NEAR(svg_axis_step(c.pas, c.bmin, c.bmax, c.ppu, c.ecart), c.attendu, 1e-12 * c.attendu) << c.quoi;
  // Steps that cannot be used come back as they are.
  EXPECT_EQ(svg_axis_step(0.0, -1.0, 1.0, 100.0, 12.0), 0.0);
  EXPECT_EQ(svg_axis_step(-1.0, -1.0, 1.0, 100.0, 12.0), -1.0);
  EXPECT_TRUE(std::isnan(svg_axis_step(std::nan(""), -1.0, 1.0, 100.0, 12.0)));
  EXPECT_EQ(svg_axis_step(1.0, -inf, 1.0, 100.0, 12.0), 1.0);
}

class SvgAxisScale : public SvgFixture {};

// The texts of the drawing in the order written.
std::vector<std::string> textes(const std::string& svg) {
  std::vector<std::string> t;
  for (const std::string& l : testing::split_lines(svg)) {
    const auto p = l.find("\"> ");
    if (l.find("<text") == std::string::npos || p == std::string::npos) continue;
    t.push_back(l.substr(p + 3, l.find("</text>") - p - 3));
  }
  return t;
}

// The 0.30 x 0.50 beam's drawing frame (its extent a fifth wider each way,
// 1 m steps, "(F8.1)"): its axes are graduated every 0.05 m across and
// every 0.1 m up, each label with the decimals its step needs.
TEST_F(SvgAxisScale, ASectionOfAFewDecimetresCarriesItsScale) {
  UTL_04_INITIALISE_SVG({252, 420}, {-0.21, 0.21}, {-0.35, 0.35});
  UTL_04_AFFICHER_AXES_SECTION_SVG(0.15, 0.25, 0.3, 0.5, "50%");
  const std::vector<std::string> t = textes(out());
  for (const char* v : {"0.05", "0.10", "0.15", "-0.05", "-0.10", "-0.15", "0.1", "0.2", "0.3", "-0.1", "-0.2",
                        "-0.3"})
    EXPECT_EQ(std::count(t.begin(), t.end(), std::string(v)), 1) << v;
  EXPECT_EQ(std::count(t.begin(), t.end(), std::string("Y")), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), std::string("Z")), 1);
  EXPECT_TRUE(UTL_04_ETAT_DESSIN().graduations_omises.empty());
  const std::string svg = "<svg width='262' height='430'>\n" + out() + "</svg>\n";
  EXPECT_EQ(kvo::testing::fautes_chevauchements_dessin(svg), std::vector<std::string>{});
  EXPECT_EQ(kvo::testing::fautes_graduations_dessin(svg), std::vector<std::string>{});
}

// An axis whose own ticks lie under the efforts' marks writes its scale at
// the ticks of the finer steps between them. The frame of -10 to 10 both
// ways over 300 px (15 px a unit) stepped by 5: the x axis (page y = 150)
// has the ticks -5 and 5 only (10 is not below 0.9 x 10), at x = 75 and
// 225. A label read down spans its tick's x - 4.7 to x + 17.1 (1.3 em of
// 16 px and the outline). A mark over x 62 to 82 and one over 215 to 235,
// each from y = 100 to 200, cover every place of those two labels within
// 25 px of the axis line: both are the axis's ends without a place for
// their labels, not drawn, and said (each among the marks). The next step
// of the 1-2-5 series, 2, gives -8 to 8, tried from the axis's ends inwards
// (-8, 8, -6, 6, -4, 4, -2, 2: the lower first at equal distances), each a
// label's line (1.3 x 16 + 2 x 0.5 + 1 = 22.8 px) from every tick drawn:
// -8 and 8 (x = 30 and 270) take their labels below the axis; -6 (x = 60,
// its label over 55.3 to 77.1) lies under the first mark; 6 (x = 240, its
// label over 235.3 to 257.1) clears the mark ending at 235: the third
// value, and the axis stops there (no tick at -6, 4, -4, 2 nor -2).
TEST_F(SvgAxisScale, FinerTicksCarryTheScaleWhereMarksCoverTheStepsOwn) {
  UTL_04_INITIALISE_SVG({300, 300}, {-10.0, 10.0}, {-10.0, 10.0}, 5.0, 5.0);
  svg_record_mark({62.0, 82.0, 100.0, 200.0});
  svg_record_mark({215.0, 235.0, 100.0, 200.0});
  UTL_04_AFFICHER_AXEX_SVG();
  const std::vector<std::string> t = textes(out());
  for (const char* v : {"8.0", "-8.0", "6.0"}) EXPECT_EQ(std::count(t.begin(), t.end(), std::string(v)), 1) << v;
  for (const char* v : {"5.0", "-5.0", "-6.0", "4.0", "-4.0", "2.0", "-2.0"})
    EXPECT_EQ(std::count(t.begin(), t.end(), std::string(v)), 0) << v;
  for (const char* x : {"270.000", "30.000", "240.000"}) {
    EXPECT_EQ(testing::count_lines_with(out(), "<line x1='" + std::string(x) + "' y1='153.000'"), 1) << x;
    EXPECT_EQ(testing::count_lines_with(out(), "transform='rotate(90 " + std::string(x) + " "), 1) << x;
  }
  for (const char* x : {"75.000", "225.000", "60.000", "210.000", "90.000", "180.000", "120.000"})
    EXPECT_EQ(testing::count_lines_with(out(), "<line x1='" + std::string(x) + "' y1='153.000'"), 0) << x;
  EXPECT_EQ(svg_omitted_graduations_line("Dessin", "My", "Mz", false),
            "Dessin : les graduations My -5.0, 5.0 n'y sont pas écrites (aucune place libre).");
}

// One axis reads one way. A graph whose x axis lies 8 px above the image's
// bottom (y from -0.2 to 9.8 over 400 px: 40 px a unit, the axis at 392 px)
// has no room below it for a label 16 px from its tick: every label reads
// up, turned -90, even those that could read down above the axis. The same
// graph with its axis mid-height: every label reads down, turned 90.
TEST_F(SvgAxisScale, TheLabelsOfAnAxisAllReadOneWay) {
  struct Cas {
    const char* quoi;
    double ymin, ymax;
    const char* rotation;
  } cas[] = {{"axis near the bottom", -0.2, 9.8, "rotate(-90 "}, {"axis mid-height", -5.0, 5.0, "rotate(90 "}};
  for (const Cas& c : cas) {
    clear();
    UTL_04_INITIALISE_SVG({800, 400}, {-10.0, 10.0}, {c.ymin, c.ymax}, 1.0, 1.0, true, true, 30, true, true,
                          "(G10.3)", "(G10.3)", "My", "N");
    svg_reserve_y_axis_labels();
    UTL_04_AFFICHER_AXEX_SVG();
    const std::size_t fin_x = testing::split_lines(out()).size();
    UTL_04_AFFICHER_AXEY_SVG();
    const std::vector<std::string> l = testing::split_lines(out());
    int tournees = 0, autrement = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (l[i].find("<text") == std::string::npos || l[i].find("rotate(0 ") != std::string::npos) continue;
      (l[i].find(c.rotation) != std::string::npos ? tournees : autrement) += 1;
      EXPECT_LT(i, fin_x) << c.quoi << ": a y label turned " << l[i];
    }
    EXPECT_GE(tournees, 3) << c.quoi << "\n" << out();
    EXPECT_EQ(autrement, 0) << c.quoi << "\n" << out();
  }
}

// The line under a drawing: by axis, the x axis's first, in increasing
// value; "parmi les efforts" only where asked and every one lies among the
// efforts' marks (here no mark: never).
TEST_F(SvgAxisScale, TheLineThatSaysTheGraduationsLeftOut) {
  UTL_04_INITIALISE_SVG({300, 300}, {-1.0, 1.0}, {-1.0, 1.0});
  EXPECT_EQ(svg_omitted_graduations_line("Dessin", "Y", "Z", false), "");
  auto& omises = UTL_04_ETAT_DESSIN().graduations_omises;
  omises.push_back({false, 0.4, "0.4"});
  EXPECT_EQ(svg_omitted_graduations_line("Dessin", "Y", "Z", true),
            "Dessin : la graduation Z 0.4 n'y est pas écrite (aucune place libre).");
  omises.push_back({true, 0.2, "0.2"});
  omises.push_back({false, -0.3, "-0.3"});
  omises.push_back({true, -0.1, "-0.1"});
  EXPECT_EQ(svg_omitted_graduations_line("Dessin en grande largeur", "Y", "Z", false),
            "Dessin en grande largeur : les graduations Y -0.1, 0.2 et Z -0.3, 0.4 n'y sont pas écrites "
            "(aucune place libre).");
  // Marks over the whole drawing: every tick lies among them.
  UTL_04_ETAT_DESSIN().marques_placees.push_back({0.0, 300.0, 0.0, 300.0});
  EXPECT_EQ(svg_omitted_graduations_line("Dessin", "My", "Mz", true),
            "Dessin : les graduations My -0.1, 0.2 et Mz -0.3, 0.4, parmi les efforts, n'y sont pas écrites "
            "(aucune place libre).");
}

}  // namespace
}  // namespace kvo
