// The large sweep of the slender walls' diagrams (see VerifierVoileMince),
// run by the optimised program of the sweeps: walls 0.02 to 0.10 thick by
// steps of 5 mm, 2 to 30 pairs of bars, the bars at a quarter and at 0.35 of
// the thickness from the middle, in both cuts. Each diagram goes round the
// origin once with no point at it, and each point is balanced by the
// equilibrium search from the zero plane at 0.9999 of itself and refused at
// 1.0001, but for at most 12 of the 68,000 points that the search, not
// monotone along their ray, refuses at 1.00007 and balances at 1.0001.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/diagram/slender_wall_property.h"
#include "engine/support/mechanics_test_support.h"

namespace kvo {
namespace {

class SlenderWallSweep : public testing::MechanicsFixture {};

TEST_F(SlenderWallSweep, EveryPointOnTheBoundaryItsJudgeBalances) {
#ifndef KVO_LARGE_SWEEPS
  GTEST_SKIP() << "the large sweep: run by the optimised program of the sweeps";
#endif
  std::int64_t tests = 0;
  std::size_t diagrammes = 0, non_monotones = 0;
  for (int millimetres = 20; millimetres <= 100; millimetres += 5)
    for (const int n : {2, 3, 4, 6, 8, 10, 13, 17, 22, 30})
      for (const double position : {0.25, 0.35})
        for (const std::size_t composante : {2, 1}) {
          const testing::BilanVoile b =
              testing::VerifierVoileMince(testing::VoileMince(millimetres / 1000.0, n, position), composante, true);
          tests += b.tests;
          non_monotones += b.non_monotones;
          ++diagrammes;
        }
  EXPECT_LE(non_monotones, 12u);
  std::printf("%zu diagrams, %lld inside tests, %zu points balanced at 1.0001 though refused at 1.00007\n",
              diagrammes, static_cast<long long>(tests), non_monotones);
}

}  // namespace
}  // namespace kvo
