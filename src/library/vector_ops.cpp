/*
 * Holds the vector routines that need more than a one-line call to the header's templates. Counts
 * are first bounded by the array sizes, through borne for plain vectors and by the number of
 * complete columns for arrays stored by columns. The two exponent tests share one loop and differ
 * in how they combine a pair's exponents and in the comparison applied.
 */
#include "library/vector_ops.h"

#include <cmath>
#include <limits>

#include "core/text.h"

namespace kvo {

namespace {

constexpr double PI_VECTEURS = 3.141592653589793;

// Base-2 exponent e of x = f·2^e with 0.5 <= |f| < 1; 0 for zeros, the
// largest 32-bit integer for an infinity or a NaN. Held in 64 bits so that
// sums and differences of two exponents never overflow.
std::int64_t LOC_EXPOSANT(double x) {
  // frexp leaves the exponent unspecified for an infinity or a NaN, so these are handled before
  // the call.
  if (!std::isfinite(x)) return std::numeric_limits<std::int32_t>::max();
  int e = 0;
  std::frexp(x, &e);
  return e;
}

// Runs the exponent test over every pair; keeps is the condition a pair
// must meet, given d and the limit.
template <class Condition>
bool LOC_TEST_EXPOSANTS(std::span<const double> num, std::span<const double> den, bool somme, Condition keeps) {
  const std::size_t n = std::min(num.size(), den.size());
  bool licite = true;
  for (std::size_t i = 0; i < n; ++i) {
    // For 8 and 0.25 the exponents are 4 and -1, so the difference is 5 and the sum 3.
    const std::int64_t d = somme ? LOC_EXPOSANT(num[i]) + LOC_EXPOSANT(den[i]) : LOC_EXPOSANT(num[i]) - LOC_EXPOSANT(den[i]);
    if (!keeps(static_cast<double>(d))) licite = false;
  }
  // Stays true when there is no pair to test.
  return licite;
}

}  // namespace

void UTI_COPIER_TABLEAU_C(std::span<std::string> A, std::size_t LA, std::span<const std::string> B, std::int32_t N) {
  const std::size_t n = numeric_detail::borne(N, {A.size(), B.size()});
  for (std::size_t i = 0; i < n; ++i) A[i] = text::fixed(B[i], LA);
}

void UTI_CONVERSION_RADIAN_S(std::span<float> ANG, std::int32_t N, std::int32_t direction) {
  const std::size_t n = numeric_detail::borne(N, {ANG.size()});
  if (direction >= 0) {
    for (std::size_t i = 0; i < n; ++i) ANG[i] = static_cast<float>(static_cast<double>(ANG[i]) * PI_VECTEURS / 180.0);
  } else {
    // The product by 180 is rounded to single precision before the division in double, whereas the
    // other direction computes entirely in double; regrouping the factors can change the last
    // digits.
    for (std::size_t i = 0; i < n; ++i) ANG[i] = static_cast<float>(static_cast<double>(ANG[i] * 180.0f) / PI_VECTEURS);
  }
}

void UTI_SUPPRIME_E_VECTEUR(std::span<std::int32_t> LIST, std::int32_t valeur, std::int32_t& N) {
  if (N <= 0) return;
  const std::size_t n = numeric_detail::borne(N, {LIST.size()});
  std::size_t k = 0;
  // k never passes j, so no element is overwritten before it is read. Removing 4 from {4, 7, 4, 9}
  // leaves {7, 9, 4, 9} with N = 2: the order is kept and the places after the new N hold old
  // values.
  for (std::size_t j = 0; j < n; ++j)
    if (LIST[j] != valeur) LIST[k++] = LIST[j];
  N = static_cast<std::int32_t>(k);
}

std::int32_t UTI_SOMME_VECTEUR_E(std::span<const std::int32_t> IV, std::int32_t N) {
  const std::size_t n = numeric_detail::borne(N, {IV.size()});
  std::uint32_t s = 0;  // modulo 2^32: the same total as 32-bit integers within their range
  for (std::size_t i = 0; i < n; ++i) s += static_cast<std::uint32_t>(IV[i]);
  return static_cast<std::int32_t>(s);
}

double UTI_NORME_MAX_VECTEUR_D(std::span<const double> U, std::int32_t M, std::int32_t N) {
  if (M <= 0 || N <= 0) return 0.0;
  const std::size_t m = static_cast<std::size_t>(M);
  // Only complete columns count: 10 elements with M = 4 give 2 columns, and the last two elements
  // are not read.
  const std::size_t colonnes = std::min<std::size_t>(static_cast<std::size_t>(N), U.size() / m);
  double b = 0.0;
  for (std::size_t j = 0; j < colonnes; ++j) {
    const double s = numeric_detail::produit_scalaire<double>(U.subspan(j * m, m), U.subspan(j * m, m), M);
    // Squared norms are compared and a single root is taken at the end: columns (3, 4) and (1, 2)
    // give 25 and 5, hence 5. A NaN fails the comparison, so its column is passed over.
    if (s >= b) b = s;
  }
  return std::sqrt(b);
}

void UTI_OPERATEUR_MULTIPLE_S(std::span<float> V1, std::span<float> V2, std::int32_t M, std::int32_t N,
                              const OperationColonnes& operation) {
  if (M <= 0 || N <= 0) return;
  const std::size_t m = static_cast<std::size_t>(M);
  // The shorter array sets the number of columns, so both slices handed to the operation have
  // exactly M elements.
  const std::size_t colonnes = std::min({static_cast<std::size_t>(N), V1.size() / m, V2.size() / m});
  for (std::size_t j = 0; j < colonnes; ++j) operation(V1.subspan(j * m, m), V2.subspan(j * m, m));
}

bool UEF_DIVISION_VECTEURS_LICITE(std::span<const double> VECTEUR_NUM, std::span<const double> VECTEUR_DEN, double limite) {
  return LOC_TEST_EXPOSANTS(VECTEUR_NUM, VECTEUR_DEN, false, [limite](double d) { return limite >= d; });
}

bool UEF_MULTIPLICATION_VECTEURS_LICITE(std::span<const double> VECTEUR_NUM, std::span<const double> VECTEUR_DEN, double limite) {
  // The limit itself is refused here, unlike in the division test: 0.25 and 0.25 sum to -2, which
  // passes a limit of -3 but not one of -2.
  return LOC_TEST_EXPOSANTS(VECTEUR_NUM, VECTEUR_DEN, true, [limite](double d) { return d > limite; });
}

}  // namespace kvo
