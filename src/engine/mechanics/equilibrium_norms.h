// The squared norms of efforts and residuals that the equilibrium's
// searches (equilibrium.cpp) and its check of a residual by the section's
// scales (equilibrium_scales.cpp) take alike: divided by the power of two of
// the efforts' scale (EFF_ECHELLE_NORMES), so that none underflows, and the
// residual below which the doubles tell nothing from zero.
#pragma once

#include <array>
#include <limits>

namespace kvo {

// The tolerance on the squared residual for zero target efforts is the
// precision squared times this.
inline constexpr double FACTEUR_TOLERANCE_NULLE = 1e-6;

// A residual within this many of the smallest denormals is balanced: the
// efforts of a plane, sums of products each rounded to that unit, are no
// finer. Nothing beside the tolerance of efforts above some 1E-315.
inline constexpr double RESIDU_INDISCERNABLE = 1024.0;

inline double LOC_NORME2(const std::array<double, 3>& v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

// The residual that the doubles cannot tell from zero, divided by the scale.
inline double LOC_RESIDU_INDISCERNABLE(double echelle) {
  return RESIDU_INDISCERNABLE * (std::numeric_limits<double>::denorm_min() / echelle);
}

// The squared norm of v divided by the scale.
inline double LOC_NORME2(const std::array<double, 3>& v, double echelle) {
  if (echelle == 1.0) return LOC_NORME2(v);
  return LOC_NORME2({v[0] / echelle, v[1] / echelle, v[2] / echelle});
}

}  // namespace kvo
