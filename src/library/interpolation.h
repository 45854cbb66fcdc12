// Tabulated values and interpolation of plane curves through a few points.
//
// TAB holds 2 rows by N columns (abscissa, ordinate) stored by columns. A
// curve point is (x, y, dx/dt, dy/dt); only elements 3 and 4 of a tangent TG
// are read, so the result of one routine can be the tangent of the next, and
// the same array may be passed as TG and as P. The degree 2 and 3 routines
// solve one small system per coordinate by Gauss elimination; when a system
// has no solution (two equal parameter values) P is four NaN. Each routine
// writes its trace lines on the console.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "library/vector_ops.h"

namespace kvo {

namespace numeric_detail {

// Linear interpolation in the table, end ordinates held beyond its ends; an
// interval of equal abscissas gives its first ordinate; NaN when no interval
// holds the abscissa (not a number, abscissas out of order) or N < 1.
template <class T>
T valeur_tabulee(std::span<const T> TAB, std::int32_t N, T abscisse) {
  const std::size_t n = borne(N, {TAB.size() / 2});
  if (n == 0) return std::numeric_limits<T>::quiet_NaN();
  const auto x = [&](std::size_t i) { return TAB[2 * i]; };
  const auto y = [&](std::size_t i) { return TAB[2 * i + 1]; };
  if (abscisse < x(0)) return y(0);
  if (abscisse > x(n - 1)) return y(n - 1);
  if (n == 1) return y(0);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!(x(i) <= abscisse && abscisse <= x(i + 1))) continue;
    if (x(i + 1) == x(i)) return y(i);
    return y(i) + (y(i + 1) - y(i)) * (abscisse - x(i)) / (x(i + 1) - x(i));
  }
  return std::numeric_limits<T>::quiet_NaN();
}

}  // namespace numeric_detail

inline float UTI_VALEUR_TABULEE_S(std::span<const float> TAB, std::int32_t N, float ABSCISSE) { return numeric_detail::valeur_tabulee<float>(TAB, N, ABSCISSE); }
inline double UTI_VALEUR_TABULEE_D(std::span<const double> TAB, std::int32_t N, double ABSCISSE) { return numeric_detail::valeur_tabulee<double>(TAB, N, ABSCISSE); }

using PointCourbe = std::span<double, 4>;
using TangenteCourbe = std::span<const double, 4>;

// P = (XP(1), YP(1), 0, 0).
void UTI_INTERPOLATION_CONSTANTE(std::span<const double> XP, std::span<const double> YP, PointCourbe P);
// The line through points 1 and 2; the first point when |TP(2) − TP(1)| <= 0.01.
void UTI_INTERPOLATION_LINEAIRE(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP, double T, PointCourbe P);
// Parabola through points 1 to 3.
void UTI_INTERPOLATION_PAR_ARC_3PT(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP, double T, PointCourbe P);
// Parabola through points 1 and 2 with the tangent TG at point 1.
void UTI_INTERPOLATION_PAR_ARC_2PT_1TG(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP, TangenteCourbe TG, double T, PointCourbe P);
// Cubic through points 1 to 3 with, at point 3, the slope of the chord from point 2 to point 4.
void UTI_INTERPOLATION_CUB_ARC_3PT_1TG_O(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP, double T, PointCourbe P);
// Cubic through points 1 to 3 with, at point 2, the slope of the chord from point 1 to point 3.
void UTI_INTERPOLATION_CUB_ARC_3PT_1TG_E(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP, double T, PointCourbe P);
// Cubic through points 1 to 4.
void UTI_INTERPOLATION_CUB_ARC_4PT(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP, double T, PointCourbe P);
// Cubic through points 1 to 3 with the tangent TG at point 1.
void UTI_INTERPOLATION_CUB_ARC_3PT_1TG_EXTR(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP, TangenteCourbe TG, double T, PointCourbe P);
// Cubic through points 2 and 3 with the chord slopes (1 to 3) at point 2 and (2 to 4) at point 3.
void UTI_INTERPOLATION_CUB_ARC_2PT_2TG(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP, double T, PointCourbe P);

}  // namespace kvo
