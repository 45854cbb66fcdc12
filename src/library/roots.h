// Roots of equations: the real roots of a·x² + b·x + c by the closed formula,
// and the root of a caller's equation by the corrections it gives.
//
// x1 takes −√Δ, so it is the larger root when a < 0; a discriminant up to
// 1.0E-20 (taken in single precision) counts as one root; without a root x1
// and x2 are left as they were. A zero a leaves the linear equation b·x + c:
// one root −c/b, none when b is 0 too.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "library/geometry.h"

namespace kvo {

namespace numeric_detail {

template <class T>
void racines_polynome_2(T a, T b, T c, T& x1, T& x2, std::int32_t& nombre) {
  nombre = 0;
  if (a == 0) {
    if (b == 0) return;
    x1 = -(c / b);
    x2 = x1;
    nombre = 1;
    return;
  }
  const T delta = b * b - (static_cast<T>(4) * a) * c;
  if (!(delta >= 0)) return;
  if (delta <= static_cast<T>(1.0E-20f)) {
    nombre = 1;
    x1 = -((b / static_cast<T>(2)) / a);
    x2 = x1;
    return;
  }
  nombre = 2;
  const T racine = std::sqrt(delta);
  x1 = ((-b) - racine) / static_cast<T>(2) / a;
  x2 = ((-b) + racine) / static_cast<T>(2) / a;
}

}  // namespace numeric_detail

inline void UTI_RACINES_POLYNOME_2_S(float a, float b, float c, float& x1, float& x2, std::int32_t& nombre) { numeric_detail::racines_polynome_2<float>(a, b, c, x1, x2, nombre); }
inline void UTI_RACINES_POLYNOME_2_D(double a, double b, double c, double& x1, double& x2, std::int32_t& nombre) { numeric_detail::racines_polynome_2<double>(a, b, c, x1, x2, nombre); }

// Starting from the middle of [a, b], adds F(x) to x until F(x) < eps (at
// most n calls); returns that x when it lies in [a, b], HUGE_INTROUVABLE otherwise.
double UEF_RACINE_FONCTION(const std::function<double(double)>& F, double a, double b, std::int32_t n, double eps);

}  // namespace kvo
