/*
 * Runs the array routines on small inputs whose results are known to the last bit, so values are
 * compared for equality and not within a tolerance. The UTI_ routines take counts beside their
 * arrays and work on the leading elements, several of them writing into an array they also read.
 * The two UEF_ tests take no count and compare the binary exponents of two vectors with a limit.
 */
#include "library/vector_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kvo {
namespace {

using VD = std::vector<double>;
using VS = std::vector<float>;
using VE = std::vector<std::int32_t>;

TEST(VectorOps, LinearCombinationsOfThePart) {
  // The -1 values must be overwritten, not added to: the result is 2 x v1 alone.
  VD v1 = {1, 2, 3}, v2(3, -1.0);
  UTI_AF_VECTEUR_D(v2, 2.0, v1, 3);
  EXPECT_EQ(v2, (VD{2, 4, 6}));
  EXPECT_EQ(v1, (VD{1, 2, 3}));

  VD v3(2, 0.0);
  // Both products are summed into v3: 2 x 1 + 10 x 1 = 12, then 2 x 1 + 10 x 2 = 22.
  UTI_AD_VECTEUR_D(v3, 2.0, VD{1, 1}, 10.0, VD{1, 2}, 2);
  EXPECT_EQ(v3, (VD{12, 22}));

  VS g = {5, 6}, h = {7, 8};
  UTI_CUMUL_G_VECTEUR_S(g, 0.0f, h, 1.0f, 2);
  EXPECT_EQ(g, h);

  VD c = {1, 1};
  // Here the old content counts: 1 + 3 x 2 = 7 and 1 + 3 x -1 = -2.
  UTI_CUMUL_VECTEUR_D(c, 3.0, VD{2, -1}, 2);
  EXPECT_EQ(c, (VD{7, -2}));

  VD p = {1, -2};
  UTI_PO_VECTEUR_D(p, -3.0, 2);
  EXPECT_EQ(p, (VD{-3, 6}));
  UTI_PRODUIT_V_SCALAIRE_D(p, 0.5, 2);
  EXPECT_EQ(p, (VD{-1.5, 3}));
}

TEST(VectorOps, WrittenArrayMayBeTheArrayRead) {
  VD v = {1, 2, 3};
  UTI_AF_VECTEUR_D(v, 2.0, v, 3);
  EXPECT_EQ(v, (VD{2, 4, 6}));
  // All three arguments are the same array, so each element must be read before it is written: 2 +
  // 2 = 4, 4 + 4 = 8, 6 + 6 = 12.
  UTI_AD_VECTEUR_D(v, 1.0, v, 1.0, v, 3);
  EXPECT_EQ(v, (VD{4, 8, 12}));
}

TEST(VectorOps, NoCountLeavesEveryArrayUnchanged) {
  // The smallest 32-bit value is written as a subtraction to keep it an int, as the braced list
  // needs a single type.
  for (std::int32_t n : {0, -1, -2147483647 - 1}) {
    VD d = {1, 2};
    VS s = {1, 2};
    VE e = {1, 2};
    const VD d0 = d;
    const VS s0 = s;
    const VE e0 = e;
    UTI_AF_VECTEUR_D(d, 2.0, VD{5, 5}, n);
    UTI_PO_VECTEUR_S(s, 2.0f, n);
    UTI_AD_VECTEUR_S(s, 1.0f, VS{5, 5}, 1.0f, VS{5, 5}, n);
    UTI_CUMUL_VECTEUR_D(d, 1.0, VD{5, 5}, n);
    UTI_CUMUL_G_VECTEUR_D(d, 1.0, VD{5, 5}, 1.0, n);
    UTI_INITIALISE_VECTEUR_E(e, 9, n);
    UTI_ANNULE_TABLEAU_D(d, n);
    UTI_COPIER_TABLEAU_E(e, VE{7, 7}, n);
    UTI_CONVERSION_V_D_S(VD{9, 9}, s, n);
    UTI_CONVERSION_RADIAN_S(s, n, 1);
    // The removal writes its count back, so it gets a copy and n stays intact for the calls after
    // it. The value 1 is present in e, so a removal that ignored the count would show.
    std::int32_t nn = n;
    UTI_SUPPRIME_E_VECTEUR(e, 1, nn);
    EXPECT_EQ(nn, n);
    EXPECT_EQ(d, d0);
    EXPECT_EQ(s, s0);
    EXPECT_EQ(e, e0);
    EXPECT_EQ(UTI_SOMME_VECTEUR_E(e, n), 0);
    EXPECT_EQ(UTI_PRODUIT_SCALAIRE_D(d, d, n), 0.0);
    EXPECT_EQ(UTI_NORME_EUCLIDIENNE_S(s, n), 0.0f);
    EXPECT_EQ(UTI_NORME_SUPERIEURE_D(d, n), 0.0);
    EXPECT_EQ(UTI_NORME_INFINIE_VECTEUR_D(d, n), 0.0);
    EXPECT_EQ(UTI_NORME_MAX_VECTEUR_D(d, 1, n), 0.0);
  }
}

TEST(VectorOps, CountBeyondTheArrayStopsAtItsEnd) {
  VD v = {1, 2};
  UTI_INITIALISE_VECTEUR_D(v, 4.0, 10);
  EXPECT_EQ(v, (VD{4, 4}));
  // The count of 3 fits the second array but not v, and the shorter one decides: 4 + 4 = 8.
  EXPECT_EQ(UTI_PRODUIT_SCALAIRE_D(v, VD{1, 1, 1}, 3), 8.0);
}

TEST(VectorOps, SinglePrecisionAccumulatesInSinglePrecision) {
  // Near 1.0e8 neighbouring floats are 8 apart, so adding 1 is lost and the sum ends at 0; a
  // double accumulator would give 1, as the next line does.
  EXPECT_EQ(UTI_PRODUIT_SCALAIRE_S(VS{1.0e8f, 1.0f, -1.0e8f}, VS{1, 1, 1}, 3), 0.0f);
  EXPECT_EQ(UTI_PRODUIT_SCALAIRE_D(VD{1.0e8, 1.0, -1.0e8}, VD{1, 1, 1}, 3), 1.0);
}

TEST(VectorOps, Norms) {
  EXPECT_EQ(UTI_NORME_EUCLIDIENNE_D(VD{3, 4}, 2), 5.0);
  // The four values are two consecutive vectors of two: (3, 4) has norm 5, (1, 1) less. The next
  // line puts the largest last.
  EXPECT_EQ(UTI_NORME_MAX_VECTEUR_D(VD{3, 4, 1, 1}, 2, 2), 5.0);
  EXPECT_EQ(UTI_NORME_MAX_VECTEUR_D(VD{1, 1, 3, 4}, 2, 2), 5.0);
  EXPECT_EQ(UTI_NORME_SUPERIEURE_D(VD{-7, 2}, 2), 7.0);
  EXPECT_EQ(UTI_NORME_INFINIE_VECTEUR_D(VD{-7, 2}, 2), 7.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN is taken by the "keep unless smaller" rule and then replaced; never by the other.
  EXPECT_EQ(UTI_NORME_SUPERIEURE_D(VD{5, nan, 2}, 3), 2.0);
  // With the NaN in last place no later element can replace it.
  EXPECT_TRUE(std::isnan(UTI_NORME_SUPERIEURE_D(VD{5, nan}, 2)));
  EXPECT_EQ(UTI_NORME_INFINIE_VECTEUR_D(VD{5, nan, 2}, 3), 5.0);
  EXPECT_EQ(UTI_SOMME_VECTEUR_E(VE{4, -9, 2}, 3), -3);
}

TEST(VectorOps, AngleConversion) {
  VS a = {180.0f, 1.0f};
  UTI_CONVERSION_RADIAN_S(a, 2, 0);
  EXPECT_EQ(a[0], 3.1415927f);
  EXPECT_EQ(a[1], static_cast<float>(3.141592653589793 / 180.0));
  // Mode 0 went from degrees to radians, -1 goes back; the count of 1 leaves a[1] alone.
  UTI_CONVERSION_RADIAN_S(a, 1, -1);
  EXPECT_EQ(a[0], 180.0f);  // exactly
  VS b = {1.0f};
  UTI_CONVERSION_RADIAN_S(b, 1, -1);
  EXPECT_EQ(b[0], static_cast<float>(180.0 / 3.141592653589793));
}

TEST(VectorOps, PrecisionConversionsAndCopies) {
  VS s(1);
  UTI_CONVERSION_V_D_S(VD{0.1}, s, 1);
  VD d(1);
  UTI_CONVERSION_V_S_D(s, d, 1);
  // The rounding of 0.1 to single precision survives the widening, which is exact.
  EXPECT_EQ(d[0], 0.10000000149011612);

  std::vector<std::string> longs(2), courts(2);
  const std::vector<std::string> source = {"abc", "xyz"};
  // The length argument sets the size of each copied string: 5 pads "abc" with two blanks, 2 cuts
  // it to "ab".
  UTI_COPIER_TABLEAU_C(longs, 5, source, 2);
  EXPECT_EQ(longs, (std::vector<std::string>{"abc  ", "xyz  "}));
  UTI_COPIER_TABLEAU_C(courts, 2, source, 2);
  EXPECT_EQ(courts, (std::vector<std::string>{"ab", "xy"}));

  std::vector<char> c(3, '.');
  UTI_COPIER_TABLEAU_C1(c, std::vector<char>{'a', 'b'}, 2);
  EXPECT_EQ(c, (std::vector<char>{'a', 'b', '.'}));
}

TEST(VectorOps, RemovalOfAValue) {
  VE l = {5, 1, 5, 2, 5};
  std::int32_t n = 5;
  UTI_SUPPRIME_E_VECTEUR(l, 5, n);
  EXPECT_EQ(n, 2);
  // The kept values 1 and 2 move to the front in order; the places past the new count keep their
  // old content 5, 2, 5.
  EXPECT_EQ(l, (VE{1, 2, 5, 2, 5}));
  n = 2;
  UTI_SUPPRIME_E_VECTEUR(l, 9, n);
  EXPECT_EQ(n, 2);
}

TEST(VectorOps, ColumnOperationSeesEachColumnInOrder) {
  VS v1 = {1, 2, 3, 4, 5, 6}, v2 = {10, 20, 30, 40, 50, 60};
  std::vector<float> debuts;
  // Six values as three columns of two: the first call gets (1, 2) and writes 1 + 2 = 3 into the
  // second place of v2's first column, through the span.
  UTI_OPERATEUR_MULTIPLE_S(v1, v2, 2, 3, [&](std::span<float> a, std::span<float> b) {
    debuts.push_back(a[0]);
    EXPECT_EQ(a.size(), 2u);
    b[1] = a[0] + a[1];
  });
  EXPECT_EQ(debuts, (std::vector<float>{1, 3, 5}));
  EXPECT_EQ(v2, (VS{10, 3, 30, 7, 50, 11}));
  int appels = 0;
  UTI_OPERATEUR_MULTIPLE_S(v1, v2, 2, 0, [&](std::span<float>, std::span<float>) { ++appels; });
  EXPECT_EQ(appels, 0);
}

TEST(VectorOps, ExponentTests) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Division is expected true when the difference of exponents is at most the limit,
  // multiplication when their sum is above it. Empty vectors give true for both, and a NaN limit
  // fails both comparisons.
  struct Case {
    VD num, den;
    double limite;
    bool division, multiplication;
  } cases[] = {
      {{1.0e300}, {1.0e-300}, 1024, false, false},  // exponents 997 and -996
      {{1.0e300}, {1.0e-300}, 0, false, true},
      {{1.0e300}, {1.0e-300}, 1993, true, false},  // difference 1993 at the limit, sum 1 not above it
      {{1.0}, {0.0}, 1, true, false},  // a zero denominator has exponent 0
      {{1.0}, {0.0}, 0, false, true},
      {{0.5}, {0.5}, 0, true, false},  // sum 0 is not greater than 0
      {{}, {}, 0, true, true},
      {{1.0}, {1.0}, nan, false, false},
      // Exponents of an infinity or a NaN (2147483647) leave 32 bits in the sum: held in 64.
      {{inf}, {4.0}, 2147483647.0, true, true},
      {{-1.0e-300}, {nan}, -2147484640.0, true, true},  // difference -2147484643
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UEF_DIVISION_VECTEURS_LICITE(c.num, c.den, c.limite), c.division) << c.limite;
    EXPECT_EQ(UEF_MULTIPLICATION_VECTEURS_LICITE(c.num, c.den, c.limite), c.multiplication) << c.limite;
  }
}

}  // namespace
}  // namespace kvo
