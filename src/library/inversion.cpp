/*
 * Inverts matrices in place by Gauss-Jordan elimination and compares vector norms for a
 * convergence test. The symmetric routine unpacks its triangle into S, passes S to the general
 * routine and packs the result, so both share one pivot rule and report failure through the
 * determinant. K records which original row sits at each position, and the last loop uses it to
 * restore the order.
 */
#include "library/inversion.h"

#include <cmath>
#include <utility>

#include "library/matrix_ops.h"
#include "library/vector_ops.h"

namespace kvo {

namespace {

using numeric_detail::contient;
using numeric_detail::pos;

constexpr double SEUIL_PIVOT_INVERSION = 1.0E-13;

// Position from 0 of element (i, j) of a packed symmetric matrix.
std::size_t LOC_POSITION_SYMETRIQUE(std::int64_t i, std::int64_t j) {
  // Column t ends at t·(t + 1)/2 and the element lies |i - j| places before that end: (2, 3) and
  // (3, 2) both give 6 - 1 - 1 = 4.
  const std::int64_t t = std::max(i, j);
  return static_cast<std::size_t>(t * (t + 1) / 2 - std::abs(i - j) - 1);
}

}  // namespace

void UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(std::span<double> VP, std::int32_t N, std::int32_t M,
                                            std::span<std::int32_t> K, double& determinant) {
  const std::int64_t n = N, m = M;
  if (n < 1 || m < n || !contient(VP.size(), m * (n - 1) + n) || !contient(K.size(), n)) {
    determinant = 0.0;
    return;
  }
  const auto a = [&](std::int64_t i, std::int64_t j) -> double& { return VP[pos(i, j, m)]; };
  const auto k = [&](std::int64_t i) -> std::int32_t& { return K[static_cast<std::size_t>(i - 1)]; };
  determinant = 1.0;
  for (std::int64_t i = 1; i <= n; ++i) k(i) = static_cast<std::int32_t>(i);

  for (std::int64_t l = 1; l <= n; ++l) {
    // The first acceptable element of column l, or row N.
    std::int64_t p = l;
    while (p < n && !(std::abs(a(p, l)) > SEUIL_PIVOT_INVERSION)) ++p;
    const double h = a(p, l);
    // The negated test also refuses a pivot that is not a number. VP is then left partly reduced,
    // so only the determinant is meaningful.
    if (!(std::abs(h) > SEUIL_PIVOT_INVERSION)) {
      determinant = 0.0;
      return;
    }
    determinant = determinant * h;
    if (p != l) {
      std::swap(k(l), k(p));
      for (std::int64_t c = 1; c <= n; ++c) std::swap(a(l, c), a(p, c));
      determinant = -determinant;
    }
    const double r = 1.0 / h;
    // The inverse is built in the place of the eliminated column: this 1 becomes 1/h, and the 0
    // set in each other row becomes -w/h.
    a(l, l) = 1.0;
    for (std::int64_t c = 1; c <= n; ++c) a(l, c) = a(l, c) * r;
    for (std::int64_t row = 1; row <= n; ++row) {
      if (row == l) continue;
      const double w = a(row, l);
      a(row, l) = 0.0;
      for (std::int64_t c = 1; c <= n; ++c) a(row, c) = a(row, c) - w * a(l, c);
    }
  }
  // The row exchanges become column exchanges of the inverse.
  for (std::int64_t j = 1; j <= n; ++j) {
    std::int64_t f = j;
    while (f <= n && k(f) != j) ++f;
    if (f > n || f == j) continue;
    // With K = (2, 3, 1), columns 1 and 3 are exchanged, then 2 and 3. K(j) is not rewritten
    // because later searches start beyond j.
    k(f) = k(j);
    for (std::int64_t row = 1; row <= n; ++row) std::swap(a(row, j), a(row, f));
  }
}

void UTI_INVERSION_MATRICE_SYMETRIQUE_D(std::span<const double> VPI, std::int32_t N, std::span<std::int32_t> K,
                                        double& determinant, std::span<double> S, std::span<double> VPS) {
  const std::int64_t n = N;
  if (n < 1 || !contient(VPI.size(), n * (n + 1) / 2) || !contient(VPS.size(), n * (n + 1) / 2) ||
      !contient(S.size(), n * n)) {
    determinant = 0.0;
    return;
  }
  for (std::int64_t i = 1; i <= n; ++i)
    for (std::int64_t j = i; j <= n; ++j) {
      S[pos(i, j, n)] = VPI[LOC_POSITION_SYMETRIQUE(i, j)];
      S[pos(j, i, n)] = S[pos(i, j, n)];
    }
  UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(S, N, N, K, determinant);
  // This copy also runs after a failed inversion, so the determinant must be tested before VPS is
  // used.
  for (std::int64_t i = 1; i <= n; ++i)
    for (std::int64_t j = i; j <= n; ++j) VPS[LOC_POSITION_SYMETRIQUE(i, j)] = S[pos(i, j, n)];
}

std::int32_t UTI_CONVERGENCE_VECTEUR_D(std::span<const double> V, std::span<const double> DV,
                                       std::span<const double> DV0, std::int32_t N, double eps) {
  const double n_dv0 = numeric_detail::norme_euclidienne<double>(DV0, N);
  const double n_v = numeric_detail::norme_euclidienne<double>(V, N);
  const double n_dv = numeric_detail::norme_euclidienne<double>(DV, N);
  return eps * (n_v + n_dv) >= n_dv0 ? 0 : 1;
}

}  // namespace kvo
