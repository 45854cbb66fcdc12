/*
 * Checks the container assertion, the warning and the numeric error by their exact text and by
 * whether they stop the run, then a few numeric helpers by their results. The tests that look at
 * output open a CapturedRun before the first call, and its text builds up over the calls of one
 * test.
 */
#include "core/uef_utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

TEST(ContainerAssert, TrueConditionWritesNothing) {
  CapturedRun run;
  UEF_ASSERT(true, "jamais");
  EXPECT_EQ(run.console(), "");
}

TEST(ContainerAssert, FalseConditionStopsWithoutCodeOnTheConsoleAndInTheErrorFile) {
  CapturedRun run;
  EXPECT_RUN_STOP(UEF_ASSERT(false, "Vector_Ajouter : element de type incorrect pour :N_R"), EXIT_ABNORMAL);
  const char* expected =
      " Vector_Ajouter : element de type incorrect pour :N_R\n"
      "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
  EXPECT_EQ(run.console(), expected);
  EXPECT_EQ(run.error_file(), expected);
}

TEST(ContainerAssert, EmptyMessage) {
  CapturedRun run;
  EXPECT_RUN_STOP(UEF_ASSERT(false, ""), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), " \n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
}

TEST(ContainerAssert, WarningAndNumericError) {
  CapturedRun run;
  UEF_AVERTISSEMENT("ab");
  EXPECT_EQ(run.console(), " Avertissement:\n   -ab\n");
  EXPECT_RUN_STOP(UEF_TRAITER_ERREUR_NUMERIQUE("Paroi 3", "division par zero"), EXIT_ABNORMAL);
  // The warning does not stop the run, so its lines still stand ahead of those of the numeric
  // error.
  EXPECT_EQ(run.console(),
            " Avertissement:\n   -ab\n"
            "      - Erreur numerique dans :Paroi 3\n"
            "      - Message :division par zero\n"
            "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  EXPECT_EQ(run.error_file(), run.console());
}

TEST(NumericHelpers, CounterConditionAndLocalisation) {
  std::int32_t counter = 4;
  EXPECT_EQ(UEF_PP(counter), 5);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(UEF_ENTIER_CONDITIONNE(false, 1, 2), 2);
  EXPECT_EQ(UEF_DOUBLE_CONDITIONNE(true, 1.5, 2.5), 1.5);
  const std::vector<std::int32_t> ints{3, 7, 3};
  // Positions count from 1 and the first match wins: 3 stands at places 1 and 3.
  EXPECT_EQ(UEF_LOCALISATION_ENTIER(3, ints), 1);
  EXPECT_EQ(UEF_LOCALISATION_ENTIER(7, ints), 2);
  // The largest 32-bit integer means "not found".
  EXPECT_EQ(UEF_LOCALISATION_ENTIER(5, {}), 2147483647);
  const std::vector<double> reals{0.5, std::nan(""), 1.5};
  EXPECT_EQ(UEF_LOCALISATION_DOUBLE(1.5, reals), 3);
  // NaN equals nothing, itself included, so the one at place 2 is not found.
  EXPECT_EQ(UEF_LOCALISATION_DOUBLE(std::nan(""), reals), 2147483647);
}

}  // namespace
}  // namespace kvo
