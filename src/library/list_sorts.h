// Sorting of lists in place into ascending order.
//
// UTI_TRI_CROISSANT_S sorts by selection of the largest (core's
// UTI_TRI_CROISSANT_E is the same method on integers); the two insertion
// sorts place each value by bisection, keep the order of equal values and
// write "Debut TRI_R" / "Fin TRI_R" (or TRI_E) on the console. A count
// larger than the list is taken as the list's length.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "library/search.h"
#include "library/vector_ops.h"

namespace kvo {

namespace numeric_detail {

// Selection: for k = N..2, the last position of the largest of the first k
// values is exchanged with position k.
template <class T>
void tri_selection(std::span<T> LISTE, std::int32_t N) {
  const std::size_t n = borne(N, {LISTE.size()});
  for (std::size_t k = n; k >= 2; --k) {
    const std::int32_t p = extreme<T>(LISTE.first(k), 1, static_cast<std::int32_t>(k), true).first;
    if (p == 0) continue;  // no largest value: the first k are not numbers
    std::swap(LISTE[static_cast<std::size_t>(p - 1)], LISTE[k - 1]);
  }
}

// Insertion by bisection: x goes after every earlier value that is "not
// greater" than it, so equal values keep their order.
template <class T, class NotGreater>
void tri_insertion(std::span<T> TABLO, std::int32_t N, NotGreater pas_plus_grand) {
  const std::size_t n = borne(N, {TABLO.size()});
  // Positions from 1: lo and hi bracket the place of x among TABLO(1..i-1).
  for (std::size_t i = 2; i <= n; ++i) {
    const T x = TABLO[i - 1];
    std::size_t lo = 0;
    std::size_t hi = i;
    while (hi - lo >= 2) {
      const std::size_t mid = (lo + hi) / 2;
      if (pas_plus_grand(TABLO[mid - 1], x))
        lo = mid;
      else
        hi = mid;
    }
    for (std::size_t j = i; j >= hi + 1; --j) TABLO[j - 1] = TABLO[j - 2];
    TABLO[hi - 1] = x;
  }
}

}  // namespace numeric_detail

// Ascending by selection of the largest; equal values need not keep their order.
inline void UTI_TRI_CROISSANT_S(std::span<float> LISTE, std::int32_t N) { numeric_detail::tri_selection<float>(LISTE, N); }

// Ascending by insertion; a value within 1.0E-10 above x counts as not greater.
void UTI_TRIER_LISTE_REELS(std::span<double> TABLO, std::int32_t N);
// Ascending by insertion, comparing the integers themselves.
void UTI_TRIER_LISTE_ENTIERS(std::span<std::int32_t> TABLO, std::int32_t N);

}  // namespace kvo
