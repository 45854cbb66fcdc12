// The two ways a design ends short of a designed least are two statuses:
// areas that balance every loading but were not shown the least (53020,
// listed as not optimal), and both methods failed with nothing after them
// (53050, a failed design whose areas are never listed). Both come back to
// the design's caller in the run's stop mode; anywhere else the new one
// stops the run as any unexpected failure does.
#include <gtest/gtest.h>

#include <string>

#include "core/stop.h"
#include "core/text.h"
#include "engine/store/context.h"
#include "engine/store/routine_names.h"
#include "engine/store/status.h"
#include "support/capture.h"

namespace kvo::design_status_test {
namespace {

using kvo::testing::CapturedRun;

class DesignStatus : public ::testing::Test {
 protected:
  void SetUp() override { engine_reset(); }
  void TearDown() override { engine_reset(); }
};

TEST_F(DesignStatus, BothMethodsFailedIsAStatusOfItsOwnThatTheDesignsCallersReceive) {
  EXPECT_NE(ERR_ECHEC_METHODES, ERR_ECHEC_OPTIM);
  EXPECT_EQ(SC2_ERR_NOM_ERREUR(ERR_ECHEC_METHODES), "ERR_ECHEC_METHODES");
  EXPECT_EQ(SC2_ERR_NOM_ERREUR(ERR_ECHEC_OPTIM), "ERR_ECHEC_OPTIM");
  CapturedRun run;
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  for (const char* routine : {routine_name::DIM_Dimensionner, routine_name::SC2_Dimensionner}) {
    for (const std::int32_t code : {ERR_ECHEC_OPTIM, ERR_ECHEC_METHODES}) {
      SC2_ERR_EFFACER();
      SC2_STATUT statut{code, 0};
      ERR_TRAITER(routine, statut);
      EXPECT_EQ(statut.code, code) << routine;
      EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 1) << routine;
    }
  }
  EXPECT_EQ(run.console(), "");
}

TEST_F(DesignStatus, BothMethodsFailedStopsTheRunOutsideTheDesignsEnd) {
  CapturedRun run;
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  SC2_STATUT statut{ERR_ECHEC_METHODES, 0};
  EXPECT_RUN_STOP(ERR_TRAITER(routine_name::LOC_Optimiser_1, statut), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), std::string(" Erreur dans Procedure :") + routine_name::LOC_Optimiser_1 + "\n Erreur : " +
                               text::fixed("ERR_ECHEC_METHODES", 50) + "\n");
}

}  // namespace
}  // namespace kvo::design_status_test
