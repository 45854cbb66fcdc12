#include "engine/diagram/interaction_diagram.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/capture.h"
#include "core/stop.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/laws/law_builders.h"
#include "engine/support/mechanics_test_support.h"

namespace kvo {
namespace {

using testing::Pile;
using testing::Records;
using testing::RectangleCentre;
using testing::SectionBuilder;

using Region = std::function<bool(double, double)>;

// A diagram search whose inside test is a region of the plane given by the
// test, counting its tests.
class RechercheInteractionDiagram : public DiagramSearch {
 public:
  explicit RechercheInteractionDiagram(Region region) : region_(std::move(region)) {}
  bool LOC_EST_INTERIEUR(const DiagramPoint& p) override {
    ++tests;
    return region_(p[0], p[1]);
  }
  int tests = 0;

 private:
  Region region_;
};

// The square [-1, 1] x [-1, 1], boundary included.
bool Carre(double x, double y) { return std::abs(x) <= 1.0 && std::abs(y) <= 1.0; }

DiagramTable Matrice(const std::array<std::array<double, 3>, 3>& lignes) {
  DiagramTable m(3, 3);
  for (std::int32_t i = 0; i < 3; ++i)
    for (std::int32_t j = 0; j < 3; ++j) m(i, j) = lignes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  return m;
}

DiagramTable PointsDiagramme(const std::vector<DiagramPoint>& points, std::int32_t colonnes) {
  DiagramTable t(2, colonnes);
  for (std::size_t j = 0; j < points.size(); ++j) {
    t(0, static_cast<std::int32_t>(j)) = points[j][0];
    t(1, static_cast<std::int32_t>(j)) = points[j][1];
  }
  return t;
}

DiagramPoint Colonne(const DiagramTable& t, std::int32_t j) { return {t(0, j), t(1, j)}; }

// Plane matrices of the three usual planes.
const DiagramTable N_FIXE = Matrice({{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}});    // x = My, y = Mz
const DiagramTable MY_FIXE = Matrice({{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}});   // x = Mz, y = N
const DiagramTable MZ_FIXE = Matrice({{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}});   // x = My, y = N

class InteractionDiagram : public testing::MechanicsFixture {};

// ---------------------------------------------------------------- plane map

TEST(InteractionSteps, InwardStepFactorsArePowersOfHalfAndOfTheDoubleNearestOnePointThree) {
  // 1.3^k of the double nearest 1.3, computed exactly and rounded once.
  const double puissances[10] = {1.3,         1.6900000000000002, 2.197,
                                 2.8561000000000005, 3.7129300000000005, 4.826809000000001,
                                 6.274851700000002,  8.157307210000003,  10.604499373000003,
                                 13.785849184900005};
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(TAB_VARIATION_INT[2 * k], std::ldexp(1.0, -static_cast<int>(k) - 1)) << k;
    EXPECT_EQ(TAB_VARIATION_INT[2 * k + 1], puissances[k]) << k;
    EXPECT_EQ(TAB_GONFLEMENT_EXT[k], std::ldexp(1.0, static_cast<int>(k) + 1)) << k;
  }
}

TEST_F(InteractionDiagram, PermutationMatricesMapPlanePointsToEfforts) {
  struct Cas {
    const DiagramTable* plan;
    std::array<double, 3> x, y, fixe;  // efforts of (1, 0), (0, 1) and of v = 2 at (0, 0)
  };
  const Cas cas[] = {{&N_FIXE, {0, 1, 0}, {0, 0, 1}, {2, 0, 0}},
                     {&MY_FIXE, {0, 0, 1}, {1, 0, 0}, {0, 2, 0}},
                     {&MZ_FIXE, {0, 1, 0}, {1, 0, 0}, {0, 0, 2}}};
  for (const Cas& c : cas) {
    DiagramSearch r;
    SC2_STATUT s{1, 1};
    r.LOC_INVERSER_MAT_PLAN(*c.plan, 2.0, s);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(r.VECT_X, c.x);
    EXPECT_EQ(r.VECT_Y, c.y);
    EXPECT_EQ(r.VECT_FIXE, c.fixe);
  }
}

TEST_F(InteractionDiagram, AnyInvertibleMatrixMapsBackToThePlanePoint) {
  const DiagramTable m = Matrice({{{2, -1, 0.5}, {0.3, 4, 1}, {-1, 0.2, 3}}});
  DiagramSearch r;
  SC2_STATUT s;
  r.LOC_INVERSER_MAT_PLAN(m, -0.7, s);
  ASSERT_EQ(s.code, 0);
  const double x = 1.25, y = -0.4;
  std::array<double, 3> e;
  for (std::size_t k = 0; k < 3; ++k) e[k] = x * r.VECT_X[k] + y * r.VECT_Y[k] + r.VECT_FIXE[k];
  const double attendu[3] = {x, y, -0.7};
  for (std::int32_t i = 0; i < 3; ++i)
    EXPECT_NEAR(m(i, 0) * e[0] + m(i, 1) * e[1] + m(i, 2) * e[2], attendu[i], 1e-14) << i;
}

TEST_F(InteractionDiagram, ASingularPlaneMatrixIsRefusedAndANearlySingularOneInverted) {
  DiagramSearch r;
  r.VECT_X = {7, 7, 7};
  SC2_STATUT s;
  r.LOC_INVERSER_MAT_PLAN(Matrice({{{1, 2, 3}, {0, 1, 0}, {1, 2, 3}}}), 1.0, s);
  EXPECT_EQ(s.code, ERR_MAT_PLAN);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(r.VECT_X, (std::array<double, 3>{7, 7, 7}));
  EXPECT_EQ(Pile(), (Records{{routine_name::LOC_Inverser_Mat_Plan, ERR_MAT_PLAN}}));

  r.LOC_INVERSER_MAT_PLAN(Matrice({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1e-300}}}), 2e-300, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(r.VECT_FIXE, (std::array<double, 3>{0, 0, 2}));
}

// ---------------------------------------------------------- boundary search

TEST(InteractionSteps, BoundarySearchFindsTheSquareWithinTheTolerance) {
  RechercheInteractionDiagram r(Carre);
  DiagramPoint q;
  SC2_STATUT s;
  r.LOC_CHERCHER_POINT({0.0, 0.3}, {0.1, 0.0}, {0.002, 0.002}, q, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(q[0], 1.0, 0.002);
  EXPECT_EQ(q[1], 0.3);
  // From outside, inward.
  r.LOC_CHERCHER_POINT({0.0, 3.0}, {0.0, 0.5}, {0.002, 0.002}, q, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(q[1], 1.0, 0.002);
}

TEST(InteractionSteps, BoundarySearchFailuresLeaveTheOriginAndAreRecorded) {
  struct Cas {
    DiagramPoint p0, d;
    std::int32_t code;
  };
  const Cas cas[] = {
      {{0.0, 0.0}, {1e-4, 0.0}, ERR_NON_POINT_EXT},  // boundary beyond 2046 D
      {{10.0, 0.0}, {0.1, 0.0}, ERR_NON_POINT_INT},  // nothing inside within 56.4 D
      {{0.5, 0.5}, {0.0, 0.0}, ERR_NON_POINT_EXT},   // zero direction from inside
      {{5.0, 0.5}, {0.0, 0.0}, ERR_NON_POINT_INT},   // and from outside
  };
  for (const Cas& c : cas) {
    engine_reset();
    RechercheInteractionDiagram r(Carre);
    DiagramPoint q{9, 9};
    SC2_STATUT s;
    r.LOC_CHERCHER_POINT(c.p0, c.d, {0.002, 0.002}, q, s);
    EXPECT_EQ(s.code, c.code);
    EXPECT_EQ(s.detail, 0);
    EXPECT_EQ(q, (DiagramPoint{0.0, 0.0}));
    EXPECT_EQ(Pile(), (Records{{routine_name::LOC_Chercher_Point, c.code}}));
    EXPECT_EQ(r.tests, c.code == ERR_NON_POINT_EXT ? 11 : 21);
  }
  engine_reset();
}

TEST(InteractionSteps, BisectionEndsAsTheToleranceSays) {
  RechercheInteractionDiagram r(Carre);
  DiagramPoint q;
  SC2_STATUT s;
  // The first trial 1.0005 is outside and the step is within the tolerance:
  // no bisection, the start point itself.
  r.LOC_CHERCHER_POINT({0.9995, 0.0}, {0.0005, 0.0}, {0.002, 0.002}, q, s);
  EXPECT_EQ(q, (DiagramPoint{0.9995, 0.0}));
  EXPECT_EQ(r.tests, 2);
  // Trials 0.2, 0.6 in, 1.4 out; midpoints 1.0 (in) and 1.2 (out), then the
  // interval 0.2 meets the tolerance 0.3: the point is the last one found
  // inside, 1.0, never the outside end 1.2, which the section cannot carry.
  r.LOC_CHERCHER_POINT({0.0, 0.0}, {0.1, 0.0}, {0.3, 0.3}, q, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(q[0], 1.0, 1e-15);
}

TEST(InteractionSteps, AZeroToleranceBisectionEndsOnTheBoundary) {
  RechercheInteractionDiagram r(Carre);
  DiagramPoint q;
  SC2_STATUT s;
  r.LOC_CHERCHER_POINT({0.0, 0.0}, {0.1, 0.1}, {0.0, 0.0}, q, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(q[0], 1.0, 1e-12);
  EXPECT_NEAR(q[1], 1.0, 1e-12);
  EXPECT_LE(r.tests, 1 + 4 + DGI_NBRE_BISSECTIONS_MAX);
}

// ------------------------------------------------- frame and interior point

TEST(InteractionSteps, InteriorPointIsTheOriginOrTheFirstInsideTrial) {
  struct Cas {
    Region region;
    DiagramPoint point;
    int tests;
  };
  const Cas cas[] = {
      {Carre, {0.0, 0.0}, 1},
      // Direction 1, third multiple.
      {[](double x, double y) { return x > 2.5 && x < 3.5 && std::abs(y) < 0.2; }, {3.0, 0.0}, 4},
      // Direction 3 (0.5, -0.5), fourth multiple, after ten trials along 1 and 2.
      {[](double x, double y) { return std::hypot(x - 2.0, y + 2.0) < 0.3; }, {2.0, -2.0}, 25},
      // Off the origin and within the first step of every direction: after
      // the 81 trials, direction 1 at half and at a quarter of its step.
      {[](double x, double y) { return std::hypot(x - 0.25, y) < 0.1; }, {0.25, 0.0}, 83},
  };
  for (const Cas& c : cas) {
    RechercheInteractionDiagram r(c.region);
    DiagramPoint p{9, 9};
    SC2_STATUT s;
    EXPECT_TRUE(r.LOC_CHERCHER_PT_INTERIEUR({1.0, 1.0}, p, s));
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(p, c.point);
    EXPECT_EQ(r.tests, c.tests);
  }
}

// The origin, ten multiples and ten halvings of each of the eight
// directions: the last trial is d/1024 along (-1, 0).
TEST_F(InteractionDiagram, NoInteriorPointAmongTheTrials) {
  RechercheInteractionDiagram r([](double, double) { return false; });
  DiagramPoint p;
  SC2_STATUT s;
  EXPECT_FALSE(r.LOC_CHERCHER_PT_INTERIEUR({2.0, 3.0}, p, s));
  EXPECT_EQ(s.code, ERR_NON_POINT_INT);
  EXPECT_EQ(p, (DiagramPoint{-2.0 / 1024.0, 0.0}));
  EXPECT_EQ(r.tests, 161);
  EXPECT_EQ(Pile(), (Records{{routine_name::LOC_Chercher_Pt_Interieur, ERR_NON_POINT_INT}}));
}

TEST_F(InteractionDiagram, RefinementKeepsTheLargestChordsAndTheLastMidpoint) {
  // The triangle x >= -1, y >= -1, x + y <= 2, from the origin with the
  // frame (1, 1): chord along x from (-1, 0) to (2, 0), point (0.5, 0);
  // along y from (0.5, -1) to (0.5, 1.5), point (0.5, 0.25); both extents
  // pass: one more pair, the diagonal from (-0.75, -1) to (1.125, 0.875).
  RechercheInteractionDiagram r([](double x, double y) { return x >= -1.0 && y >= -1.0 && x + y <= 2.0; });
  DiagramPoint cadre = {1.0, 1.0};
  DiagramPoint pt = {0.0, 0.0};
  SC2_STATUT s;
  r.LOC_AMELIORER_PT_ET_CADRE(cadre, pt, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(cadre[0], 3.0, 0.003);
  EXPECT_NEAR(cadre[1], 2.5, 0.003);
  EXPECT_NEAR(pt[0], 0.1875, 0.003);
  EXPECT_NEAR(pt[1], -0.0625, 0.003);
}

TEST_F(InteractionDiagram, RefinementAlongAZeroFrameAxisFails) {
  RechercheInteractionDiagram r(Carre);
  DiagramPoint cadre = {1.0, 0.0};
  DiagramPoint pt = {0.0, 0.0};
  SC2_STATUT s;
  r.LOC_AMELIORER_PT_ET_CADRE(cadre, pt, s);
  EXPECT_EQ(s.code, ERR_NON_POINT_EXT);
  EXPECT_EQ(Pile(), (Records{{routine_name::LOC_Chercher_Point, ERR_NON_POINT_EXT},
                             {routine_name::LOC_Ameliorer_Pt_Et_Cadre, ERR_NON_POINT_EXT}}));
}

TEST_F(InteractionDiagram, ARefinementThatNeverSpansItsToleranceEndsWithAStatus) {
  // An infinite or undefined frame (efforts that overflowed in the estimate)
  // gives tolerances that no chord passes: without a bound on the rounds the
  // eight searches would repeat for ever.
  const double infini = std::numeric_limits<double>::infinity();
  for (const DiagramPoint depart : {DiagramPoint{infini, infini}, DiagramPoint{std::nan(""), 1.0}}) {
    engine_reset();
    RechercheInteractionDiagram r(Carre);
    DiagramPoint cadre = depart;
    DiagramPoint pt = {0.0, 0.0};
    SC2_STATUT s;
    r.LOC_AMELIORER_PT_ET_CADRE(cadre, pt, s);
    EXPECT_EQ(s.code, ERR_NON_POINT_INT);
    ASSERT_FALSE(Pile().empty());
    EXPECT_EQ(Pile().back(), (std::pair<std::string, std::int32_t>{routine_name::LOC_Ameliorer_Pt_Et_Cadre, ERR_NON_POINT_INT}));
    EXPECT_LE(r.tests, 8 * DGI_NBRE_TOURS_MAX * (1 + 10 + DGI_NBRE_BISSECTIONS_MAX));
  }
}

// --------------------------------------------------------- boundary polygon

TEST_F(InteractionDiagram, FirstFourPointsOfTheSquareAreOnTheAxesCounterClockwise) {
  RechercheInteractionDiagram r(Carre);
  DiagramTable xy(2, 4);
  SC2_STATUT s;
  r.LOC_CHERCHER_4_PREMIERS_POINTS({2.0, 2.0}, {0.0, 0.0}, xy, s);
  EXPECT_EQ(s.code, 0);
  const DiagramPoint attendus[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (std::int32_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(xy(0, j), attendus[j][0], 0.002) << j;
    EXPECT_NEAR(xy(1, j), attendus[j][1], 0.002) << j;
  }
}

TEST_F(InteractionDiagram, AFailedFirstPointLeavesTheTableUntouched) {
  RechercheInteractionDiagram r(Carre);
  DiagramTable xy = PointsDiagramme({{7, 7}, {7, 7}, {7, 7}, {7, 7}}, 4);
  SC2_STATUT s;
  r.LOC_CHERCHER_4_PREMIERS_POINTS({2.0, 0.0}, {0.0, 0.0}, xy, s);
  EXPECT_EQ(s.code, ERR_NON_POINT_EXT);
  for (std::int32_t j = 0; j < 4; ++j) EXPECT_EQ(Colonne(xy, j), (DiagramPoint{7, 7}));
  EXPECT_EQ(Pile(), (Records{{routine_name::LOC_Chercher_Point, ERR_NON_POINT_EXT},
                             {routine_name::LOC_Chercher_4_Premiers_Points, ERR_NON_POINT_EXT}}));
}

TEST_F(InteractionDiagram, FurtherPointOfTheSquareSplitsTheFirstEdgeAtTheCorner) {
  RechercheInteractionDiagram r(Carre);
  DiagramTable xy = PointsDiagramme({{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, 5);
  SC2_STATUT s;
  r.LOC_CHERCHER_PTS_SUIVANTS(xy, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(xy(0, 1), 1.0, 0.002);
  EXPECT_NEAR(xy(1, 1), 1.0, 0.002);
  const DiagramPoint suivants[3] = {{0, 1}, {-1, 0}, {0, -1}};
  for (std::int32_t j = 2; j < 5; ++j) EXPECT_EQ(Colonne(xy, j), suivants[j - 2]) << j;
}

TEST_F(InteractionDiagram, TheClosingEdgeWhenLongestTakesTheNewPointLast) {
  // Scaled by the frame (2, 4) the closing edge from (-0.5, -3) to (1, 0) is
  // the longest; its outward normal from (0.25, -1.5) reaches (1, -3).
  RechercheInteractionDiagram r([](double x, double y) { return std::abs(x) <= 1.0 && y >= -3.0 && y <= 1.0; });
  DiagramTable xy = PointsDiagramme({{1, 0}, {0, 1}, {-1, 0}, {-0.5, -3}}, 5);
  SC2_STATUT s;
  r.LOC_CHERCHER_PTS_SUIVANTS(xy, s);
  EXPECT_EQ(s.code, 0);
  const DiagramPoint avant[4] = {{1, 0}, {0, 1}, {-1, 0}, {-0.5, -3}};
  for (std::int32_t j = 0; j < 4; ++j) EXPECT_EQ(Colonne(xy, j), avant[j]) << j;
  EXPECT_NEAR(xy(0, 4), 1.0, 0.002);
  EXPECT_NEAR(xy(1, 4), -3.0, 0.004);
}

TEST_F(InteractionDiagram, NearTiesBetweenEdgesKeepTheEarlierOne) {
  // Point 3 at -1 - delta: edge 2 is longer than edge 1 by 8 delta + 4
  // delta^2 in squared scaled length; the margin is 1e-8.
  for (const double delta : {1e-9, 1e-8}) {
    RechercheInteractionDiagram r([](double x, double y) { return std::abs(x) <= 1.1 && std::abs(y) <= 1.0; });
    DiagramTable xy = PointsDiagramme({{1, 0}, {0, 1}, {-1 - delta, 0}, {0, -1}}, 5);
    SC2_STATUT s;
    r.LOC_CHERCHER_PTS_SUIVANTS(xy, s);
    EXPECT_EQ(s.code, 0);
    const bool premier = delta < 5e-9;
    EXPECT_EQ(Colonne(xy, premier ? 2 : 1), (DiagramPoint{0, 1})) << delta;
    EXPECT_GT(xy(0, premier ? 1 : 2) * (premier ? 1 : -1), 0.5) << delta;
  }
}

TEST_F(InteractionDiagram, EdgesAreComparedInFrameScaledCoordinates) {
  // Ten times wider in x: the four edges of the rhombus are equal once
  // scaled, and the refinement reaches the four corners in order.
  RechercheInteractionDiagram r([](double x, double y) { return std::abs(x) <= 10.0 && std::abs(y) <= 1.0; });
  DiagramTable xy = PointsDiagramme({{10, 0}, {0, 1}, {-10, 0}, {0, -1}}, 8);
  SC2_STATUT s;
  r.LOC_CHERCHER_PTS_SUIVANTS(xy, s);
  EXPECT_EQ(s.code, 0);
  const DiagramPoint attendus[8] = {{10, 0}, {10, 1}, {0, 1}, {-10, 1}, {-10, 0}, {-10, -1}, {0, -1}, {10, -1}};
  for (std::int32_t j = 0; j < 8; ++j) {
    EXPECT_NEAR(xy(0, j), attendus[j][0], 0.02) << j;
    EXPECT_NEAR(xy(1, j), attendus[j][1], 0.002) << j;
  }
}

TEST_F(InteractionDiagram, AFailedFurtherPointIsReportedNotHiddenAsAMidpoint) {
  // Only the two axes are inside: the search from the midpoint (0.5, 0.5) of
  // the first edge finds no inside point.
  RechercheInteractionDiagram r([](double x, double y) {
    return (std::abs(y) <= 1e-3 && std::abs(x) <= 1.0) || (std::abs(x) <= 1e-3 && std::abs(y) <= 1.0);
  });
  DiagramTable xy = PointsDiagramme({{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, 6);
  SC2_STATUT s;
  r.LOC_CHERCHER_PTS_SUIVANTS(xy, s);
  EXPECT_EQ(s.code, ERR_NON_POINT_INT);
  EXPECT_EQ(Pile(), (Records{{routine_name::LOC_Chercher_Point, ERR_NON_POINT_INT},
                             {routine_name::LOC_Chercher_Pts_Suivants, ERR_NON_POINT_INT}}));
  EXPECT_EQ(Colonne(xy, 1), (DiagramPoint{0.5, 0.5}));
  EXPECT_EQ(Colonne(xy, 5), (DiagramPoint{0, 0}));  // the filling stopped there
}

TEST_F(InteractionDiagram, PointsOnRaysFromTheMeanPoint) {
  // The square's eight rays: 0, 45, 90 ... degrees from the centre (0, 0).
  RechercheInteractionDiagram r(Carre);
  DiagramTable xy = PointsDiagramme({{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}, 8);
  SC2_STATUT s;
  r.LOC_CHERCHER_PTS_SUR_RAYONS(xy, s);
  EXPECT_EQ(s.code, 0);
  const DiagramPoint attendus[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (std::int32_t j = 0; j < 8; ++j) {
    EXPECT_NEAR(xy(0, j), attendus[j][0], 0.002) << j;
    EXPECT_NEAR(xy(1, j), attendus[j][1], 0.002) << j;
  }
  // A ray that finds nothing is reported.
  RechercheInteractionDiagram vide([](double, double) { return true; });
  vide.LOC_CHERCHER_PTS_SUR_RAYONS(xy, s);
  EXPECT_EQ(s.code, ERR_NON_POINT_EXT);
  EXPECT_EQ(Pile().back(), (std::pair<std::string, std::int32_t>{routine_name::LOC_Chercher_Pts_Sur_Rayons, ERR_NON_POINT_EXT}));
  // In print-and-stop mode that failure comes back to the caller like the
  // other boundary-search failures.
  SC2_ERR_EFFACER();
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  vide.LOC_CHERCHER_PTS_SUR_RAYONS(xy, s);
  EXPECT_EQ(s.code, ERR_NON_POINT_EXT);
}

// ------------------------------------------------------- sections: driver

constexpr double F_CD = 17.0;
constexpr double F_YD = 435.0;
constexpr double B = 0.3;
constexpr double H = 0.5;
constexpr double D_UTILE = 0.45;
constexpr double A_S = 15e-4;

class Diagram : public testing::MechanicsFixture {
 protected:
  // The section, built after the fixture has reset the engine.
  SectionBuilder& S() {
    if (!section_) section_ = std::make_unique<SectionBuilder>();
    return *section_;
  }
  // The rectangle 0.3 x 0.5 of parabola-rectangle concrete (f = 17, 2 and
  // 3.5 per mille) centred on the origin, with 15 cm2 of plateau steel
  // (435 MPa, E = 200000, bound -0.01) in three bars at d = 0.45 (z = -0.2),
  // which take no hole out of the concrete.
  void Rectangle() {
    SC2_STATUT s;
    SC2_LOI_PARABOLE_RECTANGLE(1, 1, F_CD, 0.002, 0.0035, s);
    SC2_LOI_PASSIF_PALIER(2, 1, 200000.0, F_YD, std::nullopt, std::nullopt, std::nullopt, s);
    S().zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(B, H));
    S().zone(2, ZONE_TYPE_NUAGE, 2, {{-0.1, H / 2 - D_UTILE}, {0.0, H / 2 - D_UTILE}, {0.1, H / 2 - D_UTILE}})
        .parametres(2, A_S / 3, A_S / 3);
  }
  // The polygon's extent per axis.
  static DiagramPoint Cadre(const DiagramTable& xy) {
    DiagramPoint mini = Colonne(xy, 0), maxi = mini;
    for (std::int32_t j = 1; j < xy.colonnes(); ++j)
      for (std::int32_t k = 0; k < 2; ++k) {
        mini[k] = std::min(mini[k], xy(k, j));
        maxi[k] = std::max(maxi[k], xy(k, j));
      }
    return {maxi[0] - mini[0], maxi[1] - mini[1]};
  }
  // Twice the signed area of the polygon.
  static double Aire(const DiagramTable& xy) {
    double a = 0.0;
    for (std::int32_t j = 0; j < xy.colonnes(); ++j) {
      const std::int32_t m = (j + 1) % xy.colonnes();
      a += xy(0, j) * xy(1, m) - xy(0, m) * xy(1, j);
    }
    return a;
  }
  std::unique_ptr<SectionBuilder> section_;
};

// Ten trial planes (e, (e + 0.002) / 5, (e + 0.002) / 5) for e from -0.01
// to 0.008: on a centred rectangle of linear law their efforts are
// E A e, E Izz k and E Iyy k with |e| at most 0.01 and |k| at most 0.002;
// the frame is a tenth of the largest coordinate per axis. With a strain
// bound of 2 instead of 1 every trial doubles, and so does the frame.
TEST_F(Diagram, TheFrameEstimateFromTenTrialPlanes) {
  const double e_mod = 30000.0, a = B * H, izz = B * H * H * H / 12, iyy = H * B * B * B / 12;
  SC2_STATUT s;
  SC2_LOI_LIN_BILIN(1, 1, LOI_LINEAIRE, e_mod, std::nullopt, std::nullopt, std::nullopt, s);
  S().zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(B, H));
  ASSERT_EQ(S().modele(1).code, 0);
  for (const double borne : {1.0, 2.0}) {
    engine().PAR_DEFORMATION_MAX = borne;
    DiagramPoint cadre{};
    DiagramSearch::LOC_ESTIMER_CADRE_XY(N_FIXE, cadre);  // x = My, y = Mz
    EXPECT_NEAR(cadre[0], e_mod * izz * 0.002 * borne / 10, 1e-12) << borne;
    EXPECT_NEAR(cadre[1], e_mod * iyy * 0.002 * borne / 10, 1e-12) << borne;
    DiagramSearch::LOC_ESTIMER_CADRE_XY(MZ_FIXE, cadre);  // x = My, y = N
    EXPECT_NEAR(cadre[0], e_mod * izz * 0.002 * borne / 10, 1e-12) << borne;
    EXPECT_NEAR(cadre[1], e_mod * a * 0.01 * borne / 10, 1e-12) << borne;
  }
}

TEST_F(Diagram, TablesOfTheWrongShapeAreRefusedWithZeros) {
  Rectangle();
  struct Cas {
    DiagramTable plan, xy;
    std::int32_t code;
  };
  Cas cas[] = {{N_FIXE, DiagramTable(2, 3), ERR_NBRE_PTS_DGI},
               {N_FIXE, DiagramTable(3, 10), ERR_DIM_TAB},
               {DiagramTable(3, 2), DiagramTable(2, 10), ERR_DIM_TAB}};
  for (Cas& c : cas) {
    SC2_ERR_EFFACER();
    EFF_VIDER();
    for (std::int32_t j = 0; j < c.xy.colonnes(); ++j)
      for (std::int32_t i = 0; i < c.xy.lignes(); ++i) c.xy(i, j) = 5.0;
    SC2_STATUT s;
    DGI_INTERACTION(true, S().section(), 1, c.plan, 0.0, c.xy, s);
    EXPECT_EQ(s.code, c.code);
    EXPECT_EQ(s.detail, 0);
    EXPECT_EQ(Pile(), (Records{{routine_name::DGI_Interaction, c.code}}));
    EXPECT_FALSE(section_model().existe);  // no model build
    for (std::int32_t j = 0; j < c.xy.colonnes(); ++j)
      for (std::int32_t i = 0; i < c.xy.lignes(); ++i) EXPECT_EQ(c.xy(i, j), 0.0);
  }
}

TEST_F(Diagram, ASingularPlaneIsRecordedTwice) {
  Rectangle();
  DiagramTable xy(2, 10);
  SC2_STATUT s;
  DGI_INTERACTION(true, S().section(), 1, Matrice({{{0, 1, 0}, {0, 2, 0}, {1, 0, 0}}}), 0.0, xy, s);
  EXPECT_EQ(s.code, ERR_MAT_PLAN);
  EXPECT_EQ(Pile(), (Records{{routine_name::LOC_Inverser_Mat_Plan, ERR_MAT_PLAN}, {routine_name::DGI_Interaction, ERR_MAT_PLAN}}));
}

TEST_F(Diagram, AModelBuildFailureIsRecordedAfterItsOwnRecords) {
  // No law for limit state 7.
  Rectangle();
  DiagramTable xy(2, 10);
  SC2_STATUT s;
  DGI_INTERACTION(true, S().section(), 7, N_FIXE, 0.0, xy, s);
  EXPECT_EQ(s.code, ERR_NON_LOI);
  ASSERT_FALSE(Pile().empty());
  EXPECT_EQ(Pile().back(), (std::pair<std::string, std::int32_t>{routine_name::DGI_Interaction, ERR_NON_LOI}));
}

TEST_F(Diagram, ASectionThatBalancesNothingHasNoInteriorPoint) {
  // Its only zone is inactive: no stiffness anywhere, the 161 trials fail.
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, F_CD, 0.002, 0.0035, s);
  S().zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(B, H), false);
  DiagramSearch r;
  DiagramTable xy(2, 10);
  r.DGI_INTERACTION(true, S().section(), 1, N_FIXE, 0.0, xy, s);
  EXPECT_EQ(s.code, ERR_NON_POINT_INT);
  EXPECT_EQ(r.NBRE_TESTS, 161);
  EXPECT_EQ(Pile(), (Records{{routine_name::LOC_Chercher_Pt_Interieur, ERR_NON_POINT_INT}, {routine_name::DGI_Interaction, ERR_NON_POINT_INT}}));
  for (std::int32_t j = 0; j < 10; ++j) EXPECT_EQ(Colonne(xy, j), (DiagramPoint{0, 0}));
}

TEST_F(Diagram, SearchFailuresComeBackInStopModeAndOtherFailuresStop) {
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, F_CD, 0.002, 0.0035, s);
  S().zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(B, H), false);
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  DiagramTable xy(2, 10);
  DGI_INTERACTION(true, S().section(), 1, N_FIXE, 0.0, xy, s);
  EXPECT_EQ(s.code, ERR_NON_POINT_INT);
  SC2_ERR_EFFACER();  // as the interface routine does first
  testing::CapturedRun run;
  DiagramTable trois(2, 3);
  EXPECT_RUN_STOP(DGI_INTERACTION(true, S().section(), 1, N_FIXE, 0.0, trois, s), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), " Erreur dans Procedure :DGI_Interaction\n Erreur : ERR_NBRE_PTS_DGI" +
                               std::string(50 - 16, ' ') + "\n");
}

TEST_F(Diagram, FourPointsAreTheAxisPointsCounterClockwiseFromPlusX) {
  Rectangle();
  DiagramSearch r;
  DiagramTable xy(2, 4);
  SC2_STATUT s;
  r.DGI_INTERACTION(true, S().section(), 1, MZ_FIXE, 0.0, xy, s);
  ASSERT_EQ(s.code, 0);
  // +x, +y, -x, -y from one interior point: 1 and 3 share their y, 2 and 4
  // their x, and they turn counter-clockwise.
  EXPECT_EQ(xy(1, 0), xy(1, 2));
  EXPECT_EQ(xy(0, 1), xy(0, 3));
  EXPECT_GT(xy(0, 0), xy(0, 1));
  EXPECT_GT(xy(1, 1), xy(1, 0));
  EXPECT_LT(xy(0, 2), xy(0, 1));
  EXPECT_LT(xy(1, 3), xy(1, 0));
  EXPECT_GT(Aire(xy), 0.0);
}

TEST_F(Diagram, PositiveMomentUnderZeroAxialForceIsTheRectangularBlockValue) {
  // Parabola-rectangle block at 3.5 per mille: alpha = 17/21, beta = 99/238.
  // Steel strain at the ultimate profile: 3.5e-3 (d - x) / x = 6.5e-3, past
  // 435 / 200000 = 2.175e-3 and within the bound 0.01: the steel yields.
  const double alpha = 17.0 / 21.0;
  const double beta = 99.0 / 238.0;
  const double x = A_S * F_YD / (alpha * F_CD * B);
  ASSERT_GT(0.0035 * (D_UTILE - x) / x, F_YD / 200000.0);
  ASSERT_LT(0.0035 * (D_UTILE - x) / x, 0.01);
  const double m_main = A_S * F_YD * (D_UTILE - beta * x);

  Rectangle();
  DiagramTable xy(2, 100);
  SC2_STATUT s;
  DGI_INTERACTION(true, S().section(), 1, N_FIXE, 0.0, xy, s);
  ASSERT_EQ(s.code, 0);
  double x_max = xy(0, 0);
  for (std::int32_t j = 1; j < 100; ++j) x_max = std::max(x_max, xy(0, j));
  EXPECT_NEAR(xy(0, 0), m_main, 0.001 * m_main);  // the +My point, on the +x ray
  EXPECT_NEAR(x_max, m_main, 0.001 * m_main);
  EXPECT_GT(Aire(xy), 0.0);
}

TEST_F(Diagram, AxialForceExtremesUnderZeroMinorMoment) {
  // Squash load f.b.h + As.fyd (no hole for the bars): the concrete's
  // uniform stress has no moment, the steel's is As.fyd.z_s with z_s = -0.2.
  // The steel alone in tension: -As.fyd at My = -As.fyd.z_s.
  const double n_max = F_CD * B * H + A_S * F_YD;
  const double n_min = -A_S * F_YD;
  const double z_s = H / 2 - D_UTILE;
  Rectangle();
  DiagramSearch r;
  DiagramTable xy(2, 100);
  SC2_STATUT s;
  r.DGI_INTERACTION(true, S().section(), 1, MZ_FIXE, 0.0, xy, s);
  ASSERT_EQ(s.code, 0);
  const DiagramPoint cadre = Cadre(xy);
  const DiagramPoint tolerance = {0.001 * cadre[0], 0.001 * cadre[1]};
  // Every point lies between the two extremes.
  for (std::int32_t j = 0; j < 100; ++j) {
    EXPECT_LE(xy(1, j), n_max + tolerance[1]) << j;
    EXPECT_GE(xy(1, j), n_min - tolerance[1]) << j;
  }
  // Both extremes are corners of the diagram, which the polygon cuts: the
  // boundary searched along N through each corner reaches them.
  DiagramPoint q;
  r.LOC_CHERCHER_POINT({A_S * F_YD * z_s, n_max / 2}, {0.0, 0.1}, tolerance, q, s);
  ASSERT_EQ(s.code, 0);
  EXPECT_NEAR(q[1], n_max, tolerance[1]);
  r.LOC_CHERCHER_POINT({-A_S * F_YD * z_s, 0.0}, {0.0, -0.1}, tolerance, q, s);
  ASSERT_EQ(s.code, 0);
  EXPECT_NEAR(q[1], n_min, tolerance[1]);
}

TEST_F(Diagram, EveryPointLiesOnTheBoundaryWithinTheSearchTolerance) {
  // Each point is the end of a bisection that stops once the interval is
  // within 0.001 of the polygon's extent on each axis, on either side of the
  // boundary: about 0.0014 in frame-scaled units. Moving it from the mean
  // point by twice that, inwards, balances; outwards, fails.
  Rectangle();
  for (const DiagramTable* plan : {&N_FIXE, &MZ_FIXE}) {
    DiagramSearch r;
    DiagramTable xy(2, 100);
    SC2_STATUT s;
    r.DGI_INTERACTION(true, S().section(), 1, *plan, 0.0, xy, s);
    ASSERT_EQ(s.code, 0);
    const DiagramPoint cadre = Cadre(xy);
    DiagramPoint c = {0.0, 0.0};
    for (std::int32_t j = 0; j < 100; ++j)
      for (std::int32_t k = 0; k < 2; ++k) c[k] += xy(k, j) / 100.0;
    for (std::int32_t j = 0; j < 100; ++j) {
      const DiagramPoint v = {xy(0, j) - c[0], xy(1, j) - c[1]};
      const double epsilon = 0.003 / std::hypot(v[0] / cadre[0], v[1] / cadre[1]);
      EXPECT_TRUE(r.LOC_EST_INTERIEUR({c[0] + (1 - epsilon) * v[0], c[1] + (1 - epsilon) * v[1]})) << j;
      EXPECT_FALSE(r.LOC_EST_INTERIEUR({c[0] + (1 + epsilon) * v[0], c[1] + (1 + epsilon) * v[1]})) << j;
    }
  }
}

}  // namespace
}  // namespace kvo
