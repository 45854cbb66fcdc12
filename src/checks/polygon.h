// Plane geometry of the interaction display: the signed distance from an
// effort point to the boundary of a diagram and the crossings of a line
// through it with that boundary.
//
// A polygon is a table of N rows and 2 columns (row i holds point i, x in
// column 0 and y in column 1). Edge i joins row i to row i + 1; there is no
// edge from the last row back to the first, so a closed polygon repeats its
// first point as its last row. A table of the wrong shape writes a warning
// line on the console and the routine goes on.
#pragma once

#include <array>

#include "report/svg_state.h"

namespace kvo {

using PointPlan = std::array<double, 2>;

// D = distance from X to the segment AB; not a number when A = B.
void LOC_DISTSEG(const PointPlan& x, const PointPlan& a, const PointPlan& b, double& d);

// INSIDE = X inside the polygon by the sum of the angles its edges sweep
// around X; false at once when X is a vertex.
void LOC_ISINPOLYGONE(const PointPlan& x, const SvgTable& pts, bool& inside);

// D = distance from X to the nearest edge, negative when X is inside; the
// largest double for a polygon without edge.
void LOC_DISTANCEPOLYGONE(const PointPlan& x, const SvgTable& pts, double& d);

// S and T of the crossing A1 + S (A2 - A1) = B1 + T (B2 - B1) of two lines,
// each through two points; PARALLEL (S = T = 0) when they do not cross.
void LOC_INTERSECT_DEUX_DROITES(const PointPlan& a1, const PointPlan& a2, const PointPlan& b1, const PointPlan& b2,
                                double& s, double& t, bool& parallel);

// The parameters t (in lengths of DIR, either sign) of the extreme crossings
// of the line X + t DIR with the edges: T[0] <= T[1] when both FOUND; a
// T whose FOUND is false holds a quiet NaN.
void LOC_RAYTRACEPOLYGONE(const PointPlan& x, const PointPlan& dir, const SvgTable& pts, std::array<double, 2>& t,
                          std::array<bool, 2>& found);

}  // namespace kvo
