/*
 * Answers crossing, containment and distance questions about closed polygonal outlines without
 * testing every pair of edges. Building an index files each edge under the grid cells its bounding
 * box covers; for_edges_in then hands the edges near a query box, each once, to a visitor that
 * makes the exact test. Crossings are strict, so contact is no crossing, and the outline
 * comparisons settle points near a boundary by a distance tolerance instead. The queries are const
 * yet write the shared visit marks, so one index must serve one query at a time, neither nested
 * nor from two threads.
 */
#include "zones/outline_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/point_records.h"

namespace kvo {
namespace {

// At most this many cells along one side of the grid.
constexpr std::int64_t kMaxCellsPerSide = 1024;

double cross(const OutlinePoint& o, const OutlinePoint& a, const OutlinePoint& b) {
  return (a.y - o.y) * (b.z - o.z) - (a.z - o.z) * (b.y - o.y);
}

double length2(const OutlinePoint& a, const OutlinePoint& b) {
  return (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z);
}

// The side of c relative to the line a-b: +1, -1, or 0 when c lies on the
// line within rounding.
int side(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c) {
  // A segment a-b of no length gives o = 0 and so side 0, which means it never crosses anything.
  const double o = cross(a, b, c);
  // Compared squared: |o| <= 1e-12 |ab| max(|ac|, |bc|).
  const double ab = length2(a, b);
  // The bound scales with the lengths, so the verdict doesn't depend on the outline's size. For a
  // = (0, 0), b = (1, 0), c = (0.5, 1e-13), o * o is 1e-26 against 2.5e-25, so c counts as on the
  // line.
  const double loin = std::max(length2(a, c), length2(b, c));
  if (o * o <= 1e-24 * ab * loin) return 0;
  return o > 0.0 ? 1 : -1;
}

// Two segments that don't cross are nearest at an end of one of them, so four point distances
// suffice; contact comes out as 0 through these.
double segments_distance(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c, const OutlinePoint& d) {
  if (segments_cross(a, b, c, d)) return 0.0;
  return std::min({point_segment_distance(a, c, d), point_segment_distance(b, c, d), point_segment_distance(c, a, b),
                   point_segment_distance(d, a, b)});
}

OutlinePoint middle(const OutlinePoint& a, const OutlinePoint& b) { return {(a.y + b.y) / 2.0, (a.z + b.z) / 2.0}; }

// Whether a vertex or the middle of an edge of the polygon passes the test.
template <class Test>
bool any_boundary_point(const OutlineIndex& polygon, Test&& test) {
  // The middles catch an edge whose two ends lie on the other polygon's boundary while it runs
  // through the inside, such as a diagonal of a square.
  const std::vector<OutlinePoint>& p = polygon.points();
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (test(p[i])) return true;
    if (test(middle(p[i], p[i + 1 == p.size() ? 0 : i + 1]))) return true;
  }
  return false;
}

struct Box {
  double ymin = std::numeric_limits<double>::infinity();
  double zmin = std::numeric_limits<double>::infinity();
  double ymax = -std::numeric_limits<double>::infinity();
  double zmax = -std::numeric_limits<double>::infinity();
};

Box box_of(const std::vector<OutlinePoint>& points) {
  Box b;
  for (const OutlinePoint& p : points) {
    b.ymin = std::min(b.ymin, p.y);
    b.zmin = std::min(b.zmin, p.z);
    b.ymax = std::max(b.ymax, p.y);
    b.zmax = std::max(b.zmax, p.z);
  }
  return b;
}

bool boxes_apart(const Box& a, const Box& b, double tolerance) {
  return a.ymax < b.ymin - tolerance || b.ymax < a.ymin - tolerance || a.zmax < b.zmin - tolerance ||
         b.zmax < a.zmin - tolerance;
}

}  // namespace

// Both products must be negative: an end lying on the other segment, or two collinear segments,
// give a 0 and no crossing. (0, 0)-(2, 0) and (1, 0)-(1, 1) touch but don't cross.
bool segments_cross(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c, const OutlinePoint& d) {
  const int s1 = side(a, b, c);
  const int s2 = side(a, b, d);
  const int s3 = side(c, d, a);
  const int s4 = side(c, d, b);
  return s1 * s2 < 0 && s3 * s4 < 0;
}

double point_segment_distance(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b) {
  const double dy = b.y - a.y;
  const double dz = b.z - a.z;
  const double l2 = dy * dy + dz * dz;
  // Clamping the projection holds the nearest point on the segment: for p = (5, 4) and (0, 0)-(2,
  // 0), t = 2.5 becomes 1 and the distance is hypot(3, 4) = 5. A segment of no length is measured
  // from a.
  double t = l2 > 0.0 ? ((p.y - a.y) * dy + (p.z - a.z) * dz) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.y - (a.y + t * dy), p.z - (a.z + t * dz));
}

OutlineIndex::OutlineIndex(std::vector<OutlinePoint> points) : points_(std::move(points)) {
  const std::size_t n = points_.size();
  marks_.assign(n, 0);
  if (n == 0) return;
  const Box b = box_of(points_);
  ymin_ = b.ymin;
  zmin_ = b.zmin;
  ymax_ = b.ymax;
  zmax_ = b.zmax;
  // About as many cells as edges: 10 edges give 4 by 4 cells, 100 give 10 by 10.
  const auto side_cells =
      std::clamp(static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(n)))), std::int64_t{1},
                 kMaxCellsPerSide);
  columns_ = side_cells;
  rows_ = side_cells;
  // A flat outline has no extent in one direction; a width of 1 avoids a division by zero in
  // cell_of.
  cell_y_ = ymax_ > ymin_ ? (ymax_ - ymin_) / static_cast<double>(columns_) : 1.0;
  cell_z_ = zmax_ > zmin_ ? (zmax_ - zmin_) / static_cast<double>(rows_) : 1.0;
  cells_.assign(static_cast<std::size_t>(columns_ * rows_), {});
  for (std::size_t e = 0; e < n; ++e) {
    const OutlinePoint a = start(e);
    const OutlinePoint c = end(e);
    const Cell lo = cell_of(std::min(a.y, c.y), std::min(a.z, c.z));
    const Cell hi = cell_of(std::max(a.y, c.y), std::max(a.z, c.z));
    for (std::int64_t j = lo.j; j <= hi.j; ++j)
      for (std::int64_t i = lo.i; i <= hi.i; ++i)
        cells_[static_cast<std::size_t>(j * columns_ + i)].push_back(static_cast<std::uint32_t>(e));
  }
}

// Elements that aren't KVO_POINT records are passed over and their neighbours joined, so ranks in
// the index may differ from those in the vector.
OutlineIndex OutlineIndex::of_points(const UEF_VECTOR& points) {
  std::vector<OutlinePoint> p;
  p.reserve(static_cast<std::size_t>(std::max(VECTOR_NOMBRE(points), 0)));
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(points); ++i)
    if (const KVO_POINT* q = records::exact<KVO_POINT>(points.element(i))) p.push_back({q->m_le_y, q->m_le_z});
  return OutlineIndex(std::move(p));
}

// Bounds are tested before the conversion, since converting an out-of-range real is undefined. A
// point at ymax_ with 4 columns gives 4 and goes to column 3; not-a-number goes to 0.
OutlineIndex::Cell OutlineIndex::cell_of(double y, double z) const {
  const auto clamp_index = [](double v, std::int64_t count) {
    if (!(v > 0.0)) return std::int64_t{0};
    if (v >= static_cast<double>(count - 1)) return count - 1;
    return static_cast<std::int64_t>(v);
  };
  return {clamp_index((y - ymin_) / cell_y_, columns_), clamp_index((z - zmin_) / cell_z_, rows_)};
}

// Visits a superset of the edges meeting the box, so the visitor must test each exactly. It can't
// stop the walk, hence the found flags of the callers, and it must not query the same index, which
// would change mark_ midway.
template <class Visit>
void OutlineIndex::for_edges_in(double ymin, double zmin, double ymax, double zmax, Visit&& visit) const {
  if (points_.empty() || ymax < ymin_ || ymin > ymax_ || zmax < zmin_ || zmin > zmax_) return;
  // A new mark value per query spares clearing marks_; only when the counter wraps to 0 are old
  // marks erased, lest they pass for current ones.
  if (++mark_ == 0) {
    std::fill(marks_.begin(), marks_.end(), 0);
    mark_ = 1;
  }
  const Cell lo = cell_of(ymin, zmin);
  const Cell hi = cell_of(ymax, zmax);
  for (std::int64_t j = lo.j; j <= hi.j; ++j)
    for (std::int64_t i = lo.i; i <= hi.i; ++i)
      for (const std::uint32_t e : cells_[static_cast<std::size_t>(j * columns_ + i)]) {
        if (marks_[e] == mark_) continue;
        marks_[e] = mark_;
        visit(static_cast<std::size_t>(e));
      }
}

// Tests each pair once, by f > e. A triangle has no two edges without a common vertex, hence the
// minimum of 4.
bool OutlineIndex::self_crossing() const {
  const std::size_t n = points_.size();
  if (n < 4) return false;
  for (std::size_t e = 0; e < n; ++e) {
    const OutlinePoint a = start(e);
    const OutlinePoint b = end(e);
    bool found = false;
    for_edges_in(std::min(a.y, b.y), std::min(a.z, b.z), std::max(a.y, b.y), std::max(a.z, b.z), [&](std::size_t f) {
      if (found || f <= e) return;
      // Edges that follow each other share a vertex.
      if (f == e + 1 || (e == 0 && f == n - 1)) return;
      found = segments_cross(a, b, start(f), end(f));
    });
    if (found) return true;
  }
  return false;
}

// Walks the other outline's edges through this one's grid. An outline lying wholly inside the
// other gives false.
bool OutlineIndex::crosses(const OutlineIndex& other) const {
  for (std::size_t e = 0; e < other.points_.size(); ++e) {
    const OutlinePoint a = other.start(e);
    const OutlinePoint b = other.end(e);
    bool found = false;
    for_edges_in(std::min(a.y, b.y), std::min(a.z, b.z), std::max(a.y, b.y), std::max(a.z, b.z), [&](std::size_t f) {
      if (!found) found = segments_cross(a, b, start(f), end(f));
    });
    if (found) return true;
  }
  return false;
}

// Even-odd rule: each edge met at a greater y flips the result. A point on the boundary may fall
// either way, so callers that care check the distance as well.
bool OutlineIndex::contains(double y, double z) const {
  if (points_.empty() || z < zmin_ || z > zmax_ || y > ymax_) return false;
  bool inside = false;
  // The edges that the half-line towards increasing y may meet.
  for_edges_in(y, z, ymax_, z, [&](std::size_t e) {
    const OutlinePoint a = start(e);
    const OutlinePoint b = end(e);
    // Half-open in z, so a vertex at height z shared by a rising pair of edges counts once, and
    // horizontal edges never count, which also keeps the division below from a zero divisor.
    const bool counts = (a.z <= z && b.z > z) || (a.z > z && b.z <= z);
    if (!counts) return;
    const double t = (z - a.z) / (b.z - a.z);
    const double yc = a.y + t * (b.y - a.y);
    if (y < yc) inside = !inside;
  });
  return inside;
}

// The result is capped: limit means that no edge is nearer than limit, not that one lies at that
// distance. An empty outline gives limit.
double OutlineIndex::distance_below(double y, double z, double limit) const {
  double best = limit;
  const OutlinePoint p{y, z};
  for_edges_in(y - limit, z - limit, y + limit, z + limit,
               [&](std::size_t e) { best = std::min(best, point_segment_distance(p, start(e), end(e))); });
  return best;
}

double OutlineIndex::segment_distance_below(const OutlinePoint& a, const OutlinePoint& b, double limit) const {
  double best = limit;
  for_edges_in(std::min(a.y, b.y) - limit, std::min(a.z, b.z) - limit, std::max(a.y, b.y) + limit,
               std::max(a.z, b.z) + limit,
               [&](std::size_t e) { best = std::min(best, segments_distance(a, b, start(e), end(e))); });
  return best;
}

// With a tolerance of 0.01, a point 0.004 from an edge is neither strictly inside nor strictly
// outside.
bool OutlineIndex::strictly_inside(double y, double z, double tolerance) const {
  return distance_below(y, z, tolerance) >= tolerance && contains(y, z);
}

bool OutlineIndex::strictly_outside(double y, double z, double tolerance) const {
  return distance_below(y, z, tolerance) >= tolerance && !contains(y, z);
}

// Squares sharing just a side don't overlap: no edges cross, no probed point is strictly inside,
// and the far corners fail outline_within.
bool outlines_overlap(const OutlineIndex& a, const OutlineIndex& b, double tolerance) {
  if (a.size() < 3 || b.size() < 3) return false;
  if (boxes_apart(box_of(a.points()), box_of(b.points()), tolerance)) return false;
  if (a.crosses(b)) return true;
  const auto inside = [tolerance](const OutlineIndex& polygon) {
    return [&polygon, tolerance](const OutlinePoint& p) { return polygon.strictly_inside(p.y, p.z, tolerance); };
  };
  if (any_boundary_point(a, inside(b)) || any_boundary_point(b, inside(a))) return true;
  // Neither boundary enters the other: the polygons are apart, or one
  // polygon given twice.
  return outline_within(a, b, tolerance) && outline_within(b, a, tolerance);
}

// Contact with the outer boundary, or passing it by less than the tolerance, is still within; an
// empty inner outline is within any other.
bool outline_within(const OutlineIndex& inner, const OutlineIndex& outer, double tolerance) {
  if (outer.crosses(inner)) return false;
  return !any_boundary_point(inner,
                             [&](const OutlinePoint& p) { return outer.strictly_outside(p.y, p.z, tolerance); });
}

}  // namespace kvo
