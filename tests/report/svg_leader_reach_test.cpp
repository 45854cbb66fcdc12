// How far a number's leader may reach from its mark (SvgLeaderReach): a
// leader told blocked must surely run through a box or across a segment
// filed, as the full looks weigh it, so that a place passed over by it is
// one the placer would not have taken; a reach closed all round is known
// closed from its sectors alone, and a single gap in a crowded reach is
// left open.
#include "report/svg_page.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "report/svg_state.h"
#include "svg_support.h"

namespace kvo {
namespace {

struct HasardPortee {
  std::uint32_t graine = 1234;
  double operator()(double lo, double hi) {
    graine = graine * 1103515245u + 12345u;
    return lo + (hi - lo) * static_cast<double>((graine >> 8) & 0xffff) / 65535.0;
  }
};

// Every leader told blocked runs through a box (shrunk by the tolerance)
// or across a segment filed; most leaders long enough to reach them are
// told so. Boxes of every size about the centre (some too thin to be run
// through), segments of every slope (some through the centre's pixel).
TEST(SvgLeaderReachTest, ALeaderToldBlockedRunsThroughWhatWasFiled) {
  HasardPortee hasard;
  int bloques = 0, traversants = 0;
  for (int essai = 0; essai < 20; ++essai) {
    const SvgPoint c{hasard(100.0, 200.0), hasard(100.0, 200.0)};
    SvgLeaderReach portee(c);
    std::vector<SvgTextBox> boites;
    std::vector<std::array<SvgPoint, 2>> segments;
    for (int k = 0; k < 12; ++k) {
      const double x = c.x + hasard(-80.0, 80.0), y = c.y + hasard(-80.0, 80.0);
      boites.push_back({x, x + hasard(0.5, 30.0), y, y + hasard(0.5, 15.0)});
      portee.bloquer_boite(boites.back());
    }
    for (int k = 0; k < 6; ++k) {
      const SvgPoint a{c.x + hasard(-100.0, 100.0), c.y + hasard(-100.0, 100.0)};
      const SvgPoint b = k % 3 == 0 ? SvgPoint{c.x + hasard(-0.9, 0.9), c.y}  // from the centre's pixel
                                    : SvgPoint{c.x + hasard(-100.0, 100.0), c.y + hasard(-100.0, 100.0)};
      segments.push_back({a, b});
      portee.bloquer_segment(a, b);
    }
    for (int q = 0; q < 2000; ++q) {
      const double a = hasard(0.0, 6.283185307179586), r = hasard(1.0, 150.0);
      const SvgPoint bout{c.x + r * std::cos(a), c.y - r * std::sin(a)};
      bool traverse = false;
      for (const SvgTextBox& b : boites) traverse = traverse || svg_segment_crosses_box(c, bout, b);
      for (const auto& s : segments)
        traverse = traverse || (svg_distance_to_segment(c, s[0], s[1]) > SVG_CROSSING_TOLERANCE &&
                                svg_segments_cross(c, bout, s[0], s[1]));
      if (portee.bloque(bout)) {
        ASSERT_TRUE(traverse) << essai << " " << q;
        ++bloques;
      }
      traversants += traverse ? 1 : 0;
    }
  }
  EXPECT_GT(bloques, traversants / 2);
}

// A leader from (100, 100) against a frame of boxes 14 px high all round
// it, 30 to 44 px out, one side at a time left out; a segment across the
// way; what is not filed (a box about the centre, a line through it).
TEST(SvgLeaderReachTest, AReachClosedAllRoundAndASingleGap) {
  const SvgPoint c{100.0, 100.0};
  // The frame's four sides: above, below, left, right.
  const std::array<SvgTextBox, 4> cotes{SvgTextBox{56.0, 144.0, 56.0, 70.0}, SvgTextBox{56.0, 144.0, 130.0, 144.0},
                                        SvgTextBox{56.0, 70.0, 56.0, 144.0}, SvgTextBox{130.0, 144.0, 56.0, 144.0}};
  struct Cas {
    const char* quoi;
    int sans_cote;  // the side left out, -1 for none
    SvgPoint bout;
    bool bloque;
    bool ferme;  // every direction closed
  } cas[] = {
      {"closed: a leader out to the right", -1, {180.0, 100.0}, true, true},
      {"closed: a leader out along a diagonal", -1, {40.0, 170.0}, true, true},
      {"closed: a leader within the frame", -1, {120.0, 110.0}, false, true},
      {"right side open: out through the gap", 3, {180.0, 100.0}, false, false},
      {"right side open: out to the left", 3, {20.0, 100.0}, true, false},
      {"right side open: out above", 3, {100.0, 20.0}, true, false},
      {"left side open: out through the gap", 2, {20.0, 104.0}, false, false},
      {"left side open: out below", 2, {110.0, 190.0}, true, false},
  };
  for (const Cas& k : cas) {
    SvgLeaderReach portee(c);
    for (int i = 0; i < 4; ++i)
      if (i != k.sans_cote) portee.bloquer_boite(cotes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(portee.bloque(k.bout), k.bloque) << k.quoi;
    // Closed all round, no leader reaches past the frame's far corners.
    EXPECT_EQ(std::isfinite(portee.plus_loin()), k.ferme) << k.quoi;
    if (k.ferme) {
      EXPECT_LE(portee.plus_loin(), std::hypot(44.0, 44.0)) << k.quoi;
      for (int d = 0; d < 360; ++d) {
        const double a = d * 3.141592653589793 / 180.0;
        EXPECT_TRUE(portee.bloque({c.x + 70.0 * std::cos(a), c.y - 70.0 * std::sin(a)})) << k.quoi << " " << d;
      }
    }
  }
  // A segment across the way blocks what reaches past it; a box about the
  // centre, a line through its pixel, and a box too thin to be run
  // through, block nothing.
  SvgLeaderReach portee(c);
  portee.bloquer_segment({150.0, 50.0}, {150.0, 150.0});
  EXPECT_TRUE(portee.bloque({200.0, 110.0}));
  EXPECT_FALSE(portee.bloque({140.0, 110.0}));
  EXPECT_FALSE(portee.bloque({160.0, 160.0}));
  portee.bloquer_boite({90.0, 110.0, 90.0, 110.0});
  portee.bloquer_segment({100.5, 0.0}, {100.5, 300.0});
  portee.bloquer_boite({60.0, 61.5, 0.0, 300.0});
  EXPECT_FALSE(portee.bloque({20.0, 100.0}));
  EXPECT_FALSE(portee.bloque({100.0, 20.0}));
}

using testing::SvgFixture;
class SvgLeaderReachPage : public SvgFixture {};

// From the page: the texts, the marks that do not hold the centre and the
// lines the centre is not on block; the mark a leader starts from (and
// any other that holds its start), and a line it starts on, do not, as
// svg_leader_reads_clear weighs a number's leader.
TEST_F(SvgLeaderReachPage, WhatTheLeaderOfANumberMayNotCross) {
  const SvgPoint c{100.0, 100.0};
  svg_record_mark({96.0, 104.0, 96.0, 104.0});     // its own mark
  svg_record_mark({98.0, 108.0, 95.0, 105.0});     // a mark over its start
  svg_record_mark({140.0, 150.0, 95.0, 105.0});    // a mark to the right
  svg_record_text({40.0, 70.0, 90.0, 110.0}, "12");  // a text to the left
  svg_record_line({100.0, 100.0}, {100.0, 20.0});  // a leader from its start
  svg_record_line({60.0, 150.0}, {140.0, 150.0});  // another leader below
  const SvgLeaderReach portee = svg_leader_reach(c, 200.0);
  struct Cas {
    SvgPoint bout;
    bool bloque;
  } cas[] = {{{170.0, 100.0}, true}, {{20.0, 100.0}, true},  {{100.0, 170.0}, true},
             {{100.0, 10.0}, false}, {{130.0, 100.0}, false}, {{100.0, 140.0}, false}};
  for (const Cas& k : cas) {
    EXPECT_EQ(portee.bloque(k.bout), k.bloque) << k.bout.x << " " << k.bout.y;
    if (k.bloque) {
      EXPECT_FALSE(svg_leader_reads_clear(c, k.bout, {k.bout.x, k.bout.x, k.bout.y, k.bout.y}));
    }
  }
  // Beyond the distance asked, nothing is filed.
  const SvgLeaderReach proche = svg_leader_reach(c, 20.0);
  EXPECT_FALSE(proche.bloque({170.0, 100.0}));
}

// Rows of marks drawn closer than their width (the bars of a slab, 7.86 px
// discs 0.571 px apart), filed by the reach in blocks: a row with a gap, a
// row of marks overlapping by less than twice the tolerance (never one
// block), a column; from a mark's centre, every leader told blocked runs
// through a mark that does not hold its start (as svg_leader_clear weighs
// a number's leader), and most that do are told so.
TEST_F(SvgLeaderReachPage, RowsOfMarksCloserThanTheirWidthBlockAsTheirMarks) {
  constexpr double R = 3.929;
  std::vector<SvgPoint> centres;
  const auto marque = [&](double x, double y, double r) {
    centres.push_back({x, y});
    svg_record_mark({x - r, x + r, y - r, y + r});
  };
  // The slab's row, bars 90 to 99 left out: a gap of 5.7 px.
  for (int k = 0; k < 300; ++k)
    if (k < 90 || k >= 100) marque(114.724 + 0.571 * k, 110.857, R);
  // Marks 4 px wide 3.5 px apart: overlapping by half a pixel.
  for (int k = 0; k < 30; ++k) marque(120.0 + 3.5 * k, 40.0, 2.0);
  // A column of discs 0.8 px apart.
  for (int k = 0; k < 40; ++k) marque(320.0, 20.0 + 0.8 * k, R);
  // A mark of its own size in a row of larger ones, and a thin one.
  svg_record_mark({200.0, 203.0, 140.0, 143.0});
  svg_record_mark({210.0, 211.5, 130.0, 160.0});
  HasardPortee hasard;
  int bloques = 0, traversants = 0;
  for (const std::size_t i : {std::size_t{0}, std::size_t{45}, std::size_t{89}, std::size_t{90}, std::size_t{150},
                              std::size_t{289}, std::size_t{295}, std::size_t{310}, std::size_t{335}}) {
    const SvgPoint c = centres[i];
    const SvgLeaderReach portee = svg_leader_reach(c, 200.0);
    for (int q = 0; q < 1500; ++q) {
      const double a = hasard(0.0, 6.283185307179586), r = hasard(1.0, 180.0);
      const SvgPoint bout{c.x + r * std::cos(a), c.y - r * std::sin(a)};
      const bool traverse = !svg_leader_clear(c, bout, std::vector<SvgTextBox>{});
      if (portee.bloque(bout)) {
        ASSERT_TRUE(traverse) << i << " " << bout.x << " " << bout.y;
        ++bloques;
      }
      traversants += traverse ? 1 : 0;
    }
  }
  EXPECT_GT(bloques, 3 * traversants / 4);
  // From a bar amid the row: along the row blocked past its neighbours,
  // straight up open.
  const SvgPoint milieu = centres[150];
  const SvgLeaderReach portee = svg_leader_reach(milieu, 200.0);
  EXPECT_TRUE(portee.bloque({milieu.x + 40.0, milieu.y}));
  EXPECT_TRUE(portee.bloque({milieu.x - 40.0, milieu.y + 1.0}));
  EXPECT_FALSE(portee.bloque({milieu.x, milieu.y - 60.0}));
  // A mark recorded since the row was filed blocks too.
  svg_record_mark({milieu.x - 5.0, milieu.x + 5.0, milieu.y - 40.0, milieu.y - 30.0});
  EXPECT_TRUE(svg_leader_reach(milieu, 200.0).bloque({milieu.x, milieu.y - 60.0}));
}

}  // namespace
}  // namespace kvo
