// Search, rank, count and extreme values of lists.
//
// Positions are counted from 1; 0 means that nothing was found. _V_ routines
// look at a plain list of N elements, _T_ routines at the first row of a
// table of M rows and N columns stored by columns (element (1, j) at position
// 1 + (j - 1)·M). Reals compare exactly (0.0 equals -0.0, a NaN equals
// nothing); texts are equal when they differ only by trailing blanks. A
// count larger than the list is taken as the list's length. The integer
// vector routines UTI_RANG_VALEUR_V_E and UTI_RANG_VALEUR_MAXI_E are core's
// (core/ranking.h); the templates below agree with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "library/vector_ops.h"

namespace kvo {

namespace numeric_detail {

// The number of columns j = 1..n whose first element (1, j) lies in an array
// of the given size, for columns of m rows.
inline std::size_t colonnes(std::size_t taille, std::int32_t m, std::int32_t n) {
  if (m < 1 || n < 1) return 0;
  const std::size_t lignes = static_cast<std::size_t>(m);
  return std::min<std::size_t>(static_cast<std::size_t>(n), (taille + lignes - 1) / lignes);
}

// First column j (1..N) whose first element equals the value; 0 when none.
template <class T, class Value, class Equal>
std::int32_t rang_valeur(const Value& valeur, std::span<const T> V, std::int32_t M, std::int32_t N, Equal egal) {
  const std::size_t n = colonnes(V.size(), M, N);
  for (std::size_t j = 0; j < n; ++j)
    if (egal(V[j * static_cast<std::size_t>(M)], valeur)) return static_cast<std::int32_t>(j + 1);
  return 0;
}

// Number of columns j (1..N) whose first element equals the value.
template <class T, class Value, class Equal>
std::int32_t nb_valeurs(const Value& valeur, std::span<const T> V, std::int32_t M, std::int32_t N, Equal egal) {
  const std::size_t n = colonnes(V.size(), M, N);
  std::int32_t nb = 0;
  for (std::size_t j = 0; j < n; ++j)
    if (egal(V[j * static_cast<std::size_t>(M)], valeur)) ++nb;
  return nb;
}

// The extreme of the first elements of columns 1..N: its last position
// (0 when none is a number or N < 1) and its value (the first element when
// none is a number; the lowest value of the type for a maximum of no element,
// the highest for a minimum).
template <class T>
std::pair<std::int32_t, T> extreme(std::span<const T> L, std::int32_t M, std::int32_t N, bool maximum) {
  const std::size_t n = colonnes(L.size(), M, N);
  if (n == 0) return {0, maximum ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max()};
  T m = L[0];
  std::int32_t rang = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const T x = L[j * static_cast<std::size_t>(M)];
    // Not beyond the running value and a number: equal elements move the
    // result to the later position.
    if ((maximum ? !(x < m) : !(x > m)) && !non_nombre(x)) {
      m = x;
      rang = static_cast<std::int32_t>(j + 1);
    }
  }
  return {rang, m};
}

template <class T>
bool egaux(const T& a, const T& b) {
  return a == b;
}

bool textes_egaux(const std::string& a, const std::string& b);

}  // namespace numeric_detail

// Position of a value, count of a value.
inline std::int32_t UTI_RANG_VALEUR_V_S(float valeur, std::span<const float> V, std::int32_t N) { return numeric_detail::rang_valeur<float>(valeur, V, 1, N, numeric_detail::egaux<float>); }
inline std::int32_t UTI_RANG_VALEUR_V_C(const std::string& valeur, std::span<const std::string> V, std::int32_t N) { return numeric_detail::rang_valeur<std::string>(valeur, V, 1, N, numeric_detail::textes_egaux); }
inline std::int32_t UTI_RANG_VALEUR_T_E(std::int32_t valeur, std::span<const std::int32_t> LVAL, std::int32_t M, std::int32_t N) { return numeric_detail::rang_valeur<std::int32_t>(valeur, LVAL, M, N, numeric_detail::egaux<std::int32_t>); }
inline std::int32_t UTI_RANG_VALEUR_T_C(const std::string& valeur, std::span<const std::string> LVAL, std::int32_t M, std::int32_t N) { return numeric_detail::rang_valeur<std::string>(valeur, LVAL, M, N, numeric_detail::textes_egaux); }
inline std::int32_t UTI_NB_VALEURS_V_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N) { return numeric_detail::nb_valeurs<std::int32_t>(valeur, V, 1, N, numeric_detail::egaux<std::int32_t>); }
inline std::int32_t UTI_NB_VALEURS_V_C(const std::string& valeur, std::span<const std::string> V, std::int32_t N) { return numeric_detail::nb_valeurs<std::string>(valeur, V, 1, N, numeric_detail::textes_egaux); }
inline std::int32_t UTI_NB_VALEURS_T_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t M, std::int32_t N) { return numeric_detail::nb_valeurs<std::int32_t>(valeur, V, M, N, numeric_detail::egaux<std::int32_t>); }

// Last position of the largest or smallest element; 0 when N <= 0.
inline std::int32_t UTI_RANG_VALEUR_MAXI_S(std::span<const float> LISTE, std::int32_t N) { return numeric_detail::extreme<float>(LISTE, 1, N, true).first; }
inline std::int32_t UTI_RANG_VALEUR_MAXI_D(std::span<const double> LISTE, std::int32_t N) { return numeric_detail::extreme<double>(LISTE, 1, N, true).first; }
inline std::int32_t UTI_RANG_VALEUR_MAXI_T_E(std::span<const std::int32_t> LISTE, std::int32_t M, std::int32_t N) { return numeric_detail::extreme<std::int32_t>(LISTE, M, N, true).first; }
inline std::int32_t UTI_RANG_VALEUR_MINI_E(std::span<const std::int32_t> LISTE, std::int32_t N) { return numeric_detail::extreme<std::int32_t>(LISTE, 1, N, false).first; }
inline std::int32_t UTI_RANG_VALEUR_MINI_S(std::span<const float> LISTE, std::int32_t N) { return numeric_detail::extreme<float>(LISTE, 1, N, false).first; }
inline std::int32_t UTI_RANG_VALEUR_MINI_D(std::span<const double> LISTE, std::int32_t N) { return numeric_detail::extreme<double>(LISTE, 1, N, false).first; }

// Largest or smallest value; with N <= 0 the lowest value of the type for a
// maximum and the highest for a minimum.
inline std::int32_t UTI_VALEUR_MAXI_E(std::span<const std::int32_t> LISTE, std::int32_t N) { return numeric_detail::extreme<std::int32_t>(LISTE, 1, N, true).second; }
inline float UTI_VALEUR_MAXI_S(std::span<const float> LISTE, std::int32_t N) { return numeric_detail::extreme<float>(LISTE, 1, N, true).second; }
inline double UTI_VALEUR_MAXI_D(std::span<const double> LISTE, std::int32_t N) { return numeric_detail::extreme<double>(LISTE, 1, N, true).second; }
inline std::int32_t UTI_VALEUR_MINI_E(std::span<const std::int32_t> LISTE, std::int32_t N) { return numeric_detail::extreme<std::int32_t>(LISTE, 1, N, false).second; }
inline float UTI_VALEUR_MINI_S(std::span<const float> LISTE, std::int32_t N) { return numeric_detail::extreme<float>(LISTE, 1, N, false).second; }
inline double UTI_VALEUR_MINI_D(std::span<const double> LISTE, std::int32_t N) { return numeric_detail::extreme<double>(LISTE, 1, N, false).second; }

// Following and preceding elements, in ascending order and in the order of
// absolute values (0, -1, 1, -2, 2, ...); positions, 0 when there is none.
std::int32_t UTI_POSITION_SUIVANT_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N);
std::int32_t UTI_POSITION_PRECEDENT_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N);
std::int32_t UTI_POSITION_SUIVANT_ABS_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N);
std::int32_t UTI_POSITION_PRECEDENT_ABS_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N);

// 2 strictly increasing, 1 increasing with equal neighbours, 0 not increasing.
std::int32_t UTI_TYPE_CROISSANCE_S(std::span<const float> T, std::int32_t N);

// Evenness by the single-precision test: exact for |I| < 2^25.
bool UTI_ENTIER_PAIR(std::int32_t I);

// Moves LIST(1..N) by k places (toward the end when k > 0); the places left
// behind keep their old contents.
void UTI_DECALE_LISTE_E(std::span<std::int32_t> LIST, std::int32_t k, std::int32_t N);

}  // namespace kvo
