// Ranking and sorting of short lists of integers.
//
// Positions are counted from 1. A count larger than the list is taken as the
// list's length: elements that do not exist are never read or written.
#pragma once

#include <cstdint>
#include <span>

namespace kvo {

// Position of the first of V(1..n) equal to the value; 0 when none or n < 1.
std::int32_t UTI_RANG_VALEUR_V_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t n);

// Position of the largest of LISTE(1..N), the last one when it occurs several
// times; 0 when N < 1.
std::int32_t UTI_RANG_VALEUR_MAXI_E(std::span<const std::int32_t> LISTE, std::int32_t N);

// Sorts LISTE(1..N) in ascending order, in place; the rest is left alone.
void UTI_TRI_CROISSANT_E(std::span<std::int32_t> LISTE, std::int32_t N);

}  // namespace kvo
