// The check of an engine status by its callers: success and the
// expected codes go back to the caller, any other code stops the run as a
// broken invariant.
#include "engine/interface/engine_status.h"

#include <gtest/gtest.h>

#include <string>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

TEST(EngineStatusCheck, SuccessAndExpectedCodesGoBack) {
  CapturedRun run;
  EXPECT_EQ(KVO_VERIFIER_STATUT({0, 0}, "SC2_SOLLICITER_SECTION"), 0);
  EXPECT_EQ(KVO_VERIFIER_STATUT({0, 7}, "SC2_SOLLICITER_SECTION", {ERR_EQUILIBRE}), 0);
  EXPECT_EQ(KVO_VERIFIER_STATUT({ERR_EQUILIBRE, 0}, "SC2_SOLLICITER_SECTION", {ERR_EPSILON_LIM, ERR_EQUILIBRE}),
            ERR_EQUILIBRE);
  EXPECT_EQ(KVO_VERIFIER_STATUT({ERR_EPSILON_LIM, 0}, "SC2_SOLLICITER_SECTION", {ERR_EPSILON_LIM, ERR_EQUILIBRE}),
            ERR_EPSILON_LIM);
  EXPECT_EQ(run.console(), "");
  EXPECT_EQ(run.error_file(), "");
}

TEST(EngineStatusCheck, AnUnexpectedCodeStopsWithoutStopCode) {
  const auto arret = [](SC2_STATUT statut, std::initializer_list<std::int32_t> attendus, const std::string& nom) {
    CapturedRun run;
    EXPECT_RUN_STOP(KVO_VERIFIER_STATUT(statut, "SC2_FIXER_REPERE_SOLLICITATION", attendus), EXIT_ABNORMAL);
    const std::string attendu = " Erreur dans Procedure :SC2_FIXER_REPERE_SOLLICITATION\n Erreur : " + nom +
                                "\n ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
    EXPECT_EQ(run.console(), attendu);
    EXPECT_EQ(run.error_file(), attendu);
  };
  arret({ERR_EQUILIBRE, 0}, {}, "ERR_EQUILIBRE");
  // A code that another call would expect is still unexpected here.
  arret({ERR_NON_POINT_INT, 0}, {ERR_EPSILON_LIM, ERR_EQUILIBRE}, "ERR_NON_POINT_INT");
}

}  // namespace
}  // namespace kvo::testing
