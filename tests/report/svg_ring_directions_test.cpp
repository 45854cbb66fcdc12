// The directions of the places around a ring (svg_ring_directions): the
// rings a drawing walks are kept up to a bounded number of places in all,
// larger or later ones worked out at each call. Whether kept or not, a ring
// of n places holds the n directions at angles 2 pi k / n, in that order.
#include "report/svg_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace kvo {
namespace {

void expect_ring(std::size_t n) {
  const std::vector<SvgPoint>& d = svg_ring_directions(n);
  ASSERT_EQ(d.size(), n) << "ring of " << n << " places";
  for (std::size_t k = 0; k < n; k += (n > 64 ? n / 16 : 1)) {
    const double a = 2.0 * 3.14159265358979323846 * static_cast<double>(k) / static_cast<double>(n);
    EXPECT_EQ(d[k].x, std::cos(a)) << "ring of " << n << ", place " << k;
    EXPECT_EQ(d[k].y, std::sin(a)) << "ring of " << n << ", place " << k;
  }
}

// Rings of every size a section's numbers walk (8 to 200 places), then the
// walks out to a page's corner (thousands of places, beyond what is kept),
// then more rings once the kept places are spent, then the first ones again:
// each holds its own directions. A quarter of a ring of 8 is the direction
// (0, 1) to the last bit of sin(pi / 2).
TEST(SvgRingDirections, EveryRingHoldsItsOwnDirectionsKeptOrNot) {
  for (std::size_t n = 8; n <= 200; ++n) expect_ring(n);
  for (std::size_t n : {1025u, 1760u, 4096u, 5000u}) expect_ring(n);
  for (std::size_t n = 201; n <= 400; n += 7) expect_ring(n);
  for (std::size_t n : {8u, 9u, 157u, 1760u, 12u}) expect_ring(n);
  const std::vector<SvgPoint>& huit = svg_ring_directions(8);
  EXPECT_EQ(huit[2].y, 1.0);
  EXPECT_NEAR(huit[2].x, 0.0, 1e-16);
  EXPECT_EQ(huit[4].x, -1.0);
}

}  // namespace
}  // namespace kvo
