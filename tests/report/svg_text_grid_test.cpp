// The placer weighs each place against what lies in the cells of the page
// the place meets: what it finds must be all that a look over every text,
// mark and line recorded would find, whatever was drawn before, and the
// page grid must find every item that meets a box or a segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "report/svg_state.h"
#include "report/svg_support.h"
#include "report/svg_text.h"

namespace kvo {
namespace {

using testing::SvgFixture;

class SvgTextGrid : public SvgFixture {};

SvgPlace page(double x, double y) { return SvgPlace{{x, y}, {0.0, 0.0}, true, 0}; }

// "10" written at the base line's start (x, y): its box from x - 0.5 to
// x + 20.98, y - 16.5 to y + 5.3 (16 px font, 0.64 em a digit, 1 em up and
// 0.3 em down, half a pixel of outline).

// A text of a drawing before a new frame weighs nothing in the next, and
// the texts the next writes before it places one weigh, even when they
// outnumber those of the drawing before: no text is left out of the grid,
// none stays in it from a drawing gone.
TEST_F(SvgTextGrid, ANewFrameForgetsTheTextsOfTheDrawingBefore) {
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
  ASSERT_EQ(svg_place_text("10", {page(100.0, 100.0)}), std::optional<std::size_t>(0));
  // The same place is taken: the second of the places is chosen.
  EXPECT_EQ(svg_place_text("20", {page(105.0, 100.0), page(200.0, 200.0)}), std::optional<std::size_t>(1));
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
  for (const double x : {20.0, 60.0, 200.0})
    UTL_04_ECRIRE_TEXTE_SVG("30", {x, 280.0}, {0.0, 0.0}, true);
  clear();
  // Over the first "30" (x 19.5 to 40.98): taken; where "10" stood: free.
  EXPECT_EQ(svg_place_text("40", {page(25.0, 280.0), page(105.0, 100.0)}), std::optional<std::size_t>(1));
  // A state emptied by hand (as between two tests) is followed too.
  UTL_04_ETAT_DESSIN().textes_places.clear();
  UTL_04_ETAT_DESSIN().contenus_places.clear();
  EXPECT_EQ(svg_place_text("50", {page(105.0, 100.0)}), std::optional<std::size_t>(0));
}

// Where no place is free, a text that must be written goes where it covers
// the least, the areas it shares with texts and marks, and a text's area
// for each line through it, added over every one of them however far apart
// they were recorded. "10" at a base line's start (x, y) covers x - 0.5 to
// x + 20.98, y - 16.5 to y + 5.3 (16 px, 0.64 em a digit, 1 em up, 0.3 em
// down, half a pixel of outline). At (100.5, 100) it shares 20.48 x 10 =
// 204.8 px2 with text A; at (500.5, 500), 204.8 with text B and 20.48 x 5 =
// 102.4 with a mark, 307.2; at (700.5, 400) a line runs through it, its
// whole box, 21.48 x 21.8 = 468.26. The least is the first; without it,
// the second.
TEST_F(SvgTextGrid, TheLeastCoveredPlaceWeighsEverythingNearIt) {
  UTL_04_INITIALISE_SVG({800, 600}, {0.0, 800.0}, {0.0, 600.0});
  // Texts far apart, so that they lie in cells of their own; those over
  // the places were recorded among them, first and last.
  svg_record_text({100.0, 120.48, 90.0, 100.0}, "A");
  for (int k = 0; k < 40; ++k)
    svg_record_text({400.0 + 5.0 * k, 402.0 + 5.0 * k, 20.0, 22.0}, "x");
  svg_record_text({500.0, 520.48, 490.0, 500.0}, "B");
  svg_record_mark({500.0, 520.48, 500.0, 505.0});
  svg_record_line({700.0, 50.0}, {720.0, 580.0});
  // "10" at (100.5, 100) covers x 100 to 120.48 (the outline's half pixel
  // off), y 83.5 to 105.3.
  const std::vector<SvgPlace> places = {page(100.5, 100.0), page(500.5, 500.0), page(700.5, 400.0)};
  EXPECT_EQ(svg_place_text("10", places), std::nullopt);
  EXPECT_NE(out().find("x='100.500' y='100.000'"), std::string::npos) << out();
  clear();
  UTL_04_INITIALISE_SVG({800, 600}, {0.0, 800.0}, {0.0, 600.0});
  svg_record_text({500.0, 520.48, 490.0, 500.0}, "B");
  svg_record_mark({500.0, 520.48, 500.0, 505.0});
  svg_record_line({700.0, 50.0}, {720.0, 580.0});
  EXPECT_EQ(svg_place_text("10", {page(700.5, 400.0), page(500.5, 500.0)}), std::nullopt);
  EXPECT_NE(out().find("x='500.500' y='500.000'"), std::string::npos) << out();
}

// A mark that the grid cannot file by its cells, of infinite extent (a
// band across the page), is weighed by every place. A line far longer than a cell blocks a box
// near its middle, and a leader across a text far from its ends is not
// free.
TEST_F(SvgTextGrid, ItemsBeyondTheCellsAreStillSeen) {
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
  const double inf = std::numeric_limits<double>::infinity();
  svg_record_mark({-inf, inf, 150.0, 160.0});
  EXPECT_FALSE(svg_box_free({40.0, 60.0, 140.0, 170.0}));
  EXPECT_TRUE(svg_box_free({40.0, 60.0, 100.0, 120.0}));
  svg_record_line({0.0, 0.0}, {300.0, 300.0});
  EXPECT_FALSE(svg_box_free({100.0, 120.0, 100.0, 120.0}));
  EXPECT_TRUE(svg_box_free({100.0, 120.0, 40.0, 60.0}));
  svg_record_text({140.0, 160.0, 20.0, 30.0}, "T");
  EXPECT_FALSE(svg_segment_free({0.0, 25.0}, {300.0, 25.0}));
  EXPECT_TRUE(svg_segment_free({0.0, 35.0}, {300.0, 35.0}));
}

// The grid finds every item a box or a segment meets, on a page of cells
// of 32 px: boxes and segments of every size and slope at random, checked
// against the test over every item.
TEST(SvgPageGridTest, FindsEveryItemABoxOrASegmentMeets) {
  std::uint32_t graine = 12345;
  const auto hasard = [&graine](double lo, double hi) {
    graine = graine * 1103515245u + 12345u;
    return lo + (hi - lo) * static_cast<double>((graine >> 8) & 0xffff) / 65535.0;
  };
  SvgPageGrid boites(500.0, 400.0), segments(500.0, 400.0);
  std::vector<SvgTextBox> b;
  std::vector<std::array<SvgPoint, 2>> s;
  for (std::uint32_t k = 0; k < 300; ++k) {
    const double x = hasard(-100.0, 600.0), y = hasard(-100.0, 500.0);
    b.push_back({x, x + hasard(0.0, 80.0), y, y + hasard(0.0, 40.0)});
    boites.ajouter_boite(b.back(), k);
    s.push_back({SvgPoint{hasard(-100.0, 600.0), hasard(-100.0, 500.0)},
                 SvgPoint{hasard(-100.0, 600.0), hasard(-100.0, 500.0)}});
    segments.ajouter_segment(s.back()[0], s.back()[1], k);
  }
  std::vector<std::uint32_t> rangs;
  for (int q = 0; q < 300; ++q) {
    const double x = hasard(-50.0, 550.0), y = hasard(-50.0, 450.0);
    const SvgTextBox boite{x, x + hasard(1.0, 60.0), y, y + hasard(1.0, 30.0)};
    boites.rangs_dans_boite(boite, rangs);
    const std::set<std::uint32_t> trouves(rangs.begin(), rangs.end());
    ASSERT_EQ(trouves.size(), rangs.size());
    for (std::uint32_t k = 0; k < b.size(); ++k)
      ASSERT_TRUE(!svg_boxes_cross(boite, b[k]) || trouves.contains(k)) << q << " " << k;
    segments.rangs_dans_boite(boite, rangs);
    const std::set<std::uint32_t> traverses(rangs.begin(), rangs.end());
    for (std::uint32_t k = 0; k < s.size(); ++k)
      ASSERT_TRUE(!svg_segment_crosses_box(s[k][0], s[k][1], boite) || traverses.contains(k)) << q << " " << k;
    // A segment queried: every box it runs through is met.
    const SvgPoint a{hasard(-50.0, 550.0), hasard(-50.0, 450.0)}, e{hasard(-50.0, 550.0), hasard(-50.0, 450.0)};
    std::set<std::uint32_t> le_long;
    static_cast<void>(boites.le_long_du_segment(a, e, [&le_long](std::uint32_t k) {
      le_long.insert(k);
      return false;
    }));
    for (std::uint32_t k = 0; k < b.size(); ++k)
      ASSERT_TRUE(!svg_segment_crosses_box(a, e, b[k]) || le_long.contains(k)) << q << " " << k;
  }
}

}  // namespace
}  // namespace kvo

namespace kvo {
namespace {

// A page of 2E9 x 10 px (an image size at the largest 32-bit integer) is
// cut into at most 256 cells along it, not 62.5 million: the grid is made
// at once and still finds a box at its far end and one at its start.
TEST(SvgPageGridTest, AHugePageKeepsFewCells) {
  SvgPageGrid grille(2.0e9, 10.0);
  grille.ajouter_boite({1.999e9, 1.999e9 + 20.0, 0.0, 10.0}, 0);
  grille.ajouter_boite({5.0, 25.0, 0.0, 10.0}, 1);
  std::vector<std::uint32_t> rangs;
  grille.rangs_dans_boite({1.999e9 + 10.0, 1.999e9 + 30.0, 2.0, 8.0}, rangs);
  EXPECT_NE(std::find(rangs.begin(), rangs.end(), 0u), rangs.end());
  grille.rangs_dans_boite({0.0, 10.0, 2.0, 8.0}, rangs);
  EXPECT_NE(std::find(rangs.begin(), rangs.end(), 1u), rangs.end());
}

}  // namespace
}  // namespace kvo
