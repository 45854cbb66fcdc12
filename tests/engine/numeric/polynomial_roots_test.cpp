/*
 * Checks the real-root finder for polynomials up to degree 5, then the small services for values,
 * derivative and cube root. Coefficients run from degree 0 upwards throughout. One helper runs the
 * finder on tables filled with marker values, and another expands chosen roots into coefficients,
 * so that most expectations are known before the call. The tests go from closed forms and multiple
 * roots to refused inputs, filters, very small scales and a repeatable random sweep. Roots are
 * expected in ascending order, packed at the front of the table, with their multiplicities at the
 * same indices.
 */
#include "engine/numeric/polynomial_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kvo {
namespace {

// The starting status of -1 is not a success code, so a finder that never wrote its status would
// fail the checks for 0.
struct ResultatPolynomialRoots {
  std::int32_t nb = 0;
  std::vector<double> racs;
  std::vector<std::int32_t> rangs;
  std::int32_t statut = -1;
};

// Runs the root finder with tables of `taille` entries (the degree when 0).
ResultatPolynomialRoots ChercherPolynomialRoots(const std::vector<double>& poly, std::size_t taille = 0, std::optional<double> inf = std::nullopt,
                  std::optional<double> sup = std::nullopt, std::optional<bool> impaires = std::nullopt) {
  // Trailing zeros count here: {-2, 1, 0, 0} would get 3 entries although its true degree is 1.
  // Constants and the empty polynomial get one entry.
  if (taille == 0) taille = poly.size() > 1 ? poly.size() - 1 : 1;
  ResultatPolynomialRoots r;
  // The markers differ from the zeros expected in unused entries, which shows that the finder
  // clears them itself.
  r.racs.assign(taille, -99.0);
  r.rangs.assign(taille, -99);
  RAC_CHERCHER(poly, r.nb, r.racs, std::span<std::int32_t>(r.rangs), inf, sup, impaires, &r.statut);
  return r;
}

// Coefficients, from degree 0 up, of k.(x - r1)(x - r2)...
std::vector<double> DepuisRacines(const std::vector<double>& racines, double k = 1.0) {
  // Starts from the constant k and multiplies by one factor (x - r) per turn. For roots 2 and 3
  // with k = 1, {1} becomes {-2, 1}, then {6, -5, 1}.
  std::vector<double> p{k};
  for (double r : racines) {
    std::vector<double> q(p.size() + 1, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i) {
      // The x of the factor moves each coefficient up one degree, and -r adds its multiple at the
      // same degree. Writing into q keeps p intact while both contributions are still being read
      // from it.
      q[i + 1] += p[i];
      q[i] -= r * p[i];
    }
    p = q;
  }
  return p;
}

// racines and rangs run in parallel: rangs[i] is the multiplicity of racines[i]. Complex roots are
// left out, so both lists may be empty.
struct CasPolynomialRoots {
  std::string nom;
  std::vector<double> poly;
  std::vector<double> racines;
  std::vector<std::int32_t> rangs;
};

class ClosedFormsAndMultipleRoots : public ::testing::TestWithParam<CasPolynomialRoots> {};

TEST_P(ClosedFormsAndMultipleRoots, GiveTheRootsInAscendingOrderWithTheirMultiplicities) {
  const CasPolynomialRoots& c = GetParam();
  const ResultatPolynomialRoots r = ChercherPolynomialRoots(c.poly);
  EXPECT_EQ(r.statut, 0);
  // This stops the test on a wrong count, since the loops below index the expected lists and the
  // tables by it.
  ASSERT_EQ(r.nb, static_cast<std::int32_t>(c.racines.size()));
  for (std::size_t i = 0; i < c.racines.size(); ++i) {
    // The tolerance is relative for large roots and absolute near zero. It is as wide as 1e-7
    // because multiple roots are sensitive to rounding in the coefficients.
    EXPECT_NEAR(r.racs[i], c.racines[i], 1e-7 * (1.0 + std::fabs(c.racines[i]))) << "root " << i;
    EXPECT_EQ(r.rangs[i], c.rangs[i]) << "root " << i;
  }
  for (std::size_t i = c.racines.size(); i < r.racs.size(); ++i) {
    EXPECT_EQ(r.racs[i], 0.0);
    EXPECT_EQ(r.rangs[i], 0);
  }
}

// The last argument turns nom into the test name, so each nom has to be unique and made of letters
// and digits. The expected roots can be checked by factoring: {2, 3, 3, 1} is (x + 1)^3 + 1, whose
// single real root is -2, and {-1, 2, 0, -2, 1} is (x - 1)^3 (x + 1).
INSTANTIATE_TEST_SUITE_P(
    RootFinder, ClosedFormsAndMultipleRoots,
    ::testing::Values(
        CasPolynomialRoots{"Linear", {-2, 1}, {2}, {1}},
        CasPolynomialRoots{"SquareOfXMinus1", {1, -2, 1}, {1}, {2}},
        CasPolynomialRoots{"XSquaredPlus1", {1, 0, 1}, {}, {}},
        CasPolynomialRoots{"XSquaredMinus4", {-4, 0, 1}, {-2, 2}, {1, 1}},
        CasPolynomialRoots{"XSquaredPlusXMinus6", {-6, 1, 1}, {-3, 2}, {1, 1}},
        CasPolynomialRoots{"MinusXSquaredPlusXPlus6", {6, 1, -1}, {-2, 3}, {1, 1}},
        CasPolynomialRoots{"CubeOfXMinus1", {-1, 3, -3, 1}, {1}, {3}},
        CasPolynomialRoots{"XCubedMinusX", {0, -1, 0, 1}, {-1, 0, 1}, {1, 1, 1}},
        CasPolynomialRoots{"XCubedPlusX", {0, 1, 0, 1}, {0}, {1}},
        CasPolynomialRoots{"RootsOneTwoThree", {-6, 11, -6, 1}, {1, 2, 3}, {1, 1, 1}},
        CasPolynomialRoots{"XCubedMinus3XPlus2", {2, -3, 0, 1}, {-2, 1}, {1, 2}},
        CasPolynomialRoots{"XCubedPlus2XSquaredMinusX", {0, -1, 2, 1}, {-1 - std::sqrt(2.0), 0, -1 + std::sqrt(2.0)}, {1, 1, 1}},
        CasPolynomialRoots{"XCubedMinus7XPlus6", {6, -7, 0, 1}, {-3, 1, 2}, {1, 1, 1}},
        CasPolynomialRoots{"OneRealRootThroughTheCubeRoot", {2, 3, 3, 1}, {-2}, {1}},
        CasPolynomialRoots{"DoubleRootBelowTheSimpleOne", {-2, -3, 0, 1}, {-1, 2}, {2, 1}},
        CasPolynomialRoots{"QuarticOfTwoSquares", {4, 0, -5, 0, 1}, {-2, -1, 1, 2}, {1, 1, 1, 1}},
        CasPolynomialRoots{"XFourthPlus1", {1, 0, 0, 0, 1}, {}, {}},
        CasPolynomialRoots{"TwoDoubleRoots", {1, 0, -2, 0, 1}, {-1, 1}, {2, 2}},
        CasPolynomialRoots{"FourthPowerOfXMinus1", {1, -4, 6, -4, 1}, {1}, {4}},
        CasPolynomialRoots{"TripleAndSimpleRoot", {-1, 2, 0, -2, 1}, {-1, 1}, {1, 3}},
        CasPolynomialRoots{"DoubleRootAndComplexPair", {1, -2, 2, -2, 1}, {1}, {2}},
        CasPolynomialRoots{"XFifthMinusX", {0, -1, 0, 0, 0, 1}, {-1, 0, 1}, {1, 1, 1}},
        CasPolynomialRoots{"XFifthPlus1", {1, 0, 0, 0, 0, 1}, {-1}, {1}},
        CasPolynomialRoots{"MinusXFifthMinus1", {-1, 0, 0, 0, 0, -1}, {-1}, {1}},
        CasPolynomialRoots{"FifthPowerOfXMinus1", {-1, 5, -10, 10, -5, 1}, {1}, {5}},
        CasPolynomialRoots{"TwoDoubleRootsAndASimpleOne", {-12, 40, -51, 31, -9, 1}, {1, 2, 3}, {2, 2, 1}},
        CasPolynomialRoots{"TripleAndDoubleRoot", {-4, 16, -25, 19, -7, 1}, {1, 2}, {3, 2}},
        CasPolynomialRoots{"QuinticWithFiveSimpleRoots", DepuisRacines({-2, -1, 0.5, 1.5, 3}), {-2, -1, 0.5, 1.5, 3},
            {1, 1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<CasPolynomialRoots>& info) { return info.param.nom; });

TEST(RootFinder, TheCubicX3Minus3XPlus2HasASimpleAndADoubleRoot) {
  // (x - 1)^2 (x + 2): Q = -1, R = 1, D = 0 exactly.
  const ResultatPolynomialRoots r = ChercherPolynomialRoots({2, -3, 0, 1}, 3);
  ASSERT_EQ(r.nb, 2);
  // The roots are compared exactly here, whereas the parameterised case with the same cubic allows
  // a tolerance.
  EXPECT_EQ(r.racs[0], -2.0);
  EXPECT_EQ(r.racs[1], 1.0);
  EXPECT_EQ(r.racs[2], 0.0);
  EXPECT_EQ(r.rangs[0], 1);
  EXPECT_EQ(r.rangs[1], 2);
  EXPECT_EQ(r.rangs[2], 0);
}

TEST(RootFinder, ZeroPolynomialConstantsAndRefusedTables) {
  ResultatPolynomialRoots r = ChercherPolynomialRoots({0, 0, 0}, 3);
  // Every number is a root of the zero polynomial. That is reported through a special count with
  // status 0, not as an error.
  EXPECT_EQ(r.nb, RAC_NB_RACS_INFINI);
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.racs, (std::vector<double>{0, 0, 0}));

  r = ChercherPolynomialRoots({5}, 1);
  // A non-zero constant has no root and is a valid input, unlike the empty polynomial that
  // follows.
  EXPECT_EQ(r.nb, 0);
  EXPECT_EQ(r.statut, 0);

  r = ChercherPolynomialRoots({}, 2);
  EXPECT_EQ(r.statut, RAC_ERR_DIMENSION);
  EXPECT_EQ(r.nb, 0);
  EXPECT_EQ(r.racs, (std::vector<double>{0, 0}));

  // Degree 6: refused whatever the table sizes, before the size test.
  r = ChercherPolynomialRoots({1, 0, 0, 0, 0, 0, 1}, 2);
  EXPECT_EQ(r.statut, RAC_ERR_DEGRE);
  EXPECT_EQ(r.nb, 0);
  EXPECT_EQ(r.racs, (std::vector<double>{0, 0}));
  EXPECT_EQ(r.rangs, (std::vector<std::int32_t>{0, 0}));
  // Six entries would be enough for degree 6, so the refusal comes from the degree alone.
  r = ChercherPolynomialRoots({1, 0, 0, 0, 0, 0, 1}, 6);
  EXPECT_EQ(r.statut, RAC_ERR_DEGRE);

  // Degree 3 with a root table of 2 entries, or multiplicities of 2 entries.
  r = ChercherPolynomialRoots({0, -1, 0, 1}, 2);
  EXPECT_EQ(r.statut, RAC_ERR_DIMENSION);
  EXPECT_EQ(r.nb, 0);
  // The helper gives both tables the same length, so a direct call is needed to make the
  // multiplicities alone too short. The values 7 and 9 show that the refusal clears both tables
  // and the count.
  std::vector<double> racs(3, 7.0);
  std::vector<std::int32_t> rangs(2, 7);
  std::int32_t nb = 9;
  std::int32_t statut = 0;
  RAC_CHERCHER(std::vector<double>{0, -1, 0, 1}, nb, racs, std::span<std::int32_t>(rangs), std::nullopt,
               std::nullopt, std::nullopt, &statut);
  EXPECT_EQ(statut, RAC_ERR_DIMENSION);
  EXPECT_EQ(nb, 0);
  EXPECT_EQ(racs, (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(rangs, (std::vector<std::int32_t>{0, 0}));

  // The leading coefficient is compared exactly with zero: 1e-300 makes degree 2.
  r = ChercherPolynomialRoots({1, 1, 1e-300}, 1);
  // One entry would have been enough for x + 1, so the refusal shows that the tiny term was kept.
  EXPECT_EQ(r.statut, RAC_ERR_DIMENSION);
}

TEST(RootFinder, FiltersKeepBoundsInclusiveAndOddMultiplicities) {
  // x - 2 in a longer table, with three root entries.
  ResultatPolynomialRoots r = ChercherPolynomialRoots({-2, 1, 0, 0}, 3);
  // The zero leading coefficients are dropped, which leaves degree 1 and its single root 2.
  EXPECT_EQ(r.nb, 1);
  EXPECT_EQ(r.racs, (std::vector<double>{2, 0, 0}));
  // The upper bound 1 excludes the root 2, and the table is cleared as if there were no root.
  r = ChercherPolynomialRoots({-2, 1, 0, 0}, 3, std::nullopt, 1.0);
  EXPECT_EQ(r.nb, 0);
  EXPECT_EQ(r.racs, (std::vector<double>{0, 0, 0}));

  // With impaires set to true a root of even multiplicity is dropped: 1 counts twice, so nothing
  // is left. With false, below, it is kept.
  r = ChercherPolynomialRoots({1, -2, 1}, 2, std::nullopt, std::nullopt, true);
  EXPECT_EQ(r.nb, 0);
  r = ChercherPolynomialRoots({1, -2, 1}, 2, std::nullopt, std::nullopt, false);
  EXPECT_EQ(r.nb, 1);
  EXPECT_EQ(r.rangs[0], 2);

  // The roots are -1, 0 and 1. The bound -0.5 removes the first, and the two survivors move to the
  // front of the table.
  r = ChercherPolynomialRoots({0, -1, 0, 1}, 3, -0.5, 2.0);
  ASSERT_EQ(r.nb, 2);
  EXPECT_DOUBLE_EQ(r.racs[0], 0.0);
  EXPECT_DOUBLE_EQ(r.racs[1], 1.0);
  EXPECT_EQ(r.racs[2], 0.0);
  // A root equal to the lower bound is kept. The next call raises the bound to 1e-300 and loses
  // it, so the comparison has no tolerance.
  r = ChercherPolynomialRoots({0, -1, 0, 1}, 3, 0.0, 2.0);
  EXPECT_EQ(r.nb, 2);
  r = ChercherPolynomialRoots({0, -1, 0, 1}, 3, 1e-300, 2.0);
  EXPECT_EQ(r.nb, 1);

  // Degree 4 roots are sorted after the filter, multiplicities following.
  r = ChercherPolynomialRoots({-1, 2, 0, -2, 1}, 4, -5.0);
  ASSERT_EQ(r.nb, 2);
  EXPECT_NEAR(r.racs[0], -1.0, 1e-12);
  EXPECT_EQ(r.rangs[0], 1);
  // The triple root gets a tolerance of 1e-6 against 1e-12 for the simple one, because rounding
  // displaces it far more.
  EXPECT_NEAR(r.racs[1], 1.0, 1e-6);
  EXPECT_EQ(r.rangs[1], 3);
  // Multiplicities 1 and 3 are both odd, so both roots stay; the two double roots of the next
  // polynomial both go.
  r = ChercherPolynomialRoots({-1, 2, 0, -2, 1}, 4, std::nullopt, std::nullopt, true);
  EXPECT_EQ(r.nb, 2);
  r = ChercherPolynomialRoots({1, 0, -2, 0, 1}, 4, std::nullopt, std::nullopt, true);
  EXPECT_EQ(r.nb, 0);
}

TEST(RootFinder, RootsOfTheOrderOfAStrainAreNotTakenForMultipleRoots) {
  // A cubic piece of a law shifted by a stress: simple roots 1e-3, 2e-3, 4e-3,
  // in stress units. The discriminant is of the order of 1e-18 while the roots
  // are well apart: an absolute test would report a double root.
  for (double k : {1.0, 2.0e9, -3.0e10}) {
    // Multiplying a polynomial by k does not move its roots, so neither the size nor the sign of
    // the factor may change the result.
    const ResultatPolynomialRoots r = ChercherPolynomialRoots(DepuisRacines({1e-3, 2e-3, 4e-3}, k));
    ASSERT_EQ(r.nb, 3) << "k = " << k;
    EXPECT_NEAR(r.racs[0], 1e-3, 1e-15);
    EXPECT_NEAR(r.racs[1], 2e-3, 1e-15);
    EXPECT_NEAR(r.racs[2], 4e-3, 1e-15);
    EXPECT_EQ(r.rangs, (std::vector<std::int32_t>{1, 1, 1}));
  }
  // A true double root at that scale stays a double root.
  ResultatPolynomialRoots r = ChercherPolynomialRoots(DepuisRacines({1e-3, 1e-3, 3e-3}, 5.0e8));
  ASSERT_EQ(r.nb, 2);
  EXPECT_NEAR(r.racs[0], 1e-3, 1e-12);
  EXPECT_NEAR(r.racs[1], 3e-3, 1e-15);
  EXPECT_EQ(r.rangs[0], 2);
  EXPECT_EQ(r.rangs[1], 1);
  // Two close simple roots of a monic quadratic (vertex value -2.5e-15).
  r = ChercherPolynomialRoots(DepuisRacines({1e-3, 1.0001e-3}));
  ASSERT_EQ(r.nb, 2);
  // The roots are 1e-7 apart, so the tolerance of 5e-15 clearly tells them apart and rules out
  // their merging at the vertex.
  EXPECT_NEAR(r.racs[0], 1e-3, 5e-15);
  EXPECT_NEAR(r.racs[1], 1.0001e-3, 5e-15);
  // Quartic and quintic whose extrema have values far below 1e-14.
  r = ChercherPolynomialRoots(DepuisRacines({-2e-4, -1e-4, 1e-4, 2e-4}));
  ASSERT_EQ(r.nb, 4);
  // This is (x^2 - 1e-8)(x^2 - 4e-8), whose extrema are 4e-16 at 0 and -2.25e-16 on either side.
  // Tested against a fixed threshold such as 1e-14, they would pass for double roots.
  const std::vector<double> quartique = {-2e-4, -1e-4, 1e-4, 2e-4};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.racs[i], quartique[i], 1e-15);
    EXPECT_EQ(r.rangs[i], 1);
  }
  r = ChercherPolynomialRoots(DepuisRacines({-2e-4, -1e-4, 0.0, 1e-4, 2e-4}));
  ASSERT_EQ(r.nb, 5);
  // The extra factor x shrinks the extrema further, to about 3.6e-20 at most.
  const std::vector<double> quintique = {-2e-4, -1e-4, 0.0, 1e-4, 2e-4};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(r.racs[i], quintique[i], 1e-15);
    EXPECT_EQ(r.rangs[i], 1);
  }
  // A double root of a quartic at that scale.
  r = ChercherPolynomialRoots(DepuisRacines({1e-3, 1e-3, 2e-3, 5e-3}, 1e12));
  ASSERT_EQ(r.nb, 3);
  EXPECT_NEAR(r.racs[0], 1e-3, 1e-12);
  EXPECT_EQ(r.rangs[0], 2);
  EXPECT_NEAR(r.racs[1], 2e-3, 1e-12);
  EXPECT_NEAR(r.racs[2], 5e-3, 1e-12);
}

TEST(RootFinder, EveryReturnedRootOfRandomPolynomialsIsARoot) {
  // Polynomials built from known simple roots (a brute-force cross-check):
  // every root is found, to a precision relative to the spread of the roots.
  std::uint32_t graine = 12345;
  // A linear congruential generator that relies on unsigned wrap-around. The top 24 bits divided
  // by 2^24 give a value in [0, 1), and the fixed seed repeats the same sequence on every run.
  auto aleatoire = [&graine]() {
    graine = graine * 1664525u + 1013904223u;
    return static_cast<double>(graine >> 8) / static_cast<double>(1u << 24);
  };
  for (int essai = 0; essai < 300; ++essai) {
    // The degree cycles through 1 to 5, giving 60 trials each, and the scale ranges from 1e-4 up
    // to 1e2.
    const int degre = 1 + essai % 5;
    const double echelle = std::pow(10.0, -4.0 + 6.0 * aleatoire());
    std::vector<double> racines;
    for (int i = 0; i < degre; ++i) {
      // Roots at least 0.3 apart (in units of the scale).
      racines.push_back(echelle * (-3.0 + 1.3 * i + 0.3 * aleatoire()));
    }
    // The leading factor lies between 1 and 11. It is never zero, so the degree stays as chosen.
    const ResultatPolynomialRoots r = ChercherPolynomialRoots(DepuisRacines(racines, 1.0 + 10.0 * aleatoire()));
    ASSERT_EQ(r.nb, degre) << "trial " << essai;
    for (int i = 0; i < degre; ++i) EXPECT_NEAR(r.racs[static_cast<std::size_t>(i)], racines[static_cast<std::size_t>(i)], 1e-8 * echelle);
  }
}

TEST(PolynomialServices, ValuesDerivativeAndCubeRoot) {
  const std::vector<double> p = {-6, 11, -6, 1};
  // The polynomial is (x - 1)(x - 2)(x - 3), so its value at 4 is 3 x 2 x 1 = 6.
  EXPECT_EQ(GEN_VALEUR_POLY(p, 4.0), 6.0);
  EXPECT_EQ(GEN_VALEUR_POLY(std::vector<double>{3.5}, 100.0), 3.5);
  const std::vector<double> x = {0.0, 1.5, 5.0};
  std::vector<double> y(3);
  GEN_VALEURS_POLY(p, x, y);
  EXPECT_EQ(y[0], -6.0);
  EXPECT_EQ(y[1], 0.375);  // (0.5)(-0.5)(-1.5)
  EXPECT_EQ(y[2], 24.0);
  std::vector<double> d(3);
  // The derivative has one coefficient fewer than p: 11 - 12x + 3x^2. For the constant below, the
  // matching table is therefore empty.
  RAC_POLY_DERIVEE(p, d);
  EXPECT_EQ(d, (std::vector<double>{11, -12, 3}));
  std::vector<double> vide;
  RAC_POLY_DERIVEE(std::vector<double>{4.0}, vide);
  EXPECT_DOUBLE_EQ(INT_RAC_3(27.0), 3.0);
  // The cube root keeps the sign of its argument, whereas std::pow with a fractional exponent
  // gives NaN for a negative base.
  EXPECT_DOUBLE_EQ(INT_RAC_3(-8.0), -2.0);
  EXPECT_EQ(INT_RAC_3(0.0), 0.0);
}

}  // namespace
}  // namespace kvo
