// The capacities the design's search takes, on the tie of
// design_tie_fixture.h (pure tension carried up to A fyd = 0.869565 MN):
// a tension of a fraction f of A fyd may grow by 1 / f - 1 and no more, to
// within the equilibrium's precision (1e-5 of the efforts).
#include "engine/optimiser/design_capacity.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/mechanics/potential_search.h"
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

// The halving that defines a capacity, every step asked of the judge: a
// bracket grown from the guess by steps of DIM_CAPACITE_PAS growing four
// times, halved to the precision with Newton's search alone; where the full
// judge carries the least step refused, the same with the full judge.
double Halving(DIM_JUGE& juge, std::size_t k, double guess, bool rapide, double& refusee) {
  double pas = DIM_CAPACITE_PAS, a = guess, b = guess;
  if (juge.porte(k, 1.0 + guess, rapide)) {
    for (b = a + pas; juge.porte(k, 1.0 + b, rapide); b = a + pas) {
      a = b;
      pas *= 4.0;
      if (a >= DIM_CAPACITE_MAXI) return DIM_CAPACITE_MAXI;
    }
  } else {
    for (a = b - pas; !juge.porte(k, 1.0 + a, rapide); a = b - pas) {
      b = a;
      pas *= 4.0;
      if (b <= -0.5) return -0.5;
    }
  }
  while (b - a > DIM_CAPACITE_PRECISION) {
    const double m = 0.5 * (a + b);
    (juge.porte(k, 1.0 + m, rapide) ? a : b) = m;
  }
  refusee = b;
  return a;
}

double HalvingCapacity(DIM_JUGE& juge, std::size_t k, double guess) {
  double refusee = 0.0;
  const double c = Halving(juge, k, guess, true, refusee);
  if (c == DIM_CAPACITE_MAXI || c == -0.5) return c;
  if (!juge.porte(k, 1.0 + refusee, false)) return c;
  return Halving(juge, k, guess, false, refusee);
}

// The capacity found through what the judge said is the halving's to the
// last bit, wherever it is sought from: far below, far above, and a hair
// from it as the slopes by differences seek it; and it never asks Newton's
// search more often than the halving. (The tie's edge is the steel's
// plateau, beyond which Newton's search reaches no equilibrium: nothing
// measures how far the edge is, and the steps are halved.)
TEST_F(DesignCapacity, TheCapacityIsTheHalvingsToTheLastBit) {
  const std::vector<double> parts = {0.9, 0.99, 0.6};
  const auto efforts = Tractions(parts);
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const double c = 1.0 / parts[k] - 1.0;
    for (const double guess : {0.0, 0.5, c - 3e-6, c + 2e-6}) {
      equilibrium_counts() = {};
      const double attendue = HalvingCapacity(juge, k, guess);
      const std::int64_t par_moities = equilibrium_counts().recherches;
      equilibrium_counts() = {};
      EXPECT_EQ(DIM_CAPACITE(juge, k, guess), attendue) << parts[k] << " from " << guess;
      EXPECT_LE(equilibrium_counts().recherches, par_moities) << parts[k] << " from " << guess;
    }
  }
}

// The tie of design_tie_fixture.h with a hardening steel: from fyd at
// fyd / Es to fu = 1.08 fyd at its ultimate strain 0.0225, the bound of
// its admissible strains. Pure tension is carried up to A fu = 20e-4 x
// 1.08 x 434.78 = 0.939130 MN, where the steel reaches its bound; beyond,
// Newton's search still reaches the equilibrium, beyond the bound, and
// the strains' excess over it measures how far the edge is.
class DesignCapacityHardening : public testing::TirantFixture {
 protected:
  testing::Acier acier() const override { return {1.08 * testing::FYD, 0.0225, true}; }
};

// Tensions of 0.95 and 0.7 of A fu: capacities 1 / 0.95 - 1 and
// 1 / 0.7 - 1 (to the precision of the equilibrium, 1e-5 of the efforts),
// the halving's to the last bit, found in less than half of the halving's
// equilibria from a guess beside them, in no more from far away (where a
// few aimed steps leave the halving a wide interval).
TEST_F(DesignCapacityHardening, AnEdgeAtAStrainBoundIsAimedAt) {
  const double a_fu = 20e-4 * 1.08 * testing::FYD;
  const std::vector<double> parts = {0.95, 0.7};
  std::vector<std::array<double, 3>> efforts;
  for (const double p : parts) efforts.push_back({-p * a_fu, 0.0, 0.0});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const double c = 1.0 / parts[k] - 1.0;
    for (const double guess : {0.0, c - 3e-6, c + 2e-6}) {
      equilibrium_counts() = {};
      const double attendue = HalvingCapacity(juge, k, guess);
      const std::int64_t par_moities = equilibrium_counts().recherches;
      EXPECT_NEAR(attendue, c, 3e-5) << parts[k];
      equilibrium_counts() = {};
      EXPECT_EQ(DIM_CAPACITE(juge, k, guess), attendue) << parts[k] << " from " << guess;
      if (guess == 0.0)
        EXPECT_LE(equilibrium_counts().recherches, par_moities) << parts[k];
      else
        EXPECT_LT(2 * equilibrium_counts().recherches, par_moities) << parts[k] << " from " << guess;
    }
  }
  EXPECT_FALSE(juge.en_panne());
}

}  // namespace
}  // namespace kvo
