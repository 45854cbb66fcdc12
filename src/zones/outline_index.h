// A closed outline (the polygon of a contour or a void) with its edges
// sorted into a uniform grid, so that point location, distances to the
// outline and edge crossings cost about the square root of the number of
// edges instead of all of them: the checks of a section stay fast for
// outlines of tens of thousands of points.
#pragma once

#include <cstdint>
#include <vector>

#include "core/vector.h"

namespace kvo {

struct OutlinePoint {
  double y = 0.0;
  double z = 0.0;
};

class OutlineIndex {
 public:
  // The closed polygon of the points, in order (the last joined to the
  // first).
  explicit OutlineIndex(std::vector<OutlinePoint> points);
  // The polygon of the KVO_POINT records of a zone.
  static OutlineIndex of_points(const UEF_VECTOR& points);

  const std::vector<OutlinePoint>& points() const { return points_; }
  std::size_t size() const { return points_.size(); }

  // Whether two edges that do not follow each other cross at one point
  // inside both (an edge running back along another, as in a slit, is not a
  // crossing).
  bool self_crossing() const;
  // Whether an edge of the other outline crosses one of this outline at
  // one point inside both.
  bool crosses(const OutlineIndex& other) const;
  // Even-odd location of the point (the boundary gives either answer: test
  // the distance for that).
  bool contains(double y, double z) const;
  // The distance (m) from the point to the outline when it is below the
  // limit; the limit itself otherwise.
  double distance_below(double y, double z, double limit) const;
  // The distance (m) from the segment to the outline when it is below the
  // limit; the limit itself otherwise.
  double segment_distance_below(const OutlinePoint& a, const OutlinePoint& b, double limit) const;

  // Strictly inside or strictly outside: beyond the tolerance from the
  // outline.
  bool strictly_inside(double y, double z, double tolerance) const;
  bool strictly_outside(double y, double z, double tolerance) const;

 private:
  struct Cell {
    std::int64_t i = 0;
    std::int64_t j = 0;
  };
  Cell cell_of(double y, double z) const;
  // Calls visit(edge) once for each edge listed in the cells of the box.
  template <class Visit>
  void for_edges_in(double ymin, double zmin, double ymax, double zmax, Visit&& visit) const;
  OutlinePoint start(std::size_t edge) const { return points_[edge]; }
  OutlinePoint end(std::size_t edge) const { return points_[edge + 1 == points_.size() ? 0 : edge + 1]; }

  std::vector<OutlinePoint> points_;
  double ymin_ = 0.0;
  double zmin_ = 0.0;
  double ymax_ = 0.0;
  double zmax_ = 0.0;
  std::int64_t columns_ = 1;
  std::int64_t rows_ = 1;
  double cell_y_ = 1.0;
  double cell_z_ = 1.0;
  std::vector<std::vector<std::uint32_t>> cells_;
  // Visit marks of the edges, so that an edge listed in several cells is
  // visited once per query.
  mutable std::vector<std::uint32_t> marks_;
  mutable std::uint32_t mark_ = 0;
};

// Whether the segments a-b and c-d cross at one point inside both.
bool segments_cross(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c, const OutlinePoint& d);
// The distance from the point to the segment a-b.
double point_segment_distance(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b);

// Whether the two polygons overlap with a positive area: crossing edges, a
// vertex or the middle of an edge of one strictly inside the other, or the
// same polygon given twice.
bool outlines_overlap(const OutlineIndex& a, const OutlineIndex& b, double tolerance);
// Whether every vertex of the inner polygon lies inside the outer one or on
// its boundary and no edge of one crosses an edge of the other.
bool outline_within(const OutlineIndex& inner, const OutlineIndex& outer, double tolerance);

}  // namespace kvo
