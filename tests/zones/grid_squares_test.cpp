#include "zones/grid_squares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kvo {
namespace {

constexpr std::int64_t kBorne = std::int64_t{1} << 40;

// Ordinary coordinates fall in the square below them, negative ones too;
// a coordinate far out or not a number takes the bound instead of
// overflowing the conversion.
TEST(GridSquares, IndexOfASquareIsBounded) {
  const struct {
    double v;
    double largeur;
    std::int64_t attendu;
  } cas[] = {
      {0.0, 0.001, 0},
      {0.0125, 0.01, 1},
      {-0.0125, 0.01, -2},
      {7.0e70, 0.001, kBorne},
      {-7.0e70, 0.001, -kBorne},
      {std::numeric_limits<double>::infinity(), 0.02, kBorne},
      {std::nan(""), 0.02, -kBorne},
  };
  for (const auto& c : cas) EXPECT_EQ(case_grille(c.v, c.largeur), c.attendu) << c.v;
}

// Neighbouring squares get distinct keys, on both sides of zero.
TEST(GridSquares, NeighbouringSquaresHaveDistinctKeys) {
  for (std::int64_t i = -1; i <= 1; ++i)
    for (std::int64_t j = -1; j <= 1; ++j)
      for (std::int64_t k = -1; k <= 1; ++k)
        for (std::int64_t l = -1; l <= 1; ++l)
          if (i != k || j != l) {
            EXPECT_NE(cle_case(i, j), cle_case(k, l)) << i << j << k << l;
          }
}

}  // namespace
}  // namespace kvo
