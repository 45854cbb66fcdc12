/*
 * Checks three in-place list sorts, for floats, doubles and 32-bit integers, on small lists, odd
 * counts and random data compared with the standard library. The count passed to a sort, not the
 * size of the vector, says how much of the list is treated. The insertion sorts also print a start
 * and an end line, which is why the tests hold a captured run while they call them. The double
 * sort has a tolerance of 1e-10, and the random test builds its values around it.
 */
#include "library/list_sorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/ranking.h"
#include "support/capture.h"

namespace kvo {
namespace {

using VD = std::vector<double>;
using VS = std::vector<float>;
using VE = std::vector<std::int32_t>;

TEST(ListSorts, SmallCasesOfEveryRoutine) {
  testing::CapturedRun run;
  VS s = {3, 1, 2};
  VD d = {3, 1, 2};
  VE e = {3, 1, 2};
  UTI_TRI_CROISSANT_S(s, 3);
  UTI_TRIER_LISTE_REELS(d, 3);
  UTI_TRIER_LISTE_ENTIERS(e, 3);
  EXPECT_EQ(s, (VS{1, 2, 3}));
  EXPECT_EQ(d, (VD{1, 2, 3}));
  EXPECT_EQ(e, (VE{1, 2, 3}));

  VS t = {5, 5, 1};
  UTI_TRI_CROISSANT_S(t, 3);
  EXPECT_EQ(t, (VS{1, 5, 5}));
  VS u = {4, 9};
  UTI_TRI_CROISSANT_S(u, 1);
  UTI_TRI_CROISSANT_S(u, 0);
  EXPECT_EQ(u, (VS{4, 9}));
}

TEST(ListSorts, InsertionSortsWriteTheirLinesEvenWithNothingToSort) {
  // A negative count is treated like 0. The run is created anew on each pass, so the console text
  // compared below comes from that pass alone.
  for (std::int32_t n : {0, 1, -2}) {
    testing::CapturedRun run;
    VD d = {2, 1};
    VE e = {2, 1};
    UTI_TRIER_LISTE_REELS(d, n);
    UTI_TRIER_LISTE_ENTIERS(e, n);
    EXPECT_EQ(d, (VD{2, 1}));
    EXPECT_EQ(e, (VE{2, 1}));
    EXPECT_EQ(run.console(), " Debut TRI_R\n Fin TRI_R\n Debut TRI_E\n Fin TRI_E\n");
  }
}

TEST(ListSorts, RealInsertionToleratesOneTenBillionth) {
  testing::CapturedRun run;
  VD proche = {1.0 + 5.0e-11, 1.0};
  UTI_TRIER_LISTE_REELS(proche, 2);
  EXPECT_EQ(proche, (VD{1.0 + 5.0e-11, 1.0}));  // within the tolerance: kept
  VD loin = {1.0 + 2.0e-10, 1.0};
  UTI_TRIER_LISTE_REELS(loin, 2);
  EXPECT_EQ(loin, (VD{1.0, 1.0 + 2.0e-10}));
}

TEST(ListSorts, IntegerInsertionComparesTheIntegersThemselves) {
  testing::CapturedRun run;
  // The difference of these two does not fit in 32 bits, so a comparison by subtraction would
  // overflow. The smallest integer is written as a subtraction because 2147483648 is not an int.
  VE e = {2147483647, -2147483647 - 1};
  UTI_TRIER_LISTE_ENTIERS(e, 2);
  EXPECT_EQ(e, (VE{-2147483647 - 1, 2147483647}));
}

// The values, each tagged by its position, compared through the value alone.
struct Marque {
  double v;
  // Index from 0 in the unsorted list; after the stable sort it tells where the value came from.
  int origine;
};

TEST(ListSorts, RandomListsArePermutationsInOrder) {
  testing::CapturedRun run;
  std::mt19937 gen(108);
  std::uniform_int_distribution<int> taille(0, 40);
  std::uniform_int_distribution<std::int32_t> entier(-15, 15);
  for (int essai = 0; essai < 500; ++essai) {
    const std::size_t n = static_cast<std::size_t>(taille(gen));
    VE e(n);
    for (auto& x : e) x = entier(gen);
    // Reals more than 1e-10 apart: multiples of 0.25, with ties.
    VD d(n);
    VS s(n);
    for (std::size_t i = 0; i < n; ++i) {
      d[i] = 0.25 * e[i];
      // The step of 7 shuffles the integers unless n is a multiple of 7; then some repeat, as for
      // n = 14, where indices 0 and 7 alone are used. The expected list is built from s itself, so
      // both cases hold.
      s[i] = static_cast<float>(e[(i * 7) % n]);
    }
    // The sorts work in place, so the unsorted values are kept for the later checks.
    const VE e0 = e;
    const VD d0 = d;
    VS attendu_s = s;
    std::sort(attendu_s.begin(), attendu_s.end());
    VE attendu_e = e;
    std::stable_sort(attendu_e.begin(), attendu_e.end());
    std::vector<Marque> marques(n);
    for (std::size_t i = 0; i < n; ++i) marques[i] = {d[i], static_cast<int>(i)};
    std::stable_sort(marques.begin(), marques.end(), [](const Marque& a, const Marque& b) { return a.v < b.v; });

    const std::int32_t nn = static_cast<std::int32_t>(n);
    UTI_TRI_CROISSANT_S(s, nn);
    UTI_TRIER_LISTE_ENTIERS(e, nn);
    UTI_TRIER_LISTE_REELS(d, nn);
    EXPECT_EQ(s, attendu_s);  // a sorted permutation is the sorted multiset
    EXPECT_EQ(e, attendu_e);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(d[i], marques[i].v);

    // Equal values keep their order: tag each real with a tiny, tolerated offset.
    VD tagged(n);
    // The largest index is 39, so two offsets differ by at most 3.9e-11, inside the tolerance,
    // while different values stay about 0.25 apart. Equal values must therefore come out in their
    // original order, offsets rising.
    for (std::size_t i = 0; i < n; ++i) tagged[i] = d0[i] + 1.0e-12 * static_cast<double>(i);
    UTI_TRIER_LISTE_REELS(tagged, nn);
    for (std::size_t i = 0; i < n; ++i)
      EXPECT_EQ(tagged[i], d0[static_cast<std::size_t>(marques[i].origine)] + 1.0e-12 * marques[i].origine);

    // The selection template on integers is core's sort.
    VE par_coeur = e0, par_modele = e0;
    UTI_TRI_CROISSANT_E(par_coeur, nn);
    numeric_detail::tri_selection<std::int32_t>(par_modele, nn);
    EXPECT_EQ(par_modele, par_coeur);
  }
}

}  // namespace
}  // namespace kvo
