/*
 * Checks the cubic spline operators: the search for extrema, and the matrices and vector that
 * express second derivatives, slopes, area and intermediate values as linear functions of the node
 * ordinates. In those matrices column j is the effect of a unit ordinate at node j, so a row times
 * the ordinates gives the quantity itself. Results are compared with hand-derived coefficients,
 * with an independent dense solution, and with a spline object defined on the same nodes and
 * evaluated point by point. Output tables are mostly filled with 7 before a call, so that the
 * zeros expected after a refusal must have been written by the operator.
 */
#include "engine/numeric/spline_operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace kvo {
namespace {

// Given in place of a slope, this value leaves the slope free. Given at every node, it yields the
// natural spline against which the operators are compared.
constexpr double L_OPERATEURS = SPLINE_PENTE_LIBRE;

SPLINE DefinirSplineOperators(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& yp) {
  SPLINE s;
  std::int32_t code = -1;
  SPLINE_DEFINIR(s, x, y, yp, code);
  // EXPECT is used because the ASSERT macros return without a value, which a function returning a
  // SPLINE does not allow.
  EXPECT_EQ(code, 0);
  return s;
}

// The spline through the nodes of f with the exact slopes f' at every node:
// for a polynomial of degree 3 or less it is f itself.
template <class F, class D>
SPLINE Serree(const std::vector<double>& x, F f, D fp) {
  // Two values and two slopes fix the four coefficients of the cubic on an interval, so exact
  // slopes leave no freedom to the spline.
  std::vector<double> y;
  std::vector<double> yp;
  for (double xi : x) {
    y.push_back(f(xi));
    yp.push_back(fp(xi));
  }
  return DefinirSplineOperators(x, y, yp);
}

// ys holds the second derivative at each extremum, not the ordinate: negative for a maximum,
// positive for a minimum. The -1 values are replaced by any count or code the search writes.
struct Extremums {
  std::int32_t n = -1;
  std::vector<double> x;
  std::vector<double> ys;
  std::int32_t code = -1;
};

// place is the capacity of both tables. It defaults to 4, more than these curves need, and is
// lowered to provoke a refusal.
Extremums ChercherSplineOperators(const SPLINE& s, std::size_t place = 4) {
  Extremums e;
  e.x.assign(place, 7.0);
  e.ys.assign(place, 7.0);
  SPLINE_EXTREMUMS(s, e.n, e.x, e.ys, e.code);
  return e;
}

// f = x^3 - 3x: maximum 2 at -1 (f'' = -6), minimum -2 at 1 (f'' = 6).
double Cubique(double x) { return x * x * x - 3.0 * x; }
double CubiqueP(double x) { return 3.0 * x * x - 3.0; }

TEST(SplineExtremums, MaximumAndMinimumOfACubic) {
  // The nodes put -1 inside the first interval and 1 inside the last, so no interval holds more
  // than one extremum.
  const Extremums e = ChercherSplineOperators(Serree({-2.0, -0.5, 0.5, 2.0}, Cubique, CubiqueP));
  EXPECT_EQ(e.code, 0);
  ASSERT_EQ(e.n, 2);
  EXPECT_NEAR(e.x[0], -1.0, 1e-12);
  EXPECT_NEAR(e.ys[0], -6.0, 1e-10);
  EXPECT_NEAR(e.x[1], 1.0, 1e-12);
  EXPECT_NEAR(e.ys[1], 6.0, 1e-10);
  EXPECT_EQ(e.x[2], 0.0);
  EXPECT_EQ(e.ys[3], 0.0);
}

TEST(SplineExtremums, NoExtremum) {
  // A straight line, then a monotonic curve.
  Extremums e = ChercherSplineOperators(DefinirSplineOperators({0.0, 1.0, 3.0}, {1.0, 3.0, 7.0}, {L_OPERATEURS, L_OPERATEURS, L_OPERATEURS}));
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.n, 0);
  EXPECT_EQ(e.x, std::vector<double>(4, 0.0));
  EXPECT_EQ(e.ys, std::vector<double>(4, 0.0));
  // The derivative 3x^2 + 1 is never below 1, so it has no real root to report.
  e = ChercherSplineOperators(Serree({0.0, 1.0, 2.0}, [](double x) { return x * x * x + x; },
                      [](double x) { return 3.0 * x * x + 1.0; }));
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.n, 0);
}

TEST(SplineExtremums, TheVertexOfAParabola) {
  // (x - 1)^2 on one interval: no cubic term, the vertex is -a1/(2.a2) = 1.
  const Extremums e = ChercherSplineOperators(Serree({0.0, 2.0}, [](double x) { return (x - 1.0) * (x - 1.0); },
                                      [](double x) { return 2.0 * (x - 1.0); }));
  EXPECT_EQ(e.code, 0);
  ASSERT_EQ(e.n, 1);
  EXPECT_DOUBLE_EQ(e.x[0], 1.0);
  EXPECT_DOUBLE_EQ(e.ys[0], 2.0);
}

TEST(SplineExtremums, ACurvatureBelowTheToleranceIsNoExtremum) {
  // c.(x - 1)^2: the curvature 2c at the vertex is listed from 1e-8 on.
  for (const double c : {4e-9, 6e-9}) {
    const Extremums e = ChercherSplineOperators(Serree({0.0, 2.0}, [c](double x) { return c * (x - 1.0) * (x - 1.0); },
                                        [c](double x) { return 2.0 * c * (x - 1.0); }));
    EXPECT_EQ(e.code, 0);
    // For c = 4e-9 the curvature is 8e-9 and the vertex is left out; for c = 6e-9 it is 1.2e-8 and
    // the vertex is listed.
    EXPECT_EQ(e.n, c < 5e-9 ? 0 : 1) << c;
  }
}

TEST(SplineExtremums, AStationaryNodeIsFoundByBothIntervals) {
  const Extremums e = ChercherSplineOperators(Serree({-2.0, -1.0, 0.0}, Cubique, CubiqueP));
  EXPECT_EQ(e.code, 0);
  // The node -1 ends the first interval and begins the second. Both report it and the duplicates
  // are not merged, so a caller has to allow room for them and expect repeated entries.
  ASSERT_EQ(e.n, 2);
  EXPECT_EQ(e.x[0], -1.0);
  EXPECT_EQ(e.x[1], -1.0);
  EXPECT_EQ(e.ys[0], -6.0);
  EXPECT_EQ(e.ys[1], -6.0);
}

TEST(SplineExtremums, TwoExtremumsInOneInterval) {
  Extremums e = ChercherSplineOperators(Serree({0.5, 0.7, 3.0}, Cubique, CubiqueP));
  EXPECT_EQ(e.code, 0);  // only the minimum at 1 lies inside
  EXPECT_EQ(e.n, 1);
  // One interval over [-2, 2] holds both: the maximum at -1 and the minimum at 1.
  e = ChercherSplineOperators(Serree({-3.0, -2.5, 2.0}, Cubique, CubiqueP));
  EXPECT_EQ(e.code, SPLINE_ERR_EXTREMA);
  // An interval with too many extrema adds none of them, so the count stays at what came before,
  // here 0.
  EXPECT_EQ(e.n, 0);
  // Listed before the faulty interval, they stay. From (0, 0) with slope -1
  // to (1, 1) with slope 1: -t + 4t^2 - 2t^3, whose minimum lies at
  // t = (8 - sqrt(40))/12 with curvature sqrt(40); then from (1, 1) to (4, 1)
  // with slope 1 at both ends the curve rises, falls and rises again.
  e = ChercherSplineOperators(DefinirSplineOperators({0.0, 1.0, 4.0}, {0.0, 1.0, 1.0}, {-1.0, 1.0, 1.0}));
  EXPECT_EQ(e.code, SPLINE_ERR_EXTREMA);
  ASSERT_EQ(e.n, 1);
  EXPECT_NEAR(e.x[0], (8.0 - std::sqrt(40.0)) / 12.0, 1e-14);
  EXPECT_NEAR(e.ys[0], std::sqrt(40.0), 1e-12);
  // A double root of the derivative (x^3: slope 0 at 0 twice) counts as two.
  e = ChercherSplineOperators(Serree({-1.0, 1.0}, [](double x) { return x * x * x; }, [](double x) { return 3.0 * x * x; }));
  EXPECT_EQ(e.code, SPLINE_ERR_EXTREMA);
  std::string texte;
  SPLINE_ERR_MESSAGE(texte, e.code);
  // Only the first 49 characters are compared, so anything after them in the message is ignored.
  EXPECT_EQ(texte.substr(0, 49), "Nombre d'extrema > 1 pour un intervalle (SPLINE_)");
}

TEST(SplineExtremums, TablesTooSmall) {
  const Extremums e = ChercherSplineOperators(Serree({-2.0, -0.5, 0.5, 2.0}, Cubique, CubiqueP), 1);
  EXPECT_EQ(e.code, SPLINE_ERR_DIMENSIONS);
  // The extremum that fitted is kept and counted although the code reports a table too small. With
  // no room at all, below, the count is 0.
  ASSERT_EQ(e.n, 1);
  EXPECT_NEAR(e.x[0], -1.0, 1e-12);
  EXPECT_NEAR(e.ys[0], -6.0, 1e-10);
  const Extremums aucun = ChercherSplineOperators(Serree({-2.0, -0.5, 0.5, 2.0}, Cubique, CubiqueP), 0);
  EXPECT_EQ(aucun.code, SPLINE_ERR_DIMENSIONS);
  EXPECT_EQ(aucun.n, 0);
}

TEST(SplineExtremums, AnEmptySpline) {
  // A default-constructed spline has never been through SPLINE_DEFINIR. The search refuses it, yet
  // still clears the count and both tables.
  const Extremums e = ChercherSplineOperators(SPLINE{});
  EXPECT_EQ(e.code, SPLINE_ERR_NON_INITIALISEE);
  EXPECT_EQ(e.n, 0);
  EXPECT_EQ(e.x, std::vector<double>(4, 0.0));
  EXPECT_EQ(e.ys, std::vector<double>(4, 0.0));
}

// The second-derivative matrix of the natural spline solved independently:
// the interior equations as a dense system, one unit ordinate vector at a
// time, by Gaussian elimination with partial pivoting.
SPLINE_MATRICE MatriceYsDirecte(const std::vector<double>& x) {
  // x must not be empty, since the unsigned subtraction would wrap. n is the index of the last
  // node, and with fewer than two intervals there is no interior equation to solve.
  const std::size_t n = x.size() - 1;
  SPLINE_MATRICE resultat(n + 1, n + 1);
  if (n < 2) return resultat;
  const std::size_t m = n - 1;
  // Each turn solves for one column of the result. Rows 0 and n are never written, because the
  // second derivative of a natural spline is zero at both ends.
  for (std::size_t j = 0; j <= n; ++j) {
    std::vector<std::vector<double>> a(m, std::vector<double>(m + 1, 0.0));
    for (std::size_t r = 0; r < m; ++r) {
      // Equation r belongs to interior node i = r + 1. It states that the slope is continuous
      // there: h1/6, (h1 + h2)/3 and h2/6 weight the second derivatives of the three neighbouring
      // nodes.
      const std::size_t i = r + 1;
      const double h1 = x[i] - x[i - 1];
      const double h2 = x[i + 1] - x[i];
      // In the first and last equations the neighbour is an end node with zero second derivative,
      // so its term is left out.
      if (r > 0) a[r][r - 1] = h1 / 6.0;
      a[r][r] = (h1 + h2) / 3.0;
      if (r + 1 < m) a[r][r + 1] = h2 / 6.0;
      const auto y = [j](std::size_t k) { return k == j ? 1.0 : 0.0; };
      // Column m holds the right-hand side, the change of chord slope across node i for the unit
      // ordinate vector. Keeping it in the same row lets swaps and eliminations carry it along.
      a[r][m] = (y(i + 1) - y(i)) / h2 - (y(i) - y(i - 1)) / h1;
    }
    for (std::size_t c = 0; c < m; ++c) {
      std::size_t p = c;
      for (std::size_t r = c + 1; r < m; ++r)
        if (std::abs(a[r][c]) > std::abs(a[p][c])) p = r;
      std::swap(a[c], a[p]);
      for (std::size_t r = c + 1; r < m; ++r) {
        const double f = a[r][c] / a[c][c];
        for (std::size_t k = c; k <= m; ++k) a[r][k] -= f * a[c][k];
      }
    }
    // The condition tests c before decreasing it, so the unsigned index runs from m - 1 down to 0
    // and the loop ends correctly. Unknown k is stored in row k + 1 of the result, hence the
    // shifted indices.
    for (std::size_t c = m; c-- > 0;) {
      double v = a[c][m];
      for (std::size_t k = c + 1; k < m; ++k) v -= a[c][k] * resultat(k + 1, j);
      resultat(c + 1, j) = v / a[c][c];
    }
  }
  return resultat;
}

SPLINE_MATRICE MatriceYs(const std::vector<double>& x, std::int32_t& code) {
  const std::size_t n = x.empty() ? 0 : x.size();
  SPLINE_MATRICE ys(n, n);
  // Without this fill, a refusal that left the matrix untouched could pass for one that clears it.
  ys.remplir(7.0);
  SPLINE_MATRICE_YS(x, ys, code);
  return ys;
}

// The comparison is exact: a tiny residue makes it false, and so does a NaN, which differs from
// every number.
bool ToutZero(const SPLINE_MATRICE& m) {
  for (std::size_t i = 0; i < m.lignes(); ++i)
    for (std::size_t j = 0; j < m.colonnes(); ++j)
      if (m(i, j) != 0.0) return false;
  return true;
}

void ExpectLigne(const SPLINE_MATRICE& m, std::size_t i, const std::vector<double>& attendue, double tolerance) {
  // A failure here leaves only this helper, and the calling test goes on. It prevents the loop
  // from reading past the columns of m.
  ASSERT_EQ(m.colonnes(), attendue.size());
  for (std::size_t j = 0; j < attendue.size(); ++j)
    EXPECT_NEAR(m(i, j), attendue[j], tolerance) << "row " << i << " column " << j;
}

TEST(SplineSensitivity, TwoAbscissae) {
  std::int32_t code = -1;
  const SPLINE_MATRICE ys = MatriceYs({1.0, 1.5}, code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(ToutZero(ys));
  SPLINE_MATRICE yp(2, 2);
  SPLINE_MATRICE_YP(std::vector<double>{1.0, 1.5}, ys, yp);
  // With one interval of 0.5 the slope is (y1 - y0)/0.5 at both ends, which gives the weights -2
  // and 2. The zero tolerance demands exact equality.
  ExpectLigne(yp, 0, {-2.0, 2.0}, 0.0);
  ExpectLigne(yp, 1, {-2.0, 2.0}, 0.0);
}

TEST(SplineSensitivity, EquallySpacedRowsByHand) {
  const double h = 0.5;
  const double h2 = h * h;
  std::int32_t code = -1;
  // Three nodes: (2h/3).y''1 = (y0 - 2y1 + y2)/h.
  SPLINE_MATRICE ys = MatriceYs({0.0, h, 2 * h}, code);
  EXPECT_EQ(code, 0);
  ExpectLigne(ys, 0, {0, 0, 0}, 0.0);
  // With h = 0.5 the row is {6, -12, 6}.
  ExpectLigne(ys, 1, {1.5 / h2, -3.0 / h2, 1.5 / h2}, 1e-12);
  ExpectLigne(ys, 2, {0, 0, 0}, 0.0);
  // Four nodes: 4.M1 + M2 = 6.r1/h^2, M1 + 4.M2 = 6.r2/h^2 with
  // r1 = y0 - 2y1 + y2, r2 = y1 - 2y2 + y3.
  ys = MatriceYs({0.0, h, 2 * h, 3 * h}, code);
  EXPECT_EQ(code, 0);
  // Eliminating M2 gives M1 = (8 r1 - 2 r2)/(5h^2). The weight of y1, for instance, is 8 x (-2) -
  // 2 x 1 = -18.
  ExpectLigne(ys, 1, {8.0 / (5 * h2), -18.0 / (5 * h2), 12.0 / (5 * h2), -2.0 / (5 * h2)}, 1e-12);
  ExpectLigne(ys, 2, {-2.0 / (5 * h2), 12.0 / (5 * h2), -18.0 / (5 * h2), 8.0 / (5 * h2)}, 1e-12);
  // Five nodes: the inverse of tridiag(1, 4, 1) of order 3 is
  // [[15, -4, 1], [-4, 16, -4], [1, -4, 15]]/56.
  ys = MatriceYs({0.0, h, 2 * h, 3 * h, 4 * h}, code);
  EXPECT_EQ(code, 0);
  const double q = 28.0 * h2;
  // The row is 3/28 (15 r1 - 4 r2 + r3)/h^2. For y0 that gives 3 x 15 = 45, and for y1 it gives 3
  // x (-30 - 4) = -102.
  ExpectLigne(ys, 1, {45.0 / q, -102.0 / q, 72.0 / q, -18.0 / q, 3.0 / q}, 1e-12);
  const double s = 7.0 * h2;
  ExpectLigne(ys, 2, {-3.0 / s, 18.0 / s, -30.0 / s, 18.0 / s, -3.0 / s}, 1e-12);
  // With equal spacing the problem is symmetric, so this is row 1 read backwards.
  ExpectLigne(ys, 3, {3.0 / q, -18.0 / q, 72.0 / q, -102.0 / q, 45.0 / q}, 1e-12);
  ExpectLigne(ys, 4, {0, 0, 0, 0, 0}, 0.0);
}

TEST(SplineSensitivity, IrregularAbscissaeAgainstADirectSolution) {
  // The gaps range from 0.05 to 1.5, so an operator that mixed up the left and right intervals of
  // a node would not match.
  const std::vector<double> x = {-1.0, -0.3, 0.0, 0.45, 1.2, 1.25, 2.0, 3.5, 3.6, 5.0};
  std::int32_t code = -1;
  const SPLINE_MATRICE ys = MatriceYs(x, code);
  ASSERT_EQ(code, 0);
  const SPLINE_MATRICE attendue = MatriceYsDirecte(x);
  for (std::size_t i = 0; i < x.size(); ++i) {
    std::vector<double> ligne;
    for (std::size_t j = 0; j < x.size(); ++j) ligne.push_back(attendue(i, j));
    ExpectLigne(ys, i, ligne, 1e-9);
  }

  // The natural spline object on the same nodes: its second derivatives and
  // slopes at the nodes are the products with the ordinates.
  SPLINE_MATRICE yp(x.size(), x.size());
  // The slopes are computed from the second-derivative matrix, so ys has to be filled first.
  SPLINE_MATRICE_YP(x, ys, yp);
  std::vector<double> y;
  for (std::size_t k = 0; k < x.size(); ++k) y.push_back(std::sin(1.7 * x[k]) + 0.3 * x[k] * x[k]);
  const SPLINE spline = DefinirSplineOperators(x, y, std::vector<double>(x.size(), L_OPERATEURS));
  for (std::size_t i = 0; i < x.size(); ++i) {
    double seconde = 0.0;
    double pente = 0.0;
    for (std::size_t j = 0; j < x.size(); ++j) {
      // Row i times the ordinates gives the value at node i, to be compared with what the spline
      // object returns there.
      seconde += ys(i, j) * y[j];
      pente += yp(i, j) * y[j];
    }
    double v = 0.0;
    double p = 0.0;
    double d2 = 0.0;
    std::int32_t c = -1;
    SPLINE_VALEURS(spline, x[i], v, p, d2, c);
    EXPECT_NEAR(seconde, d2, 1e-8) << i;
    EXPECT_NEAR(pente, p, 1e-9) << i;
  }
}

TEST(SplineSensitivity, AStraightLineHasNoCurvatureAndItsOwnSlope) {
  const std::vector<double> x = {0.0, 0.1, 0.35, 0.4, 1.0, 1.7};
  std::int32_t code = -1;
  const SPLINE_MATRICE ys = MatriceYs(x, code);
  ASSERT_EQ(code, 0);
  SPLINE_MATRICE yp(x.size(), x.size());
  SPLINE_MATRICE_YP(x, ys, yp);
  for (std::size_t i = 0; i < x.size(); ++i) {
    double somme_ys = 0.0;
    double somme_yp = 0.0;
    double seconde = 0.0;
    double pente = 0.0;
    for (std::size_t j = 0; j < x.size(); ++j) {
      // The row sum is the response to ordinates all equal to 1. A constant has neither curvature
      // nor slope, so both sums vanish.
      somme_ys += ys(i, j);
      somme_yp += yp(i, j);
      seconde += ys(i, j) * (2.0 - 3.0 * x[j]);
      pente += yp(i, j) * (2.0 - 3.0 * x[j]);
    }
    EXPECT_NEAR(somme_ys, 0.0, 1e-9);
    EXPECT_NEAR(somme_yp, 0.0, 1e-11);
    EXPECT_NEAR(seconde, 0.0, 1e-9);
    EXPECT_NEAR(pente, -3.0, 1e-11);
  }
}

TEST(SplineSensitivity, Refusals) {
  std::int32_t code = -1;
  // A gap of exactly 1e-14 is accepted.
  MatriceYs({0.0, 1e-14, 1.0}, code);
  EXPECT_EQ(code, 0);
  // In turn: a gap of about 5e-15, under the limit; a repeated abscissa; a decreasing one; and a
  // NaN. Comparisons with NaN are false, so a check that merely looked for gaps that are too small
  // would let the last one through.
  const std::vector<std::vector<double>> mal_ordonnees = {
      {0.0, 1.0, 1.0 + 5e-15, 2.0}, {0.0, 1.0, 1.0}, {0.0, 2.0, 1.0, 3.0}, {0.0, std::nan(""), 1.0}};
  for (const std::vector<double>& x : mal_ordonnees) {
    const SPLINE_MATRICE ys = MatriceYs(x, code);
    EXPECT_EQ(code, SPLINE_ERR_ORDRE);
    EXPECT_TRUE(ToutZero(ys));
  }
  MatriceYs({1.0}, code);
  EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
  MatriceYs({}, code);
  EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
  // Three nodes need a 3 x 3 matrix. The shapes tried have one column too many, one row too many,
  // or are too small both ways.
  for (const auto& [lignes, colonnes] : {std::pair<std::size_t, std::size_t>{3, 4}, {4, 3}, {2, 2}}) {
    SPLINE_MATRICE ys(lignes, colonnes);
    ys.remplir(7.0);
    SPLINE_MATRICE_YS(std::vector<double>{0.0, 1.0, 2.0}, ys, code);
    EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
    EXPECT_TRUE(ToutZero(ys));
  }
  // Slopes from matrices of the wrong shape: zero.
  SPLINE_MATRICE ys(3, 3);
  SPLINE_MATRICE yp(2, 3);
  yp.remplir(7.0);
  SPLINE_MATRICE_YP(std::vector<double>{0.0, 1.0, 2.0}, ys, yp);
  // This function returns no code, so the cleared matrix is the only sign of the refusal.
  EXPECT_TRUE(ToutZero(yp));
}

TEST(SplineArea, TwoNodesTrapezoid) {
  std::vector<double> vt(2, 7.0);
  std::int32_t code = -1;
  SPLINE_VECTEUR_SURFACE(std::vector<double>{2.0, 2.5}, vt, code);
  EXPECT_EQ(code, 0);
  // A single interval reduces to the trapezoid rule: half of its length 0.5 goes to each end.
  EXPECT_EQ(vt, (std::vector<double>{0.25, 0.25}));
}

TEST(SplineArea, ThreeEquallySpacedNodesByHand) {
  // h.(y0 + 2y1 + y2)/2 - h^3.(2.y''1)/24 with y''1 = 3.(y0 - 2y1 + y2)/(2h^2):
  // weights h.(3/8, 5/4, 3/8).
  std::vector<double> vt(3, 0.0);
  std::int32_t code = -1;
  SPLINE_VECTEUR_SURFACE(std::vector<double>{1.0, 1.4, 1.8}, vt, code);
  EXPECT_EQ(code, 0);
  // The weights come to 0.15, 0.5 and 0.15, and add up to the length 0.8 covered by the nodes.
  EXPECT_NEAR(vt[0], 0.4 * 3.0 / 8.0, 1e-15);
  EXPECT_NEAR(vt[1], 0.4 * 5.0 / 4.0, 1e-15);
  EXPECT_NEAR(vt[2], 0.4 * 3.0 / 8.0, 1e-15);
}

TEST(SplineArea, AreaUnderTheNaturalSpline) {
  const std::vector<double> x = {0.0, 0.3, 0.5, 1.1, 1.2, 2.0, 2.9};
  std::vector<double> vt(x.size(), 0.0);
  std::int32_t code = -1;
  SPLINE_VECTEUR_SURFACE(x, vt, code);
  ASSERT_EQ(code, 0);
  double somme = 0.0;
  for (double v : vt) somme += v;
  // The sum of the weights is the area under a constant 1, that is the total length 2.9.
  EXPECT_NEAR(somme, 2.9, 1e-12);
  // Simpson's rule is exact on each cubic piece of the spline object.
  std::vector<double> y;
  for (double xi : x) y.push_back(std::cos(2.0 * xi) + xi);
  const SPLINE spline = DefinirSplineOperators(x, y, std::vector<double>(x.size(), L_OPERATEURS));
  auto valeur = [&](double xx) {
    double v = 0.0;
    double p = 0.0;
    double d2 = 0.0;
    std::int32_t c = -1;
    SPLINE_VALEURS(spline, xx, v, p, d2, c);
    return v;
  };
  double aire = 0.0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    const double a = x[i - 1];
    const double b = x[i];
    // The ends and the middle of each interval are enough here, since the spline is a single cubic
    // between two nodes.
    aire += (b - a) / 6.0 * (valeur(a) + 4.0 * valeur((a + b) / 2.0) + valeur(b));
  }
  double produit = 0.0;
  for (std::size_t j = 0; j < x.size(); ++j) produit += vt[j] * y[j];
  EXPECT_NEAR(produit, aire, 1e-12);
}

TEST(SplineArea, Refusals) {
  std::int32_t code = -1;
  std::vector<double> vt(3, 7.0);
  // The vector has three entries for two nodes. A wrong length is refused even when there is room
  // to spare, and all of it is cleared.
  SPLINE_VECTEUR_SURFACE(std::vector<double>{0.0, 1.0}, vt, code);
  EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
  EXPECT_EQ(vt, std::vector<double>(3, 0.0));
  vt.assign(1, 7.0);
  SPLINE_VECTEUR_SURFACE(std::vector<double>{4.0}, vt, code);
  EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
  EXPECT_EQ(vt, std::vector<double>(1, 0.0));
  vt.assign(3, 7.0);
  SPLINE_VECTEUR_SURFACE(std::vector<double>{0.0, 1.0, 0.5}, vt, code);
  EXPECT_EQ(code, SPLINE_ERR_ORDRE);
  EXPECT_EQ(vt, std::vector<double>(3, 0.0));
}

// Builds one row per control abscissa, in the order given, and one column per node.
SPLINE_MATRICE Controle(const std::vector<double>& x, const std::vector<double>& xc, std::int32_t& code) {
  SPLINE_MATRICE c(xc.size(), x.size());
  c.remplir(7.0);
  SPLINE_MATRICE_CONTROLE(x, xc, c, code);
  return c;
}

TEST(SplineControl, TwoNodesInterpolateStraight) {
  std::int32_t code = -1;
  const SPLINE_MATRICE c = Controle({1.0, 3.0}, {1.5, 3.0, 1.0, 2.0}, code);
  EXPECT_EQ(code, 0);
  // 1.5 lies a quarter of the way from 1 to 3, hence the weights 0.75 and 0.25. The control
  // abscissae need not be sorted.
  ExpectLigne(c, 0, {0.75, 0.25}, 1e-15);
  ExpectLigne(c, 1, {0.0, 1.0}, 0.0);
  ExpectLigne(c, 2, {1.0, 0.0}, 0.0);
  ExpectLigne(c, 3, {0.5, 0.5}, 1e-15);
}

TEST(SplineControl, ValuesOfTheNaturalSpline) {
  const std::vector<double> x = {0.0, 0.4, 0.9, 1.0, 2.2, 3.0};
  // The list mixes nodes, interior points, a repeated 0.2 and two points 1e-9 outside the range,
  // which are still accepted.
  const std::vector<double> xc = {0.0, 0.4, 3.0, 0.2, 0.95, 2.5, 1.7, 0.2, -1e-9, 3.0 + 1e-9};
  std::int32_t code = -1;
  const SPLINE_MATRICE c = Controle(x, xc, code);
  ASSERT_EQ(code, 0);
  // Nodes, and abscissae just outside them, give unit rows.
  ExpectLigne(c, 0, {1, 0, 0, 0, 0, 0}, 1e-15);
  ExpectLigne(c, 1, {0, 1, 0, 0, 0, 0}, 1e-15);
  ExpectLigne(c, 2, {0, 0, 0, 0, 0, 1}, 1e-15);
  ExpectLigne(c, 8, {1, 0, 0, 0, 0, 0}, 1e-15);
  ExpectLigne(c, 9, {0, 0, 0, 0, 0, 1}, 1e-15);
  std::vector<double> y;
  for (double xi : x) y.push_back(std::exp(-xi) * 3.0 - xi);
  const SPLINE spline = DefinirSplineOperators(x, y, std::vector<double>(x.size(), L_OPERATEURS));
  for (std::size_t k = 0; k < xc.size(); ++k) {
    double somme = 0.0;
    double produit = 0.0;
    for (std::size_t j = 0; j < x.size(); ++j) {
      somme += c(k, j);
      produit += c(k, j) * y[j];
    }
    double v = 0.0;
    double p = 0.0;
    double d2 = 0.0;
    std::int32_t cv = -1;
    SPLINE_VALEURS(spline, xc[k], v, p, d2, cv);
    // Each row must sum to 1, or a constant curve would not be reproduced.
    EXPECT_NEAR(somme, 1.0, 1e-12) << k;
    EXPECT_NEAR(produit, v, 1e-12) << k;
  }
}

TEST(SplineControl, Refusals) {
  std::int32_t code = -1;
  SPLINE_MATRICE c = Controle({0.0, 1.0, 2.0}, {0.5, 2.0 + 2e-9, 1.0}, code);
  // One abscissa 2e-9 beyond the last node is enough to refuse the whole call: the rows of the
  // valid 0.5 and 1.0 are cleared too.
  EXPECT_EQ(code, SPLINE_ERR_ESCLAVE);
  EXPECT_TRUE(ToutZero(c));
  c = Controle({0.0, 1.0, 2.0}, {-2e-9}, code);
  EXPECT_EQ(code, SPLINE_ERR_ESCLAVE);
  c = Controle({0.0, 1.0, 2.0}, {std::nan("")}, code);
  // A NaN abscissa is handled as one outside the range, with the same code.
  EXPECT_EQ(code, SPLINE_ERR_ESCLAVE);
  EXPECT_TRUE(ToutZero(c));
  c = Controle({0.0, 1.0, 1.0}, {0.5}, code);
  EXPECT_EQ(code, SPLINE_ERR_ORDRE);
  EXPECT_TRUE(ToutZero(c));
  c = Controle({0.0}, {0.0}, code);
  EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
  // No control abscissa.
  c = SPLINE_MATRICE(1, 3);
  // The helper would size the matrix with zero rows for an empty list, so one with a row is built
  // here to make the clearing visible.
  c.remplir(7.0);
  SPLINE_MATRICE_CONTROLE(std::vector<double>{0.0, 1.0, 2.0}, std::vector<double>{}, c, code);
  EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
  EXPECT_TRUE(ToutZero(c));
  // A matrix of the wrong shape.
  for (const auto& [lignes, colonnes] : {std::pair<std::size_t, std::size_t>{2, 3}, {1, 2}, {1, 4}}) {
    // One control abscissa and three nodes need a 1 x 3 matrix. The shapes tried have a row too
    // many, a column too few and a column too many.
    c = SPLINE_MATRICE(lignes, colonnes);
    c.remplir(7.0);
    SPLINE_MATRICE_CONTROLE(std::vector<double>{0.0, 1.0, 2.0}, std::vector<double>{0.5}, c, code);
    EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
    EXPECT_TRUE(ToutZero(c));
  }
}

}  // namespace
}  // namespace kvo
