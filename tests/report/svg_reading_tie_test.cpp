// Marks a reader cannot tell apart: a bar whose disc's centre lies within
// the reading tie (SVG_READING_TIE, a pixel) of another's, as the bars of
// a row drawn closer than a pixel (the 1,000 bars of a 60 m slab, 0.57 px
// apart). A number beside either reads as the other's as well, wherever it
// stands: svg_reads_as_own_mark takes no such place, and the number goes
// apart on a leader. Bars a pixel apart or more are read as before: nearer
// the own bar, or farther by no more than the tie and nearer by the
// text's centre.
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
// with its outline; the next bars `ecart` px apart to the right. A number
// left of the row's end, level with it: its box's right side 18.724 px
// from the first bar's centre, 18.724 + ecart from the next.
TEST_F(SvgReadingTie, ANumberBesideBarsCloserThanTheTieReadsAsNeither) {
  constexpr double CX = 114.724, CY = 110.857, R = 3.929;
  const SvgTextBox gauche{59.746, 96.0, 100.0, 115.0};
  // Above the row's end and to its left, as 40306 stood on the slab:
  // 26.56 px from the first bar's centre, 26.96 from the next at 0.571.
  const SvgTextBox dessus{59.746, 95.946, 76.779, 92.079};
  struct Cas {
    const char* quoi;
    double ecart;
    SvgTextBox b;
    bool attendu;
  } cas[] = {
      {"0.571 px apart, left of the row", 0.571, gauche, false},
      {"0.571 px apart, above and left of the row", 0.571, dessus, false},
      {"0.95 px apart, left of the row", 0.95, gauche, false},
      // Farther by 1.2 px: beyond the tie, the next bar reads farther.
      {"1.2 px apart, left of the row", 1.2, gauche, true},
      // hypot(18.78, 18.78) = 26.55 px from the first, hypot(20.28, 18.78)
      // = 27.64 from the next at 1.5: farther by more than the tie.
      {"1.5 px apart, above and left of the row", 1.5, dessus, true},
  };
  for (const Cas& c : cas) {
    reset_svg_drawing_state();
    std::vector<SvgTextBox> barres;
    for (int k = 0; k < 6; ++k) {
      const double x = CX + k * c.ecart;
      barres.push_back({x - R, x + R, CY - R, CY + R});
      svg_record_mark(barres.back());
    }
    EXPECT_EQ(svg_reads_as_own_mark(c.b, {barres[0]}), c.attendu) << c.quoi;
    // Its glyphs at their least width, from its start.
    const SvgTextBox moindre{c.b.x0 + 0.5, c.b.x0 + 27.5, c.b.y0 + 0.5, c.b.y1 - 0.5};
    EXPECT_EQ(svg_reads_as_own_mark(c.b, moindre, {barres[0]}), c.attendu) << c.quoi;
    EXPECT_EQ(svg_reads_as_own_mark(c.b, moindre, {barres[0]}, {barres[1]}), c.attendu) << c.quoi;
  }
}

// Marks of the point itself (two zones naming it on one spot) are its own,
// however close: a number beside them reads as its point's.
TEST_F(SvgReadingTie, ThePointsOwnMarksAreNeverAnothers) {
  const SvgTextBox disque{110.0, 118.0, 107.0, 115.0};
  const SvgTextBox gaine{110.3, 118.3, 107.0, 115.0};
  svg_record_mark(disque);
  svg_record_mark(gaine);
  const SvgTextBox gauche{60.0, 96.0, 100.0, 115.0};
  EXPECT_TRUE(svg_reads_as_own_mark(gauche, {disque, gaine}));
  EXPECT_FALSE(svg_reads_as_own_mark(gauche, {disque}));
}

}  // namespace
}  // namespace kvo
