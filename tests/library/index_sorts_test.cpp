/*
 * Tests ascending and descending sorts of integers and reals, in two forms: index sorts return
 * one-based positions, order sorts return the values. Fixed examples pin exact results, including
 * the order of equal values. Random vectors then go through both forms, and one shared checker
 * verifies the pair of results against the input without prescribing where ties or NaNs land.
 */
#include "library/index_sorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace kvo {
namespace {

using Ints = std::vector<std::int32_t>;
using Reals = std::vector<double>;
constexpr double kInf = std::numeric_limits<double>::infinity();
// The extremes catch a comparison made by subtraction, since kMin - kMax overflows.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(IndexSorts, ExamplesOfIntegers) {
  struct Case {
    Ints v, up, down;
  };
  // Each result lists where to read: for {30, 10, 50, 20, 40}, positions 2, 4, 1, 5, 3 read 10,
  // 20, 30, 40, 50. Equal values do not keep their input order: {1, 1, 0} ascending gives 3, 2, 1,
  // whereas {2, 1, 2, 0, 3} lists position 1 before 3. The lists pin these outcomes, so replacing
  // the algorithm with a stable sort would fail here.
  const Case cases[] = {
      {{}, {}, {}},
      {{42}, {1}, {1}},
      {{5, 3}, {2, 1}, {1, 2}},
      {{3, 1, 2}, {2, 3, 1}, {1, 3, 2}},
      {{30, 10, 50, 20, 40}, {2, 4, 1, 5, 3}, {3, 5, 1, 4, 2}},
      {{1, 1, 0}, {3, 2, 1}, {1, 2, 3}},
      {{0, 1, 1}, {1, 3, 2}, {2, 3, 1}},
      {{2, 1, 2, 0, 3}, {4, 2, 1, 3, 5}, {5, 3, 1, 2, 4}},
      {{kMin, kMax}, {1, 2}, {2, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UEF_INDEX_CROISSANT_ENTIER(c.v), c.up);
    EXPECT_EQ(UEF_INDEX_DECROISSANT_ENTIER(c.v), c.down);
  }
}

TEST(IndexSorts, ExamplesOfReals) {
  EXPECT_EQ(UEF_INDEX_CROISSANT_DOUBLE(Reals{kInf, 1.0, -kInf}), (Ints{3, 2, 1}));
  EXPECT_EQ(UEF_INDEX_CROISSANT_DOUBLE(Reals{0.5, -1.0, 2.0}), (Ints{2, 1, 3}));
  EXPECT_EQ(UEF_INDEX_DECROISSANT_DOUBLE(Reals{0.5, -1.0, 2.0}), (Ints{3, 1, 2}));
  EXPECT_EQ(UEF_INDEX_CROISSANT_DOUBLE(Reals{}), Ints{});
  EXPECT_EQ(UEF_INDEX_DECROISSANT_DOUBLE(Reals{7.0}), Ints{1});
}

// The same kind of input gives values instead of positions: {3, 1, 2} yields {1, 2, 3}, where the
// index sort yields {2, 3, 1}.
TEST(OrderSorts, Examples) {
  EXPECT_EQ(UEF_TRI_ORDRE_CROISSANT_ENTIER(Ints{}), Ints{});
  EXPECT_EQ(UEF_TRI_ORDRE_CROISSANT_ENTIER(Ints{9}), Ints{9});
  EXPECT_EQ(UEF_TRI_ORDRE_CROISSANT_ENTIER(Ints{3, 1, 2}), (Ints{1, 2, 3}));
  EXPECT_EQ(UEF_TRI_ORDRE_DECROISSANT_ENTIER(Ints{3, 1, 2}), (Ints{3, 2, 1}));
  EXPECT_EQ(UEF_TRI_ORDRE_CROISSANT_ENTIER(Ints{1, 3, 2}), (Ints{1, 2, 3}));
  EXPECT_EQ(UEF_TRI_ORDRE_DECROISSANT_ENTIER(Ints{1, 3, 2}), (Ints{3, 2, 1}));
  EXPECT_EQ(UEF_TRI_ORDRE_CROISSANT_ENTIER(Ints{30, 10, 50, 20, 40}), (Ints{10, 20, 30, 40, 50}));
  EXPECT_EQ(UEF_TRI_ORDRE_DECROISSANT_ENTIER(Ints{30, 10, 50, 20, 40}), (Ints{50, 40, 30, 20, 10}));
  EXPECT_EQ(UEF_TRI_ORDRE_CROISSANT_ENTIER(Ints{2, 2, 1}), (Ints{1, 2, 2}));
  EXPECT_EQ(UEF_TRI_ORDRE_CROISSANT_ENTIER(Ints{kMin, kMax}), (Ints{kMin, kMax}));
  EXPECT_EQ(UEF_TRI_ORDRE_CROISSANT_DOUBLE(Reals{kInf, 1.0, -kInf}), (Reals{-kInf, 1.0, kInf}));
  EXPECT_EQ(UEF_TRI_ORDRE_DECROISSANT_DOUBLE(Reals{0.5, -1.0, 2.0}), (Reals{2.0, 0.5, -1.0}));
  EXPECT_EQ(UEF_TRI_ORDRE_DECROISSANT_DOUBLE(Reals{}), Reals{});
}

// A step of 2 reads elements 1, 3, 5 and 7, that is 30, 10, 50, 20. The index counts within that
// slice, not within v: the smallest value, 10, is reported as 2 although it is the third element.
TEST(OrderSorts, StridedSlice) {
  const Ints v = {30, 0, 10, 0, 50, 0, 20};
  EXPECT_EQ(UEF_TRI_ORDRE_CROISSANT_ENTIER(v, 2), (Ints{10, 20, 30, 50}));
  EXPECT_EQ(UEF_INDEX_CROISSANT_ENTIER(v, 2), (Ints{2, 4, 1, 3}));
}

template <class T>
bool is_nan(T x) {
  // Deciding at compile time lets the checker serve integers as well, for which the answer is
  // simply false.
  if constexpr (std::is_floating_point_v<T>) {
    return std::isnan(x);
  } else {
    return false;
  }
}

// Checks one index result and one order result against the input.
template <class T>
void check_sorts(const std::vector<T>& v, const std::vector<std::int32_t>& index, const std::vector<T>& sorted,
                 bool ascending) {
  const std::size_t n = v.size();
  ASSERT_EQ(index.size(), n);
  // With n positions, all within 1 to n and none repeated, the index must be a permutation.
  std::vector<bool> seen(n, false);
  for (std::int32_t p : index) {
    ASSERT_TRUE(p >= 1 && static_cast<std::size_t>(p) <= n);
    ASSERT_FALSE(seen[static_cast<std::size_t>(p - 1)]);
    seen[static_cast<std::size_t>(p - 1)] = true;
  }
  // Values read through the index are ordered, values that are not numbers set aside.
  auto in_order = [&](T a, T b) { return ascending ? a <= b : a >= b; };
  // A NaN does not become the previous value, so its neighbours are compared across it: reading 3,
  // NaN, 1 fails an ascending check.
  bool have_previous = false;
  T previous{};
  for (std::int32_t p : index) {
    const T x = v[static_cast<std::size_t>(p - 1)];
    if (is_nan(x)) continue;
    if (have_previous) {
      ASSERT_TRUE(in_order(previous, x));
    }
    previous = x;
    have_previous = true;
  }
  // The order sort holds the same values, ordered the same way.
  ASSERT_EQ(sorted.size(), n);
  // Puts both vectors into one canonical order, so that equal contents match element by element.
  auto key = [](std::vector<T> w) {
    std::sort(w.begin(), w.end(), [](T a, T b) {
      // NaNs go last. A plain < would not give std::sort the consistent ordering it requires when
      // they are present.
      if (is_nan(a) || is_nan(b)) return is_nan(a) < is_nan(b);
      // -0.0 and 0.0 compare equal, so the sign bit separates them, negative first. Without this a
      // sort that lost the sign of a zero could go unnoticed.
      if (a == b) return std::signbit(static_cast<double>(a)) && !std::signbit(static_cast<double>(b));
      return a < b;
    });
    return w;
  };
  const std::vector<T> a = key(v), b = key(sorted);
  for (std::size_t k = 0; k < n; ++k) {
    // NaN differs from itself, so a pair of them has to be accepted explicitly.
    const bool same = (is_nan(a[k]) && is_nan(b[k])) ||
                      (a[k] == b[k] && std::signbit(static_cast<double>(a[k])) == std::signbit(static_cast<double>(b[k])));
    ASSERT_TRUE(same) << k;
  }
  // Once the NaNs are removed, the result must equal its own sorted copy. This comparison treats
  // both zeros as equal, so their relative order is free.
  std::vector<T> numbers;
  for (T x : sorted)
    if (!is_nan(x)) numbers.push_back(x);
  std::vector<T> expected = numbers;
  if (ascending) {
    std::sort(expected.begin(), expected.end());
  } else {
    std::sort(expected.begin(), expected.end(), std::greater<T>());
  }
  ASSERT_EQ(numbers, expected);
}

// Lengths run from 0 to 12 and most values come from a handful, so ties and empty vectors are
// frequent.
TEST(SortProperties, RandomVectorsWithTiesAndInfinities) {
  std::mt19937 rng(118);
  const double specials[] = {kInf, -kInf, 0.0, -0.0, 1.5};
  for (int trial = 0; trial < 20000; ++trial) {
    const std::size_t n = rng() % 13;
    Ints vi(n);
    Reals vd(n);
    for (std::size_t k = 0; k < n; ++k) {
      const int pick = static_cast<int>(rng() % 10);
      // One draw in ten is kMin and one kMax; the others are -2 to 1. The cast comes before the
      // subtraction because the generator's result is unsigned and would wrap below zero.
      vi[k] = pick == 0 ? kMin : pick == 1 ? kMax : static_cast<std::int32_t>(rng() % 4) - 2;
      vd[k] = pick < 3 ? specials[rng() % 5] : static_cast<double>(static_cast<int>(rng() % 5) - 2) / 2.0;
    }
    // These copies show whether the sorts altered their input: integers are compared by value,
    // reals by length and sign bits.
    const Ints vi_before = vi;
    const Reals vd_before = vd;
    check_sorts(vi, UEF_INDEX_CROISSANT_ENTIER(vi), UEF_TRI_ORDRE_CROISSANT_ENTIER(vi), true);
    check_sorts(vi, UEF_INDEX_DECROISSANT_ENTIER(vi), UEF_TRI_ORDRE_DECROISSANT_ENTIER(vi), false);
    check_sorts(vd, UEF_INDEX_CROISSANT_DOUBLE(vd), UEF_TRI_ORDRE_CROISSANT_DOUBLE(vd), true);
    check_sorts(vd, UEF_INDEX_DECROISSANT_DOUBLE(vd), UEF_TRI_ORDRE_DECROISSANT_DOUBLE(vd), false);
    ASSERT_EQ(vi, vi_before);
    ASSERT_EQ(vd.size(), vd_before.size());
    for (std::size_t k = 0; k < n; ++k) ASSERT_EQ(std::signbit(vd[k]), std::signbit(vd_before[k]));
    // An ASSERT inside check_sorts leaves only that function, so the loop must stop itself or it
    // would repeat failures over the remaining trials.
    if (HasFatalFailure()) return;
  }
}

// Where the NaNs end up is not prescribed: their number must be kept and the other values must be
// in order around them.
TEST(SortProperties, MixturesWithValuesThatAreNotNumbers) {
  const double nan = std::nan("");
  std::mt19937 rng(119);
  const std::vector<Reals> fixed = {{nan}, {nan, nan}, {nan, 1.0}, {1.0, nan}, {nan, 2.0, 2.0, nan},
                                    {-kInf, nan}, {nan, kInf}, {3.0, nan, 1.0, nan, 2.0}, {kInf, kInf, nan, -kInf}};
  std::vector<Reals> all = fixed;
  for (int trial = 0; trial < 5000; ++trial) {
    Reals v(rng() % 13);
    for (double& x : v) {
      const int pick = static_cast<int>(rng() % 4);
      // About a quarter of the elements are NaN and a quarter infinite of either sign; the rest
      // are 0, 1 or 2, so ties occur next to NaNs.
      x = pick == 0 ? nan : pick == 1 ? kInf * ((rng() % 2) ? 1 : -1) : static_cast<double>(rng() % 3);
    }
    all.push_back(v);
  }
  for (const Reals& v : all) {
    check_sorts(v, UEF_INDEX_CROISSANT_DOUBLE(v), UEF_TRI_ORDRE_CROISSANT_DOUBLE(v), true);
    check_sorts(v, UEF_INDEX_DECROISSANT_DOUBLE(v), UEF_TRI_ORDRE_DECROISSANT_DOUBLE(v), false);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace kvo
