// The judge of the design's search on a tie whose capacity is known by
// hand (design_tie_fixture.h). The equilibrium's precision is 1e-5: the
// efforts below are kept a hundred times that away from the capacity.
#include "engine/optimiser/design_judge.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/optimiser/design_tie_fixture.h"

namespace kvo {
namespace {

using testing::CAPACITE;

class DesignJudge : public testing::TirantFixture {};

// Each loading below the capacity is carried, each above it refused, in
// every way the judge asks: raised, as a justification asks, with Newton's
// search alone, and after Newton's refusal.
TEST_F(DesignJudge, ATieIsCarriedUpToItsCapacityAndNoFurther) {
  const std::vector<double> parts = {0.5, 0.999, 1.001, 1.5};
  const auto efforts = Tractions(parts);
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const bool attendu = parts[k] < 1.0;
    EXPECT_EQ(juge.porte(k, 1.0), attendu) << parts[k];
    EXPECT_EQ(juge.porte(k, 1.0, true), attendu) << parts[k];
    EXPECT_EQ(juge.porte_exactement(k, 1.0), attendu) << parts[k];
    EXPECT_EQ(juge.porte_justifie(k), attendu) << parts[k];
    if (!attendu) {
      ASSERT_FALSE(juge.porte(k, 1.0, true));
      EXPECT_FALSE(juge.porte_apres_refus(k, 1.0, juge.refus()));
    }
  }
  EXPECT_FALSE(juge.en_panne());
}

// The factor scales the efforts: 0.9 of the capacity grows by 1/0.9 less
// a thousandth and is carried, by a thousandth more and is refused.
TEST_F(DesignJudge, TheFactorScalesTheEfforts) {
  const auto efforts = Tractions({0.9});
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_TRUE(juge.porte(0, 0.999 / 0.9));
  EXPECT_FALSE(juge.porte(0, 1.001 / 0.9));
  EXPECT_TRUE(juge.porte(0, 0.5));
}

// The whole set names the first loading it refuses in its order, and the
// loadings put first are judged first; every refused loading is listed.
TEST_F(DesignJudge, TheSetNamesTheLoadingItRefuses) {
  const auto efforts = Tractions({0.5, 0.8, 1.2, 0.7, 1.3});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_FALSE(juge.accepte());
  EXPECT_EQ(juge.refusee(), 2u);
  EXPECT_EQ(juge.refusees(), (std::vector<std::size_t>{2, 4}));
  juge.prioriser({4});
  EXPECT_FALSE(juge.accepte());
  EXPECT_EQ(juge.refusee(), 4u);
  // The witnesses alone: those carried are accepted.
  const std::vector<std::size_t> temoins = {0, 1, 3};
  EXPECT_TRUE(juge.accepte(&temoins));
  // Raised areas carry the whole set once the model is built again.
  FixerCoefficient(2, 7.0);
  FixerCoefficient(3, 7.0);
  juge.perimer();
  EXPECT_TRUE(juge.accepte());
}

// The judge's measure of the edge on the tie, by hand: pure tension of a
// fraction p of A fyd (p < 1) stretches the bars by p fyd / Es, an
// equilibrium within the bounds on the first way asked (the efforts raised
// by the precision, 1 + 1e-5 of them), whose nearest bound is the
// concrete's shortening of 0.0035 on the other side: an excess of
// -(0.0035 + 1.00001 p fyd / Es). Beyond A fyd the steel's plateau
// balances no tension: no equilibrium, no measure.
TEST_F(DesignJudge, TheExcessOverTheBoundsMeasuresTheEdge) {
  struct Cas {
    double part;
    bool porte;
    double ecart;  // NaN where none
  };
  const double es = 200000.0;
  const std::vector<Cas> cas = {
      {0.5, true, -(0.0035 + 1.00001 * 0.5 * testing::FYD / es)},
      {0.9, true, -(0.0035 + 1.00001 * 0.9 * testing::FYD / es)},
      {1.5, false, std::numeric_limits<double>::quiet_NaN()},
  };
  std::vector<std::array<double, 3>> efforts;
  for (const Cas& c : cas) efforts.push_back({-c.part * CAPACITE, 0.0, 0.0});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < cas.size(); ++k) {
    EXPECT_EQ(juge.porte(k, 1.0, true), cas[k].porte) << cas[k].part;
    if (std::isnan(cas[k].ecart))
      EXPECT_TRUE(std::isnan(juge.ecart())) << cas[k].part << ": " << juge.ecart();
    else
      EXPECT_NEAR(juge.ecart(), cas[k].ecart, 1e-9) << cas[k].part;
  }
}

// A loading whose state the section does not hold ends the judge with the
// recall's status: nothing is judged under another loading's model.
TEST_F(DesignJudge, AStateNotHeldEndsTheJudgeWithTheRecallsStatus) {
  const auto efforts = Tractions({0.5, 0.5});
  const std::vector<std::int32_t> lim(2, testing::ELS), etat = {testing::ETAT, testing::ETAT + 999};
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_TRUE(juge.porte(0, 1.0));
  EXPECT_FALSE(juge.en_panne());
  EXPECT_FALSE(juge.accepte());
  EXPECT_TRUE(juge.en_panne());
  EXPECT_NE(juge.statut().code, 0);
  EXPECT_FALSE(juge.porte(0, 1.0));
}

}  // namespace
}  // namespace kvo
