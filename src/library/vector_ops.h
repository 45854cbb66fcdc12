// Elementary operations on vectors and arrays of N elements.
//
// Suffixes: _S single-precision reals, _D double-precision reals, _E 32-bit
// integers, _C texts of a fixed element length, _C1 single characters. Each
// family is one template computing in the element type (single-precision
// accumulators for _S, never a wider one); the named routines are thin
// wrappers. Loops run for i = 1..N: N <= 0 writes nothing. A count larger
// than an array is taken as the array's length, so no element outside an
// array is ever read or written. A written array may be the array read.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>

namespace kvo {

namespace numeric_detail {

// The number of elements a loop of n steps may touch in arrays of the given
// sizes: n bounded by the smallest size, 0 when n < 1.
inline std::size_t borne(std::int32_t n, std::initializer_list<std::size_t> tailles) {
  if (n < 1) return 0;
  std::size_t b = static_cast<std::size_t>(n);
  for (std::size_t t : tailles) b = std::min(b, t);
  return b;
}

// True when an array of the given size holds count elements (count may be a
// product of counts, computed in 64 bits).
inline bool contient(std::size_t taille, std::int64_t count) {
  return count <= 0 || static_cast<std::uint64_t>(count) <= taille;
}

// Not a number; false for every integer type.
template <class T>
bool non_nombre(T x) {
  if constexpr (std::is_floating_point_v<T>)
    return std::isnan(x);
  else
    return false;
}

template <class T>
void af(std::span<T> V2, T a, std::span<const T> V1, std::int32_t N) {
  const std::size_t n = borne(N, {V2.size(), V1.size()});
  for (std::size_t i = 0; i < n; ++i) V2[i] = V1[i] * a;
}

template <class T>
void po(std::span<T> V1, T a, std::int32_t N) {
  const std::size_t n = borne(N, {V1.size()});
  for (std::size_t i = 0; i < n; ++i) V1[i] = V1[i] * a;
}

template <class T>
void ad(std::span<T> V3, T a, std::span<const T> V2, T b, std::span<const T> V1, std::int32_t N) {
  const std::size_t n = borne(N, {V3.size(), V2.size(), V1.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const T p2 = V2[i] * a;
    const T p1 = V1[i] * b;
    V3[i] = p2 + p1;
  }
}

template <class T>
void cumul(std::span<T> V2, T a, std::span<const T> V1, std::int32_t N) {
  const std::size_t n = borne(N, {V2.size(), V1.size()});
  for (std::size_t i = 0; i < n; ++i) V2[i] = V2[i] + V1[i] * a;
}

template <class T>
void cumul_g(std::span<T> V2, T a, std::span<const T> V1, T b, std::int32_t N) {
  const std::size_t n = borne(N, {V2.size(), V1.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const T p2 = a * V2[i];
    const T p1 = b * V1[i];
    V2[i] = p2 + p1;
  }
}

template <class T>
void initialise(std::span<T> V, T valeur, std::int32_t N) {
  const std::size_t n = borne(N, {V.size()});
  for (std::size_t i = 0; i < n; ++i) V[i] = valeur;
}

template <class T>
void copier(std::span<T> A, std::span<const T> B, std::int32_t N) {
  const std::size_t n = borne(N, {A.size(), B.size()});
  for (std::size_t i = 0; i < n; ++i) A[i] = B[i];
}

template <class To, class From>
void convertir(std::span<const From> source, std::span<To> cible, std::int32_t N) {
  const std::size_t n = borne(N, {source.size(), cible.size()});
  for (std::size_t i = 0; i < n; ++i) cible[i] = static_cast<To>(source[i]);
}

template <class T>
T produit_scalaire(std::span<const T> V1, std::span<const T> V2, std::int32_t N) {
  const std::size_t n = borne(N, {V1.size(), V2.size()});
  T s = 0;
  for (std::size_t i = 0; i < n; ++i) s = s + V1[i] * V2[i];
  return s;
}

template <class T>
T norme_euclidienne(std::span<const T> V, std::int32_t N) {
  return std::sqrt(produit_scalaire<T>(V, V, N));
}

// Largest |V(i)|, from 0. keep_unless_smaller: the running value becomes
// |V(i)| unless |V(i)| < r (a NaN is taken and then replaced); otherwise it
// becomes |V(i)| when |V(i)| >= r (a NaN is never taken).
template <class T>
T plus_grande_valeur_absolue(std::span<const T> V, std::int32_t N, bool keep_unless_smaller) {
  const std::size_t n = borne(N, {V.size()});
  T r = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const T x = std::abs(V[i]);
    if (keep_unless_smaller ? !(x < r) : (x >= r)) r = x;
  }
  return r;
}

}  // namespace numeric_detail

// Linear combinations and scaling.
inline void UTI_AF_VECTEUR_S(std::span<float> V2, float a, std::span<const float> V1, std::int32_t N) { numeric_detail::af<float>(V2, a, V1, N); }
inline void UTI_AF_VECTEUR_D(std::span<double> V2, double a, std::span<const double> V1, std::int32_t N) { numeric_detail::af<double>(V2, a, V1, N); }
inline void UTI_PO_VECTEUR_S(std::span<float> V1, float a, std::int32_t N) { numeric_detail::po<float>(V1, a, N); }
inline void UTI_PO_VECTEUR_D(std::span<double> V1, double a, std::int32_t N) { numeric_detail::po<double>(V1, a, N); }
inline void UTI_PRODUIT_V_SCALAIRE_S(std::span<float> VECT, float a, std::int32_t N) { numeric_detail::po<float>(VECT, a, N); }
inline void UTI_PRODUIT_V_SCALAIRE_D(std::span<double> VECT, double a, std::int32_t N) { numeric_detail::po<double>(VECT, a, N); }
// V3(i) = V2(i)·a + V1(i)·b.
inline void UTI_AD_VECTEUR_S(std::span<float> V3, float a, std::span<const float> V2, float b, std::span<const float> V1, std::int32_t N) { numeric_detail::ad<float>(V3, a, V2, b, V1, N); }
inline void UTI_AD_VECTEUR_D(std::span<double> V3, double a, std::span<const double> V2, double b, std::span<const double> V1, std::int32_t N) { numeric_detail::ad<double>(V3, a, V2, b, V1, N); }
// V2(i) = V2(i) + V1(i)·a.
inline void UTI_CUMUL_VECTEUR_S(std::span<float> V2, float a, std::span<const float> V1, std::int32_t N) { numeric_detail::cumul<float>(V2, a, V1, N); }
inline void UTI_CUMUL_VECTEUR_D(std::span<double> V2, double a, std::span<const double> V1, std::int32_t N) { numeric_detail::cumul<double>(V2, a, V1, N); }
// V2(i) = a·V2(i) + b·V1(i).
inline void UTI_CUMUL_G_VECTEUR_S(std::span<float> V2, float a, std::span<const float> V1, float b, std::int32_t N) { numeric_detail::cumul_g<float>(V2, a, V1, b, N); }
inline void UTI_CUMUL_G_VECTEUR_D(std::span<double> V2, double a, std::span<const double> V1, double b, std::int32_t N) { numeric_detail::cumul_g<double>(V2, a, V1, b, N); }

// Fill, zero, copy.
inline void UTI_INITIALISE_VECTEUR_S(std::span<float> V, float valeur, std::int32_t N) { numeric_detail::initialise<float>(V, valeur, N); }
inline void UTI_INITIALISE_VECTEUR_D(std::span<double> V, double valeur, std::int32_t N) { numeric_detail::initialise<double>(V, valeur, N); }
inline void UTI_INITIALISE_VECTEUR_E(std::span<std::int32_t> V, std::int32_t valeur, std::int32_t N) { numeric_detail::initialise<std::int32_t>(V, valeur, N); }
inline void UTI_ANNULE_TABLEAU_S(std::span<float> A, std::int32_t N) { numeric_detail::initialise<float>(A, 0.0f, N); }
inline void UTI_ANNULE_TABLEAU_D(std::span<double> A, std::int32_t N) { numeric_detail::initialise<double>(A, 0.0, N); }
inline void UTI_ANNULE_TABLEAU_E(std::span<std::int32_t> A, std::int32_t N) { numeric_detail::initialise<std::int32_t>(A, 0, N); }
inline void UTI_COPIER_TABLEAU_S(std::span<float> A, std::span<const float> B, std::int32_t N) { numeric_detail::copier<float>(A, B, N); }
inline void UTI_COPIER_TABLEAU_D(std::span<double> A, std::span<const double> B, std::int32_t N) { numeric_detail::copier<double>(A, B, N); }
inline void UTI_COPIER_TABLEAU_E(std::span<std::int32_t> A, std::span<const std::int32_t> B, std::int32_t N) { numeric_detail::copier<std::int32_t>(A, B, N); }
inline void UTI_COPIER_TABLEAU_C1(std::span<char> A, std::span<const char> B, std::int32_t N) { numeric_detail::copier<char>(A, B, N); }
// A(i) = B(i) cut or padded with blanks to LA characters, the element length of A.
void UTI_COPIER_TABLEAU_C(std::span<std::string> A, std::size_t LA, std::span<const std::string> B, std::int32_t N);

// Precision conversions: the read array first.
inline void UTI_CONVERSION_V_D_S(std::span<const double> TD, std::span<float> TS, std::int32_t N) { numeric_detail::convertir<float, double>(TD, TS, N); }
inline void UTI_CONVERSION_V_S_D(std::span<const float> TS, std::span<double> TD, std::int32_t N) { numeric_detail::convertir<double, float>(TS, TD, N); }

// Degrees to radians when direction >= 0, radians to degrees otherwise, in place.
void UTI_CONVERSION_RADIAN_S(std::span<float> ANG, std::int32_t N, std::int32_t direction);

// Removes every element equal to valeur from LIST(1..N), closing the gaps;
// N becomes the count kept (unchanged when N <= 0).
void UTI_SUPPRIME_E_VECTEUR(std::span<std::int32_t> LIST, std::int32_t valeur, std::int32_t& N);

// Reductions: 0 when N <= 0.
// IV(1) + ... + IV(N), wrapped to 32 bits when the total leaves their range.
std::int32_t UTI_SOMME_VECTEUR_E(std::span<const std::int32_t> IV, std::int32_t N);
inline float UTI_PRODUIT_SCALAIRE_S(std::span<const float> V1, std::span<const float> V2, std::int32_t N) { return numeric_detail::produit_scalaire<float>(V1, V2, N); }
inline double UTI_PRODUIT_SCALAIRE_D(std::span<const double> V1, std::span<const double> V2, std::int32_t N) { return numeric_detail::produit_scalaire<double>(V1, V2, N); }
inline float UTI_NORME_EUCLIDIENNE_S(std::span<const float> V, std::int32_t N) { return numeric_detail::norme_euclidienne<float>(V, N); }
inline double UTI_NORME_EUCLIDIENNE_D(std::span<const double> V, std::int32_t N) { return numeric_detail::norme_euclidienne<double>(V, N); }
inline float UTI_NORME_SUPERIEURE_S(std::span<const float> V, std::int32_t N) { return numeric_detail::plus_grande_valeur_absolue<float>(V, N, true); }
inline double UTI_NORME_SUPERIEURE_D(std::span<const double> V, std::int32_t N) { return numeric_detail::plus_grande_valeur_absolue<double>(V, N, true); }
inline float UTI_NORME_INFINIE_VECTEUR_S(std::span<const float> U, std::int32_t N) { return numeric_detail::plus_grande_valeur_absolue<float>(U, N, false); }
inline double UTI_NORME_INFINIE_VECTEUR_D(std::span<const double> U, std::int32_t N) { return numeric_detail::plus_grande_valeur_absolue<double>(U, N, false); }
// The largest euclidean norm among the N columns of U (M rows, by columns).
double UTI_NORME_MAX_VECTEUR_D(std::span<const double> U, std::int32_t M, std::int32_t N);

// Calls the column operation with column j of V1 and column j of V2 (M
// elements each, by columns), for j = 1..N in order.
using OperationColonnes = std::function<void(std::span<float>, std::span<float>)>;
void UTI_OPERATEUR_MULTIPLE_S(std::span<float> V1, std::span<float> V2, std::int32_t M, std::int32_t N,
                              const OperationColonnes& operation);

// True when every base-2 exponent difference E(NUM(i)) - E(DEN(i)) is at most the limit.
bool UEF_DIVISION_VECTEURS_LICITE(std::span<const double> VECTEUR_NUM, std::span<const double> VECTEUR_DEN, double limite);
// True when every base-2 exponent sum E(NUM(i)) + E(DEN(i)) is strictly greater than the limit.
bool UEF_MULTIPLICATION_VECTEURS_LICITE(std::span<const double> VECTEUR_NUM, std::span<const double> VECTEUR_DEN, double limite);

}  // namespace kvo
