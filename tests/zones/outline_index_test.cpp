// Closed outlines in their grid: crossings of their own edges, location of
// points, and overlap and containment of two outlines.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zones/outline_index.h"

namespace kvo::testing {
namespace {

constexpr double kTol = 1e-7;

OutlineIndex rectangle(double y0, double z0, double y1, double z1) {
  return OutlineIndex({{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}});
}

std::vector<OutlinePoint> cercle(double rayon, int n) {
  std::vector<OutlinePoint> p;
  for (int i = 0; i < n; ++i) {
    const double t = 2.0 * std::numbers::pi * i / n;
    p.push_back({rayon * std::cos(t), rayon * std::sin(t)});
  }
  return p;
}

TEST(OutlineIndex, OwnEdgesCrossing) {
  struct Cas {
    std::string nom;
    std::vector<OutlinePoint> points;
    bool recoupe;
  };
  std::vector<OutlinePoint> cercle_croise = cercle(1.0, 40000);
  std::swap(cercle_croise[100], cercle_croise[20000]);
  const std::vector<Cas> cas = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, false},
      // A square with a slit to an inner square, run out and back along
      // the same line: the edges touch but do not cross.
      {"slit",
       {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {1, 2}, {1, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 2}, {0, 2}},
       false},
      // An L with a vertex on an edge of its own, not crossing it.
      {"touching vertex", {{0, 0}, {2, 0}, {2, 1}, {1, 0}, {1, 2}, {0, 2}}, false},
      {"circle of 40000 points", cercle(1.0, 40000), false},
      {"circle with two points swapped", cercle_croise, true},
  };
  for (const Cas& c : cas) EXPECT_EQ(OutlineIndex(c.points).self_crossing(), c.recoupe) << c.nom;
}

TEST(OutlineIndex, PointsInsideOnAndOutside) {
  const OutlineIndex carre = rectangle(0, 0, 1, 1);
  struct Cas {
    double y, z;
    bool dedans_strict;
    bool dehors_strict;
  };
  const std::vector<Cas> cas = {
      {0.5, 0.5, true, false},  {0.5, 0.0, false, false}, {1.0, 0.5, false, false},
      {0.0, 0.0, false, false}, {1.5, 0.5, false, true},  {0.5, -1e-3, false, true},
      {-5.0, 0.5, false, true}, {0.5, 1.0 - 1e-3, true, false},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(carre.strictly_inside(c.y, c.z, kTol), c.dedans_strict) << c.y << " " << c.z;
    EXPECT_EQ(carre.strictly_outside(c.y, c.z, kTol), c.dehors_strict) << c.y << " " << c.z;
  }
  EXPECT_DOUBLE_EQ(carre.distance_below(0.5, 0.4, 1.0), 0.4);
  // Beyond the limit, the limit itself.
  EXPECT_EQ(carre.distance_below(0.5, 0.5, 0.1), 0.1);
  EXPECT_DOUBLE_EQ(carre.segment_distance_below({1.5, 0.2}, {1.5, 0.8}, 1.0), 0.5);
  EXPECT_EQ(carre.segment_distance_below({0.5, -1.0}, {0.5, 2.0}, 1.0), 0.0);
}

TEST(OutlineIndex, OverlapAndContainmentOfTwoOutlines) {
  const OutlineIndex carre = rectangle(0, 0, 1, 1);
  struct Cas {
    std::string nom;
    OutlineIndex autre;
    bool chevauche;
    bool dedans;  // the other within the square
  };
  const std::vector<Cas> cas = {
      {"apart", rectangle(2, 0, 3, 1), false, false},
      {"sharing an edge", rectangle(1, 0, 2, 1), false, false},
      {"sharing a corner", rectangle(1, 1, 2, 2), false, false},
      {"crossing", rectangle(0.5, 0.5, 1.5, 1.5), true, false},
      {"inside", rectangle(0.25, 0.25, 0.75, 0.75), true, true},
      {"inside along an edge", rectangle(0, 0.25, 0.5, 0.75), true, true},
      {"the same corners", rectangle(0, 0, 1, 1), true, true},
      {"the same, another first corner", OutlineIndex({{1, 1}, {0, 1}, {0, 0}, {1, 0}}), true, true},
      {"its corners on the edges", OutlineIndex({{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}), true, true},
      {"around it", rectangle(-1, -1, 2, 2), true, false},
      // A strip across the square from edge to edge: no vertex inside.
      {"cross strip", rectangle(-1, 0.4, 2, 0.6), true, false},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(outlines_overlap(carre, c.autre, kTol), c.chevauche) << c.nom;
    EXPECT_EQ(outlines_overlap(c.autre, carre, kTol), c.chevauche) << c.nom << " (reversed)";
    EXPECT_EQ(outline_within(c.autre, carre, kTol), c.dedans) << c.nom;
  }
}

TEST(OutlineIndex, LargeOutlinesInsideEachOther) {
  // A tube of 40000 points on each circle: the inner circle within the
  // outer one, both apart from a square beside them.
  const OutlineIndex exterieur(cercle(1.0, 40000));
  const OutlineIndex interieur(cercle(0.8, 40000));
  EXPECT_TRUE(outline_within(interieur, exterieur, kTol));
  EXPECT_FALSE(outline_within(exterieur, interieur, kTol));
  EXPECT_TRUE(outlines_overlap(interieur, exterieur, kTol));
  EXPECT_FALSE(outlines_overlap(exterieur, rectangle(1.5, -0.5, 2.5, 0.5), kTol));
}

}  // namespace
}  // namespace kvo::testing
