/*
 * Checks the SPLINE_ routines by building cubic splines whose answers are known in closed form or
 * by hand, then comparing values, derivatives and coefficients with them. A test goes through
 * DefinirSpline first, since the queries report an error on a spline not yet defined. Valeurs and
 * Coefficients then read the curve back, by abscissa and by interval number. A refused definition
 * must leave the spline with no nodes, so the refusal tests check the node count as well as the
 * code. The last tests share one small clamped spline, rebuilt for each of them, and cover table
 * sizes, the priority of errors and abscissas outside the nodes.
 */
#include "engine/numeric/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kvo {
namespace {

// These two values are markers put in the array of slopes in place of a number. The first leaves
// the slope at that node to be computed; the second, set at a node, makes the interval that ends
// there a straight line.
constexpr double L_SPLINE = SPLINE_PENTE_LIBRE;
constexpr double A = SPLINE_ALIGNEMENT_DROIT;

struct Point {
  double valeur = 0.0;
  double pente = 0.0;
  double seconde = 0.0;
};

// The code starts at -1, so a call that never wrote it would fail the check for 0. EXPECT is used
// because the fatal ASSERT forms need a function returning void; after a failure the caller still
// receives a Point.
Point Valeurs(const SPLINE& s, double x) {
  Point p;
  std::int32_t code = -1;
  SPLINE_VALEURS(s, x, p.valeur, p.pente, p.seconde, code);
  EXPECT_EQ(code, 0);
  return p;
}

std::array<double, 4> Coefficients(const SPLINE& s, std::int32_t i) {
  std::array<double, 4> a{};
  std::int32_t code = -1;
  SPLINE_COEFFICIENTS(s, i, a, code);
  EXPECT_EQ(code, 0);
  return a;
}

// Returns the code unchecked, unlike the two helpers above, because the refusal tests expect codes
// other than 0.
std::int32_t DefinirSpline(SPLINE& s, const std::vector<double>& x, const std::vector<double>& y,
                     const std::vector<double>& yp) {
  std::int32_t code = -1;
  SPLINE_DEFINIR(s, x, y, yp, code);
  return code;
}

TEST(SplineDefinition, AClampedSplineReproducesACubicExactly) {
  // y = 2 - x + 3x^2 - 0.5x^3 is itself a spline of these nodes with these end
  // slopes, so the spline is that cubic.
  auto y = [](double x) { return 2.0 - x + 3.0 * x * x - 0.5 * x * x * x; };
  auto yp = [](double x) { return -1.0 + 6.0 * x - 1.5 * x * x; };
  auto ypp = [](double x) { return 6.0 - 3.0 * x; };
  const std::vector<double> x = {0.0, 0.7, 1.5, 3.0, 4.0};
  std::vector<double> ordonnees;
  for (double xi : x) ordonnees.push_back(y(xi));
  SPLINE s;
  ASSERT_EQ(DefinirSpline(s, x, ordonnees, {yp(0.0), L_SPLINE, L_SPLINE, L_SPLINE, yp(4.0)}), 0);
  EXPECT_EQ(SPLINE_N_VALEURS(s), 5);
  // The tolerance grows tenfold with each derivative, as rounding is amplified by dividing by
  // interval lengths. The step 0.05 is not exact in binary, so the samples drift slightly and may
  // fall just beside a node instead of on it.
  for (double xi = 0.0; xi <= 4.0; xi += 0.05) {
    const Point p = Valeurs(s, xi);
    EXPECT_NEAR(p.valeur, y(xi), 1e-12) << xi;
    EXPECT_NEAR(p.pente, yp(xi), 1e-11) << xi;
    EXPECT_NEAR(p.seconde, ypp(xi), 1e-10) << xi;
  }
  // In powers of x every interval holds the same cubic.
  for (std::int32_t i = 1; i <= 4; ++i) {
    std::array<double, 4> c{};
    std::int32_t code = -1;
    SPLINE_COEFFICIENTS_ABS(s, i, c, code);
    EXPECT_EQ(code, 0);
    EXPECT_NEAR(c[0], 2.0, 1e-10);
    EXPECT_NEAR(c[1], -1.0, 1e-10);
    EXPECT_NEAR(c[2], 3.0, 1e-10);
    EXPECT_NEAR(c[3], -0.5, 1e-10);
  }
}

// A line has no curvature anywhere, so it already meets the natural end condition and is the only
// solution. The uneven nodes, with an interval of 0.2 beside one of 2.8, make a mistake in the
// weighting by length visible.
TEST(SplineDefinition, ANaturalSplineReproducesAStraightLine) {
  const std::vector<double> x = {-1.0, 0.5, 2.0, 2.2, 5.0};
  std::vector<double> y;
  for (double xi : x) y.push_back(3.0 + 2.0 * xi);
  SPLINE s;
  ASSERT_EQ(DefinirSpline(s, x, y, {L_SPLINE, L_SPLINE, L_SPLINE, L_SPLINE, L_SPLINE}), 0);
  for (double xi = -1.0; xi <= 5.0; xi += 0.1) {
    const Point p = Valeurs(s, xi);
    EXPECT_NEAR(p.valeur, 3.0 + 2.0 * xi, 1e-13);
    EXPECT_NEAR(p.pente, 2.0, 1e-13);
    EXPECT_NEAR(p.seconde, 0.0, 1e-12);
  }
}

TEST(SplineDefinition, NaturalSplineHasContinuousDerivativesAndZeroCurvatureAtItsEnds) {
  const std::vector<double> x = {0.0, 1.0, 2.5, 3.0, 4.5};
  const std::vector<double> y = {0.0, 2.0, 1.0, 4.0, 3.0};
  SPLINE s;
  ASSERT_EQ(DefinirSpline(s, x, y, {L_SPLINE, L_SPLINE, L_SPLINE, L_SPLINE, L_SPLINE}), 0);
  EXPECT_NEAR(Valeurs(s, 0.0).seconde, 0.0, 1e-12);
  EXPECT_NEAR(Valeurs(s, 4.5).seconde, 0.0, 1e-12);
  // The same i serves as interval number, counted from 1, and as index of that interval's last
  // node, counted from 0: for i = 1, x[1] = 1.0 ends interval 1 and starts interval 2. The loop
  // stops at 3 because interval 4 has no successor.
  for (std::int32_t i = 1; i <= 3; ++i) {
    // Left side: interval i at its end (the node belongs to it); right side:
    // interval i + 1 at t = 0.
    const Point gauche = Valeurs(s, x[static_cast<std::size_t>(i)]);
    const std::array<double, 4> droite = Coefficients(s, i + 1);
    EXPECT_NEAR(gauche.valeur, y[static_cast<std::size_t>(i)], 1e-12);
    EXPECT_NEAR(droite[0], y[static_cast<std::size_t>(i)], 1e-15);
    EXPECT_NEAR(gauche.pente, droite[1], 1e-12);
    EXPECT_NEAR(gauche.seconde, 2.0 * droite[2], 1e-11);
  }
}

TEST(SplineDefinition, TwoNodes) {
  SPLINE s;
  // With both slopes free the curve is the chord: slope (5 - 1) / (3 - 1) = 2 and no higher terms.
  ASSERT_EQ(DefinirSpline(s, {1.0, 3.0}, {1.0, 5.0}, {L_SPLINE, L_SPLINE}), 0);
  std::array<double, 4> a = Coefficients(s, 1);
  EXPECT_DOUBLE_EQ(a[0], 1.0);
  EXPECT_DOUBLE_EQ(a[1], 2.0);
  EXPECT_NEAR(a[2], 0.0, 1e-15);
  EXPECT_NEAR(a[3], 0.0, 1e-15);
  // A given first slope 1 and a free last one: natural end p0 + 2.p1 = 3.s.
  ASSERT_EQ(DefinirSpline(s, {0.0, 2.0}, {0.0, 4.0}, {1.0, L_SPLINE}), 0);
  // Here s = 4 / 2 = 2 and p0 = 1, so 1 + 2.p1 = 6 and p1 = 2.5.
  EXPECT_DOUBLE_EQ(Valeurs(s, 2.0).pente, 2.5);
  EXPECT_DOUBLE_EQ(Valeurs(s, 0.0).pente, 1.0);
  EXPECT_NEAR(Valeurs(s, 2.0).seconde, 0.0, 1e-14);
}

TEST(SplineDefinition, AGivenInnerSlopeSplitsTheCurveIntoTwoRuns) {
  const std::vector<double> x = {0.0, 1.0, 2.0, 3.0, 4.0};
  const std::vector<double> y = {0.0, 1.0, 3.0, 2.0, 2.0};
  SPLINE s;
  // The slope 2.0 at the third node is imposed, so the second derivative need not be continuous
  // there and each side is solved by itself.
  ASSERT_EQ(DefinirSpline(s, x, y, {L_SPLINE, L_SPLINE, 2.0, L_SPLINE, L_SPLINE}), 0);
  const Point gauche = Valeurs(s, 2.0);
  const std::array<double, 4> droite = Coefficients(s, 3);
  EXPECT_DOUBLE_EQ(gauche.pente, 2.0);
  EXPECT_DOUBLE_EQ(droite[1], 2.0);
  // By hand: slopes 1/2, 11/7, 2 on the left run and 2, -10/7, 5/7 on the
  // right one; second derivatives -6/7 and -78/7 on either side of node 2.
  EXPECT_NEAR(Valeurs(s, 1.0).pente, 11.0 / 7.0, 1e-14);
  EXPECT_NEAR(Valeurs(s, 3.0).pente, -10.0 / 7.0, 1e-14);
  // With unit intervals, the second derivative at the end of the left run is 2 x 11/7 + 4 x 2 - 6
  // x 2 = -6/7. At the start of the right one it is 6 x (-1) - 4 x 2 - 2 x (-10/7) = -78/7.
  EXPECT_NEAR(gauche.seconde, -6.0 / 7.0, 1e-13);
  EXPECT_NEAR(2.0 * droite[2], -78.0 / 7.0, 1e-13);
  // Each run is natural at both its ends and smooth inside.
  EXPECT_NEAR(Valeurs(s, 0.0).seconde, 0.0, 1e-12);
  EXPECT_NEAR(Valeurs(s, 4.0).seconde, 0.0, 1e-12);
  EXPECT_NEAR(Valeurs(s, 1.0).seconde, 2.0 * Coefficients(s, 2)[2], 1e-12);
  EXPECT_NEAR(Valeurs(s, 3.0).seconde, 2.0 * Coefficients(s, 4)[2], 1e-12);
}

TEST(SplineDefinition, StraightSegments) {
  SPLINE s;
  // The marker at x = 3 straightens interval 2, from (1, 1) to (3, 5), with slope 4 / 2 = 2.
  // Interval 3 must then start with that same slope, which is checked below.
  ASSERT_EQ(DefinirSpline(s, {0.0, 1.0, 3.0, 4.0}, {0.0, 1.0, 5.0, 4.0}, {L_SPLINE, L_SPLINE, A, L_SPLINE}), 0);
  const std::array<double, 4> a = Coefficients(s, 2);
  EXPECT_DOUBLE_EQ(a[0], 1.0);
  EXPECT_DOUBLE_EQ(a[1], 2.0);
  EXPECT_NEAR(a[2], 0.0, 1e-15);
  EXPECT_NEAR(a[3], 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(Coefficients(s, 3)[1], 2.0);

  struct Cas {
    std::vector<double> x;
    std::vector<double> yp;
  };
  const std::vector<Cas> refus = {
      {{0.0, 1.0, 2.0}, {A, L_SPLINE, L_SPLINE}},             // at the first node
      {{0.0, 1.0, 2.0}, {L_SPLINE, 0.5, A}},           // after a given slope
      {{0.0, 1.0, 2.0, 3.0}, {L_SPLINE, L_SPLINE, A, A}},     // two in a row
      {{0.0, 1.0, 1.0, 2.0}, {L_SPLINE, L_SPLINE, A, L_SPLINE}},     // on an interval without length
  };
  // The spline still holds the accepted curve above when the first refusal comes, so a count of 0
  // shows that the refusal emptied it. The ordinates are all 1 and play no part in the refusals.
  for (const Cas& c : refus) {
    ASSERT_EQ(DefinirSpline(s, c.x, std::vector<double>(c.x.size(), 1.0), c.yp), SPLINE_ERR_ALIGNEMENT);
    EXPECT_EQ(SPLINE_N_VALEURS(s), 0);
  }
}

TEST(SplineDefinition, AnIntervalWithoutLengthIsAJump) {
  SPLINE s;
  ASSERT_EQ(DefinirSpline(s, {0.0, 1.0, 1.0, 2.0}, {0.0, 1.0, 5.0, 7.0}, {L_SPLINE, L_SPLINE, L_SPLINE, L_SPLINE}), 0);
  // The interval between the two nodes at 1.0 keeps its number. Its polynomial continues the left
  // side, with the left value and slope and no higher terms, so nothing is divided by its zero
  // length.
  const std::array<double, 4> saut = Coefficients(s, 2);
  const Point gauche = Valeurs(s, 1.0);
  EXPECT_DOUBLE_EQ(gauche.valeur, 1.0);  // from the left
  EXPECT_EQ(saut[0], 1.0);
  EXPECT_DOUBLE_EQ(saut[1], gauche.pente);
  EXPECT_EQ(saut[2], 0.0);
  EXPECT_EQ(saut[3], 0.0);
  // Each side is a straight two-node natural run ending with no curvature.
  EXPECT_NEAR(gauche.pente, 1.0, 1e-14);
  EXPECT_NEAR(gauche.seconde, 0.0, 1e-14);
  // An abscissa equal to the node is read from the left, so the right side is reached only
  // strictly beyond it. At 1e-12 past the node the value is 5 + 2e-12, well within the tolerance.
  const Point droite = Valeurs(s, 1.0 + 1e-12);
  EXPECT_NEAR(droite.valeur, 5.0, 1e-9);
  EXPECT_NEAR(droite.pente, 2.0, 1e-12);
  EXPECT_NEAR(droite.seconde, 0.0, 1e-12);
}

TEST(SplineDefinition, RefusedNodesLeaveTheSplineEmpty) {
  // Every ordered comparison with a NaN is false, so a check that only looks for a decreasing pair
  // would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Cas {
    std::vector<double> x;
    std::int32_t code;
  };
  const std::vector<Cas> cas = {
      {{0.0, 0.0, 1.0}, SPLINE_ERR_ORDRE},
      {{0.0, 1.0, 1.0 - 2e-14}, SPLINE_ERR_ORDRE},
      {{0.0, 2.0, 1.0}, SPLINE_ERR_ORDRE},
      {{0.0, nan, 1.0}, SPLINE_ERR_ORDRE},
      // A last interval without length, or three nodes at one abscissa,
      // would leave free slopes that nothing computes.
      {{0.0, 1.0, 1.0}, SPLINE_ERR_ORDRE},
      {{0.0, 1.0, 1.0, 1.0, 2.0}, SPLINE_ERR_ORDRE},
      {{0.0}, SPLINE_ERR_DIMENSIONS},
      {{}, SPLINE_ERR_DIMENSIONS},
  };
  for (const Cas& c : cas) {
    SPLINE s;
    // A valid definition comes first, so that the count of 0 afterwards proves the old nodes were
    // dropped and not merely that none were ever set.
    ASSERT_EQ(DefinirSpline(s, {0.0, 1.0}, {0.0, 1.0}, {L_SPLINE, L_SPLINE}), 0);
    EXPECT_EQ(DefinirSpline(s, c.x, std::vector<double>(c.x.size(), 1.0), std::vector<double>(c.x.size(), L_SPLINE)), c.code);
    EXPECT_EQ(SPLINE_N_VALEURS(s), 0);
  }
  // Here the abscissas are in order and only the lengths disagree: first one ordinate too few,
  // then one slope too few.
  SPLINE s;
  EXPECT_EQ(DefinirSpline(s, {0.0, 1.0, 2.0}, {0.0, 1.0}, {L_SPLINE, L_SPLINE, L_SPLINE}), SPLINE_ERR_DIMENSIONS);
  EXPECT_EQ(DefinirSpline(s, {0.0, 1.0, 2.0}, {0.0, 1.0, 2.0}, {L_SPLINE, L_SPLINE}), SPLINE_ERR_DIMENSIONS);
}

TEST(SplineMessages, EveryCodeHasItsTextPaddedToEightyCharacters) {
  struct Cas {
    std::int32_t code;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {0, "Aucune erreur detectee"},
      {4110010, "Dimensions des tableaux d'appel incorrectes"},
      {4110020, "Abscisses non ordonnees"},
      {4110030, "Une condition d'alignement droit ne peut etre satisfaite"},
      {4110040, "Echec d'allocation dynamique"},
      {4110050, "Systeme non inversible"},
      {4110060, "SPLINE non initialisee"},
      {4110070, "Numero d'intervalle incorrect"},
      {4110080, "Nombre d'extrema > 1 pour un intervalle"},
      {4110090, "Ordonnee de point esclave incorrecte"},
  };
  for (const Cas& c : cas) {
    std::string ch;
    SPLINE_ERR_MESSAGE(ch, c.code);
    const std::string attendu = c.texte + " (SPLINE_)";
    // The subtraction is unsigned, so a text longer than 80 characters with its suffix would wrap
    // round instead of giving a negative count. The longest one here takes 56 + 10 = 66 characters
    // and gets 14 blanks.
    EXPECT_EQ(ch, attendu + std::string(80 - attendu.size(), ' ')) << c.code;
  }
  // The string starts non-empty to show that its old content is replaced. An unknown code gives 80
  // blanks, and the next call must overwrite those in turn.
  std::string ch = "x";
  SPLINE_ERR_MESSAGE(ch, 12);
  EXPECT_EQ(ch, std::string(80, ' '));
  SPLINE_ERR_MESSAGE(ch, 4110020);
  EXPECT_EQ(ch, "Abscisses non ordonnees (SPLINE_)                                               ");
}

// Both end slopes are imposed and the inner one is free. Continuity of the second derivative at x
// = 1 gives 0.5 + 3.p - 0.5 = 1.5, so p = 0.5; interval 1 is then 1 + 0.5t + 1.5t^2 - t^3, which
// reaches 2 at t = 1.
class SplineQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DefinirSpline(s_, {0.0, 1.0, 3.0}, {1.0, 2.0, 0.0}, {0.5, L_SPLINE, -1.0}), 0);
  }
  SPLINE s_;
};

TEST_F(SplineQueries, TablesOfTheNodes) {
  // The 9.0 filling differs from every expected entry, so an element left unwritten shows up.
  std::vector<double> x(3, 9.0);
  std::vector<double> y(3, 9.0);
  std::int32_t code = -1;
  SPLINE_TAB_X(s_, x, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(x, (std::vector<double>{0.0, 1.0, 3.0}));
  SPLINE_TAB_Y(s_, y, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(y[1], 2.0);
  EXPECT_NEAR(y[2], 0.0, 1e-14);
  // An array of the wrong length, short or long, is set to zero over its own length and keeps its
  // size.
  std::vector<double> court(2, 9.0);
  SPLINE_TAB_X(s_, court, code);
  EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
  EXPECT_EQ(court, (std::vector<double>{0.0, 0.0}));
  std::vector<double> long_(4, 9.0);
  SPLINE_TAB_Y(s_, long_, code);
  EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
  EXPECT_EQ(long_, (std::vector<double>(4, 0.0)));
}

TEST_F(SplineQueries, CoefficientsChecksInOrder) {
  std::vector<double> c(4, 9.0);
  std::int32_t code = -1;
  // The spline has two intervals, so 0 and 3 are the nearest numbers outside the valid range on
  // either side.
  for (std::int32_t i : {0, 3}) {
    SPLINE_COEFFICIENTS(s_, i, c, code);
    EXPECT_EQ(code, SPLINE_ERR_INTERVALLE);
    EXPECT_EQ(c, (std::vector<double>(4, 0.0)));
  }
  for (std::size_t taille : {3u, 5u}) {
    std::vector<double> mauvais(taille, 9.0);
    SPLINE_COEFFICIENTS(s_, 1, mauvais, code);
    EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
    EXPECT_EQ(mauvais, std::vector<double>(taille, 0.0));
    SPLINE_COEFFICIENTS_ABS(s_, 1, mauvais, code);
    EXPECT_EQ(code, SPLINE_ERR_DIMENSIONS);
  }
  // Interval 1 starts at 0: the absolute form is the local one.
  std::vector<double> local(4);
  std::vector<double> absolu(4);
  SPLINE_COEFFICIENTS(s_, 1, local, code);
  SPLINE_COEFFICIENTS_ABS(s_, 1, absolu, code);
  EXPECT_EQ(local, absolu);
  // Interval 2 in powers of x gives the same values as in its local variable.
  SPLINE_COEFFICIENTS(s_, 2, local, code);
  SPLINE_COEFFICIENTS_ABS(s_, 2, absolu, code);
  // The step 0.25 is exact in binary, so the loop does reach 3.0 and both ends of the interval are
  // compared.
  for (double x = 1.0; x <= 3.0; x += 0.25) {
    const double t = x - 1.0;
    EXPECT_NEAR(((absolu[3] * x + absolu[2]) * x + absolu[1]) * x + absolu[0],
                ((local[3] * t + local[2]) * t + local[1]) * t + local[0], 1e-13);
  }

  SPLINE vide;
  // Interval 0 would be refused too, so this code shows that the missing definition is reported
  // before the interval number. Likewise, the tables below are asked with four places, which fit
  // no empty spline.
  SPLINE_COEFFICIENTS(vide, 0, c, code);
  EXPECT_EQ(code, SPLINE_ERR_NON_INITIALISEE);
  SPLINE_COEFFICIENTS_ABS(vide, 1, c, code);
  EXPECT_EQ(code, SPLINE_ERR_NON_INITIALISEE);
  SPLINE_TAB_X(vide, c, code);
  EXPECT_EQ(code, SPLINE_ERR_NON_INITIALISEE);
  SPLINE_TAB_Y(vide, c, code);
  EXPECT_EQ(code, SPLINE_ERR_NON_INITIALISEE);
  // Evaluation on an undefined spline must leave the three results as they were, whereas the
  // refused coefficient and table queries above set theirs to zero.
  double v = 7.0, p = 8.0, d = 9.0;
  SPLINE_VALEURS(vide, 0.5, v, p, d, code);
  EXPECT_EQ(code, SPLINE_ERR_NON_INITIALISEE);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(p, 8.0);
  EXPECT_EQ(d, 9.0);
  EXPECT_EQ(SPLINE_N_VALEURS(vide), 0);
}

TEST_F(SplineQueries, NoExtrapolationOutsideTheNodes) {
  const std::array<double, 4> premier = Coefficients(s_, 1);
  // Below the first node the result is the polynomial of interval 1 at t = 0, slope and second
  // derivative included: the abscissa is brought back to the node, and the curve is not extended
  // flat or as a tangent.
  const Point bas = Valeurs(s_, -5.0);
  EXPECT_EQ(bas.valeur, premier[0]);
  EXPECT_EQ(bas.pente, premier[1]);
  EXPECT_EQ(bas.pente, 0.5);
  EXPECT_EQ(bas.seconde, 2.0 * premier[2]);
  const Point haut = Valeurs(s_, 10.0);
  const Point fin = Valeurs(s_, 3.0);
  EXPECT_EQ(haut.valeur, fin.valeur);
  EXPECT_EQ(haut.pente, fin.pente);
  EXPECT_NEAR(haut.pente, -1.0, 1e-13);
  EXPECT_EQ(haut.seconde, fin.seconde);
  // The inner node belongs to the interval that ends there.
  const std::array<double, 4> a = Coefficients(s_, 1);
  // At t = 1 Horner's scheme reduces to these additions. The equality is exact, so the additions
  // must keep this order; another grouping could round differently.
  EXPECT_EQ(Valeurs(s_, 1.0).valeur, ((a[3] + a[2]) + a[1]) + a[0]);
}

}  // namespace
}  // namespace kvo
