/*
 * Turns complex single-precision samples into their discrete spectrum or back, and sums real
 * Fourier series at one abscissa. The two fast transforms check N, run butterfly stages that halve
 * the block length and leave the result in bit-reversed order, then reorder it and apply 1/N in
 * the direction that calls for it. They differ in where the roots of unity come from and in how
 * SENS is read. The direct sum also takes lengths that are not powers of two, at a cost growing as
 * N². The series evaluators share one template, and no state is kept between calls.
 */
#include "library/fourier.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "core/channel.h"
#include "core/format.h"
#include "core/uef_utilities.h"
#include "library/strings_dates.h"

namespace kvo {

namespace {

using Complexe = std::complex<float>;

constexpr float kDeuxPiSimple = 6.2831855f;
constexpr float kPiSimple = 3.1415927f;
// Bounds the stages and sizes the root table U: 2^16 = 65536 samples fill its 16 entries exactly.
constexpr std::int32_t kEtagesMax = 16;

// The complex product written out, (a c - b d, a d + b c), in single precision.
Complexe LOC_PRODUIT(Complexe u, Complexe v) {
  return {u.real() * v.real() - u.imag() * v.imag(), u.real() * v.imag() + u.imag() * v.real()};
}

// n & (n - 1) clears the lowest set bit, so 8 & 7 is 0 while 6 & 5 leaves 4. Testing n > 0 first
// keeps n - 1 from overflowing on the smallest integer.
bool LOC_PUISSANCE_DE_DEUX(std::int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

// A size the transform cannot take: the console line, then the stop.
[[noreturn]] void LOC_N_INCORRECT(std::string_view procedure, std::int32_t N) {
  console().list({procedure, " : n incorrect", fmt::list_int(N)});
  UTI_ARRET_PREMATURE(procedure);
}

// Sizes that index outside X (not a power of two, or more samples than X
// holds) stop the run; 0 transforms nothing.
bool LOC_TAILLE_VALIDE(std::string_view procedure, std::span<const Complexe> X, std::int32_t N) {
  if (N == 0) return false;
  // The power-of-two test comes first and rejects a negative N before the cast could turn it into
  // a huge size.
  if (!LOC_PUISSANCE_DE_DEUX(N) || static_cast<std::size_t>(N) > X.size()) LOC_N_INCORRECT(procedure, N);
  return true;
}

void LOC_MULTIPLIER(std::span<Complexe> X, std::int32_t N, float f) {
  for (std::int32_t p = 0; p < N; ++p) X[p] = {X[p].real() * f, X[p].imag() * f};
}

template <class T>
T LOC_SERIE(std::span<const T> TAB, std::int32_t N, T x, T deux_pi, std::string_view routine) {
  // An N below 1 still reads L and a0, hence the floor of one pair. N = 3 needs six values: L, a0,
  // a1, b1, a2, b2.
  UEF_ASSERT(TAB.size() >= 2 * static_cast<std::size_t>(N < 1 ? 1 : N), routine);
  const T L = TAB[0];
  T S = TAB[1];
  for (std::int32_t i = 1; i < N; ++i) {
    const T theta = ((deux_pi * static_cast<T>(i)) * x) / L;
    S = S + TAB[2 * static_cast<std::size_t>(i)] * std::cos(theta);
    S = S + TAB[2 * static_cast<std::size_t>(i) + 1] * std::sin(theta);
  }
  return S;
}

}  // namespace

void UTI_FAST_FOURIER_TRANSFORMATION(std::span<Complexe> X, std::int32_t N, std::int32_t SENS) {
  constexpr std::string_view kNom = "FAST_FOURIER_TRANSFORMATION";
  std::int32_t M = 0;
  // N = 8 gives M = 3. M == 0 forces one pass, so N = 1 gets M = 1, a stage with N2 = 0 that does
  // nothing. K is 64-bit because doubling it past a large N would overflow 32 bits.
  for (std::int64_t K = 1; M == 0 || K < N; K *= 2) ++M;
  if (M > kEtagesMax) {
    console().list({"FAST_FOURIER_TRANSFORMATION : n incorrect > 32769", fmt::list_int(N), fmt::list_int(M)});
    UTI_ARRET_PREMATURE(kNom);
  }
  if (!LOC_TAILLE_VALIDE(kNom, X, N)) return;
  const float f = 1.0f / static_cast<float>(N);
  const float theta = kDeuxPiSimple * f;
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  Complexe U[kEtagesMax];
  // The sine is close to zero for N = 1 or 2, where rounding could give it either sign, so the
  // sign is taken from SENS alone.
  U[0] = {c, SENS >= 0 ? std::fabs(s) : -std::fabs(s)};
  // Squaring doubles the angle, so U[j] is the root for blocks of N / 2^j samples, the block
  // length of stage j.
  for (std::int32_t j = 1; j < M; ++j) U[j] = LOC_PRODUIT(U[j - 1], U[j - 1]);
  // Decimation in frequency, natural-order input.
  std::int32_t N2 = N;
  for (std::int32_t j = 0; j < M; ++j) {
    Complexe W{1.0f, 0.0f};
    const std::int32_t N1 = N2;
    N2 = N1 / 2;
    for (std::int32_t k = 0; k < N2; ++k) {
      // For a fixed k, one factor W = U[j]^k serves a butterfly in every block of the stage; a
      // lies in the first half and b at the matching place in the second.
      for (std::int32_t a = k; a < N; a += N1) {
        const std::int32_t b = a + N2;
        // The sum waits in t because X[b] still needs the old X[a].
        const Complexe t = X[a] + X[b];
        X[b] = LOC_PRODUIT(X[a] - X[b], W);
        X[a] = t;
      }
      W = LOC_PRODUIT(W, U[j]);
    }
  }
  // Bit-reversed order back to natural order.
  for (std::int32_t p = 0; p < N; ++p) {
    // r is p with its M bits reversed: for N = 8, p = 1 (001) pairs with r = 4 (100). The test r >
    // p keeps the pair from being swapped back when p reaches 4.
    std::int32_t r = 0;
    for (std::int32_t bit = 0; bit < M; ++bit) r |= ((p >> bit) & 1) << (M - 1 - bit);
    if (r > p) std::swap(X[r], X[p]);
  }
  if (SENS <= 0) LOC_MULTIPLIER(X, N, f);
}

void UTI_FAST_FOURIER_TRANSFORMATION_BIS(std::span<Complexe> X, std::int32_t N, std::int32_t SENS) {
  if (!LOC_TAILLE_VALIDE("FAST_FOURIER_TRANSFORMATION_BIS", X, N)) return;
  std::int32_t M = -1;
  for (std::int32_t n = N; n > 0; n /= 2) ++M;
  // Here -2 counts as positive and unscaled, whereas the table-driven version treats it like -1.
  const float D = SENS == -1 ? -1.0f : 1.0f;
  std::int32_t N1 = N;
  for (std::int32_t j = 0; j < M; ++j) {
    const std::int32_t N2 = N1 / 2;
    const float pas = kPiSimple / static_cast<float>(N2);
    for (std::int32_t k = 0; k < N2; ++k) {
      const float theta = static_cast<float>(k) * pas;
      const float c = std::cos(theta);
      const float s = D * std::sin(theta);
      for (std::int32_t debut = 0; debut < N; debut += N1) {
        const std::int32_t a = debut + k;
        const std::int32_t b = a + N2;
        const Complexe w = X[a] - X[b];
        X[a] = X[a] + X[b];
        X[b] = {w.real() * c - w.imag() * s, w.real() * s + w.imag() * c};
      }
    }
    N1 = N2;
  }
  // Reordering by the running reversed index (positions from 1).
  std::int32_t j = 1;
  // j - 1 is k - 1 bit-reversed, advanced by a carry running from the top bit down. For N = 8, j
  // takes the values 1, 5, 3, 7, 2, 6, 4; the last position maps to itself and needs no pass.
  for (std::int32_t k = 1; k < N; ++k) {
    if (k < j) std::swap(X[j - 1], X[k - 1]);
    std::int32_t h = N / 2;
    while (h < j && h > 0) {
      j -= h;
      h /= 2;
    }
    j += h;
  }
  if (SENS == -1) LOC_MULTIPLIER(X, N, 1.0f / static_cast<float>(N));
}

void UTI_FOURIER_TRANSFORMATION(std::span<Complexe> XT, std::span<Complexe> X, std::int32_t N, std::int32_t SENS) {
  if (N <= 0) return;
  UEF_ASSERT(static_cast<std::size_t>(N) <= X.size() && static_cast<std::size_t>(N) <= XT.size(),
             "FOURIER_TRANSFORMATION : n incorrect");
  const float sigma = SENS == -1 ? -1.0f : 1.0f;
  // Each output reads all N inputs, so X may be overwritten only after the last sum, and XT must
  // not overlap it.
  for (std::int32_t k = 0; k < N; ++k) {
    Complexe somme{0.0f, 0.0f};
    for (std::int32_t h = 0; h < N; ++h) {
      // i 2 pi h k formed in single precision, divided by N in double.
      const float produit = (kDeuxPiSimple * static_cast<float>(h)) * static_cast<float>(k);
      const auto y = static_cast<float>(static_cast<double>(produit) / N);
      const Complexe E{std::cos(y), sigma * std::sin(y)};
      somme = somme + LOC_PRODUIT(X[h], E);
    }
    if (SENS == -1)
      somme = {static_cast<float>(static_cast<double>(somme.real()) / N),
               static_cast<float>(static_cast<double>(somme.imag()) / N)};
    XT[k] = somme;
  }
  for (std::int32_t k = 0; k < N; ++k) X[k] = XT[k];
}

float UTI_VALEUR_FOURIER_S(std::span<const float> TAB, std::int32_t N, float ABSCISSE) {
  return LOC_SERIE(TAB, N, ABSCISSE, kDeuxPiSimple, "UTI_VALEUR_FOURIER_S : table plus courte que n");
}

double UTI_VALEUR_FOURIER_D(std::span<const double> TAB, std::int32_t N, double ABSCISSE) {
  return LOC_SERIE(TAB, N, ABSCISSE, 6.283185307179586, "UTI_VALEUR_FOURIER_D : table plus courte que n");
}

}  // namespace kvo
