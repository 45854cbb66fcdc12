// Index sorts (positions of the elements in order) and order sorts (the
// values in order) of integer and real vectors, by double-ended selection:
// pass after pass the smallest and the largest of the values not yet placed
// go to the two ends of the range not yet placed. The vector itself is only
// read; it may be a strided slice (every pas-th element from the first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kvo {

// Positions (from 1) of the elements in ascending or descending order.
std::vector<std::int32_t> UEF_INDEX_CROISSANT_ENTIER(std::span<const std::int32_t> VECTEUR, std::size_t pas = 1);
std::vector<std::int32_t> UEF_INDEX_CROISSANT_DOUBLE(std::span<const double> VECTEUR, std::size_t pas = 1);
std::vector<std::int32_t> UEF_INDEX_DECROISSANT_DOUBLE(std::span<const double> VECTEUR, std::size_t pas = 1);
std::vector<std::int32_t> UEF_INDEX_DECROISSANT_ENTIER(std::span<const std::int32_t> VECTEUR, std::size_t pas = 1);

// The values in ascending or descending order.
std::vector<double> UEF_TRI_ORDRE_CROISSANT_DOUBLE(std::span<const double> VECTEUR, std::size_t pas = 1);
std::vector<std::int32_t> UEF_TRI_ORDRE_CROISSANT_ENTIER(std::span<const std::int32_t> VECTEUR, std::size_t pas = 1);
std::vector<double> UEF_TRI_ORDRE_DECROISSANT_DOUBLE(std::span<const double> VECTEUR, std::size_t pas = 1);
std::vector<std::int32_t> UEF_TRI_ORDRE_DECROISSANT_ENTIER(std::span<const std::int32_t> VECTEUR,
                                                            std::size_t pas = 1);

}  // namespace kvo
