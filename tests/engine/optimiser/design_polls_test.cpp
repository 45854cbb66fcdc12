// The polls of the design's search on judges given by hand: areas (m²,
// above minimums of 0) accepted where a weighted sum of them reaches a
// bound. Amounts are powers of two, so that the moves are exact.
#include "engine/optimiser/design_polls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvo::design_polls_test {
namespace {

using Regle = std::function<bool(const std::vector<double>&)>;

// A judge by rules: the witnesses' and the whole set's, with a budget of
// calls; it records what the polls asked of it.
class JugeRegle : public DIM_JUGEMENT_SONDE {
 public:
  JugeRegle(Regle temoins, Regle tous, int budget = 1000)
      : temoins_(std::move(temoins)), tous_(std::move(tous)), budget_(budget) {}
  bool temoins_acceptent(const std::vector<double>& y) override {
    ++appels;
    zones = y;
    return temoins_(y);
  }
  bool tous_acceptent() override {
    ++appels;
    ++entiers;
    if (tous_(zones)) return true;
    ++refus;
    return false;
  }
  void remettre(const std::vector<double>& x) override { zones = x; }
  bool en_panne() const override { return false; }
  bool epuise() const override { return appels >= budget_; }

  std::vector<double> zones;  // the areas last set
  int appels = 0;             // every judgement
  int entiers = 0;            // judgements by the whole set
  int refus = 0;              // refusals by the whole set (new witnesses)

 private:
  Regle temoins_, tous_;
  int budget_;
};

Regle SommeAuMoins(double a, double b, double borne) {
  return [=](const std::vector<double>& y) { return a * y[0] + b * y[1] >= borne; };
}

struct CasSonde {
  std::string nom;
  std::vector<double> x;
  Regle temoins, tous;
  bool trouve;
  std::vector<double> apres;  // the areas after the poll, by hand
  int refus;
};

TEST(DesignPolls, APollTakesTheFirstMoveTheJudgeAcceptsAndDoublesIt) {
  const double h = 1.0 / 64.0;
  const std::vector<CasSonde> cas = {
      // x0 + x1 >= 1 from (0.6, 0.6): the first area lowered by h, 2h, 4h,
      // 8h (0.475); 16h would leave 0.95.
      {"one zone gives up area", {0.6, 0.6}, SommeAuMoins(1, 1, 1), SommeAuMoins(1, 1, 1), true, {0.475, 0.6}, 0},
      // The whole set also asks x0 >= 0.5: 0.475 refused (its loading made
      // a witness), the move halved to 4h (0.5375).
      {"the whole set halves the move",
       {0.6, 0.6},
       SommeAuMoins(1, 1, 1),
       [](const std::vector<double>& y) { return y[0] + y[1] >= 1 && y[0] >= 0.5; },
       true,
       {0.5375, 0.6},
       1},
      // 2 x0 + x1 >= 2 from (0.5, 1): neither area nor the pair can give
      // up h, and the first area lowered by 2h for h on the second loses
      // 3h of capacity; the second lowered by 2h for h on the first keeps
      // it, doubled until the second is empty: (1, 0), a total of 1.
      {"an exchange of two zones", {0.5, 1.0}, SommeAuMoins(2, 1, 2), SommeAuMoins(2, 1, 2), true, {1.0, 0.0}, 0},
      // x0 + x1 >= 1 at (0.5, 0.5): every move that gives up h is refused.
      {"no zone can give up area", {0.5, 0.5}, SommeAuMoins(1, 1, 1), SommeAuMoins(1, 1, 1), false, {0.5, 0.5}, 0},
      // The witnesses accept what the whole set refuses at every length:
      // nothing is taken, and each refusal makes a witness.
      {"refused by the whole set",
       {0.6, 0.6},
       SommeAuMoins(1, 1, 1),
       [](const std::vector<double>&) { return false; },
       false,
       {0.6, 0.6},
       -1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    JugeRegle juge(c.temoins, c.tous);
    std::vector<double> x = c.x;
    EXPECT_EQ(DIM_SONDER(x, 0.0, h, juge), c.trouve);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_DOUBLE_EQ(x[0], c.apres[0]);
    EXPECT_DOUBLE_EQ(x[1], c.apres[1]);
    // The zones hold the areas of a move taken.
    if (c.trouve) {
      EXPECT_EQ(juge.zones, x);
    }
    if (c.refus >= 0) {
      EXPECT_EQ(juge.refus, c.refus);
    } else {
      EXPECT_GT(juge.refus, 0);
    }
  }
}

// The whole set judges only the longest move the witnesses accept: one
// call of the whole set for a move of 8h found by four doublings.
TEST(DesignPolls, TheWholeSetJudgesOnceTheMoveTheWitnessesAccept) {
  JugeRegle juge(SommeAuMoins(1, 1, 1), SommeAuMoins(1, 1, 1));
  std::vector<double> x = {0.6, 0.6};
  ASSERT_TRUE(DIM_SONDER(x, 0.0, 1.0 / 64.0, juge));
  EXPECT_EQ(juge.entiers, 1);
  // h, 2h, 4h, 8h and 16h on the witnesses, then 8h on the whole set: the
  // witnesses are not asked twice about the move they accepted.
  EXPECT_EQ(juge.appels, 6);
}

// A move is taken only where it gives up half of h: an area of h / 4 alone
// lowered gives up too little, though the judge accepts everything.
TEST(DesignPolls, AMoveThatGivesUpLessThanHalfTheAmountIsNotTaken) {
  const double h = 1.0 / 64.0;
  JugeRegle juge(SommeAuMoins(0, 0, 0), SommeAuMoins(0, 0, 0));
  std::vector<double> x = {h / 4.0, 0.0};
  EXPECT_FALSE(DIM_SONDER(x, 1.0, h, juge));
  EXPECT_EQ(x, (std::vector<double>{h / 4.0, 0.0}));
  EXPECT_EQ(juge.appels, 0);
}

// A judge whose calls are spent is asked nothing: the areas stay.
TEST(DesignPolls, AJudgeWithoutCallsLeftEndsThePoll) {
  JugeRegle juge(SommeAuMoins(1, 1, 1), SommeAuMoins(1, 1, 1), 0);
  std::vector<double> x = {0.6, 0.6};
  EXPECT_FALSE(DIM_SONDER(x, 0.0, 1.0 / 64.0, juge));
  EXPECT_EQ(x, (std::vector<double>{0.6, 0.6}));
  EXPECT_EQ(juge.appels, 0);
}

}  // namespace
}  // namespace kvo::design_polls_test
