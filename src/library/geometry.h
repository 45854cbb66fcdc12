// Plane and space geometry: distances, cross products, the angle between two
// half-planes, the line common to two planes, the elevation of a point on a
// plane through three points, intersections of segments and of lines.
//
// A vector of space is 3 reals (x, y, z), a point of the plane 2 reals; a
// 3×3 matrix is stored by columns. Angles are in radians. A search that finds
// nothing returns the point (H, H), H being the largest finite double.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "library/vector_ops.h"

namespace kvo {

// The not-found marker of the geometry and root routines.
inline constexpr double HUGE_INTROUVABLE = std::numeric_limits<double>::max();

namespace numeric_detail {

template <class T>
T distance(std::span<const T> PO1, std::span<const T> PO2, std::int32_t N) {
  const std::size_t n = borne(N, {PO1.size(), PO2.size()});
  T s = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const T d = PO2[i] - PO1[i];
    s = s + d * d;
  }
  return std::sqrt(s);
}

// W = U × V, component by component; W must not share storage with U or V.
template <class T>
void produit_vectoriel(std::span<T, 3> W, std::span<const T, 3> U, std::span<const T, 3> V) {
  W[0] = U[1] * V[2] - U[2] * V[1];
  W[1] = U[2] * V[0] - U[0] * V[2];
  W[2] = U[0] * V[1] - U[1] * V[0];
}

}  // namespace numeric_detail

// Distance between two points of N coordinates.
inline float UTI_DISTANCE_S(std::span<const float> PO1, std::span<const float> PO2, std::int32_t N) { return numeric_detail::distance<float>(PO1, PO2, N); }
inline double UTI_DISTANCE_D(std::span<const double> PO1, std::span<const double> PO2, std::int32_t N) { return numeric_detail::distance<double>(PO1, PO2, N); }
// Distance over the length of V1 (V2 at least as long).
inline double UEF_DISTANCE_POINTS(std::span<const double> V1, std::span<const double> V2) {
  return numeric_detail::distance<double>(V1, V2, static_cast<std::int32_t>(std::min<std::size_t>(V1.size(), INT32_MAX)));
}

// Cross products W = U × V (result last, or first).
inline void UTI_PRODUIT_V_SPATIAL_D(std::span<const double, 3> U, std::span<const double, 3> V, std::span<double, 3> W) { numeric_detail::produit_vectoriel<double>(W, U, V); }
inline void UTI_PRODUIT_V_SPATIAL_S(std::span<const float, 3> U, std::span<const float, 3> V, std::span<float, 3> W) { numeric_detail::produit_vectoriel<float>(W, U, V); }
inline void UTI_PRODUIT_VECTORIEL_3D_D(std::span<double, 3> W, std::span<const double, 3> U, std::span<const double, 3> V) { numeric_detail::produit_vectoriel<double>(W, U, V); }
inline void UTI_PRODUIT_VECTORIEL_3D_S(std::span<float, 3> W, std::span<const float, 3> U, std::span<const float, 3> V) { numeric_detail::produit_vectoriel<float>(W, U, V); }
// M (3×3) = k times the cross-product operator of V: M·w = k·(V × w).
void UTI_OP_PRODUIT_VECTORIEL_S(std::span<float, 9> M, std::span<const float, 3> V, std::int32_t k);

// Angle about A from the half-plane (A, V1) to the half-plane (A, V2), in [−π/2, 3π/2).
double UTI_ANGLE_2_PLANS_D(std::span<const double, 3> V1, std::span<const double, 3> V2, std::span<const double, 3> A);

// V: unit vector of the line common to the plane (V1P1, V2P1) and the plane
// (V1P2, V2P2); erreur 1 when neither system could be solved for the pivot
// threshold eps, 0 otherwise.
void UTI_VECTEUR_2_PLANS(std::span<float, 3> V, std::span<const float, 3> V1P1, std::span<const float, 3> V2P1,
                         std::span<const float, 3> V1P2, std::span<const float, 3> V2P2, float eps, std::int32_t& erreur);

// Elevation at COORPO of the plane through the three points of COORPL (2×3 by
// columns) at elevations Z; z1 within eps of point 1; NaN with erreur 1 when
// the plane gives no elevation there.
float UTI_COTE_POINT(std::span<const float, 6> COORPL, std::span<const float, 3> Z, std::span<const float, 2> COORPO,
                     float eps, std::int32_t& erreur);

// The point common to the segments [P1, P2] and [P3, P4], ends included, or (H, H).
std::array<double, 2> UEF_POINT_INTERSECTION_SEGMENTS(std::span<const double, 2> P1, std::span<const double, 2> P2,
                                                      std::span<const double, 2> P3, std::span<const double, 2> P4);
// The point common to the line (P1, P2) and the line (P3, P4), or (H, H).
std::array<double, 2> UEF_POINT_INTERSECTION_LIGNES(std::span<const double, 2> P1, std::span<const double, 2> P2,
                                                    std::span<const double, 2> P3, std::span<const double, 2> P4);

}  // namespace kvo
