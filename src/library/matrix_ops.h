// Matrix products, transposition and extraction.
//
// Matrices are stored by columns: element (i, j) of a matrix of R rows is at
// position i + (j - 1)·R from 1, R being the row count that the integer
// arguments give. Single-precision variants compute in single precision,
// with no wider accumulator. A call whose arrays are too small for the
// shapes it is given writes nothing. The written matrix must not share
// storage with a matrix read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "library/vector_ops.h"

namespace kvo {

namespace numeric_detail {

// Position from 0 of element (i, j), counted from 1, in a matrix of r rows.
inline std::size_t pos(std::int64_t i, std::int64_t j, std::int64_t r) {
  return static_cast<std::size_t>(i - 1 + (j - 1) * r);
}

// A(L×N) = op(B)·op(C) with M terms per sum: op(B) is Bᵀ when b_t (B then
// M×L), op(C) is Cᵀ when c_t (C then N×M). Partial sums are stored into A.
template <class T>
void produit(std::span<T> A, std::span<const T> B, std::span<const T> C, std::int32_t L, std::int32_t M,
             std::int32_t N, bool b_t, bool c_t) {
  if (L <= 0 || N <= 0) return;
  const std::int64_t l = L, m = M, n = N;
  const std::int64_t termes = m > 0 ? m : 0;
  if (!contient(A.size(), l * n) || !contient(B.size(), l * termes) || !contient(C.size(), termes * n)) return;
  for (std::int64_t i = 1; i <= l; ++i) {
    for (std::int64_t j = 1; j <= n; ++j) {
      T& a = A[pos(i, j, l)];
      a = 0;
      for (std::int64_t k = 1; k <= termes; ++k) {
        const T b = b_t ? B[pos(k, i, m)] : B[pos(i, k, l)];
        const T c = c_t ? C[pos(j, k, n)] : C[pos(k, j, m)];
        a = a + b * c;
      }
    }
  }
}

// A(M×N) = Bᵀ, B being N×M.
template <class T>
void transpose(std::span<T> A, std::span<const T> B, std::int32_t M, std::int32_t N) {
  if (M <= 0 || N <= 0) return;
  const std::int64_t m = M, n = N;
  if (!contient(A.size(), m * n) || !contient(B.size(), m * n)) return;
  for (std::int64_t i = 1; i <= m; ++i)
    for (std::int64_t j = 1; j <= n; ++j) A[pos(i, j, m)] = B[pos(j, i, n)];
}

// TABE(i, j) = TABS(r0 + i - 1, c0 + j - 1), i = 1..Q, j = 1..R; TABS has P
// rows and at least c0 + R - 1 columns, TABE has QE rows.
template <class T>
void copie_bloc(std::span<const T> TABS, std::int32_t P, std::span<T> TABE, std::int32_t QE, std::int32_t Q,
                std::int32_t R, std::int32_t c0, std::int32_t r0) {
  if (Q <= 0 || R <= 0) return;
  const std::int64_t p = P, qe = QE, q = Q, r = R;
  if (r0 < 1 || c0 < 1 || r0 + q - 1 > p || q > qe) return;
  if (!contient(TABS.size(), p * (c0 + r - 1)) || !contient(TABE.size(), qe * r)) return;
  for (std::int64_t j = 1; j <= r; ++j)
    for (std::int64_t i = 1; i <= q; ++i) TABE[pos(i, j, qe)] = TABS[pos(r0 + i - 1, c0 + j - 1, p)];
}

// TABC (N×N) from the packed upper triangle TABT: element (i, j), i <= j, at
// position i + j·(j - 1)/2; zeros below the diagonal.
template <class T>
void extraction_triangulaire_sup(std::span<T> TABC, std::span<const T> TABT, std::int32_t N) {
  if (N <= 0) return;
  const std::int64_t n = N;
  if (!contient(TABC.size(), n * n) || !contient(TABT.size(), n * (n + 1) / 2)) return;
  for (std::size_t k = 0; k < static_cast<std::size_t>(n * n); ++k) TABC[k] = 0;
  std::size_t compteur = 0;
  for (std::int64_t j = 1; j <= n; ++j)
    for (std::int64_t i = 1; i <= j; ++i) TABC[pos(i, j, n)] = TABT[compteur++];
}

}  // namespace numeric_detail

// Products A = B·C, B·Cᵀ, Bᵀ·C, Bᵀ·Cᵀ; A is L×N, each sum has M terms.
inline void UTI_PRODUIT_MATRICE_A_B_D(std::span<double> A, std::span<const double> B, std::span<const double> C, std::int32_t L, std::int32_t M, std::int32_t N) { numeric_detail::produit<double>(A, B, C, L, M, N, false, false); }
inline void UTI_PRODUIT_MATRICE_A_B_S(std::span<float> A, std::span<const float> B, std::span<const float> C, std::int32_t L, std::int32_t M, std::int32_t N) { numeric_detail::produit<float>(A, B, C, L, M, N, false, false); }
inline void UTI_PRODUIT_MATRICE_A_BT_D(std::span<double> A, std::span<const double> B, std::span<const double> C, std::int32_t L, std::int32_t M, std::int32_t N) { numeric_detail::produit<double>(A, B, C, L, M, N, false, true); }
inline void UTI_PRODUIT_MATRICE_A_BT_S(std::span<float> A, std::span<const float> B, std::span<const float> C, std::int32_t L, std::int32_t M, std::int32_t N) { numeric_detail::produit<float>(A, B, C, L, M, N, false, true); }
inline void UTI_PRODUIT_MATRICE_AT_B_D(std::span<double> A, std::span<const double> B, std::span<const double> C, std::int32_t L, std::int32_t M, std::int32_t N) { numeric_detail::produit<double>(A, B, C, L, M, N, true, false); }
inline void UTI_PRODUIT_MATRICE_AT_B_S(std::span<float> A, std::span<const float> B, std::span<const float> C, std::int32_t L, std::int32_t M, std::int32_t N) { numeric_detail::produit<float>(A, B, C, L, M, N, true, false); }
inline void UTI_PRODUIT_MATRICE_T_AB_D(std::span<double> A, std::span<const double> B, std::span<const double> C, std::int32_t L, std::int32_t M, std::int32_t N) { numeric_detail::produit<double>(A, B, C, L, M, N, true, true); }
inline void UTI_PRODUIT_MATRICE_T_AB_S(std::span<float> A, std::span<const float> B, std::span<const float> C, std::int32_t L, std::int32_t M, std::int32_t N) { numeric_detail::produit<float>(A, B, C, L, M, N, true, true); }

// A (M×N) = transpose of B (N×M).
inline void UTI_TRANSPOSE_MATRICE_S(std::span<float> A, std::span<const float> B, std::int32_t M, std::int32_t N) { numeric_detail::transpose<float>(A, B, M, N); }
inline void UTI_TRANSPOSE_MATRICE_D(std::span<double> A, std::span<const double> B, std::int32_t M, std::int32_t N) { numeric_detail::transpose<double>(A, B, M, N); }

// B (Q×R) into the first Q rows of A (P×R); rows Q + 1..P of A are kept.
inline void UTI_TRANSFERT_MATRICE_S(std::span<float> A, std::span<const float> B, std::int32_t P, std::int32_t Q, std::int32_t R) { numeric_detail::copie_bloc<float>(B, Q, A, P, Q, R, 1, 1); }
// TABE (Q×R) = the first Q rows of TABS (P×R).
inline void UTI_EXTRACTION_SS_MATRICE_S(std::span<const float> TABS, std::span<float> TABE, std::int32_t P, std::int32_t Q, std::int32_t R) { numeric_detail::copie_bloc<float>(TABS, P, TABE, Q, Q, R, 1, 1); }
// TABE (Q×R) = the block of TABS (P rows) from column c0 and row r0 (the column first).
inline void UTI_EXTRACTION_SS_MATRICE_P_S(std::span<const float> TABS, std::span<float> TABE, std::int32_t P, std::int32_t Q, std::int32_t R, std::int32_t c0, std::int32_t r0) { numeric_detail::copie_bloc<float>(TABS, P, TABE, Q, Q, R, c0, r0); }
inline void UTI_EXTRACTION_SS_MATRICE_P_E(std::span<const std::int32_t> TABS, std::span<std::int32_t> TABE, std::int32_t P, std::int32_t Q, std::int32_t R, std::int32_t c0, std::int32_t r0) { numeric_detail::copie_bloc<std::int32_t>(TABS, P, TABE, Q, Q, R, c0, r0); }

// TABC (N×N) unpacked from the packed upper triangle TABT (N·(N + 1)/2 elements).
inline void UTI_EXTRACTION_TRIANGULAIRE_SUP_S(std::span<float> TABC, std::span<const float> TABT, std::int32_t N) { numeric_detail::extraction_triangulaire_sup<float>(TABC, TABT, N); }
inline void UTI_EXTRACTION_TRIANGULAIRE_SUP_D(std::span<double> TABC, std::span<const double> TABT, std::int32_t N) { numeric_detail::extraction_triangulaire_sup<double>(TABC, TABT, N); }

}  // namespace kvo
