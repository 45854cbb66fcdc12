#include "engine/mechanics/jacobi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace kvo {

namespace {

// 1e19 held in single precision: beyond it the rotation's tangent is taken
// from its asymptotic form.
constexpr double THETA_MAX = static_cast<double>(1e19f);

// An off-diagonal element this small against the root sum of squares of the
// matrix is rounding noise: no rotation can make it meaningfully smaller.
constexpr double ARRONDI_RELATIF = 16.0 * std::numeric_limits<double>::epsilon();

std::size_t LOC_INDEX(std::int32_t i, std::int32_t j, std::int32_t n) {
  return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
}

// The analysis has converged when the largest off-diagonal element is small
// against the scale of the matrix. That scale, the root of the sum of the
// elements, collapses to zero when the elements cancel out (a matrix whose
// rows sum to zero): then nothing but exact zeros would stop the rotations,
// so an element at the rounding level of the matrix also counts as converged.
bool LOC_CONVERGE(std::span<const double> a, std::int32_t n, double tolerance, double amax) {
  if (tolerance * RMS(a, n) >= amax) return true;
  double somme = 0.0;
  for (const double x : a.first(static_cast<std::size_t>(n) * static_cast<std::size_t>(n))) somme += x * x;
  return amax <= ARRONDI_RELATIF * std::sqrt(somme);
}

}  // namespace

double EFF_VP_MINIMALE_RIGIDITE(std::span<const double> rigidite, double tolerance, std::int32_t limite,
                                std::int32_t n) {
  if (n <= 0) return -std::numeric_limits<double>::max();
  const std::size_t taille = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  std::array<double, 9> a_petite{};
  std::array<double, 9> v_petite{};
  std::vector<double> a_grande;
  std::vector<double> v_grande;
  std::span<double> a(a_petite.data(), taille);
  std::span<double> v(v_petite.data(), taille);
  if (taille > a_petite.size()) {
    a_grande.resize(taille);
    v_grande.resize(taille);
    a = a_grande;
    v = v_grande;
  }
  for (std::size_t i = 0; i < taille; ++i) a[i] = rigidite[i];
  std::int32_t drapeau = 1;
  UTI_ANALYSE_SPECTRALE_MATRICE_SYMETRIQUE_JACOBIE(a, v, n, tolerance, limite, drapeau);
  if (drapeau != 0) return -std::numeric_limits<double>::max();
  double vp = a[0];
  for (std::int32_t i = 1; i < n; ++i) vp = std::min(vp, a[LOC_INDEX(i, i, n)]);
  return vp;
}

void UTI_ANALYSE_SPECTRALE_MATRICE_SYMETRIQUE_JACOBIE(std::span<double> a, std::span<double> v, std::int32_t n,
                                                      double tolerance, std::int32_t limite, std::int32_t& drapeau) {
  drapeau = 1;
  std::int32_t rotations = 0;
  INITIALV(v, n);
  if (n <= 1) {
    // A matrix of order 1 is its own eigenvalue.
    drapeau = 0;
    return;
  }
  std::int32_t p = 0;
  std::int32_t q = 0;
  double amax = 0.0;
  MAXPQ(a, n, p, q, amax);
  if (LOC_CONVERGE(a, n, tolerance, amax)) drapeau = 0;
  while (drapeau == 1 && rotations <= limite) {
    ++rotations;
    double c = 0.0;
    double s = 0.0;
    ZEROPQ(a, v, c, s, n, p, q);
    MAXPQ(a, n, p, q, amax);
    if (LOC_CONVERGE(a, n, tolerance, amax)) drapeau = 0;
  }
}

void INITIALV(std::span<double> v, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j) v[LOC_INDEX(i, j, n)] = i == j ? 1.0 : 0.0;
}

void MAXPQ(std::span<const double> a, std::int32_t n, std::int32_t& p, std::int32_t& q, double& amax) {
  p = 0;
  q = n - 1;
  amax = std::fabs(a[LOC_INDEX(0, n - 1, n)]);
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = i + 1; j < n; ++j)
      if (std::fabs(a[LOC_INDEX(i, j, n)]) > amax) {
        amax = std::fabs(a[LOC_INDEX(i, j, n)]);
        p = i;
        q = j;
      }
}

double RMS(std::span<const double> a, std::int32_t n) {
  double s = 0.0;
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j) s += a[LOC_INDEX(i, j, n)];
  return std::sqrt(std::fabs(s)) / static_cast<double>(n);
}

void ZEROPQ(std::span<double> a, std::span<double> v, double& c, double& s, std::int32_t n, std::int32_t p,
            std::int32_t q) {
  const std::size_t pp = LOC_INDEX(p, p, n);
  const std::size_t qq = LOC_INDEX(q, q, n);
  const std::size_t pq = LOC_INDEX(p, q, n);
  const double app = a[pp];
  const double aqq = a[qq];
  const double apq = a[pq];
  const double theta = (aqq - app) / (2.0 * apq);
  double t = theta < THETA_MAX ? 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0))
                               : 1.0 / std::fabs(2.0 * theta);
  if (theta < 0.0) t = -t;
  c = 1.0 / std::sqrt(t * t + 1.0);
  s = t * c;
  a[pq] = 0.0;
  a[LOC_INDEX(q, p, n)] = 0.0;
  a[pp] = c * c * app + s * s * aqq - 2.0 * c * s * apq;
  a[qq] = s * s * app + c * c * aqq + 2.0 * c * s * apq;
  for (std::int32_t i = 0; i < n; ++i) {
    if (i != p && i != q) {
      const double aip = a[LOC_INDEX(i, p, n)];
      const double aiq = a[LOC_INDEX(i, q, n)];
      const double nouveau_p = c * aip - s * aiq;
      const double nouveau_q = c * aiq + s * aip;
      a[LOC_INDEX(i, p, n)] = nouveau_p;
      a[LOC_INDEX(p, i, n)] = nouveau_p;
      a[LOC_INDEX(i, q, n)] = nouveau_q;
      a[LOC_INDEX(q, i, n)] = nouveau_q;
    }
    const double vip = v[LOC_INDEX(i, p, n)];
    const double viq = v[LOC_INDEX(i, q, n)];
    v[LOC_INDEX(i, p, n)] = c * vip - s * viq;
    v[LOC_INDEX(i, q, n)] = s * vip + c * viq;
  }
}

}  // namespace kvo
