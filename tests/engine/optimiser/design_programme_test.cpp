// The programme of the binding loadings and the line search along its move,
// on planes and judges given by hand. The programme's values are derived
// on paper: two areas of 0.3 (m², above their minimums) in a total of 1,
// one binding loading whose capacity rises by 2 per unit of the first area
// and by 1 per unit of the second (per unit of the total), so that area
// given up by the second and half of it added to the first keeps the
// capacity: each unit of the second's area gives up half a unit of total.
#include "engine/optimiser/design_programme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/optimiser/design_capacity.h"

namespace kvo::design_programme_test {
namespace {

const std::vector<double> TIE_HAUSSE = {2.0, 1.0};
const std::vector<double> PLATE = {0.5, 1.0};
// The tie's slopes off by a rounding: along the move of the linear step's
// cases it falls by 0.3 x 1e-15, 5e-16 of its terms' magnitudes.
const std::vector<double> TIE_ARRONDI = {2.0, 1.0 + 1e-15};

struct CasProgramme {
  std::string nom;
  std::vector<DIM_LIGNE_PROGRAMME> lignes;
  std::vector<double> x;
  double inclinaison;
  std::vector<double> direction;  // expected, by hand
  double attendu;
};

// The move of the programme and the fraction of the total it gives up.
TEST(DesignProgramme, TheMoveLowersTheTotalMostWhileEveryRowKeepsItsCapacity) {
  const std::vector<CasProgramme> cas = {
      // 2 u0 >= v1, v1 <= 0.3: v1 = 0.3, u0 = 0.15, a gain of 0.15 (lowering
      // the first area gains nothing: it gives up as much capacity as it
      // saves).
      {"binding at its capacity", {{&TIE_HAUSSE, &TIE_HAUSSE, 0.0}}, {0.3, 0.3}, 0.0, {0.15, -0.3}, 0.15},
      // A capacity of 0.01 left: 2 u0 >= v1 - 0.01, u0 = 0.145.
      {"capacity to spare", {{&TIE_HAUSSE, &TIE_HAUSSE, 0.01}}, {0.3, 0.3}, 0.0, {0.145, -0.3}, 0.155},
      // Inclined by 0.2: (2 - 0.2) u0 >= (1 + 0.2) v1, u0 = 0.2, gain 0.1.
      {"inclined", {{&TIE_HAUSSE, &TIE_HAUSSE, 0.0}}, {0.3, 0.3}, 0.2, {0.2, -0.3}, 0.1},
      // No binding loading: every area falls to its minimum.
      {"nothing binds", {}, {0.3, 0.3}, 0.0, {-0.3, -0.3}, 0.6},
      // The second area is at its minimum already: no move gives up area.
      {"area at its minimum", {{&TIE_HAUSSE, &TIE_HAUSSE, 0.0}}, {0.3, 0.0}, 0.0, {0.0, 0.0}, 0.0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<double> direction;
    double attendu = -1.0;
    ASSERT_TRUE(DIM_DIRECTION_PROGRAMME(c.lignes, c.x, 1.0, c.inclinaison, direction, attendu));
    ASSERT_EQ(direction.size(), 2u);
    EXPECT_NEAR(direction[0], c.direction[0], 1e-9);
    EXPECT_NEAR(direction[1], c.direction[1], 1e-9);
    EXPECT_NEAR(attendu, c.attendu, 1e-9);
  }
}

// The same tie in a total of 2: the bound on the falls is the area over
// the total, 0.15, and the move is in units of the total.
TEST(DesignProgramme, TheMoveIsInUnitsOfTheTotal) {
  std::vector<double> direction;
  double attendu = 0.0;
  ASSERT_TRUE(DIM_DIRECTION_PROGRAMME({{&TIE_HAUSSE, &TIE_HAUSSE, 0.0}}, {0.3, 0.3}, 2.0, 0.0, direction, attendu));
  EXPECT_NEAR(direction[0], 0.075, 1e-9);
  EXPECT_NEAR(direction[1], -0.15, 1e-9);
  EXPECT_NEAR(attendu, 0.075, 1e-9);
}

// The planes kept from earlier areas, moved to the present ones along
// their own slopes: one that stays binding joins the programme; one that
// lies below the capacity found now is no plane of the capacity, and one
// far from binding holds nothing.
TEST(DesignProgramme, PlanesFromEarlierAreasJoinWhileTheyBind) {
  DIM_LIANTE l(7, 0.001);
  l.plan = {{0.3, 0.3}, 1e-4, 0.001, TIE_HAUSSE, TIE_HAUSSE};
  // Taken at (0.4, 0.3): 0 - 0.1 x 1.5 = -0.15, below 0.001.
  l.anciens.push_back({{0.4, 0.3}, 1e-4, 0.0, {1.0, 3.0}, {1.5, 3.0}});
  // Taken at (0.29, 0.3): 0.0015 + 0.01 x 0.1 = 0.0025, beyond 0.002.
  l.anciens.push_back({{0.29, 0.3}, 1e-4, 0.0015, {0.1, 3.0}, {0.1, 3.0}});
  // Taken at (0.295, 0.3): 0.0008 + 0.005 x 0.1 = 0.0013: it binds.
  l.anciens.push_back({{0.295, 0.3}, 1e-4, 0.0008, {0.1, 4.0}, {0.2, 4.0}});
  const std::vector<DIM_LIANTE> liantes = {l};
  const auto lignes = DIM_LIGNES_PROGRAMME(liantes, {0.3, 0.3}, 1.0, DIM_CAPACITE_PRECISION);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].hausse, &liantes[0].plan.hausse);
  EXPECT_DOUBLE_EQ(lignes[0].capacite, 0.001);
  EXPECT_EQ(lignes[1].hausse, &liantes[0].anciens[2].hausse);
  EXPECT_EQ(lignes[1].baisse, &liantes[0].anciens[2].baisse);
  EXPECT_NEAR(lignes[1].capacite, 0.0013, 1e-15);
}

// The step at which the first row's capacity is spent along the move.
TEST(DesignProgramme, TheLinearStepStopsWhereTheFirstCapacityIsSpent) {
  const std::vector<double> d = {0.15, -0.3};
  struct Cas {
    std::string nom;
    std::vector<DIM_LIGNE_PROGRAMME> lignes;
    double pas;
  };
  const std::vector<Cas> cas = {
      // 0.15 x 2 - 0.3 x 1 = 0: the tie keeps its capacity all along.
      {"no row falls", {{&TIE_HAUSSE, &TIE_HAUSSE, 0.01}}, 1.0},
      // 0.15 x 0.5 - 0.3 x 1 = -0.225: 0.05 spent at 0.05 / 0.225.
      {"a row falls", {{&TIE_HAUSSE, &TIE_HAUSSE, 0.01}, {&PLATE, &PLATE, 0.05}}, 0.05 / 0.225},
      // A row already refused counts as spent.
      {"a spent row", {{&PLATE, &PLATE, -0.01}}, 0.0},
      {"a spent row that falls", {{&PLATE, &PLATE, 0.0}}, 0.0},
      // A spent row whose plane the move follows falls by the rounding
      // alone: that does not stop the move; beside a row that falls, the
      // latter decides.
      {"a spent row the move runs along", {{&TIE_ARRONDI, &TIE_ARRONDI, 0.0}}, 1.0},
      {"run along, beside a row that falls",
       {{&TIE_ARRONDI, &TIE_ARRONDI, 0.0}, {&PLATE, &PLATE, 0.05}},
       0.05 / 0.225},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_NEAR(DIM_PAS_LINEAIRE(c.lignes, d), c.pas, 1e-15);
  }
}

// The line search on a judge that accepts the steps up to a limit: the
// steps asked, and the longest accepted and shortest refused it ends with.
TEST(DesignProgramme, TheLineSearchNarrowsOnTheLongestAcceptedStep) {
  struct Cas {
    std::string nom;
    double pas, pas_maxi, limite;
    bool panne;  // the judge fails at its first refusal
    double premier, bas, haut;
    std::size_t appels;
  };
  const std::vector<Cas> cas = {
      // 1 and 0.5 refused, 0.25 accepted, then eight halvings of
      // [0.25, 0.5] about 0.3: 0.375 0.3125 no, 0.28125 0.296875 yes,
      // 0.3046875 0.30078125 no, 0.298828125 0.2998046875 yes.
      {"halved then narrowed", 1.0, 4.0, 0.3, false, 1.0, 0.2998046875, 0.30078125, 11},
      // 0.5 1 2 accepted, 4 refused; 3 accepted, then 3.5 ... 3.0078125 no.
      {"doubled then narrowed", 0.5, 4.0, 3.0, false, 0.5, 3.0, 3.0078125, 12},
      // 1, 2, then 2.5 (the longest that leaves every area) accepted.
      {"to the longest step", 1.0, 2.5, 10.0, false, 1.0, 2.5, 0.0, 3},
      // Refused at 1 and its twelve halvings.
      {"refused at every step", 1.0, 4.0, -1.0, false, 1.0, 0.0, 1.0 / 4096.0, 13},
      // A step below 1e-6 is asked at 1e-6, one beyond the longest at it:
      // 1e-6 accepted, 2e-6 refused, and every halving between refused.
      {"least step", 1e-9, 4.0, 1e-6, false, 1e-6, 1e-6, 1e-6 * (1.0 + 1.0 / 256.0), 10},
      {"longest step", 5.0, 0.5, -1.0, false, 0.5, 0.0, 0.5 / 4096.0, 13},
      // A judge that failed is asked nothing more.
      {"judge failed", 1.0, 4.0, 0.3, true, 1.0, 0.0, 1.0, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<double> demandes;
    bool panne = false;
    const DIM_PAS_ACCEPTE r = DIM_CHERCHER_PAS(
        c.pas, c.pas_maxi,
        [&](double p) {
          demandes.push_back(p);
          const bool oui = p <= c.limite;
          if (!oui && c.panne) panne = true;
          return oui;
        },
        [&] { return panne; });
    ASSERT_FALSE(demandes.empty());
    EXPECT_DOUBLE_EQ(demandes.front(), c.premier);
    EXPECT_DOUBLE_EQ(r.bas, c.bas);
    EXPECT_DOUBLE_EQ(r.haut, c.haut);
    EXPECT_EQ(demandes.size(), c.appels);
  }
}

}  // namespace
}  // namespace kvo::design_programme_test
