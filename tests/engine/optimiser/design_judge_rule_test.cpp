// One rule for the two judges of the design, the control pass and the
// search's judge: a loading's model is its state recalled, then built for
// its limit state; a recall that fails is the failure, with its own status,
// and no model is built over it. On the tie of design_tie_fixture.h, the
// second loading names a state the section does not hold.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/optimiser/design_control.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_tie_fixture.h"

namespace kvo::design_judge_rule_test {
namespace {

class DesignJudgeRule : public testing::TirantFixture {
 protected:
  // The status of recalling the state that the section does not hold.
  static SC2_STATUT RappelManque() {
    SC2_STATUT s;
    GBD_SECT_RAPPELLER_ETAT(*dim_contexte().GLOB_SECTION, testing::ETAT + 999, nullptr, s);
    return s;
  }
};

TEST_F(DesignJudgeRule, AFailedRecallIsReportedAsItIsByBothJudges) {
  const SC2_STATUT rappel = RappelManque();
  ASSERT_NE(rappel.code, 0);
  const auto efforts = Tractions({0.5, 0.5});
  const std::vector<std::int32_t> lim(2, testing::ELS), etat = {testing::ETAT, testing::ETAT + 999};

  // The control pass: the first loading passes, the second ends the pass
  // with the recall's status.
  std::vector<std::array<double, 3>> plans(2, {7.0, 7.0, 7.0});
  SC2_STATUT controle;
  LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(lim, etat, efforts, plans, controle);
  EXPECT_EQ(controle.code, rappel.code);
  EXPECT_EQ(controle.detail, rappel.detail);

  // The search's judge: the whole set is refused on the same status, and
  // the judge has failed (nothing is judged under another model).
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_TRUE(juge.porte(0, 1.0));
  EXPECT_FALSE(juge.accepte());
  EXPECT_TRUE(juge.en_panne());
  EXPECT_EQ(juge.statut().code, rappel.code);
  EXPECT_EQ(juge.statut().detail, rappel.detail);

}

// Without the fault both judges accept the same loadings.
TEST_F(DesignJudgeRule, WithoutTheFaultBothJudgesAcceptTheLoadings) {
  const auto efforts = Tractions({0.5, 0.9});
  const std::vector<std::int32_t> lim(2, testing::ELS), etat(2, testing::ETAT);
  std::vector<std::array<double, 3>> plans(2, {7.0, 7.0, 7.0});
  SC2_STATUT controle;
  LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(lim, etat, efforts, plans, controle);
  EXPECT_EQ(controle.code, 0);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_TRUE(juge.accepte());
  EXPECT_FALSE(juge.en_panne());
}

}  // namespace
}  // namespace kvo::design_judge_rule_test
