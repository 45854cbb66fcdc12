// The capacities the design's search takes, on the tie of
// design_tie_fixture.h (pure tension carried up to A fyd = 0.869565 MN):
// a tension of a fraction f of A fyd may grow by 1 / f - 1 and no more, to
// within the equilibrium's precision (1e-5 of the efforts).
#include "engine/optimiser/design_capacity.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/optimiser/design_tie_fixture.h"

namespace kvo {
namespace {

class DesignCapacity : public testing::TirantFixture {};

TEST_F(DesignCapacity, ATensionMayGrowUpToTheTiesCapacity) {
  const std::vector<double> parts = {0.9, 0.99, 0.6};
  const auto efforts = Tractions(parts);
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  // Sought from below, from above and from far above the capacity: the
  // same capacity each time.
  for (const double guess : {0.0, 0.2, 0.001}) {
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const double attendu = 1.0 / parts[k] - 1.0;
      const double c = DIM_CAPACITE(juge, k, guess);
      EXPECT_NEAR(c, attendu, 3e-5) << parts[k] << " from " << guess;
      // What the capacity states: (1 + c) times the efforts carried, a
      // ten-thousandth more refused.
      EXPECT_TRUE(juge.porte(k, 1.0 + c)) << parts[k];
      EXPECT_FALSE(juge.porte(k, 1.0 + c + 1e-4)) << parts[k];
    }
  }
  EXPECT_FALSE(juge.en_panne());
}

// A loading that can double binds nothing: its capacity is the largest
// sought; one refused at half its efforts has the least.
TEST_F(DesignCapacity, TheCapacitiesAreBoundedBothWays) {
  const auto efforts = Tractions({0.3, 2.5});
  const std::vector<std::int32_t> lim(2, testing::ELS), etat(2, testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_EQ(DIM_CAPACITE(juge, 0, 0.0), DIM_CAPACITE_MAXI);
  EXPECT_EQ(DIM_CAPACITE(juge, 1, 0.0), -0.5);
}

}  // namespace
}  // namespace kvo
