/*
 * Runs a Jacobi eigenvalue solver on small symmetric matrices, stored row by row, whose spectra
 * are known by hand or found independently. Most tests go through a helper that sizes the buffers,
 * runs the solver and returns the reduced matrix, the eigenvectors and the status flag. A second
 * helper then checks those vectors against the original matrix. The single steps (pivot search,
 * rotation, scale) and the smallest-eigenvalue function are also called directly.
 */
#include "engine/mechanics/jacobi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kvo {
namespace {

// The solver works in place: a enters as the matrix and leaves with the eigenvalues on its
// diagonal. The flag starts at -1, so a run that never sets it differs from 0 (converged) and 1
// (limit reached).
struct Analyse {
  std::vector<double> a;
  std::vector<double> v;
  std::int32_t drapeau = -1;
};

// Takes the matrix by value because the solver overwrites it, leaving the caller's copy for later
// checks. Filling v with 9.0 shows that the solver sets up the vectors itself.
Analyse Analyser(std::vector<double> a, std::int32_t limite, double tolerance = 1e-5) {
  const auto n = static_cast<std::int32_t>(std::lround(std::sqrt(a.size())));
  Analyse r{std::move(a), std::vector<double>(static_cast<std::size_t>(n * n), 9.0)};
  UTI_ANALYSE_SPECTRALE_MATRICE_SYMETRIQUE_JACOBIE(r.a, r.v, n, tolerance, limite, r.drapeau);
  return r;
}

// The matrix given times V equals V times the diagonal of the result.
void ExpectVecteursPropres(const std::vector<double>& m, const Analyse& r, double tolerance) {
  const auto n = static_cast<std::size_t>(std::lround(std::sqrt(m.size())));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      double mv = 0.0;
      for (std::size_t k = 0; k < n; ++k) mv += m[i * n + k] * r.v[k * n + j];
      // Column j of v pairs with diagonal entry j, so the eigenvalues need no particular order.
      EXPECT_NEAR(mv, r.v[i * n + j] * r.a[j * n + j], tolerance) << i << "," << j;
    }
}

TEST(Jacobi, ADiagonalMatrixNeedsNoRotation) {
  const std::vector<double> m = {4, 0, 0, 0, -2, 0, 0, 0, 7};
  const Analyse r = Analyser(m, 200);
  EXPECT_EQ(r.drapeau, 0);
  // The diagonal stays 4, -2, 7: eigenvalues are not sorted.
  EXPECT_EQ(r.a, m);
  EXPECT_EQ(r.v, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(EFF_VP_MINIMALE_RIGIDITE(m, 1e-5, 200, 3), -2.0);
}

TEST(Jacobi, OneRotationDiagonalisesTheTextbookExample) {
  const std::vector<double> m = {2, 1, 0, 1, 2, 0, 0, 0, 5};
  std::vector<double> a = m;
  std::vector<double> v(9);
  std::int32_t p = -1, q = -1;
  double amax = 0.0;
  MAXPQ(a, 3, p, q, amax);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(q, 1);
  EXPECT_EQ(amax, 1.0);
  INITIALV(v, 3);
  double c = 0.0, s = 0.0;
  // Equal diagonal entries 2 and 2 give a 45 degree rotation, and the pair becomes 2 - 1 = 1 and 2
  // + 1 = 3.
  ZEROPQ(a, v, c, s, 3, p, q);
  EXPECT_DOUBLE_EQ(c, 1.0 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(s, 1.0 / std::sqrt(2.0));
  EXPECT_NEAR(a[0], 1.0, 1e-15);
  EXPECT_NEAR(a[4], 3.0, 1e-15);
  EXPECT_EQ(a[8], 5.0);
  EXPECT_EQ(a[1], 0.0);
  EXPECT_EQ(a[3], 0.0);

  const Analyse r = Analyser(m, 200);
  EXPECT_EQ(r.drapeau, 0);
  EXPECT_NEAR(r.a[0], 1.0, 1e-15);
  EXPECT_NEAR(r.a[4], 3.0, 1e-15);
  EXPECT_NEAR(r.a[8], 5.0, 1e-15);
  ExpectVecteursPropres(m, r, 1e-14);
  EXPECT_NEAR(EFF_VP_MINIMALE_RIGIDITE(m, 1e-5, 200, 3), 1.0, 1e-15);
}

// A limit L allows L + 1 rotations.
TEST(Jacobi, TheRotationLimit) {
  // A 2x2 matrix has one off-diagonal pair, so the single rotation allowed by limit 0 is enough.
  EXPECT_EQ(Analyser({3, 1, 1, 5}, 0).drapeau, 0);
  const std::vector<double> m = {4, 1, 1, 1, 3, 1, 1, 1, 2};
  EXPECT_EQ(Analyser(m, 0).drapeau, 1);
  EXPECT_EQ(EFF_VP_MINIMALE_RIGIDITE(m, 1e-5, 0, 3), -std::numeric_limits<double>::max());
  EXPECT_EQ(Analyser(m, 5).drapeau, 1);  // six rotations are not enough
  const Analyse r = Analyser(m, 6);      // seven are
  EXPECT_EQ(r.drapeau, 0);
  ExpectVecteursPropres(m, r, 1e-4);
  // The smallest root of det(M - x I) = -x^3 + 9x^2 - 23x + 17, by bisection.
  double bas = 1.0, haut = 2.0;
  // The polynomial is 2 at x = 1 and -1 at x = 2, so a positive value moves the lower bound up.
  for (int i = 0; i < 200; ++i) {
    const double x = (bas + haut) / 2;
    ((-x * x * x + 9 * x * x - 23 * x + 17) > 0 ? bas : haut) = x;
  }
  EXPECT_NEAR(bas, 1.32, 0.01);
  EXPECT_NEAR(EFF_VP_MINIMALE_RIGIDITE(m, 1e-5, 200, 3), bas, 1e-9);
}

// Elements summing to zero give a zero scale: the analysis still ends, with
// the exact eigenvalues.
TEST(Jacobi, AMatrixWhoseElementsCancel) {
  EXPECT_EQ(RMS(std::vector<double>{1, -1, -1, 1}, 2), 0.0);
  const Analyse r = Analyser({1, -1, -1, 1}, 0);
  EXPECT_EQ(r.drapeau, 0);
  EXPECT_NEAR(std::max(r.a[0], r.a[3]), 2.0, 1e-15);
  EXPECT_NEAR(std::min(r.a[0], r.a[3]), 0.0, 1e-15);
  const std::vector<double> m = {2, -1, -1, -1, 2, -1, -1, -1, 2};
  const Analyse r3 = Analyser(m, 200);
  EXPECT_EQ(r3.drapeau, 0);
  ExpectVecteursPropres(m, r3, 1e-14);
  EXPECT_NEAR(EFF_VP_MINIMALE_RIGIDITE(m, 1e-5, 200, 3), 0.0, 1e-14);
}

TEST(Jacobi, TheScaleIsTheRootOfTheSumOfTheElements) {
  EXPECT_DOUBLE_EQ(RMS(std::vector<double>{4, 1, 1, 1, 3, 1, 1, 1, 2}, 3), std::sqrt(15.0) / 3);
  // The sum is -9 and the result sqrt(9) / 2, so the sign of the sum is dropped and the elements
  // are not squared.
  EXPECT_DOUBLE_EQ(RMS(std::vector<double>{-4, 0, 0, -5}, 2), 1.5);
}

TEST(Jacobi, TheGivenStiffnessIsLeftUnchanged) {
  const std::vector<double> m = {4500, 12, -3, 12, 62.5, 0.4, -3, 0.4, 11};
  const std::vector<double> copie = m;
  EFF_VP_MINIMALE_RIGIDITE(m, 1e-5, 200, 3);
  EXPECT_EQ(m, copie);
}

}  // namespace
}  // namespace kvo
