// Marks a reader cannot tell apart: a bar whose disc's centre lies within
// the reading tie (SVG_READING_TIE, a pixel) of another's, as the bars of
// a row drawn closer than a pixel (the 1,000 bars of a 60 m slab, 0.571 px
// apart). A number beside either reads as the other's as well, wherever it
// stands (svg_reads_as_own_mark alone lets another mark farther by no more
// than the tie): the section's numbers take no place beside such a bar
// (svg_marks_told_apart), and go apart on a leader.
#include "report/svg_page.h"

#include <gtest/gtest.h>

#include <vector>

#include "report/svg_state.h"
#include "svg_support.h"

namespace kvo {
namespace {

using testing::SvgFixture;

class SvgReadingTie : public SvgFixture {};

// The first bar of a row at (114.724, 110.857), its disc 7.858 px across
// with its outline; the next bars `ecart` px apart to the right. The number
// 40306 stood above and left of the row's end, as on the slab's drawing:
// hypot(18.778, 18.778) = 26.556 px from the first bar's centre, 26.960
// from the next 0.571 px on. Nearer its bar, within the tie, its centre
// nearer too: it reads as its own by svg_reads_as_own_mark alone, yet bars
// 0.571 px apart are not told apart.
TEST_F(SvgReadingTie, BarsCloserThanTheTieAreNotToldApart) {
  constexpr double CX = 114.724, CY = 110.857, R = 3.929;
  const SvgTextBox dessus{59.746, 95.946, 76.779, 92.079};
  struct Cas {
    const char* quoi;
    double ecart;
    bool a_part;
  } cas[] = {
      {"0.571 px apart", 0.571, false},
      {"0.95 px apart", 0.95, false},
      {"0.2 px apart", 0.2, false},
      {"1.2 px apart", 1.2, true},
      {"1.5 px apart", 1.5, true},
      {"8 px apart", 8.0, true},
  };
  for (const Cas& c : cas) {
    reset_svg_drawing_state();
    std::vector<SvgTextBox> barres;
    for (int k = 0; k < 6; ++k) {
      const double x = CX + k * c.ecart;
      barres.push_back({x - R, x + R, CY - R, CY + R});
      svg_record_mark(barres.back());
    }
    std::vector<SvgTextBox> voisines;
    svg_marks_meeting({barres[0].x0 - 2.0, barres[0].x1 + 2.0, barres[0].y0 - 2.0, barres[0].y1 + 2.0}, voisines);
    EXPECT_EQ(svg_marks_told_apart({barres[0]}, voisines), c.a_part) << c.quoi;
    // The first's own mark among them is its own.
    EXPECT_TRUE(svg_marks_told_apart({barres[0]}, {barres[0]})) << c.quoi;
    // The number above and left reads as its own by the nearest-mark rule
    // alone, beyond the tie as within it.
    EXPECT_TRUE(svg_reads_as_own_mark(dessus, {barres[0]})) << c.quoi;
  }
  // Two own marks (two zones naming the point, 0.3 px apart) and a third
  // at 0.6 px: the third is not told apart from the second.
  const SvgTextBox a{110.0, 118.0, 107.0, 115.0}, b{110.3, 118.3, 107.0, 115.0}, d{110.9, 118.9, 107.0, 115.0};
  EXPECT_TRUE(svg_marks_told_apart({a, b}, {a, b}));
  EXPECT_FALSE(svg_marks_told_apart({a, b}, {a, b, d}));
  EXPECT_FALSE(svg_marks_told_apart({a}, {b}));
}

}  // namespace
}  // namespace kvo
