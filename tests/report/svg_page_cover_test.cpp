// The page's covers answer "does a box filed cross this box?" from the
// cells alone: each answer they give must be the one a look over every
// box (svg_boxes_cross) and every segment (svg_segment_crosses_box) gives,
// and they must give one for most boxes of a page, so that a crowded
// drawing's places are weighed without looking at its texts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "report/svg_page.h"

namespace kvo {
namespace {

struct Hasard {
  std::uint32_t graine = 4242;
  double operator()(double lo, double hi) {
    graine = graine * 1103515245u + 12345u;
    return lo + (hi - lo) * static_cast<double>((graine >> 8) & 0xffff) / 65535.0;
  }
};

// Boxes of every size (those a pixel wide or less among them, and those
// reaching past the page) and segments of every slope at random; boxes at
// random, and boxes drawn at a filed box's very edges, where the tolerance
// decides, asked.
TEST(SvgPageCoverTest, EveryAnswerIsTheOneALookOverEveryItemGives) {
  Hasard hasard;
  for (const double cote : {300.0, 5000.0}) {
    SvgPageCover boites(cote, 0.8 * cote), segments(cote, 0.8 * cote);
    std::vector<SvgTextBox> b;
    std::vector<std::array<SvgPoint, 2>> s;
    const double l = cote / 5.0;
    for (int k = 0; k < 120; ++k) {
      const double x = hasard(-0.1 * cote, 1.1 * cote), y = hasard(-0.1 * cote, 0.9 * cote);
      b.push_back({x, x + hasard(0.0, l), y, y + hasard(0.0, l / 2.0)});
      boites.ajouter_boite(b.back());
      s.push_back({SvgPoint{hasard(0.0, cote), hasard(0.0, 0.8 * cote)},
                   SvgPoint{hasard(0.0, cote), hasard(0.0, 0.8 * cote)}});
      if (k % 4 == 0) s.back()[1].x = s.back()[0].x;  // upright
      if (k % 4 == 1) s.back()[1].y = s.back()[0].y;  // level
      segments.ajouter_segment(s.back()[0], s.back()[1]);
    }
    int croises = 0, libres = 0, reponses = 0, questions = 0;
    for (int q = 0; q < 4000; ++q) {
      SvgTextBox boite;
      if (q % 2 == 0) {
        const double x = hasard(-10.0, cote), y = hasard(-10.0, 0.8 * cote);
        boite = {x, x + hasard(0.0, 40.0), y, y + hasard(0.0, 20.0)};
      } else {
        // Beside a filed box, sharing 1 px give or take a hair along x.
        const SvgTextBox& f = b[static_cast<std::size_t>(q) % b.size()];
        const double partage = SVG_CROSSING_TOLERANCE + hasard(-1.0e-9, 1.0e-9) * (q % 3);
        boite = {f.x1 - partage, f.x1 - partage + 15.0, f.y0 + 2.0, f.y0 + 12.0};
      }
      bool croise = false;
      for (const SvgTextBox& f : b) croise = croise || svg_boxes_cross(boite, f);
      bool traverse = false;
      for (const auto& t : s) traverse = traverse || svg_segment_crosses_box(t[0], t[1], boite);
      questions += q % 2 == 0 ? 1 : 0;
      if (boites.croise(boite)) {
        ASSERT_TRUE(croise) << q;
        ++croises;
      }
      if (boites.libre(boite)) {
        ASSERT_FALSE(croise) << q;
        ++libres;
      }
      if (q % 2 == 0 && (boites.croise(boite) || boites.libre(boite))) ++reponses;
      ASSERT_FALSE(segments.croise(boite));
      if (segments.libre(boite)) {
        ASSERT_FALSE(traverse) << q;
      }
    }
    // The covers answer most questions about boxes at random.
    EXPECT_GT(croises, 0);
    EXPECT_GT(libres, 0);
    EXPECT_GT(reponses, questions / 2);
  }
}

// An item not finite may cross anything: the cover no longer says a box is
// free, and a box not finite is answered neither way. A box a pixel wide
// or less is crossed by nothing, as svg_boxes_cross says.
TEST(SvgPageCoverTest, WhatCannotBeFiledLeavesTheAnswerToTheItems) {
  const double inf = std::numeric_limits<double>::infinity();
  SvgPageCover c(200.0, 200.0);
  c.ajouter_boite({10.0, 30.0, 10.0, 20.0});
  EXPECT_TRUE(c.croise({20.0, 40.0, 12.0, 18.0}));
  EXPECT_TRUE(c.libre({50.0, 70.0, 12.0, 18.0}));
  EXPECT_TRUE(c.libre({20.0, 21.0, 12.0, 18.0}));
  EXPECT_FALSE(c.croise({20.0, 21.0, 12.0, 18.0}));
  EXPECT_FALSE(c.croise({20.0, inf, 12.0, 18.0}));
  EXPECT_FALSE(c.libre({20.0, inf, 12.0, 18.0}));
  // Past the page, not known.
  EXPECT_FALSE(c.libre({190.0, 230.0, 12.0, 18.0}));
  c.ajouter_boite({-inf, inf, 100.0, 120.0});
  EXPECT_FALSE(c.libre({50.0, 70.0, 12.0, 18.0}));
  SvgPageCover s(200.0, 200.0);
  s.ajouter_segment({0.0, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 5.0});
  EXPECT_FALSE(s.libre({50.0, 70.0, 12.0, 18.0}));
}

// A page as large as an image size may be is cut into few cells: the cover
// is made at once and still tells a box at its far end.
TEST(SvgPageCoverTest, AHugePageKeepsFewCells) {
  SvgPageCover c(2.0e9, 10.0);
  c.ajouter_boite({1.999e9, 1.999e9 + 1.0e6, 0.0, 10.0});
  EXPECT_FALSE(c.libre({1.999e9 + 10.0, 1.999e9 + 30.0, 2.0, 8.0}));
  EXPECT_TRUE(c.libre({5.0, 25.0, 2.0, 8.0}));
}

}  // namespace
}  // namespace kvo
