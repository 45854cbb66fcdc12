// The planes of the binding loadings on capacities given by formulas of
// the areas (m², above minimums). Every case is taken at a total of 8 by a
// difference of 1/32 of it: each area moves by h = 0.25, and a slope (per
// unit of the total) is the capacity's change times 8 / 0.25 = 32. Areas
// and capacities are dyadic, so the slopes are exact.
#include "engine/optimiser/design_slopes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/optimiser/design_capacity.h"

namespace kvo::design_slopes_test {
namespace {

using Formule = std::function<double(const std::vector<double>&)>;

constexpr double TOTAL = 8.0;
constexpr double DIFFERENCE = 1.0 / 32.0;

// Capacities by formula, one a loading, capped as the judge's are; records
// the areas set and the capacities asked.
class CapacitesFormule : public DIM_CAPACITES_PENTES {
 public:
  explicit CapacitesFormule(std::vector<Formule> formules) : formules_(std::move(formules)) {}
  void fixer(const std::vector<double>& y) override {
    zones = y;
    posees.push_back(y);
  }
  double capacite(std::size_t k, double) override {
    ++demandes;
    return std::min(formules_.at(k)(zones), DIM_CAPACITE_MAXI);
  }

  std::vector<double> zones;                // the areas last set
  std::vector<std::vector<double>> posees;  // every setting, in order
  int demandes = 0;

 private:
  std::vector<Formule> formules_;
};

// A tie of two zones: it fails where their areas sum to 4, and its
// capacity rises by a quarter of their sum (slope 8 / 4 = 2 either way).
double Tirant(const std::vector<double>& y) { return (y[0] + y[1]) / 4.0 - 1.0; }

struct CasPlan {
  std::string nom;
  Formule capacite;
  std::vector<double> x;
  double attendue;  // the capacity at x
  std::vector<double> hausse, baisse;
};

TEST(DesignSlopes, PlanesOfCapacitiesByFormulaHaveTheSlopesFoundByHand) {
  const std::vector<CasPlan> cas = {
      // (6.25/4 - 1 - 0.5)·32 = 2 up, (0.5 - (5.75/4 - 1))·32 = 2 down.
      {"tirant", Tirant, {2.0, 4.0}, 0.5, {2.0, 2.0}, {2.0, 2.0}},
      // Zone 0 at 0: no fall, its slope is the rise's, 0.0625·32 = 2. Below
      // 0 the capacity would fall four times faster (slope 8): an area
      // taken below 0 would show it.
      {"zone a 0",
       [](const std::vector<double>& y) { return y[1] / 4.0 - 1.0 + (y[0] >= 0.0 ? y[0] / 4.0 : y[0]); },
       {0.0, 4.0},
       0.0,
       {2.0, 2.0},
       {2.0, 2.0}},
      // Zone 0 at 0.125, less than h: it falls by 0.125 only, to 0, where
      // min(0, 1/8) = 0: (0.1875 - 0)·8/0.125 = 12. Up to 0.375:
      // min(0.75, 0.3125) = 0.3125, (0.3125 - 0.1875)·32 = 4. (A fall by h
      // to -0.125 would give 14; one by 0.125 divided by h, 6.)
      {"aire plus petite que la difference",
       [](const std::vector<double>& y) { return std::min(2.0 * y[0], 0.125 + y[0] / 2.0) + y[1] / 4.0 - 1.0; },
       {0.125, 4.0},
       0.1875,
       {4.0, 2.0},
       {12.0, 2.0}},
      // A kink at zone 0's area 2 where the capacity bends up: the rise
      // meets y0 - 1.5, (0.75 - 0.5)·32 = 8; the fall follows y0/4,
      // (0.5 - 0.4375)·32 = 2, raised to the rise's 8.
      {"coude montant",
       [](const std::vector<double>& y) { return std::max(y[0] / 4.0, y[0] - 1.5) + y[1] / 4.0 - 1.0; },
       {2.0, 4.0},
       0.5,
       {8.0, 2.0},
       {8.0, 2.0}},
      // The same kink bending down: rise along y0/4, (0.5625 - 0.5)·32 = 2;
      // fall along y0 - 1.5, (0.5 - 0.25)·32 = 8, kept above the rise's.
      {"coude descendant",
       [](const std::vector<double>& y) { return std::min(y[0] / 4.0, y[0] - 1.5) + y[1] / 4.0 - 1.0; },
       {2.0, 4.0},
       0.5,
       {2.0, 2.0},
       {8.0, 2.0}},
  };
  for (const CasPlan& c : cas) {
    SCOPED_TRACE(c.nom);
    CapacitesFormule capacites({c.capacite});
    std::vector<DIM_LIANTE> liantes = {DIM_LIANTE(0, 0.0)};
    DIM_PENTES(capacites, liantes, c.x, TOTAL, DIFFERENCE);
    ASSERT_EQ(liantes.size(), 1u);
    const DIM_PLAN& p = liantes[0].plan;
    EXPECT_DOUBLE_EQ(liantes[0].capacite, c.attendue);
    EXPECT_DOUBLE_EQ(p.capacite, c.attendue);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.difference, DIFFERENCE);
    ASSERT_EQ(p.hausse.size(), 2u);
    ASSERT_EQ(p.baisse.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_DOUBLE_EQ(p.hausse[i], c.hausse[i]) << i;
      EXPECT_DOUBLE_EQ(p.baisse[i], c.baisse[i]) << i;
    }
    EXPECT_TRUE(liantes[0].anciens.empty());
    // No area is ever set below 0, and the zones hold x after.
    for (const std::vector<double>& y : capacites.posees)
      EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](double v) { return v >= 0.0; }));
    EXPECT_EQ(capacites.zones, c.x);
  }
}

// A loading whose capacity reaches the largest sought binds nothing and
// leaves; the other keeps its plane.
TEST(DesignSlopes, ALoadingThatNoLongerBindsLeaves) {
  CapacitesFormule capacites({Tirant, [](const std::vector<double>& y) { return y[0] - 1.0; }});
  std::vector<DIM_LIANTE> liantes = {DIM_LIANTE(1, 0.0), DIM_LIANTE(0, 0.0)};
  // Loading 1: 2 - 1 = 1, the largest capacity sought.
  DIM_PENTES(capacites, liantes, {2.0, 4.0}, TOTAL, DIFFERENCE);
  ASSERT_EQ(liantes.size(), 1u);
  EXPECT_EQ(liantes[0].k, 0u);
  EXPECT_DOUBLE_EQ(liantes[0].capacite, 0.5);
  EXPECT_EQ(liantes[0].plan.hausse, (std::vector<double>{2.0, 2.0}));
}

// The planes taken at areas before are kept, the latest
// DIM_NB_PLANS_ANCIENS; one taken at the present areas by the present
// difference is kept as it is, with nothing asked.
TEST(DesignSlopes, PlanesFromEarlierAreasAreKeptAndAPresentPlaneIsNotRetaken) {
  CapacitesFormule capacites({Tirant});
  std::vector<DIM_LIANTE> liantes = {DIM_LIANTE(0, 0.0)};
  const std::vector<double> a = {2.0, 4.0}, b = {2.5, 4.0}, c = {3.0, 4.0}, d = {3.5, 4.0};
  DIM_PENTES(capacites, liantes, a, TOTAL, DIFFERENCE);
  ASSERT_GT(capacites.demandes, 0);

  // The same areas by the same difference: nothing asked, nothing kept.
  capacites.demandes = 0;
  capacites.zones = {};
  DIM_PENTES(capacites, liantes, a, TOTAL, DIFFERENCE);
  EXPECT_EQ(capacites.demandes, 0);
  EXPECT_TRUE(liantes[0].anciens.empty());
  EXPECT_DOUBLE_EQ(liantes[0].capacite, 0.5);
  EXPECT_EQ(capacites.zones, a);

  // Other areas: the plane at a is kept, the present one is at b,
  // capacity 6.5/4 - 1 = 0.625.
  DIM_PENTES(capacites, liantes, b, TOTAL, DIFFERENCE);
  ASSERT_EQ(liantes[0].anciens.size(), 1u);
  EXPECT_EQ(liantes[0].anciens[0].x, a);
  EXPECT_DOUBLE_EQ(liantes[0].anciens[0].capacite, 0.5);
  EXPECT_EQ(liantes[0].plan.x, b);
  EXPECT_DOUBLE_EQ(liantes[0].capacite, 0.625);
  EXPECT_DOUBLE_EQ(liantes[0].plan.capacite, 0.625);

  // The same areas by a shorter difference: the plane is taken again
  // (h = 0.125: (6.625/4 - 1 - 0.625)·8/0.125 = 2), none more is kept.
  capacites.demandes = 0;
  DIM_PENTES(capacites, liantes, b, TOTAL, DIFFERENCE / 2.0);
  EXPECT_GT(capacites.demandes, 0);
  EXPECT_EQ(liantes[0].anciens.size(), 1u);
  EXPECT_EQ(liantes[0].plan.difference, DIFFERENCE / 2.0);
  EXPECT_EQ(liantes[0].plan.hausse, (std::vector<double>{2.0, 2.0}));

  // Two moves more: the two latest planes before stay, b's and c's.
  DIM_PENTES(capacites, liantes, c, TOTAL, DIFFERENCE);
  DIM_PENTES(capacites, liantes, d, TOTAL, DIFFERENCE);
  ASSERT_EQ(liantes[0].anciens.size(), DIM_NB_PLANS_ANCIENS);
  EXPECT_EQ(liantes[0].anciens[0].x, b);
  EXPECT_EQ(liantes[0].anciens[1].x, c);
  EXPECT_DOUBLE_EQ(liantes[0].anciens[1].capacite, 0.75);
  EXPECT_EQ(liantes[0].plan.x, d);
  EXPECT_DOUBLE_EQ(liantes[0].capacite, 0.875);
}

// A plane at other areas than the present ones takes its differences from
// the present total: at y = (1, 4) (total 7 with the minimums of 2) the
// tie's capacity is 5/4 - 1 = 0.25 and its slopes 8/4 = 2, not 7/4. The
// zones hold the present areas after.
TEST(DesignSlopes, APlaneAtOtherAreasTakesItsDifferencesFromThePresentTotal) {
  CapacitesFormule capacites({Tirant});
  const std::vector<double> x = {2.0, 4.0}, y = {1.0, 4.0};
  const DIM_PLAN p = DIM_PLAN_EN(capacites, 0, 0.5, y, x, TOTAL, DIFFERENCE);
  EXPECT_EQ(p.x, y);
  EXPECT_EQ(p.difference, DIFFERENCE);
  EXPECT_DOUBLE_EQ(p.capacite, 0.25);
  EXPECT_EQ(p.hausse, (std::vector<double>{2.0, 2.0}));
  EXPECT_EQ(p.baisse, (std::vector<double>{2.0, 2.0}));
  EXPECT_EQ(capacites.zones, x);
}

// A capacity already found at the areas is not sought again: that of a
// loading joining the programme there, and that of a plane taken again at
// the same areas by a shorter difference. Only the slopes are asked, two
// zones up and down: 4 capacities.
TEST(DesignSlopes, ACapacityFoundAtTheAreasIsNotSoughtAgain) {
  CapacitesFormule capacites({Tirant});
  const std::vector<double> a = {2.0, 4.0};
  std::vector<DIM_LIANTE> liantes = {DIM_LIANTE(0, 0.5, a)};
  DIM_PENTES(capacites, liantes, a, TOTAL, DIFFERENCE);
  EXPECT_EQ(capacites.demandes, 4);
  EXPECT_DOUBLE_EQ(liantes[0].plan.capacite, 0.5);
  EXPECT_EQ(liantes[0].plan.hausse, (std::vector<double>{2.0, 2.0}));

  capacites.demandes = 0;
  DIM_PENTES(capacites, liantes, a, TOTAL, DIFFERENCE / 2.0);
  EXPECT_EQ(capacites.demandes, 4);
  EXPECT_EQ(liantes[0].plan.difference, DIFFERENCE / 2.0);
  EXPECT_TRUE(liantes[0].anciens.empty());

  // Found at other areas (or not known): sought at these, then the slopes.
  capacites.demandes = 0;
  const std::vector<double> b = {2.5, 4.0};
  DIM_PENTES(capacites, liantes, b, TOTAL, DIFFERENCE);
  EXPECT_EQ(capacites.demandes, 5);
  EXPECT_EQ(liantes[0].x, b);
  EXPECT_DOUBLE_EQ(liantes[0].capacite, 0.625);
}

}  // namespace
}  // namespace kvo::design_slopes_test
