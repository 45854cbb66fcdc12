// The one rule by which a text of a drawing reads as its own: a graduation
// by its tick, a number by its mark, texts of a row apart, a leader clear.
#include "report/svg_page.h"

#include <gtest/gtest.h>

#include <vector>

#include "report/svg_state.h"
#include "report/svg_text.h"
#include "svg_support.h"

namespace kvo {
namespace {

using testing::SvgFixture;

class SvgPage : public SvgFixture {};

// A label of 16 px (box 1.3 em + 1 px of outline = 21.8 px high, its base
// line 0.3 em + 0.5 = 5.3 px above its bottom).
SvgTextBox plat(double x0, double x1, double base) { return {x0, x1, base - 16.5, base + 5.3}; }

// The x axis at page y 200, a tick at x 300; the y axis at page x 400, a
// tick at y 100.
TEST_F(SvgPage, AGraduationReadsAsItsTicksByItsAxissRule) {
  const SvgAxisTick x{true, 200.0, 300.0, 0.5};
  const SvgAxisTick y_pos{false, 400.0, 100.0, 2.0};
  const SvgAxisTick y_neg{false, 400.0, 100.0, -2.0};
  const SvgAxisTick y_zero{false, 400.0, 100.0, 0.0};
  struct Cas {
    const char* quoi;
    SvgTextBox b;
    const SvgAxisTick& t;
    bool attendu;
  } cas[] = {
      // Turned down from 212 px across the tick's line: 12 px from the axis.
      {"x label below its axis, at its tick", {290.0, 311.0, 212.0, 260.0}, x, true},
      {"x label 25 px from its axis", {290.0, 311.0, 225.0, 270.0}, x, true},
      // The label of just_bp_inte_points' My axis, 100 px above it.
      {"x label floated 100 px above its axis", {290.0, 311.0, 35.0, 100.0}, x, false},
      {"x label off its tick's line", {312.0, 333.0, 212.0, 260.0}, x, false},
      // Base line 4 px above the tick, right of the axis by 3 px.
      {"positive y label above its tick", plat(403.0, 440.0, 96.0), y_pos, true},
      // Pushed in under the drawing's top: base line 11 px under its tick.
      {"positive y label under its tick", plat(403.0, 440.0, 111.0), y_pos, false},
      {"positive y label 30 px from its axis", plat(430.0, 470.0, 96.0), y_pos, false},
      // Left of the axis, ending 3 px before it.
      {"positive y label left of its axis", plat(360.0, 397.0, 96.0), y_pos, true},
      {"negative y label below its tick", plat(403.0, 440.0, 104.0), y_neg, true},
      {"negative y label above its tick", plat(403.0, 440.0, 96.0), y_neg, false},
      {"the origin's above", plat(403.0, 440.0, 96.0), y_zero, true},
      {"the origin's below", plat(403.0, 440.0, 104.0), y_zero, true},
      // Its base line a whole label's height above: it reads as the tick's above.
      {"positive y label floated up", plat(403.0, 440.0, 75.0), y_pos, false},
  };
  for (const Cas& c : cas) EXPECT_EQ(svg_graduation_reads_as_own(c.b, c.t), c.attendu) << c.quoi;
}

// Two numbers 27.4 px apart whose boxes touch read as one: "4001940022".
// Texts of one row keep SVG_ROW_SPACE (3 px) between them; a text on the
// next line, or read the other way, is no neighbour in its row.
TEST_F(SvgPage, TextsOfOneRowKeepASpace) {
  const SvgTextBox a = plat(100.0, 140.0, 100.0);
  struct Cas {
    const char* quoi;
    SvgTextBox b;
    bool tourne;
    bool attendu;
  } cas[] = {
      {"touching on the right", plat(140.5, 180.0, 100.0), false, true},
      {"2.9 px apart", plat(142.9, 180.0, 100.0), false, true},
      {"3 px apart", plat(143.0, 180.0, 100.0), false, false},
      {"touching, 10 px lower", plat(140.5, 180.0, 110.0), false, true},
      {"touching, on the next line", plat(140.5, 180.0, 122.0), false, false},
      // Two turned labels side by side across their lines: parallel, not in a row.
      {"turned, side by side", {100.0, 121.0, 200.0, 240.0}, true, false},
      {"turned, end to end", {100.0, 121.0, 122.0, 140.0}, true, true},
  };
  for (const Cas& c : cas) {
    const SvgTextBox premier = c.tourne ? SvgTextBox{100.0, 121.0, 80.0, 120.0} : a;
    EXPECT_EQ(svg_row_runs_together(premier, c.b, c.tourne), c.attendu) << c.quoi;
    UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
    svg_record_text(premier, "4001", c.tourne);
    EXPECT_EQ(svg_row_spaced(c.b, c.tourne), !c.attendu) << c.quoi;
    // A text read the other way is no neighbour.
    EXPECT_TRUE(svg_row_spaced(c.b, !c.tourne)) << c.quoi;
  }
}

// A number reads as its own bar's where it lies nearer that bar's centre
// than any other mark's, and over no mark: bars 10 px across, 30 px apart
// on one line (centres at x 100, 130, 160; y 100).
TEST_F(SvgPage, ANumberReadsAsItsOwnMarkNearestAndOverNone) {
  std::vector<SvgTextBox> barres;
  for (const double x : {100.0, 130.0, 160.0}) {
    barres.push_back({x - 5.0, x + 5.0, 95.0, 105.0});
    svg_record_mark(barres.back());
  }
  struct Cas {
    const char* quoi;
    SvgTextBox b;
    bool attendu;
  } cas[] = {
      {"above its bar", {95.0, 110.0, 75.0, 93.0}, true},
      // Its centre 18 px from the box, the next bar's 12.
      {"halfway to the next bar", {118.0, 133.0, 75.0, 93.0}, false},
      {"on its own bar", {95.0, 110.0, 90.0, 108.0}, false},
      {"on the next bar", {122.0, 137.0, 96.0, 104.0}, false},
      // hypot(10.6, 7) = 12.70 px from its bar's centre, hypot(11.4, 7) =
      // 13.38 from the next: nearer by 0.68 px, within the tie; its centre
      // (114.6, 84) 21.66 px from its bar's, 22.20 from the next's.
      {"nearer its bar within the tie", {110.6, 118.6, 75.0, 93.0}, true},
      // 13.04 px from both: as near.
      {"as near both bars", {111.0, 119.0, 75.0, 93.0}, false},
  };
  for (const Cas& c : cas) EXPECT_EQ(svg_reads_as_own_mark(c.b, {barres[0]}), c.attendu) << c.quoi;
  EXPECT_FALSE(svg_reads_as_own_mark({95.0, 110.0, 75.0, 93.0}, {}));
  // The number of the middle bar left of it, 112 to 122: hypot(8, 7) =
  // 10.63 px from its bar, hypot(12, 7) = 13.89 from the first. Its glyphs
  // at their least width, 112.5 to 116 across and 75.5 to 92.5 high (1 em
  // = 13.077 px, the base line at 88.577), least from 77.14 to 90.93:
  // hypot(14, 9.07) = 16.68 px from its bar, hypot(12.5, 9.07) = 15.44
  // from the first: it would read as the first's.
  const SvgTextBox gauche{112.0, 122.0, 75.0, 93.0};
  EXPECT_TRUE(svg_reads_as_own_mark(gauche, {barres[1]}));
  EXPECT_FALSE(svg_reads_as_own_mark(gauche, {112.5, 116.0, 75.5, 92.5}, {barres[1]}));
}

// A text's glyphs at their least width ("12" at 16 px: 2 x 0.50 em from its
// start, inside the outline's half pixel), and their least height: 1 em =
// 20.8 / 1.3 = 16 px, the base line 4.8 px above the foot at 21.3, the
// glyphs from 0.875 em above it to 0.18 em below it.
TEST_F(SvgPage, ATextsLeastGlyphs) {
  const SvgTextBox moindre = svg_least_box({10.0, 31.48, 0.0, 21.8}, "12", 16.0);
  EXPECT_DOUBLE_EQ(moindre.x0, 10.5);
  EXPECT_DOUBLE_EQ(moindre.x1, 26.5);
  EXPECT_DOUBLE_EQ(moindre.y0, 0.5);
  EXPECT_DOUBLE_EQ(moindre.y1, 21.3);
  const SvgTextBox glyphes = svg_least_glyphs(moindre);
  EXPECT_DOUBLE_EQ(glyphes.x0, 10.5);
  EXPECT_DOUBLE_EQ(glyphes.x1, 26.5);
  EXPECT_NEAR(glyphes.y0, 16.5 - 14.0, 1e-12);
  EXPECT_NEAR(glyphes.y1, 16.5 + 2.88, 1e-12);
}

// A leader from its mark runs through no other mark, across no other
// leader, through no text and not through its own text; the marks and the
// lines allowed (a junction's dots, the principal axes) are passed over.
TEST_F(SvgPage, ALeaderReadsClearOverNothingButWhatIsAllowed) {
  svg_record_mark({145.0, 155.0, 95.0, 105.0});          // another mark on the way
  svg_record_line({120.0, 50.0}, {120.0, 150.0});        // another leader across it
  const SvgPoint depart{100.0, 100.0}, bout{200.0, 100.0};
  const SvgTextBox boite{200.0, 230.0, 90.0, 110.0};
  EXPECT_FALSE(svg_leader_reads_clear(depart, bout, boite));
  SvgLeaderAllowance permis;
  permis.marque_permise = [](std::size_t k) { return k == 0; };
  EXPECT_FALSE(svg_leader_reads_clear(depart, bout, boite, permis));
  permis.traits_permis = 1;
  EXPECT_TRUE(svg_leader_reads_clear(depart, bout, boite, permis));
  // Through its own text: a leader must end on it, not run across it.
  EXPECT_FALSE(svg_leader_reads_clear(depart, {240.0, 100.0}, boite, permis));
  // Through a text written.
  svg_record_text({170.0, 190.0, 90.0, 110.0}, "X");
  EXPECT_FALSE(svg_leader_reads_clear(depart, bout, boite, permis));
}

TEST_F(SvgPage, AShiftBringsASpanInsideWithHalfAPixel) {
  EXPECT_DOUBLE_EQ(svg_shift_inside(-10.0, 20.0, 100.0), 10.5);
  EXPECT_DOUBLE_EQ(svg_shift_inside(90.0, 110.0, 100.0), -10.5);
  EXPECT_DOUBLE_EQ(svg_shift_inside(10.0, 20.0, 100.0), 0.0);
  // Wider than the page: its start kept inside.
  EXPECT_DOUBLE_EQ(svg_shift_inside(-10.0, 200.0, 100.0), 10.5);
}

}  // namespace
}  // namespace kvo
