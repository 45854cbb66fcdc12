/*
 * Locates a point relative to a boundary given as a chain of edges, by a signed distance and by
 * the extreme crossings of a line through the point. The distance takes its size from the nearest
 * segment and its sign from the angle test, while the ray trace solves one crossing of two lines
 * per edge and keeps the outermost parameters. The loops take their edge count from nombre_cotes,
 * so a table without a readable edge leaves the starting values in place.
 */
#include "checks/polygon.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/channel.h"

namespace kvo {
namespace {

constexpr double PI = 3.141592653589793;
constexpr double DEUX_PI = 6.283185307179586;

void controler_forme(const SvgTable& pts) {
  if (pts.columns() != 2) console().list({"Pb : ce n'est pas un polygone comme espere."});
  if (pts.rows() < 3) console().list({"Pb : polygone degeneré non traité."});
}

// Point i of the polygon (0-based row).
PointPlan sommet(const SvgTable& pts, std::size_t i) { return {pts(i, 0), pts(i, 1)}; }

// The number of edges: one per pair of consecutive rows; a table without a
// second column has none that can be read.
std::size_t nombre_cotes(const SvgTable& pts) {
  if (pts.columns() < 2 || pts.rows() < 2) return 0;
  return pts.rows() - 1;
}

}  // namespace

void LOC_DISTSEG(const PointPlan& x, const PointPlan& a, const PointPlan& b, double& d) {
  const double abx = b[0] - a[0];
  const double aby = b[1] - a[1];
  // t places the projection of X on the line AB, 0 at A and 1 at B. With A = (0, 0), B = (4, 0)
  // and X = (6, 0), t = 24 / 16 = 1.5, so the distance is taken to B and is 2.
  const double t = ((x[0] - a[0]) * abx + (x[1] - a[1]) * aby) / (abx * abx + aby * aby);
  if (t <= 0.0) {
    d = std::hypot(x[0] - a[0], x[1] - a[1]);
  } else if (t >= 1.0) {
    d = std::hypot(x[0] - b[0], x[1] - b[1]);
  } else {
    d = std::hypot(x[0] - (a[0] + t * abx), x[1] - (a[1] + t * aby));
  }
}

void LOC_ISINPOLYGONE(const PointPlan& x, const SvgTable& pts, bool& inside) {
  controler_forme(pts);
  inside = false;
  double somme = 0.0;
  for (std::size_t i = 0; i < nombre_cotes(pts); ++i) {
    const PointPlan p = sommet(pts, i);
    const PointPlan q = sommet(pts, i + 1);
    const double ux = p[0] - x[0], uy = p[1] - x[1];
    const double vx = q[0] - x[0], vy = q[1] - x[1];
    if (std::hypot(ux, uy) == 0.0 || std::hypot(vx, vy) == 0.0) return;
    double delta = std::atan2(vy, vx) - std::atan2(uy, ux);
    // A difference of two atan2 angles can be a full turn off when the edge crosses the negative x
    // axis. From 3.0 to -3.0 it is -6.0, brought back to about 0.283, the angle really swept.
    if (delta > PI) {
      delta -= DEUX_PI;
    } else if (delta <= -PI) {
      delta += DEUX_PI;
    }
    somme += delta;
  }
  // Around a closed polygon the sum is near 0 outside and near plus or minus 2 pi inside a simple
  // one, so 1.0 separates the two and the absolute value makes the orientation irrelevant.
  inside = !(std::fabs(somme) < 1.0);
}

void LOC_DISTANCEPOLYGONE(const PointPlan& x, const SvgTable& pts, double& d) {
  controler_forme(pts);
  d = 0.0;
  bool inside = false;
  LOC_ISINPOLYGONE(x, pts, inside);
  double m = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < nombre_cotes(pts); ++i) {
    double di = 0.0;
    LOC_DISTSEG(x, sommet(pts, i), sommet(pts, i + 1), di);
    if (di < m) m = di;  // a NaN never replaces the minimum
  }
  d = inside ? -m : m;
}

void LOC_INTERSECT_DEUX_DROITES(const PointPlan& a1, const PointPlan& a2, const PointPlan& b1, const PointPlan& b2,
                                double& s, double& t, bool& parallel) {
  s = 0.0;
  t = 0.0;
  const double da1 = a2[0] - a1[0], da2 = a2[1] - a1[1];
  const double db1 = b2[0] - b1[0], db2 = b2[1] - b1[1];
  const double w1 = b1[0] - a1[0], w2 = b1[1] - a1[1];
  // The determinant is the cross product of the directions. For (0, 0)-(2, 0) and (1, -1)-(1, 1)
  // it is 4, giving s = t = 0.5. The threshold is absolute, so it depends on the lengths as well
  // as the angle.
  const double det = da1 * db2 - db1 * da2;
  if (std::fabs(det) < 1e-10) {
    parallel = true;
    return;
  }
  s = (db2 * w1 - db1 * w2) / det;
  t = -(da1 * w2 - da2 * w1) / det;
  parallel = false;
}

void LOC_RAYTRACEPOLYGONE(const PointPlan& x, const PointPlan& dir, const SvgTable& pts, std::array<double, 2>& t,
                          std::array<bool, 2>& found) {
  t = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  found = {false, false};
  controler_forme(pts);
  const PointPlan x2{x[0] + dir[0], x[1] + dir[1]};
  for (std::size_t i = 0; i < nombre_cotes(pts); ++i) {
    double s = 0.0, ti = 0.0;
    bool parallel = true;
    LOC_INTERSECT_DEUX_DROITES(sommet(pts, i), sommet(pts, i + 1), x, x2, s, ti, parallel);
    // The edge is widened by 1e-10 at both ends, so that a crossing at a
    // vertex is seen by both edges that meet there.
    if (!parallel && s >= -1e-10 && s <= 1.0000000001) {
      if (!found[0]) {
        found[0] = true;
        t[0] = ti;
      } else if (!found[1]) {
        // A crossing within 1e-4 of the first counts as the same one. Parameters 1, 1.00005, 3, -2
        // thus end as -2 and 3.
        if (std::fabs(ti - t[0]) > 1e-4) {
          found[1] = true;
          t[1] = ti;
        }
      } else {
        if (ti < t[0]) t[0] = ti;
        if (ti > t[1]) t[1] = ti;
      }
    }
    // Restoring the order after each edge is what lets the branch above treat t[0] as the minimum
    // and t[1] as the maximum.
    if (found[0] && found[1] && t[0] > t[1]) std::swap(t[0], t[1]);
  }
}

}  // namespace kvo
