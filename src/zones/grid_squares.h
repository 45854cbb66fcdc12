// Squares of a grid laid over the section's plane for the neighbour searches
// of the zones: the index of the square that holds a coordinate, and a hash
// key of a square's two indices.
#pragma once

#include <cmath>
#include <cstdint>

namespace kvo {

// The index of the square of the given width that holds v, bounded at
// ±2^40 so that any real (a coordinate given at 1E70, not a number) has one
// without overflowing the conversion: squares beyond the bound merge, which
// only adds pairs to compare.
inline std::int64_t case_grille(double v, double largeur) {
  constexpr double kBorne = 1099511627776.0;  // 2^40
  const double c = std::floor(v / largeur);
  if (!(c > -kBorne)) return -static_cast<std::int64_t>(kBorne);
  if (!(c < kBorne)) return static_cast<std::int64_t>(kBorne);
  return static_cast<std::int64_t>(c);
}

// The hash key of square (i, j).
inline std::uint64_t cle_case(std::int64_t i, std::int64_t j) {
  return (static_cast<std::uint64_t>(i) << 32) ^ (static_cast<std::uint64_t>(j) & 0xffffffffULL) ^
         (static_cast<std::uint64_t>(j) >> 32) * 0x9e3779b97f4a7c15ULL;
}

}  // namespace kvo
