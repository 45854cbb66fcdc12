// The strain plane of a section whose matter lies on one line: three bars of
// 5 cm2 (E = 200000 MPa, elastic, E A = 100 MN each) on a line at 60
// degrees, at (0.1, 0.2), (0.4, 0.7196), (0.7, 1.2392), 0.59999 m apart,
// near the origin or 10 m away along both axes. Such a section carries no
// moment about its line: every plane turned about it gives the same
// efforts, and the plane the search gives is the one without that turn,
// its gradient along the line only, as a hand computation gives it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>

#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "engine/store/status.h"

namespace kvo::line_section_plane {
namespace {

using testing::DeformationAuPoint;
using testing::Efforts;
using testing::Point;
using testing::SectionBuilder;

constexpr double AIRE = 5e-4;         // m2 per bar
constexpr double MODULE = 200000.0;   // MPa
constexpr double EA = AIRE * MODULE;  // MN per bar

// The bars of the wall, shifted by `loin` along both axes.
testing::Points Barres(double loin) {
  return {{0.1 + loin, 0.2 + loin}, {0.4 + loin, 0.7196 + loin}, {0.7 + loin, 1.2392 + loin}};
}

// Bars at the points given made the calculation model.
void Modele(const testing::Points& barres) {
  testing::NouveauMoteur();
  testing::LoiLineaire(1, MODULE, TYPE_TROU_SANS_TROU);
  SectionBuilder sb(1);
  sb.zone(1, ZONE_TYPE_NUAGE, 1, barres).parametres(1, AIRE, AIRE);
  ASSERT_EQ(sb.modele(1).code, 0);
}

// The bars' spacing and the line's direction, by hand: (0.3, 0.5196) over
// its length.
const double ESPACEMENT = std::hypot(0.3, 0.5196);
const Point DIRECTION = {0.3 / ESPACEMENT, 0.5196 / ESPACEMENT};

// The plane's turn: its gradient (-D2, D1) across the line, along the
// normal (-u_z, u_y).
double Tour(const Efforts& d) { return d[2] * DIRECTION[1] + d[1] * DIRECTION[0]; }

class LineSectionPlane : public testing::MechanicsFixture {};

// Which sections lie on one line, and along which direction: exactly an
// axis's for bars on a parallel to it; the wall at 60 degrees near the
// origin and 10 m away; not bars bent 6E-6 m off a line 0.6 m long (a
// width of their own, which the yielding of one half shows), nor three
// bars off any line, nor a single bar.
TEST_F(LineSectionPlane, TheLineTheMatterLiesOn) {
  struct Cas {
    const char* nom;
    testing::Points barres;
    bool ligne;
    Point direction;
    Point point;
  };
  const Cas cas[] = {
      {"on z", {{0.0, -0.3}, {0.0, 0.0}, {0.0, 0.3}}, true, {0.0, 1.0}, {0.0, 0.0}},
      {"parallel to y", {{-0.3, 0.1}, {0.0, 0.1}, {0.6, 0.1}}, true, {1.0, 0.0}, {0.1, 0.1}},
      {"at 60 degrees", Barres(0.0), true, DIRECTION, {0.4, 0.7196}},
      {"at 60 degrees 10 m away", Barres(10.0), true, DIRECTION, {10.4, 10.7196}},
      {"bent 6E-6 off z", {{-3e-6, -0.3}, {6e-6, 0.0}, {-3e-6, 0.3}}, false, {}, {}},
      {"off any line", {{0.0, 0.0}, {0.3, 0.0}, {0.0, 0.3}}, false, {}, {}},
      {"one bar", {{0.2, 0.3}}, false, {}, {}},
  };
  for (const Cas& c : cas) {
    Modele(c.barres);
    std::array<double, 2> point{};
    std::array<double, 2> direction{};
    ASSERT_EQ(EFF_LIGNE_SECTION(point, direction), c.ligne) << c.nom;
    if (!c.ligne) continue;
    // Either way along the line.
    const double sens =
        direction[0] * c.direction[0] + direction[1] * c.direction[1] < 0.0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(sens * direction[i], c.direction[i], 1e-12) << c.nom;
      EXPECT_NEAR(point[i], c.point[i], 1e-12) << c.nom;
    }
    if (c.direction[0] == 0.0 || c.direction[1] == 0.0) {
      EXPECT_TRUE(direction[0] == 0.0 || direction[1] == 0.0) << c.nom;
    }
  }
}

// Less its turn, a plane strains every bar as before, and has no gradient
// across the line; any plane of a section off a line comes back bit for
// bit, and so does one without turn on a parallel to an axis.
TEST_F(LineSectionPlane, APlaneLessItsTurnStrainsTheLineAlike) {
  const Efforts plans[] = {{0.01, -0.5, -0.866}, {-4e-4, 8.6e-4, -5e-4}, {1e-3, 0.3, 0.2}};
  for (const double loin : {0.0, 10.0}) {
    Modele(Barres(loin));
    for (const Efforts& plan : plans) {
      const Efforts sans_tour = EFF_PLAN_SANS_TOUR(plan);
      std::ostringstream nom;
      nom << "at " << loin << " m, plane " << plan[0] << " " << plan[1] << " " << plan[2];
      EXPECT_NEAR(Tour(sans_tour), 0.0, 1e-15) << nom.str();
      for (const auto& b : Barres(loin))
        EXPECT_NEAR(DeformationAuPoint(sans_tour, b), DeformationAuPoint(plan, b),
                    1e-14 * (1.0 + loin))
            << nom.str();
    }
  }
  Modele({{0.0, 0.0}, {0.3, 0.0}, {0.0, 0.3}});
  for (const Efforts& plan : plans) EXPECT_EQ(EFF_PLAN_SANS_TOUR(plan), plan);
  Modele({{0.1, -0.3}, {0.1, 0.0}, {0.1, 0.3}});
  const Efforts le_long = {1e-3, 2e-3, 0.0};
  EXPECT_EQ(EFF_PLAN_SANS_TOUR(le_long), le_long);
  // Turned about the line y = 0.1: D2 = 1E-3 more, D0 0.1 x 1E-3 more.
  const Efforts sans_tour = EFF_PLAN_SANS_TOUR({1.1e-3, 2e-3, 1e-3});
  EXPECT_NEAR(sans_tour[0], 1e-3, 1e-18);
  EXPECT_EQ(sans_tour[1], 2e-3);
  EXPECT_EQ(sans_tour[2], 0.0);
}

// The search's plane by hand. N = 1 at the middle bar: each bar strained
// alike, 1 / (3 E A) = 3.3333E-3, no curvature. N = 1 at the middle of the
// upper half, s = l / 2 along the line from the middle bar (l the
// spacing): the bars at s = -l, 0, l take eps_m + k s with eps_m the same
// and k from the moment N l / 2 = E A k (2 l^2), k = 1 / (400 l) per m,
// along the line: D1 = k u_z, D2 = -k u_y, and the plane's D0, its strain
// at the origin, eps_m - k u.P2. Tension -2 at the middle: -2 / (3 E A).
// Whatever the start plane, turned about the line or not, near the origin
// or 10 m away, every search gives these planes to their precision, with
// no turn; efforts 1 mm off the line stay refused.
TEST_F(LineSectionPlane, TheSearchGivesThePlaneWithoutTurn) {
  struct Cas {
    const char* nom;
    double n;
    double s;  // the point of N along the line from the middle bar
  };
  const Cas cas[] = {
      {"middle", 1.0, 0.0}, {"upper quarter", 1.0, 0.5 * ESPACEMENT}, {"tension", -2.0, 0.0}};
  for (const double loin : {0.0, 10.0}) {
    Modele(Barres(loin));
    const Point milieu = {0.4 + loin, 0.7196 + loin};
    // From the zero plane, and from a turn of 0.5 about the line, which
    // strains no bar.
    const Efforts departs[] = {{0.0, 0.0, 0.0},
                               {-0.5 * (DIRECTION[0] * milieu[1] - DIRECTION[1] * milieu[0]),
                                0.5 * DIRECTION[0], 0.5 * DIRECTION[1]}};
    for (const Cas& c : cas) {
      const Point p = {milieu[0] + c.s * DIRECTION[0], milieu[1] + c.s * DIRECTION[1]};
      Efforts efforts = {0.0, 0.0, 0.0};
      testing::AjouterForce(efforts, c.n, p);
      const double eps_m = c.n / (3.0 * EA);
      const double k = c.n * c.s / (EA * 2.0 * ESPACEMENT * ESPACEMENT);
      const Efforts attendu = {eps_m - k * (DIRECTION[0] * milieu[0] + DIRECTION[1] * milieu[1]),
                               k * DIRECTION[1], -k * DIRECTION[0]};
      for (const Efforts& depart : departs) {
        // The full search, and Newton's search followed by what it adds
        // as the design calls them (Newton alone meets the stiffness
        // without term along the turn and hands over).
        for (const int recherche : {0, 1}) {
          Efforts d = depart;
          SC2_STATUT statut;
          if (recherche == 0) {
            EFF_SOLLICITER_SECTION(true, efforts, d, statut);
          } else {
            bool atteint = false;
            EFF_SOLLICITER_SECTION_NEWTON(true, efforts, d, statut, atteint);
            if (!atteint) {
              d = depart;
              EFF_SOLLICITER_SECTION_SECOURS(true, efforts, d, statut);
            }
          }
          std::ostringstream nom;
          nom << c.nom << " at " << loin << " m from " << depart[1] << ", search " << recherche;
          ASSERT_EQ(statut.code, 0) << nom.str();
          const double taille = std::abs(eps_m) + std::abs(k) * (1.0 + loin);
          EXPECT_NEAR(Tour(d), 0.0, 1e-12) << nom.str();
          for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(d[i], attendu[i], 1e-6 * taille) << nom.str() << " term " << i;
        }
      }
    }
    // 1 mm across the line: a moment no plane gives.
    Efforts hors = {0.0, 0.0, 0.0};
    testing::AjouterForce(hors, 1.0,
                          {milieu[0] + 1e-3 * DIRECTION[1], milieu[1] - 1e-3 * DIRECTION[0]});
    Efforts d = {0.0, 0.0, 0.0};
    SC2_STATUT statut;
    EFF_SOLLICITER_SECTION(true, hors, d, statut);
    EXPECT_EQ(statut.code, ERR_EQUILIBRE) << "at " << loin << " m";
  }
}

}  // namespace
}  // namespace kvo::line_section_plane
