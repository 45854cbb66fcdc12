#include "library/interpolation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "support/capture.h"

namespace kvo {
namespace {

using VD = std::vector<double>;
using P4 = std::array<double, 4>;

void proche(const P4& p, const P4& attendu, double tolerance) {
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(p[k], attendu[k], tolerance) << "element " << k + 1;
}

TEST(Interpolation, TabulatedValues) {
  const VD table = {0, 10, 1, 20, 3, 40};  // (abscissa, ordinate) by columns
  struct Case {
    VD tab;
    double x, y;
  } cases[] = {
      {table, 2, 30},  {table, -5, 10},  {table, 7, 40}, {table, 1, 20},
      {{4, 8}, -1, 8}, {{4, 8}, 4, 8},   {{4, 8}, 9, 8},
      {{0, 0, 1, 10, 1, 20, 2, 30}, 1, 10},  // a step: the interval that ends there
      {{0, 0, 1, 10, 1, 20, 2, 30}, 1.5, 25},
      {{1, 5, 1, 7, 2, 9}, 1, 5},  // an interval of equal abscissas gives its first ordinate
  };
  for (const auto& c : cases) {
    const std::int32_t n = static_cast<std::int32_t>(c.tab.size() / 2);
    EXPECT_EQ(UTI_VALEUR_TABULEE_D(c.tab, n, c.x), c.y) << c.x;
    const std::vector<float> ts(c.tab.begin(), c.tab.end());
    EXPECT_EQ(UTI_VALEUR_TABULEE_S(ts, n, static_cast<float>(c.x)), static_cast<float>(c.y)) << c.x;
  }
  EXPECT_TRUE(std::isnan(UTI_VALEUR_TABULEE_D(table, 3, std::nan(""))));
  EXPECT_TRUE(std::isnan(UTI_VALEUR_TABULEE_D(VD{0, 1, std::nan(""), 2, 3, 3}, 3, 1)));  // no interval holds it
  EXPECT_TRUE(std::isnan(UTI_VALEUR_TABULEE_D(table, 0, 1)));
}

TEST(Interpolation, ConstantAndLinear) {
  testing::CapturedRun run;
  P4 p{};
  UTI_INTERPOLATION_CONSTANTE(VD{3}, VD{4}, p);
  EXPECT_EQ(p, (P4{3, 4, 0, 0}));
  EXPECT_EQ(run.console(), "");

  UTI_INTERPOLATION_LINEAIRE(VD{0, 1}, VD{5, 7}, VD{0, 1}, 2.0, p);
  EXPECT_EQ(p, (P4{2, 9, 1, 2}));  // extended beyond the points
  UTI_INTERPOLATION_LINEAIRE(VD{1, 3}, VD{5, 7}, VD{0, 0.01}, 2.0, p);
  EXPECT_EQ(p, (P4{1, 5, 0, 0}));
  UTI_INTERPOLATION_LINEAIRE(VD{1, 3}, VD{5, 7}, VD{0, 0.02}, 0.01, p);
  proche(p, P4{2, 6, 100, 100}, 1e-12);
  EXPECT_EQ(run.console(), " Interpolation lineaire\n Interpolation lineaire\n Interpolation lineaire\n");
}

TEST(Interpolation, ParabolaAndCubicThroughThePoints) {
  testing::CapturedRun run;
  P4 p{};
  UTI_INTERPOLATION_PAR_ARC_3PT(VD{0, 1, 4}, VD{1, 1, 1}, VD{0, 1, 2}, 3.0, p);
  proche(p, P4{9, 1, 6, 0}, 1e-12);
  UTI_INTERPOLATION_CUB_ARC_4PT(VD{0, 1, 8, 27}, VD{0, 0, 0, 0}, VD{0, 1, 2, 3}, 4.0, p);
  proche(p, P4{64, 0, 48, 0}, 1e-10);
  EXPECT_EQ(run.console(), " Debut INTERPO_PARAB_2PT_1TG\n Debut INTERPO_CUB_4PT\n Fin INTERPO_CUB_4PT\n");
}

TEST(Interpolation, TangentConditions) {
  testing::CapturedRun run;
  P4 p{};
  // x(t) = t², y(t) = 3 − t: slopes 0 and −1 at t = 0.
  UTI_INTERPOLATION_PAR_ARC_2PT_1TG(VD{0, 1}, VD{3, 2}, VD{0, 1}, P4{0, 0, 0, -1}, 2.0, p);
  proche(p, P4{4, 1, 4, -1}, 1e-12);
  // x(t) = t³ through t = 0, 1, 2 with its slope 0 at t = 0.
  UTI_INTERPOLATION_CUB_ARC_3PT_1TG_EXTR(VD{0, 1, 8}, VD{1, 1, 1}, VD{0, 1, 2}, P4{9, 9, 0, 0}, 3.0, p);
  proche(p, P4{27, 1, 27, 0}, 1e-10);
  UTI_INTERPOLATION_CUB_ARC_3PT_1TG_E(VD{0, -3, 0}, VD{0, 1, 4}, VD{0, 1, 2}, 3.0, p);
  // Conditions x(0)=0, x(1)=−3, x(2)=0, x′(1)=0: x = a t³ + b t² + c t with a + b + c = −3,
  // 8a + 4b + 2c = 0, 3a + 2b + c = 0, so a = 0, b = 3, c = −6: x(3) = 9, x′(3) = 12;
  // y(t) = t² meets its own conditions (the chord slope 2 is y′(1)).
  proche(p, P4{9, 9, 12, 6}, 1e-10);
  // Slope at t = 2 from the chord of points 2 and 4: for y = t² it is y′(2) = 4.
  UTI_INTERPOLATION_CUB_ARC_3PT_1TG_O(VD{0, 1, 2, 3}, VD{0, 1, 4, 9}, VD{0, 1, 2, 3}, 3.0, p);
  proche(p, P4{3, 9, 1, 6}, 1e-10);
  // Hermite arc between points 2 and 3 with the chord slopes: exact for a parabola.
  UTI_INTERPOLATION_CUB_ARC_2PT_2TG(VD{0, 1, 2, 3}, VD{0, 1, 4, 9}, VD{0, 1, 2, 3}, 1.5, p);
  proche(p, P4{1.5, 2.25, 1, 3}, 1e-10);
  EXPECT_EQ(run.console(),
            " Debut INTERPO_PARAB_2PT_1TG\n"
            " Debut INTERPO_CUB_3PT_1TG_EXTR\n"
            " Debut INTERPO_CUBARC_3PT_1TG_E \n"
            " Fin INTERPO_CUBARC_3PT_1TG_E\n"
            " Debut INTERPO_CUBARC_3PT_1TG_O \n"
            " Fin INTERPO_CUBARC_3PT_1TG_O\n"
            " Debut INTERPO_CUB_2PT_2TG\n");
}

TEST(Interpolation, SameArrayAsTangentAndResult) {
  testing::CapturedRun run;
  P4 p = {100, 100, 0, -1};  // its slopes are the tangent
  UTI_INTERPOLATION_PAR_ARC_2PT_1TG(VD{0, 1}, VD{3, 2}, VD{0, 1}, p, 2.0, p);
  proche(p, P4{4, 1, 4, -1}, 1e-12);
  P4 q = {0, 0, 0, 0};
  UTI_INTERPOLATION_CUB_ARC_3PT_1TG_EXTR(VD{0, 1, 8}, VD{0, 1, 8}, VD{0, 1, 2}, q, 3.0, q);
  proche(q, P4{27, 27, 27, 27}, 1e-10);
}

TEST(Interpolation, EqualParametersGiveNoPoint) {
  testing::CapturedRun run;
  P4 p{};
  UTI_INTERPOLATION_PAR_ARC_3PT(VD{0, 1, 4}, VD{1, 1, 1}, VD{0, 1, 1}, 3.0, p);
  for (double x : p) EXPECT_TRUE(std::isnan(x));
  p = {};
  UTI_INTERPOLATION_CUB_ARC_4PT(VD{0, 1, 8, 27}, VD{0, 0, 0, 0}, VD{0, 2, 2, 3}, 4.0, p);
  for (double x : p) EXPECT_TRUE(std::isnan(x));
  EXPECT_EQ(run.console(), " Debut INTERPO_PARAB_2PT_1TG\n Debut INTERPO_CUB_4PT\n Fin INTERPO_CUB_4PT\n");
}

TEST(Interpolation, ArraysShorterThanThePointsReadGiveNoPoint) {
  testing::CapturedRun run;
  P4 p{};
  UTI_INTERPOLATION_CUB_ARC_3PT_1TG_O(VD{0, 1, 2}, VD{0, 1, 2}, VD{0, 1, 2}, 1.0, p);  // a fourth point is read
  for (double x : p) EXPECT_TRUE(std::isnan(x));
  p = {};
  UTI_INTERPOLATION_LINEAIRE(VD{0, 1}, VD{0}, VD{0, 1}, 1.0, p);
  for (double x : p) EXPECT_TRUE(std::isnan(x));
  EXPECT_EQ(run.console(), " Debut INTERPO_CUBARC_3PT_1TG_O \n Fin INTERPO_CUBARC_3PT_1TG_O\n Interpolation lineaire\n");
}

}  // namespace
}  // namespace kvo
