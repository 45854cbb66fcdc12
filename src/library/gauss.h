// Gauss elimination with total pivoting (largest element of the remaining
// block), in single and double precision.
//
// MAT is the N×N matrix by columns and is destroyed; SMB holds the right-hand
// side on entry and the solution on success; PNT receives the column
// permutation. A pivot below the threshold ε sets the error flag and ends the
// call at once, leaving the arguments as the completed steps made them. A
// block holding no non-zero number has no pivot at all and is refused
// whatever ε is; so are arrays too small for N.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "library/matrix_ops.h"
#include "library/vector_ops.h"

namespace kvo {

namespace numeric_detail {

template <class T>
void resoudre_gauss(std::span<T> MAT, std::span<T> SMB, std::span<std::int32_t> PNT, std::int32_t N, T eps,
                    bool& erreur) {
  erreur = false;
  if (N <= 0) return;
  const std::int64_t n = N;
  if (!contient(MAT.size(), n * n) || !contient(SMB.size(), n) || !contient(PNT.size(), n)) {
    erreur = true;
    return;
  }
  const auto a = [&](std::int64_t i, std::int64_t j) -> T& { return MAT[pos(i, j, n)]; };
  const auto s = [&](std::int64_t i) -> T& { return SMB[static_cast<std::size_t>(i - 1)]; };
  for (std::int64_t l = 1; l <= n; ++l) PNT[static_cast<std::size_t>(l - 1)] = static_cast<std::int32_t>(l);

  for (std::int64_t j = 1; j <= n - 1; ++j) {
    T m = 0;
    std::int64_t p = 0, q = 0;
    for (std::int64_t i = j; i <= n; ++i)
      for (std::int64_t k = j; k <= n; ++k)
        if (std::abs(a(i, k)) > m) {  // the first of equal magnitudes wins; a NaN never
          p = i;
          q = k;
          m = std::abs(a(i, k));
        }
    if (p == 0 || !(m >= eps)) {
      erreur = true;
      return;
    }
    if (p != j) {
      for (std::int64_t c = 1; c <= n; ++c) std::swap(a(j, c), a(p, c));
      std::swap(s(j), s(p));
    }
    if (q != j) {
      for (std::int64_t r = 1; r <= n; ++r) std::swap(a(r, j), a(r, q));
      std::swap(PNT[static_cast<std::size_t>(j - 1)], PNT[static_cast<std::size_t>(q - 1)]);
    }
    for (std::int64_t i = j + 1; i <= n; ++i) {
      const T f = -(a(i, j) / a(j, j));
      for (std::int64_t l = j + 1; l <= n; ++l) a(i, l) = a(i, l) + f * a(j, l);
      s(i) = s(i) + f * s(j);
    }
  }
  // The last pivot: a zero is no pivot, whatever ε is.
  const T dernier = std::abs(a(n, n));
  if (!(dernier > 0) || !(dernier >= eps)) {
    erreur = true;
    return;
  }
  s(n) = s(n) / a(n, n);
  for (std::int64_t r = 1; r <= n - 1; ++r) {
    const std::int64_t i = n - r;  // rows N - 1 down to 1
    for (std::int64_t k = i + 1; k <= n; ++k) s(i) = s(i) - a(i, k) * s(k);
    s(i) = s(i) / a(i, i);
  }
  // Back to the original order of the unknowns, through column 1 of MAT.
  for (std::int64_t l = 1; l <= n; ++l) a(l, 1) = s(l);
  for (std::int64_t l = 1; l <= n; ++l) s(PNT[static_cast<std::size_t>(l - 1)]) = a(l, 1);
}

}  // namespace numeric_detail

// Solves MAT·x = SMB; erreur is true when a pivot is refused (no solution in SMB).
inline void UTI_RESOLVE_GAUSS_D(std::span<double> MAT, std::span<double> SMB, std::span<std::int32_t> PNT, std::int32_t N, double eps, bool& erreur) { numeric_detail::resoudre_gauss<double>(MAT, SMB, PNT, N, eps, erreur); }
inline void UTI_RESOLVE_GAUSS_S(std::span<float> MAT, std::span<float> SMB, std::span<std::int32_t> PNT, std::int32_t N, float eps, bool& erreur) { numeric_detail::resoudre_gauss<float>(MAT, SMB, PNT, N, eps, erreur); }

}  // namespace kvo
