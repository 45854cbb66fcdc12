// The witnesses' verdicts of the design's search, told from the refusals
// heard before, on the tie of design_tie_fixture.h: pure tension carried up
// to 20 cm2 x fyd at 5 cm2 a bar, up to 1.6 times that at 8 cm2 a bar.
// Every verdict told without the judge is compared with the judge's own on
// the same areas.
#include "engine/optimiser/design_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mechanics/potential_search.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_tie_fixture.h"

namespace kvo::design_search_test {
namespace {

class DesignSearchWitnesses : public testing::TirantFixture {
 protected:
  // Both rows at `barre` cm2 a bar: the search's areas (m²) of its two
  // variables, as the zones hold them.
  static std::vector<double> Aires(DIM_JUGE& juge, double barre) {
    FixerCoefficient(2, barre);
    FixerCoefficient(3, barre);
    juge.perimer();
    return {Aire(2, 2), Aire(3, 2)};
  }
};

// Loadings 0.5, 1.5, 1.2 and 1.7 times the capacity at 5 cm2 a bar: the
// first carried, the others refused there; all but the last carried at
// 8 cm2 a bar.
TEST_F(DesignSearchWitnesses, AVerdictHeardBeforeIsTheJudgesOwn) {
  const auto efforts = Tractions({0.5, 1.5, 1.2, 1.7});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  DIM_VERDICTS_TEMOINS verdicts;
  const std::vector<std::size_t> trois = {0, 1, 2}, quatre = {0, 1, 2, 3}, sans_1 = {0, 2}, seul_0 = {0};
  struct Cas {
    std::string nom;
    double barre;                        // cm2 a bar in both rows
    const std::vector<std::size_t>* temoins;
    bool accepte;
    std::size_t refusee;                 // the loading the judge names after
    bool repris;                         // told without asking the judge
  };
  const std::vector<Cas> cas = {
      // Loading 0 carried, 1 refused: heard, and named.
      {"first refusal", 5.0, &trois, false, 1, false},
      // The judge would take 1 first and refuse at once.
      {"the same areas again", 5.0, &trois, false, 1, true},
      // Other areas, carried by all three; the judge still names 1.
      {"areas carried", 8.0, &trois, true, 1, false},
      {"fewer witnesses on areas carried", 8.0, &sans_1, true, 1, true},
      // 3 was not heard on them: asked, it refuses.
      {"a witness more on areas carried", 8.0, &quatre, false, 3, false},
      // 3 is no witness here: the judge takes 0 then 2, which refuses.
      {"the loading refused last is no witness", 5.0, &sans_1, false, 2, false},
      // 2 refused these areas before and is named last.
      {"another witness heard", 5.0, &trois, false, 2, true},
      // 0 carries them: a refusal by others tells nothing of it.
      {"a witness that carries them", 5.0, &seul_0, true, 2, false},
      {"and again that witness", 5.0, &seul_0, true, 2, true},
      {"and again the refusal", 5.0, &sans_1, false, 2, true},
  };
  std::int64_t reprises = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::vector<double> y = Aires(juge, c.barre);
    const std::int64_t evaluations = equilibrium_counts().evaluations;
    EXPECT_EQ(verdicts.acceptent(juge, y, *c.temoins), c.accepte);
    EXPECT_EQ(juge.refusee(), c.refusee);
    if (c.repris) {
      ++reprises;
      // Nothing asked of the judge; asked now, it says the same.
      EXPECT_EQ(equilibrium_counts().evaluations, evaluations);
      EXPECT_EQ(juge.accepte(c.temoins), c.accepte);
      EXPECT_EQ(juge.refusee(), c.refusee);
    }
    // A verdict not told from what was heard is the judge's: the count of
    // those told stays (the judge may still answer it from a search it
    // keeps for the same loading on the same areas, without a new one).
    EXPECT_EQ(verdicts.reprises(), reprises);
  }
  EXPECT_FALSE(juge.en_panne());
}

// Areas refused before, moved by the least double in one variable, are
// asked of the judge again: a refusal holds for its areas bit for bit.
TEST_F(DesignSearchWitnesses, AreasALeastStepAwayAreAskedAgain) {
  const auto efforts = Tractions({1.5});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  DIM_VERDICTS_TEMOINS verdicts;
  const std::vector<std::size_t> temoins = {0};
  std::vector<double> y = Aires(juge, 5.0);
  EXPECT_FALSE(verdicts.acceptent(juge, y, temoins));
  y[1] = std::nextafter(y[1], 1.0);
  const std::int64_t evaluations = equilibrium_counts().evaluations;
  EXPECT_FALSE(verdicts.acceptent(juge, y, temoins));
  EXPECT_GT(equilibrium_counts().evaluations, evaluations);
  EXPECT_EQ(verdicts.reprises(), 0);
}

}  // namespace
}  // namespace kvo::design_search_test
