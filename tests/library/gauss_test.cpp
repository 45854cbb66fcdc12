/*
 * Tests a Gauss solver, in double and float, that overwrites its matrix and right-hand side and
 * reports its pivots and an error flag. Matrices are stored by columns, element (i, j) at i + j*n,
 * and the solution comes back in the right-hand side. Random systems are judged by their residual
 * against untouched copies. Hand-worked ones pin the pivot choice, the threshold and what the
 * arrays hold after a refusal.
 */
#include "library/gauss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kvo {
namespace {

using VD = std::vector<double>;
using VS = std::vector<float>;
using VE = std::vector<std::int32_t>;

// A random matrix of order n, by columns, each diagonal element larger than
// the sum of the magnitudes of its row.
template <class T>
std::vector<T> diagonale_dominante(std::mt19937& gen, int n) {
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  std::vector<T> a(static_cast<std::size_t>(n * n));
  for (int i = 0; i < n; ++i) {
    double somme = 0.0;
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      const double x = d(gen);
      a[static_cast<std::size_t>(i + j * n)] = static_cast<T>(x);
      somme += std::abs(x);
    }
    // The diagonal exceeds the row's other magnitudes by at least 0.5, which guarantees a
    // nonsingular matrix; its sign is random so that negative pivots occur too.
    a[static_cast<std::size_t>(i + i * n)] = static_cast<T>((d(gen) < 0 ? -1.0 : 1.0) * (somme + 0.5 + std::abs(d(gen))));
  }
  return a;
}

// ‖A·x − b‖∞ / ‖b‖∞, computed in double.
template <class T>
double residu_relatif(const std::vector<T>& a, const std::vector<T>& x, const std::vector<T>& b, int n) {
  // Pass the matrix and right-hand side as they were before solving. b needs a nonzero element, or
  // the final quotient is infinite or not a number.
  double r = 0.0, nb = 0.0;
  for (int i = 0; i < n; ++i) {
    double s = 0.0;
    for (int j = 0; j < n; ++j) s += static_cast<double>(a[static_cast<std::size_t>(i + j * n)]) * static_cast<double>(x[static_cast<std::size_t>(j)]);
    r = std::max(r, std::abs(s - static_cast<double>(b[static_cast<std::size_t>(i)])));
    nb = std::max(nb, std::abs(static_cast<double>(b[static_cast<std::size_t>(i)])));
  }
  return r / nb;
}

// T is given by the caller and the solver's type is deduced. The draws are made in double from a
// fixed seed whatever T is, so the float run solves rounded versions of the same systems.
template <class T, class Solve>
void verifie_systemes_aleatoires(Solve resoudre, double tolerance) {
  std::mt19937 gen(116);
  std::uniform_real_distribution<double> d(-10.0, 10.0);
  for (int n = 1; n <= 8; ++n)
    for (int essai = 0; essai < 50; ++essai) {
      const std::vector<T> a = diagonale_dominante<T>(gen, n);
      std::vector<T> b(static_cast<std::size_t>(n));
      for (auto& x : b) x = static_cast<T>(d(gen));
      // The solver destroys its arguments, so it gets copies and the originals serve for the
      // residual.
      std::vector<T> mat = a, smb = b;
      VE pnt(static_cast<std::size_t>(n));
      // Starting from true shows that the solver itself clears the flag on success.
      bool erreur = true;
      resoudre(mat, smb, pnt, n, static_cast<T>(1.0e-10), erreur);
      ASSERT_FALSE(erreur);
      VE tri = pnt;
      std::sort(tri.begin(), tri.end());
      for (int l = 0; l < n; ++l) EXPECT_EQ(tri[static_cast<std::size_t>(l)], l + 1);  // a permutation
      EXPECT_LE(residu_relatif(a, smb, b, n), tolerance) << "order " << n;
    }
}

TEST(Gauss, RandomDiagonallyDominantSystems) {
  verifie_systemes_aleatoires<double>(UTI_RESOLVE_GAUSS_D, 1e-12);
  verifie_systemes_aleatoires<float>(UTI_RESOLVE_GAUSS_S, 1e-4);
}

// In the first case the pivot 4 brings unknown 2 to the front, so pnt is {2, 1} and column 1 ends
// as {4.5, -4}, the solution in that order. The remaining -0.5 is 1 - 2*3/4. In the singular case
// the last pivot is 1 - 2*2/4 = 0, and the right-hand side stops at 1 - 1*2/4 = 0.5.
TEST(Gauss, TwoByTwoCasesOfThePart) {
  struct Case {
    VD mat, smb;  // mat by columns
    VD smb_apres;
    VE pnt;
    bool erreur;
    VD mat_apres;  // empty: not checked
  } cases[] = {
      // Rows (1, 2), (3, 4): pivot 4 at (2, 2), both exchanges.
      {{1, 3, 2, 4}, {5, 6}, {-4, 4.5}, {2, 1}, false, {4.5, -4, 3, -0.5}},
      // Rows (2, −2), (1, 1): the tie at magnitude 2 takes (1, 1), no exchange.
      {{2, 1, -2, 1}, {0, 2}, {1, 1}, {1, 2}, false, {}},
      // Rows (1, 2), (2, 4): singular at the last pivot; SMB exchanged and reduced.
      {{1, 2, 2, 4}, {1, 1}, {1, 0.5}, {2, 1}, true, {}},
      // Zeros: refused at the first step, SMB untouched.
      {{0, 0, 0, 0}, {3, 4}, {3, 4}, {1, 2}, true, {}},
  };
  for (auto& c : cases) {
    // Both outputs start with wrong values, 99 and the opposite flag, so a solver that failed to
    // set them could not pass.
    VE pnt(2, 99);
    bool erreur = !c.erreur;
    UTI_RESOLVE_GAUSS_D(c.mat, c.smb, pnt, 2, 1.0e-10, erreur);
    EXPECT_EQ(erreur, c.erreur);
    EXPECT_EQ(pnt, c.pnt);
    ASSERT_EQ(c.smb.size(), 2u);
    EXPECT_NEAR(c.smb[0], c.smb_apres[0], 1e-15);
    EXPECT_NEAR(c.smb[1], c.smb_apres[1], 1e-15);
    if (!c.mat_apres.empty()) {
      for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(c.mat[k], c.mat_apres[k], 1e-15) << k;
    }
  }
}

// The threshold is inclusive and applies to the magnitude: eps and -eps are accepted as pivots,
// while half of eps is refused with a and b left as given.
TEST(Gauss, OrderOneAndTheThreshold) {
  const double eps = 1.0e-10;
  struct Case {
    double a, b;
    bool erreur;
    double x;
  } cases[] = {{2, 4, false, 2}, {eps, 1, false, 1.0 / eps}, {-eps, 1, false, -1.0 / eps}, {0.5 * eps, 3, true, 3}};
  for (const auto& c : cases) {
    VD mat = {c.a}, smb = {c.b};
    VE pnt = {0};
    bool erreur = false;
    UTI_RESOLVE_GAUSS_D(mat, smb, pnt, 1, eps, erreur);
    EXPECT_EQ(erreur, c.erreur);
    EXPECT_EQ(smb[0], c.x);
    EXPECT_EQ(mat[0], c.erreur ? c.a : c.x);  // column 1 holds the solution in pivot order
    EXPECT_EQ(pnt[0], 1);
  }
}

// With a threshold of 0 or -1, testing whether the pivot is below it would let a zero through, and
// a NaN fails every ordering comparison. The solver must refuse both cases regardless, at the
// first step or a later one.
TEST(Gauss, NoPivotIsRefusedWhateverTheThreshold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double eps : {0.0, -1.0}) {
    struct Case {
      VD mat, smb;
      int n;
    } cases[] = {
        {{0, 0, 0, 0}, {1, 2}, 2},
        {{nan, nan, nan, nan}, {1, 2}, 2},
        {{1, 2, 2, 4}, {1, 1}, 2},  // the last block is a zero
        {{0}, {1}, 1},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1}, 3},  // zeros after the first step
    };
    for (auto& c : cases) {
      VE pnt(static_cast<std::size_t>(c.n));
      bool erreur = false;
      UTI_RESOLVE_GAUSS_D(c.mat, c.smb, pnt, c.n, eps, erreur);
      EXPECT_TRUE(erreur) << "order " << c.n << " eps " << eps;
    }
  }
  VS mat = {0, 0, 0, 0}, smb = {1, 1};
  VE pnt(2);
  bool erreur = false;
  UTI_RESOLVE_GAUSS_S(mat, smb, pnt, 2, 0.0f, erreur);
  EXPECT_TRUE(erreur);
}

// Order 2 needs four matrix elements and only three are supplied, so the call must fail before
// changing the right-hand side.
TEST(Gauss, ArraysTooSmallForTheOrderAreRefused) {
  VD mat = {1, 0, 0}, smb = {1, 1};
  VE pnt(2);
  bool erreur = false;
  UTI_RESOLVE_GAUSS_D(mat, smb, pnt, 2, 1.0e-10, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(smb, (VD{1, 1}));
}

}  // namespace
}  // namespace kvo
