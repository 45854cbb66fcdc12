/*
 * Checks searches and a sort that work on the first n elements of an integer list. Ranks count
 * from 1 and 0 means nothing was found; a count of 0 covers no element, and one larger than the
 * list is limited to it. On duplicates the two searches differ: the search for a value returns the
 * first match, the search for the largest returns the last.
 */
#include "core/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvo {
namespace {

using Liste = std::vector<std::int32_t>;

TEST(Ranking, FirstPositionOfAValue) {
  struct Case {
    std::int32_t valeur;
    Liste V;
    std::int32_t n, rang;
  } cases[] = {
      {7, {3, 7, 7}, 3, 2}, {7, {3, 7, 7}, 1, 0}, {7, {3, 7, 7}, 0, 0}, {7, {3, 7, 7}, -4, 0},
      {3, {3, 7, 7}, 3, 1}, {5, {3, 7, 7}, 3, 0}, {7, {3, 7, 7}, 99, 2},  // n beyond the list
      {1, {}, 2, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(UTI_RANG_VALEUR_V_E(c.valeur, c.V, c.n), c.rang);
}

TEST(Ranking, PositionOfTheLargestIsTheLastOccurrence) {
  // With N = 3 the second 9 of {5, 9, 2, 9} is out of reach and the rank is 2; with N = 4 it is 4.
  struct Case {
    Liste L;
    std::int32_t N, rang;
  } cases[] = {
      {{5, 9, 2, 9}, 4, 4}, {{5, 9, 2, 9}, 3, 2}, {{5, 9, 2, 9}, 0, 0}, {{5, 9, 2, 9}, -1, 0},
      {{-3, -8, -3}, 3, 3}, {{4}, 1, 1},          {{5, 9, 2, 9}, 10, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(UTI_RANG_VALEUR_MAXI_E(c.L, c.N), c.rang);
}

TEST(Ranking, AscendingSortOfTheFirstN) {
  struct Case {
    Liste avant;
    std::int32_t N;
    Liste apres;
  } cases[] = {
      {{4, 1, 3, 1}, 4, {1, 1, 3, 4}}, {{4, 1, 3, 1}, 2, {1, 4, 3, 1}}, {{4, 1, 3, 1}, 1, {4, 1, 3, 1}},
      {{4, 1, 3, 1}, 0, {4, 1, 3, 1}}, {{1, 2, 3}, 3, {1, 2, 3}},       {{0, -2, -2}, 3, {-2, -2, 0}},
      {{3, 2, 1}, 7, {1, 2, 3}},  // N beyond the list: the whole list
  };
  // Each case is copied because the sort rearranges c.avant in place.
  for (auto c : cases) {
    UTI_TRI_CROISSANT_E(c.avant, c.N);
    EXPECT_EQ(c.avant, c.apres);
  }
}

TEST(Ranking, SortAgreesWithTheLibraryOnPseudoRandomLists) {
  std::uint32_t graine = 12345;
  for (int essai = 0; essai < 50; ++essai) {
    // Lengths run from 0 to 16, so empty and one-element lists are included.
    Liste l(static_cast<std::size_t>(essai % 17));
    for (auto& x : l) {
      graine = graine * 1103515245u + 12345u;
      // The shift leaves 0 to 65535, and the remainder less 10 gives -10 to 10, a narrow range
      // that makes duplicates frequent.
      x = static_cast<std::int32_t>(graine >> 16) % 21 - 10;
    }
    Liste attendu = l;
    std::sort(attendu.begin(), attendu.end());
    UTI_TRI_CROISSANT_E(l, static_cast<std::int32_t>(l.size()));
    EXPECT_EQ(l, attendu);
  }
}

}  // namespace
}  // namespace kvo
