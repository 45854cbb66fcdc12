#include "checks/polygon.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/capture.h"

namespace kvo {
namespace {

SvgTable polygone(const std::vector<PointPlan>& points) {
  SvgTable t(points.size(), 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    t(i, 0) = points[i][0];
    t(i, 1) = points[i][1];
  }
  return t;
}

// The unit square closed by repeating its first corner.
SvgTable carre_unite() { return polygone({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}); }
// The square of corners (+-1, +-1), closed.
SvgTable carre_2() { return polygone({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}); }

constexpr double kPlusGrandPolygon = std::numeric_limits<double>::max();

TEST(PolygonDistance, SignedDistanceToTheClosedUnitSquare) {
  struct Cas {
    PointPlan x;
    bool dedans;
    double d;
  };
  const Cas cas[] = {
      {{0.5, 0.5}, true, -0.5},          // centre: half a side from every edge
      {{2.0, 0.5}, false, 1.0},          // beside the right edge
      {{2.0, 2.0}, false, std::sqrt(2.0)},  // beyond the corner (1, 1)
      {{0.25, 0.5}, true, -0.25},        // nearer the left edge
      {{1.0, 1.0}, false, 0.0},          // a vertex: outside, on the boundary
  };
  const SvgTable carre = carre_unite();
  for (const Cas& c : cas) {
    bool dedans = !c.dedans;
    LOC_ISINPOLYGONE(c.x, carre, dedans);
    EXPECT_EQ(dedans, c.dedans) << c.x[0] << " " << c.x[1];
    double d = 99.0;
    LOC_DISTANCEPOLYGONE(c.x, carre, d);
    EXPECT_NEAR(d, c.d, 1e-15) << c.x[0] << " " << c.x[1];
  }
}

TEST(PolygonDistance, OnAnEdgeTheDistanceIsZero) {
  double d = 99.0;
  LOC_DISTANCEPOLYGONE({0.5, 0.0}, carre_unite(), d);
  EXPECT_EQ(std::fabs(d), 0.0);
}

TEST(PolygonDistance, AnOpenSquareMissesItsClosingEdge) {
  // Without the repeated corner the edge x = 0 is neither measured nor
  // swept: the point left of it sweeps a quarter turn more than nothing and
  // is taken inside, at the distance of the corners (0, 0) and (0, 1).
  const SvgTable ouvert = polygone({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  double d = 0.0;
  LOC_DISTANCEPOLYGONE({-0.5, 0.5}, ouvert, d);
  EXPECT_NEAR(d, -std::sqrt(0.5), 1e-15);
}

TEST(PolygonDistance, SegmentEndsAndDegenerateSegment) {
  double d = 0.0;
  LOC_DISTSEG({-1.0, 1.0}, {0.0, 0.0}, {2.0, 0.0}, d);  // foot before A
  EXPECT_DOUBLE_EQ(d, std::sqrt(2.0));
  LOC_DISTSEG({5.0, -4.0}, {0.0, 0.0}, {2.0, 0.0}, d);  // foot beyond B
  EXPECT_DOUBLE_EQ(d, 5.0);
  LOC_DISTSEG({1.0, 3.0}, {0.0, 0.0}, {2.0, 0.0}, d);   // foot inside
  EXPECT_DOUBLE_EQ(d, 3.0);
  LOC_DISTSEG({1.0, 3.0}, {1.0, 1.0}, {1.0, 1.0}, d);   // A = B
  EXPECT_TRUE(std::isnan(d));
}

TEST(PolygonDistance, ARepeatedVertexDoesNotSpoilTheMinimum) {
  // A zero-length edge gives no distance; the others decide.
  const SvgTable carre = polygone({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  double d = 0.0;
  LOC_DISTANCEPOLYGONE({0.5, 0.25}, carre, d);
  EXPECT_DOUBLE_EQ(d, -0.25);
}

TEST(PolygonShape, WrongShapesAreWarnedAndGiveNoEdge) {
  testing::CapturedRun run;
  const SvgTable une_ligne = polygone({{0.3, 0.2}});
  double d = 0.0;
  LOC_DISTANCEPOLYGONE({0.5, 0.5}, une_ligne, d);
  EXPECT_EQ(d, kPlusGrandPolygon);
  std::array<double, 2> t{};
  std::array<bool, 2> trouve{true, true};
  LOC_RAYTRACEPOLYGONE({0.5, 0.5}, {1.0, 0.0}, une_ligne, t, trouve);
  EXPECT_FALSE(trouve[0]);
  EXPECT_FALSE(trouve[1]);
  EXPECT_TRUE(std::isnan(t[0]));
  EXPECT_TRUE(std::isnan(t[1]));
  // The distance warns twice (itself and the inside test), the crossings once.
  EXPECT_EQ(run.console(),
            " Pb : polygone degeneré non traité.\n Pb : polygone degeneré non traité.\n"
            " Pb : polygone degeneré non traité.\n");

  testing::CapturedRun autre;
  SvgTable trois_colonnes(5, 3);
  bool dedans = true;
  LOC_ISINPOLYGONE({0.5, 0.5}, trois_colonnes, dedans);
  EXPECT_EQ(autre.console(), " Pb : ce n'est pas un polygone comme espere.\n");
}

TEST(PolygonCrossings, ExtremeCrossingsOfALine) {
  struct Cas {
    SvgTable pts;
    PointPlan x, dir;
    double t1, t2;
  };
  const Cas cas[] = {
      // Through two corners: each seen by two edges, counted once.
      {carre_unite(), {0.5, 0.5}, {1.0, 1.0}, -0.5, 0.5},
      // Horizontal through the centre: right edge at 1, left edge at -1, swapped.
      {carre_2(), {0.0, 0.0}, {1.0, 0.0}, -1.0, 1.0},
      // Outside, both crossings behind the point; t in lengths of DIR.
      {carre_2(), {3.0, 0.5}, {2.0, 0.0}, -2.0, -1.0},
      // A concave boundary crossed four times: the extreme two.
      {polygone({{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}}), {2.0, 2.0}, {1.0, 0.0},
       -2.0, 2.0},
  };
  for (const Cas& c : cas) {
    std::array<double, 2> t{};
    std::array<bool, 2> trouve{};
    LOC_RAYTRACEPOLYGONE(c.x, c.dir, c.pts, t, trouve);
    EXPECT_TRUE(trouve[0]);
    EXPECT_TRUE(trouve[1]);
    EXPECT_NEAR(t[0], c.t1, 1e-12);
    EXPECT_NEAR(t[1], c.t2, 1e-12);
  }
}

TEST(PolygonCrossings, ALineMissingThePolygonOrTouchingOnce) {
  std::array<double, 2> t{};
  std::array<bool, 2> trouve{};
  LOC_RAYTRACEPOLYGONE({1.5, 0.0}, {0.0, 1.0}, carre_2(), t, trouve);
  EXPECT_FALSE(trouve[0]);
  EXPECT_FALSE(trouve[1]);
  // Through the corner (1, 1) alone: one crossing, the second stays empty.
  LOC_RAYTRACEPOLYGONE({0.0, 2.0}, {1.0, -1.0}, carre_2(), t, trouve);
  EXPECT_TRUE(trouve[0]);
  EXPECT_NEAR(t[0], 1.0, 1e-12);
  EXPECT_FALSE(trouve[1]);
  EXPECT_TRUE(std::isnan(t[1]));
}

TEST(PolygonCrossings, TwoLines) {
  double s = 9.0, t = 9.0;
  bool paralleles = true;
  LOC_INTERSECT_DEUX_DROITES({0, 0}, {2, 0}, {1, -1}, {1, 1}, s, t, paralleles);
  EXPECT_FALSE(paralleles);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(t, 0.5);
  LOC_INTERSECT_DEUX_DROITES({0, 0}, {2, 0}, {0, 1}, {5, 1}, s, t, paralleles);
  EXPECT_TRUE(paralleles);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(t, 0.0);
}

}  // namespace
}  // namespace kvo
