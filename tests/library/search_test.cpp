/*
 * Exercises the searches for a value, an extreme or a neighbouring value in lists and tables,
 * along with the monotonicity, evenness and list-shift routines. Ranks count from 1 and 0 means
 * nothing was found; the element count is passed apart from the data, and zero or less means an
 * empty list. Tables are stored by columns, and their searches look at the first row and answer
 * with a column number. Random tests compare the routines with a plain search written here, and
 * the shared templates with the core routines.
 */
#include "library/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/ranking.h"

namespace kvo {
namespace {

using VD = std::vector<double>;
using VS = std::vector<float>;
using VE = std::vector<std::int32_t>;
using Textes = std::vector<std::string>;

TEST(Search, PositionsAndCountsOfAValue) {
  EXPECT_EQ(UTI_RANG_VALEUR_V_S(2.0f, VS{1, 2, 2}, 3), 2);
  EXPECT_EQ(UTI_RANG_VALEUR_V_S(4.0f, VS{1, 2, 2}, 3), 0);
  // Float comparison follows IEEE rules: -0 and 0 are equal, so the rank is 1, while a NaN does
  // not even match itself.
  EXPECT_EQ(UTI_RANG_VALEUR_V_S(0.0f, VS{-0.0f}, 1), 1);
  EXPECT_EQ(UTI_RANG_VALEUR_V_S(std::numeric_limits<float>::quiet_NaN(), VS{std::numeric_limits<float>::quiet_NaN()}, 1), 0);
  EXPECT_EQ(UTI_RANG_VALEUR_V_S(2.0f, VS{1, 2, 2}, 0), 0);

  const Textes liste = {"X   ", "AB    ", "AB"};
  // Trailing blanks do not count, so "AB" already matches "AB    " at rank 2; letter case does
  // count.
  EXPECT_EQ(UTI_RANG_VALEUR_V_C("AB", liste, 3), 2);
  EXPECT_EQ(UTI_RANG_VALEUR_V_C("ab", liste, 3), 0);
  EXPECT_EQ(UTI_NB_VALEURS_V_C("AB  ", liste, 3), 2);
  EXPECT_EQ(UTI_NB_VALEURS_V_E(3, VE{3, 1, 3}, 3), 2);
  EXPECT_EQ(UTI_NB_VALEURS_V_E(3, VE{3, 1, 3}, -1), 0);

  const VE table = {5, 9, 7, 5, 5, 1};  // M = 2, N = 3: columns (5, 9), (7, 5), (5, 1)
  EXPECT_EQ(UTI_RANG_VALEUR_T_E(5, table, 2, 3), 1);
  // The 9 sits in the second row, which is not searched. For the same reason the count of 5 below
  // is 2, from columns 1 and 3, and not 3.
  EXPECT_EQ(UTI_RANG_VALEUR_T_E(9, table, 2, 3), 0);
  EXPECT_EQ(UTI_NB_VALEURS_T_E(5, table, 2, 3), 2);
  const Textes ttable = {"A", "B", "B ", "A"};
  EXPECT_EQ(UTI_RANG_VALEUR_T_C("B", ttable, 2, 2), 2);
  EXPECT_EQ(UTI_RANG_VALEUR_T_C("A", ttable, 2, 0), 0);
}

TEST(Search, ExtremesTakeTheLastPosition) {
  EXPECT_EQ(UTI_RANG_VALEUR_MAXI_S(VS{3, 7, 7, 1}, 4), 3);
  EXPECT_EQ(UTI_RANG_VALEUR_MAXI_D(VD{3, 7, 7, 1}, 4), 3);
  EXPECT_EQ(UTI_RANG_VALEUR_MINI_E(VE{2, 1, 5, 1}, 4), 4);
  EXPECT_EQ(UTI_RANG_VALEUR_MINI_S(VS{2, 1, 5, 1}, 4), 4);
  EXPECT_EQ(UTI_RANG_VALEUR_MINI_D(VD{2, 1, 5, 1}, 4), 4);
  EXPECT_EQ(UTI_VALEUR_MINI_D(VD{2, 1, 5, 1}, 4), 1.0);
  EXPECT_EQ(UTI_VALEUR_MAXI_E(VE{2, 1, 5, 1}, 4), 5);
  // The first row holds 4, 8, 8, and the tie goes to the last column.
  EXPECT_EQ(UTI_RANG_VALEUR_MAXI_T_E(VE{4, 0, 8, 0, 8, 0}, 2, 3), 3);
  EXPECT_EQ(UTI_RANG_VALEUR_MAXI_S(VS{3, 7}, 0), 0);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(UTI_RANG_VALEUR_MAXI_D(VD{nan, 2, nan, 1}, 4), 2);  // a NaN is never taken
  EXPECT_EQ(UTI_RANG_VALEUR_MINI_D(VD{nan, nan}, 2), 0);
  // A list of NaN alone yields NaN as its value, unlike an empty list, which yields the opposite
  // end of the type.
  EXPECT_TRUE(std::isnan(UTI_VALEUR_MAXI_D(VD{nan, nan}, 2)));
}

TEST(Search, ValueOfAnEmptyListIsTheOppositeEndOfTheType) {
  // The vector does hold a 4, so a routine that ignored the count would return it and fail.
  for (std::int32_t n : {0, -3}) {
    EXPECT_EQ(UTI_VALEUR_MAXI_E(VE{4}, n), std::numeric_limits<std::int32_t>::lowest());
    EXPECT_EQ(UTI_VALEUR_MINI_E(VE{4}, n), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(UTI_VALEUR_MAXI_S(VS{4}, n), std::numeric_limits<float>::lowest());
    EXPECT_EQ(UTI_VALEUR_MINI_S(VS{4}, n), std::numeric_limits<float>::max());
    EXPECT_EQ(UTI_VALEUR_MAXI_D(VD{4}, n), std::numeric_limits<double>::lowest());
    EXPECT_EQ(UTI_VALEUR_MINI_D(VD{4}, n), std::numeric_limits<double>::max());
  }
}

TEST(Search, FollowingAndPrecedingElements) {
  // In the signed searches, equal candidates resolve to the last one, unless they are exactly one
  // step from the value, where the first wins. In {5, 3, 3}, 3 is found at rank 3 from value 1 but
  // at rank 2 from value 2.
  struct Case {
    std::int32_t (*routine)(std::int32_t, std::span<const std::int32_t>, std::int32_t);
    std::int32_t valeur;
    VE V;
    std::int32_t rang;
  } cases[] = {
      {UTI_POSITION_SUIVANT_E, 1, {5, 3, 3}, 3},
      {UTI_POSITION_SUIVANT_E, 2, {5, 3, 3}, 2},  // 3 is value + 1: the first one
      {UTI_POSITION_SUIVANT_E, 5, {5, 3, 3}, 0},
      {UTI_POSITION_PRECEDENT_E, 6, {1, 3, 3}, 3},
      {UTI_POSITION_PRECEDENT_E, 4, {1, 3, 3}, 2},
      {UTI_POSITION_SUIVANT_ABS_E, 3, {5, -4, 4, -4}, 2},
      {UTI_POSITION_SUIVANT_ABS_E, -3, {4, 3, 3}, 2},
      {UTI_POSITION_PRECEDENT_ABS_E, 6, {3, -5, 2}, 2},
      {UTI_POSITION_PRECEDENT_ABS_E, 4, {3, -4, -4}, 2},
      {UTI_POSITION_PRECEDENT_ABS_E, -4, {-3, 3, 3}, 3},
      {UTI_POSITION_SUIVANT_ABS_E, 0, {0, 0}, 0},
      // Beyond the 32-bit range of the running bound: answered in 64 bits.
      {UTI_POSITION_SUIVANT_E, 0, {2147483647, 2000000000}, 2},
      {UTI_POSITION_PRECEDENT_E, 0, {-2147483647 - 1, -2000000000}, 2},
      {UTI_POSITION_SUIVANT_E, 2147483647, {2147483647, 5}, 0},
      {UTI_POSITION_PRECEDENT_E, -2147483647 - 1, {5}, 0},
      {UTI_POSITION_SUIVANT_ABS_E, -2147483647 - 1, {2147483647, -2147483647 - 1, 1}, 0},
      {UTI_POSITION_PRECEDENT_ABS_E, -2147483647 - 1, {2147483647, -5}, 1},
      {UTI_POSITION_PRECEDENT_ABS_E, 2147483647, {-2147483647, 7}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.routine(c.valeur, c.V, static_cast<std::int32_t>(c.V.size())), c.rang) << c.valeur;
    EXPECT_EQ(c.routine(c.valeur, c.V, 0), 0);
  }
}

TEST(Search, FollowingElementAgreesWithADirectSearch) {
  std::mt19937 gen(20);
  // The narrow range makes duplicates and direct neighbours frequent; the lengths of 0 to 8
  // include the empty list.
  std::uniform_int_distribution<std::int32_t> d(-6, 6);
  for (int essai = 0; essai < 2000; ++essai) {
    VE v(static_cast<std::size_t>(essai % 9));
    for (auto& x : v) x = d(gen);
    const std::int32_t valeur = d(gen);
    // The smallest element above the value; among equals the last, or the first when it is value + 1.
    std::int32_t attendu = 0;
    for (std::size_t j = 0; j < v.size(); ++j) {
      if (v[j] <= valeur) continue;
      const std::int32_t choisi = attendu ? v[static_cast<std::size_t>(attendu - 1)] : 0;
      // For {5, 3, 3} and value 2, the rank goes 1, then 2 as 3 < 5, and stays 2 because 3 is
      // value + 1; with value 1 the tie would move it to 3. The 0 in choisi is a filler, not
      // compared while attendu is 0.
      if (attendu == 0 || v[j] < choisi || (v[j] == choisi && choisi != valeur + 1)) attendu = static_cast<std::int32_t>(j + 1);
    }
    EXPECT_EQ(UTI_POSITION_SUIVANT_E(valeur, v, static_cast<std::int32_t>(v.size())), attendu);
  }
}

TEST(Search, TypeOfIncrease) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    VS T;
    std::int32_t code;
  } cases[] = {{{1, 2, 3}, 2}, {{5}, 2}, {{}, 2}, {{1, 2, 2, 3}, 1}, {{1, 3, 2}, 0}, {{1, 1, 0}, 0}, {{1, nan, 3}, 0}};
  // Code 2 means strictly increasing, which a list of one or no element satisfies; 1 allows equal
  // neighbours; 0 covers any decrease and a NaN, which fails every ordering test.
  for (const auto& c : cases) EXPECT_EQ(UTI_TYPE_CROISSANCE_S(c.T, static_cast<std::int32_t>(c.T.size())), c.code);
}

TEST(Search, EvennessBySinglePrecision) {
  // A float has 24 significant bits, so larger integers may not be exact. 2^25 + 2 is even, yet
  // false is expected: neither it nor its half, 2^24 + 1, has an exact float. -2^31 is a power of
  // two and stays exact.
  struct Case {
    std::int32_t I;
    bool pair;
  } cases[] = {{0, true},         {-4, true},         {(1 << 24) + 2, true}, {-3, false},
               {(1 << 24) + 1, false}, {(1 << 25) + 2, false}, {2147483647, false}, {-2147483647 - 1, true}};
  for (const auto& c : cases) EXPECT_EQ(UTI_ENTIER_PAIR(c.I), c.pair) << c.I;
}

TEST(Search, ShiftOfAList) {
  VE a = {1, 2, 3, 0, 0};
  UTI_DECALE_LISTE_E(a, 2, 3);
  EXPECT_EQ(a, (VE{1, 2, 1, 2, 3}));
  VE b = {0, 0, 1, 2, 3};
  // A negative shift takes the three elements starting at position 3 down to position 1. Source
  // and target overlap, so the copy order matters; cells not written keep their old 2 and 3.
  UTI_DECALE_LISTE_E(b, -2, 3);
  EXPECT_EQ(b, (VE{1, 2, 3, 2, 3}));
  VE c = {1, 2, 3};
  UTI_DECALE_LISTE_E(c, 1, 0);
  UTI_DECALE_LISTE_E(c, 0, 3);
  UTI_DECALE_LISTE_E(c, -2147483647 - 1, 3);  // no room: nothing moves
  EXPECT_EQ(c, (VE{1, 2, 3}));
  UTI_DECALE_LISTE_E(c, 1, 3);  // room for two elements only
  EXPECT_EQ(c, (VE{1, 1, 2}));
}

TEST(Search, RankOfTheMaximumIsTheLastOccurrence) {
  std::mt19937 gen(110);
  std::uniform_int_distribution<std::int32_t> d(-20, 20);
  std::uniform_int_distribution<int> taille(1, 30);
  for (int essai = 0; essai < 10000; ++essai) {
    VE v(static_cast<std::size_t>(taille(gen)));
    for (auto& x : v) x = d(gen);
    const std::int32_t n = static_cast<std::int32_t>(v.size());
    // std::max_element returns the first of equal maxima: on the reversed data, the last.
    const auto inverse = std::max_element(v.rbegin(), v.rend());
    // The distance to rend() is the rank from 1 in forward order: for {7, 3} the reversed maximum
    // is one step before rend(), giving 1.
    const std::int32_t attendu = static_cast<std::int32_t>(v.rend() - inverse);
    VD vd(v.begin(), v.end());
    EXPECT_EQ(UTI_RANG_VALEUR_MAXI_D(vd, n), attendu);
    EXPECT_EQ(UTI_RANG_VALEUR_MAXI_T_E(v, 1, n), attendu);
    EXPECT_EQ(UTI_RANG_VALEUR_MAXI_E(v, n), attendu);  // core's routine on the same data
    for (std::int32_t k : {n, n / 2, 0}) {
      // With a step of 1 the table templates must agree with the core list routines, also on a
      // half-length prefix and on an empty one.
      EXPECT_EQ((numeric_detail::extreme<std::int32_t>(v, 1, k, true).first), UTI_RANG_VALEUR_MAXI_E(v, k));
      EXPECT_EQ((numeric_detail::rang_valeur<std::int32_t>(v[0], v, 1, k, numeric_detail::egaux<std::int32_t>)),
                UTI_RANG_VALEUR_V_E(v[0], v, k));
    }
  }
}

}  // namespace
}  // namespace kvo
