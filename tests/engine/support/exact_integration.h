// The integration of a plane's efforts written for the tests, independent
// of the engine's, under any law given as a closed formula: convex polygons
// of a material cut into strips along the strain gradient and integrated by
// a Gauss-Legendre rule exact for the polynomials met on each strip, bars
// point by point.
//
// A plane d is (e0, kz, ky): the strain at (y, z) is e0 + kz z - ky y. The
// efforts are (N, My, Mz), with My the sum of f z and Mz of -f y.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/support/mechanics_test_support.h"

namespace kvo::testing {

using Plan = std::array<double, 3>;
using Efforts = std::array<double, 3>;

// Gauss-Legendre of 5 points on [-1, 1]: exact up to degree 9.
inline constexpr std::array<double, 5> GAUSS_X5 = {-0.9061798459386640, -0.5384693101056831, 0.0,
                                                   0.5384693101056831, 0.9061798459386640};
inline constexpr std::array<double, 5> GAUSS_W5 = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                                   0.4786286704993665, 0.2369268850561891};

// Adds the efforts of a convex polygon (counter-clockwise) whose stress is
// sigma(strain), a law that is one polynomial between its kinks `coudes`
// (strains). With g the strain gradient in (y, z) and u the coordinate along
// it, the strain depends on u alone; the chord of the polygon at u has a
// length and a middle that are affine on each strip between vertices, so
// the integrands are polynomials there once the strips are also cut at the
// kinks.
template <class Loi>
void AjouterPolygone(const Points& poly, const Plan& d, const Loi& sigma, std::initializer_list<double> coudes,
                     Efforts& e) {
  const double gy = -d[2], gz = d[1];
  const double g = std::hypot(gy, gz);
  if (g == 0.0) {
    // Uniform strain: area and first moments of the polygon.
    double a = 0.0, sy = 0.0, sz = 0.0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const auto& p = poly[i];
      const auto& q = poly[(i + 1) % poly.size()];
      const double c = p[0] * q[1] - q[0] * p[1];
      a += c / 2.0;
      sy += (p[0] + q[0]) * c / 6.0;
      sz += (p[1] + q[1]) * c / 6.0;
    }
    const double s = sigma(d[0]);
    e[0] += s * a;
    e[1] += s * sz;
    e[2] -= s * sy;
    return;
  }
  const std::array<double, 2> n = {gy / g, gz / g};  // along the gradient
  const std::array<double, 2> t = {-n[1], n[0]};     // across it
  std::vector<double> coupures;
  for (const auto& p : poly) coupures.push_back(p[0] * n[0] + p[1] * n[1]);
  const double umin = *std::min_element(coupures.begin(), coupures.end());
  const double umax = *std::max_element(coupures.begin(), coupures.end());
  for (const double eps : coudes) {
    const double u = (eps - d[0]) / g;
    if (u > umin && u < umax) coupures.push_back(u);
  }
  std::sort(coupures.begin(), coupures.end());
  for (std::size_t k = 0; k + 1 < coupures.size(); ++k) {
    const double u0 = coupures[k], u1 = coupures[k + 1];
    if (!(u1 > u0)) continue;
    for (std::size_t q = 0; q < GAUSS_X5.size(); ++q) {
      const double u = (u0 + u1) / 2.0 + (u1 - u0) / 2.0 * GAUSS_X5[q];
      const double w = GAUSS_W5[q] * (u1 - u0) / 2.0;
      // The chord at u: the smallest and largest v where edges cross u.
      double vmin = 1e300, vmax = -1e300;
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const auto& p = poly[i];
        const auto& r = poly[(i + 1) % poly.size()];
        const double up = p[0] * n[0] + p[1] * n[1], ur = r[0] * n[0] + r[1] * n[1];
        if ((up - u) * (ur - u) > 0.0 || up == ur) continue;
        const double l = (u - up) / (ur - up);
        const double v = (p[0] + l * (r[0] - p[0])) * t[0] + (p[1] + l * (r[1] - p[1])) * t[1];
        vmin = std::min(vmin, v);
        vmax = std::max(vmax, v);
      }
      if (!(vmax > vmin)) continue;
      const double largeur = vmax - vmin;
      const double milieu = (vmax + vmin) / 2.0;
      const double f = sigma(d[0] + g * u) * largeur * w;
      // The point (u, milieu) back in (y, z).
      const double y = u * n[0] + milieu * t[0];
      const double z = u * n[1] + milieu * t[1];
      e[0] += f;
      e[1] += f * z;
      e[2] -= f * y;
    }
  }
}

// Adds the efforts of a bar of the given area at (y, z) whose stress is
// sigma(strain).
template <class Loi>
void AjouterBarre(double y, double z, double aire, const Plan& d, const Loi& sigma, Efforts& e) {
  const double f = aire * sigma(d[0] + d[1] * z - d[2] * y);
  e[0] += f;
  e[1] += f * z;
  e[2] -= f * y;
}

}  // namespace kvo::testing
