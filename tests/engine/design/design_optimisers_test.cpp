#include "engine/design/design_optimisers.h"

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "engine/design/design_data.h"

namespace kvo {
namespace {

class ModeratingCoefficient : public ::testing::Test {
 protected:
  void SetUp() override { reset_all(); }
  void TearDown() override { reset_all(); }
  // Two variables, a single zone and a mirrored pair, with their steps.
  static double Coefficient(double a, double x1, double x2) {
    DIM_CONTEXTE& d = dim_contexte();
    d.GLOB_SURFACE_ESSAI = a;
    d.GLOB_NB_VARS = 2;
    d.GLOB_SYM_VARS = {1, 2};
    d.GLOB_X = {x1, x2, 0.0, 0.0, 0.0};
    return LOC_COEFFICIENT_MODERATEUR_1();
  }
};

TEST_F(ModeratingCoefficient, NoSingleZoneVariableLosesMoreThanAQuarterOfTheTrialArea) {
  const double a = 2.2e-3;
  // A decrease of 0.6·a: a / (4 · 0.6·a) = 1/2.4.
  EXPECT_DOUBLE_EQ(Coefficient(a, -0.6 * a, 0.0), 1.0 / 2.4);
  // The pair's decrease does not count; a quarter of a exactly is whole.
  EXPECT_EQ(Coefficient(a, 0.3 * a, -5.0 * a), 1.0);
  EXPECT_EQ(Coefficient(a, -0.25 * a, 0.0), 1.0);
}

}  // namespace
}  // namespace kvo
