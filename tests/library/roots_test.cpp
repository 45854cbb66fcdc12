/*
 * Checks the solver for quadratic equations in both precisions and an iterative search for the
 * root of a function given by the caller. The solver reports how many roots it found and leaves
 * the two root variables alone when there are none. Random equations are checked by putting the
 * roots back in, and the iterative search by recording the points it visits.
 */
#include "library/roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kvo {
namespace {

TEST(Roots, QuadraticsOfThePart) {
  const double garde = 77.0;
  struct Case {
    double a, b, c;
    std::int32_t nombre;
    // x1 is (-b - √Δ)/2a and x2 the one with +√Δ. For 1, -3, 2 the discriminant is 1, giving 1 and
    // 2.
    double x1, x2;
  } cases[] = {
      {1, -3, 2, 2, 1, 2},
      {1, 2, 1, 1, -1, -1},
      {1, 0, 1, 0, garde, garde},       // no root: x1 and x2 untouched
      {-1, 0, 4, 2, 2, -2},             // x1 takes −√Δ: the larger root when a < 0
      {1, 0, -1.0e-21, 1, 0, 0},        // Δ = 4e-21 below the single-precision 1.0E-20
      {0, 2, -3, 1, 1.5, 1.5},          // linear
      {0, 0, 5, 0, garde, garde},       // no equation left
      {1, 0, std::nan(""), 0, garde, garde},
  };
  for (const auto& c : cases) {
    double x1 = garde, x2 = garde;
    std::int32_t n = -1;
    UTI_RACINES_POLYNOME_2_D(c.a, c.b, c.c, x1, x2, n);
    EXPECT_EQ(n, c.nombre) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(x2, c.x2);
    float f1 = static_cast<float>(garde), f2 = static_cast<float>(garde);
    UTI_RACINES_POLYNOME_2_S(static_cast<float>(c.a), static_cast<float>(c.b), static_cast<float>(c.c), f1, f2, n);
    EXPECT_EQ(n, c.nombre);
    EXPECT_EQ(f1, static_cast<float>(c.x1));
    EXPECT_EQ(f2, static_cast<float>(c.x2));
  }
}

TEST(Roots, RandomQuadraticsSatisfyTheirEquation) {
  std::mt19937 gen(133);
  std::uniform_real_distribution<double> d(-10.0, 10.0);
  int verifies = 0;
  while (verifies < 2000) {
    const double a = d(gen), b = d(gen), c = d(gen);
    // Skips nearly linear equations and those with no root or two close ones, so exactly two
    // well-separated roots are expected. Skipped draws do not count towards the 2000.
    if (std::abs(a) < 0.1 || b * b - 4 * a * c <= 1e-6) continue;
    double x1 = 0, x2 = 0;
    std::int32_t n = 0;
    UTI_RACINES_POLYNOME_2_D(a, b, c, x1, x2, n);
    ASSERT_EQ(n, 2);
    for (double x : {x1, x2}) EXPECT_LE(std::abs(a * x * x + b * x + c), 1e-9);
    EXPECT_LE(std::abs(x1 + x2 + b / a), 1e-12 * (1 + std::abs(b / a)));
    if (a > 0)
      EXPECT_LT(x1, x2);
    else
      EXPECT_GT(x1, x2);
    ++verifies;
  }
}

TEST(Roots, RootOfACallersFunction) {
  std::vector<double> appels;
  // The search starts at the middle of the interval and adds the function's value to x until that
  // value is below the tolerance: 1, 1.5, 1.75, then 1.875, where the value is 0.0625. A limit of
  // 3 calls stops before that point.
  const auto demi_ecart = [&](double x) {
    appels.push_back(x);
    return (2.0 - x) / 2.0;
  };
  EXPECT_EQ(UEF_RACINE_FONCTION(demi_ecart, 0.0, 2.0, 10, 0.1), 1.875);
  EXPECT_EQ(appels, (std::vector<double>{1, 1.5, 1.75, 1.875}));
  appels.clear();
  EXPECT_EQ(UEF_RACINE_FONCTION(demi_ecart, 0.0, 2.0, 3, 0.1), HUGE_INTROUVABLE);
  appels.clear();
  EXPECT_EQ(UEF_RACINE_FONCTION(demi_ecart, 0.0, 2.0, 0, 0.1), HUGE_INTROUVABLE);
  EXPECT_TRUE(appels.empty());

  int n = 0;
  // The value is compared with its sign, so -1 is below 0.1 and the midpoint 2.5 is accepted at
  // the first call.
  EXPECT_EQ(UEF_RACINE_FONCTION([&](double) { ++n; return -1.0; }, 1.0, 4.0, 5, 0.1), 2.5);
  EXPECT_EQ(n, 1);
  // The corrections lead to 3, outside [0, 2].
  EXPECT_EQ(UEF_RACINE_FONCTION([](double x) { return x < 3 ? 1.0 : 0.0; }, 0.0, 2.0, 10, 0.1), HUGE_INTROUVABLE);
}

}  // namespace
}  // namespace kvo
