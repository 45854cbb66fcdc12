/*
 * Checks the in-place matrix inversion, its packed symmetric form and the convergence test against
 * answers worked out another way. Matrices lie in flat vectors by columns, so element (i, j),
 * counted from 0, sits at i + j times the leading dimension. The random test inverts a copy, keeps
 * the original, multiplies the two together and compares the determinant with a separate
 * elimination. The other tests pin hand-computed results and what happens on singular, undersized
 * and empty input.
 */
#include "library/inversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kvo {
namespace {

using VD = std::vector<double>;
using VE = std::vector<std::int32_t>;

// The determinant by Gauss elimination with partial pivoting, written here
// independently: the product of the pivots with the signs of the exchanges.
double determinant_par_pivots(VD a, int n) {
  double det = 1.0;
  for (int j = 0; j < n; ++j) {
    int p = j;
    for (int i = j + 1; i < n; ++i)
      if (std::abs(a[i + j * n]) > std::abs(a[p + j * n])) p = i;
    // Exchanging two rows flips the sign of the determinant. With the largest entry of the column
    // as pivot, the factors f below stay at most 1 in size.
    if (p != j) {
      for (int c = 0; c < n; ++c) std::swap(a[j + c * n], a[p + c * n]);
      det = -det;
    }
    det *= a[j + j * n];
    for (int i = j + 1; i < n; ++i) {
      const double f = a[i + j * n] / a[j + j * n];
      for (int c = j; c < n; ++c) a[i + c * n] -= f * a[j + c * n];
    }
  }
  return det;
}

TEST(Inversion, RandomDiagonallyDominantMatrices) {
  std::mt19937 gen(117);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  for (int n = 1; n <= 8; ++n)
    for (int essai = 0; essai < 30; ++essai) {
      VD a(static_cast<std::size_t>(n * n));
      for (int i = 0; i < n; ++i) {
        double somme = 0.0;
        for (int j = 0; j < n; ++j)
          if (i != j) somme += std::abs(a[i + j * n] = d(gen));
        // The diagonal exceeds the sum of the other entries of its row by 0.5, so the matrix
        // cannot be singular and its inverse stays small enough for the 1e-12 bounds below. The
        // random sign brings in negative determinants too.
        a[i + i * n] = (d(gen) < 0 ? -1.0 : 1.0) * (somme + 0.5);
      }
      // A leading dimension larger than the order: the extra row is untouched.
      const int m = n + 1;
      VD vp(static_cast<std::size_t>(m * n), 42.0);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) vp[i + j * m] = a[i + j * n];
      VE k(static_cast<std::size_t>(n));
      double det = 0.0;
      UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(vp, n, m, k, det);
      EXPECT_NEAR(det, determinant_par_pivots(a, n), 1e-12 * std::abs(det));
      for (int j = 0; j < n; ++j) EXPECT_EQ(vp[n + j * m], 42.0);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          double s = 0.0;
          // vp now holds the inverse with stride m, while a still holds the original with stride
          // n.
          for (int l = 0; l < n; ++l) s += a[i + l * n] * vp[l + j * m];
          EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12) << "order " << n;
        }
    }
}

TEST(Inversion, ThreeByThreeDeterminantByLeibniz) {
  VD a = {2, 1, -1, 0.5, 3, 2, 1, -2, 4};  // by columns
  // Reads a through a reference with indices from 1, so leibniz has to be computed before the call
  // overwrites a: 2·16 - 0.5·2 + 1·5 = 36.
  const auto e = [&](int i, int j) { return a[(i - 1) + 3 * (j - 1)]; };
  const double leibniz = e(1, 1) * (e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2)) - e(1, 2) * (e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1)) +
                         e(1, 3) * (e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1));
  VE k(3);
  double det = 0.0;
  UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(a, 3, 3, k, det);
  EXPECT_NEAR(det, leibniz, 1e-13);
}

TEST(Inversion, TwoByTwoCasesOfThePart) {
  // The first and third cases start with 0 and 1e-14, neither usable as a first pivot, so they
  // need an exchange. In the singular case the first pivot is 1, which leaves 4 - 2·2 = 0 for the
  // second step.
  struct Case {
    VD vp;  // by columns
    VD inverse;
    double det;
  } cases[] = {
      {{0, 1, 1, 0}, {0, 1, 1, 0}, -1.0},
      {{2, 1, 1, 1}, {1, -1, -1, 2}, 1.0},
      {{1.0e-14, 1, 1, 0}, {0, 1, 1, -1.0e-14}, -1.0},
      {{1, 2, 2, 4}, {1, -2, 2, 0}, 0.0},  // singular: left as the first step made it
  };
  for (auto& c : cases) {
    VE k(2);
    double det = 7.0;
    UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(c.vp, 2, 2, k, det);
    EXPECT_EQ(det, c.det);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(c.vp[i], c.inverse[i], 1e-15) << i;
  }
}

TEST(Inversion, OrderOne) {
  VD vp = {4};
  VE k = {9};
  double det = 0.0;
  UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(vp, 1, 1, k, det);
  EXPECT_EQ(vp[0], 0.25);
  EXPECT_EQ(det, 4.0);
  EXPECT_EQ(k[0], 1);
  // A pivot of 1e-13 counts as zero: the determinant is 0 and the entry is not inverted.
  VD petit = {1.0e-13};
  UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(petit, 1, 1, k, det);
  EXPECT_EQ(det, 0.0);
  EXPECT_EQ(petit[0], 1.0e-13);
}

TEST(Inversion, ShapesTheArraysCannotHoldGiveDeterminantZero) {
  // Order 2 with leading dimension 2 needs four elements; three are given.
  VD vp = {1, 0, 0};
  VE k(2);
  double det = 5.0;
  UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(vp, 2, 2, k, det);
  EXPECT_EQ(det, 0.0);
  det = 5.0;
  UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(vp, 2, 1, k, det);  // leading dimension below the order
  EXPECT_EQ(det, 0.0);
  EXPECT_EQ(vp, (VD{1, 0, 0}));
}

TEST(Inversion, SymmetricPackedMatrix) {
  // Packed by columns, element (i, j) with i ≤ j is number i + j(j - 1)/2 from 1, so the 1 at (2,
  // 3) is the fifth. The determinant is 4·14 - 2·6 = 44.
  const VD vpi = {4, 2, 5, 0, 1, 3};  // rows (4, 2, 0), (2, 5, 1), (0, 1, 3)
  VD vps(6), s(9);
  VE k(3);
  double det = 0.0;
  UTI_INVERSION_MATRICE_SYMETRIQUE_D(vpi, 3, k, det, s, vps);
  EXPECT_NEAR(det, 44.0, 1e-12);
  const VD attendu = {7.0 / 22, -3.0 / 22, 3.0 / 11, 1.0 / 22, -1.0 / 11, 4.0 / 11};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(vps[i], attendu[i], 1e-15) << i;
  EXPECT_NEAR(s[1], -3.0 / 22, 1e-15);  // S keeps the full inverse
}

TEST(Inversion, ConvergenceTest) {
  EXPECT_EQ(UTI_CONVERGENCE_VECTEUR_D(VD{}, VD{}, VD{}, 0, 1.0), 0);
  // The norm of (3, 4) is 5, so the limit is 0.1·5 = 0.5: a 0.5 gives 0 (converged), a 0.6 gives
  // 1.
  EXPECT_EQ(UTI_CONVERGENCE_VECTEUR_D(VD{3, 4}, VD{0, 0}, VD{0.5, 0}, 2, 0.1), 0);  // met with equality
  EXPECT_EQ(UTI_CONVERGENCE_VECTEUR_D(VD{3, 4}, VD{0, 0}, VD{0.6, 0}, 2, 0.1), 1);
  EXPECT_EQ(UTI_CONVERGENCE_VECTEUR_D(VD{3, 4}, VD{0, 0}, VD{0.5, 0}, 2, std::nan("")), 1);
}

}  // namespace
}  // namespace kvo
