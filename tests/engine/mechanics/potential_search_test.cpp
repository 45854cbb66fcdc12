// The minimisation of the potential on a steel tie, whose capacity is known
// by hand: four bars of area A at (±0.1, ±0.1), E = 200 000 MPa, yielding at
// f_y = 435 MPa, the law rising to f_u at the tensile bound -10 per mille.
// Pulled centrally, every bar takes the same strain; the tie carries at most
// N = -4 A f_u, reached at the bound. Efforts a little beyond it are refused
// without running the barrier down to its last decade; efforts within it, or
// beyond it by less than the acceptance allows, are still accepted.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>

#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "engine/mechanics/potential_search.h"
#include "engine/support/mechanics_test_support.h"

namespace kvo {
namespace {

using testing::BetonCourbeEvide;
using testing::LoisSectionMixte;
using testing::SectionBuilder;

constexpr double AIRE = 5e-4;        // m2 per bar
constexpr double MODULE = 200000.0;  // MPa
constexpr double FY = 435.0;         // MPa

class PotentialSearchTie : public testing::MechanicsFixture {
 protected:
  // A new tie with the plateau law rising to `fu` at the bound, made the
  // calculation model; its capacity in tension (MN).
  double Tirant(double fu) {
    ++numero_;
    SC2_STATUT s;
    SC2_LOI_PASSIF_PALIER(numero_, 1, MODULE, FY, fu, std::nullopt, std::nullopt, s);
    EXPECT_EQ(s.code, 0);
    SectionBuilder sb(numero_);
    sb.zone(1, ZONE_TYPE_NUAGE, numero_, {{-0.1, -0.1}, {0.1, -0.1}, {0.1, 0.1}, {-0.1, 0.1}})
        .parametres(1, AIRE, AIRE);
    EXPECT_EQ(sb.modele(1).code, 0);
    EXPECT_TRUE(EFF_LOIS_MONOTONES());
    return -4.0 * AIRE * fu;
  }

  // The minimisation within the bounds for the axial force n from the zero
  // plane: whether it accepts, the plane, and its efforts evaluations.
  struct Issue {
    bool accepte;
    std::array<double, 3> plan;
    std::int64_t evaluations;
  };
  static Issue Minimiser(double n) {
    equilibrium_counts() = {};
    std::array<double, 3> d = {0.0, 0.0, 0.0};
    SC2_STATUT verdict;
    const bool accepte = EFF_MINIMISER_POTENTIEL(true, {n, 0.0, 0.0}, d, verdict);
    return {accepte, d, equilibrium_counts().evaluations_secours};
  }

  std::int32_t numero_ = 0;
};

// The search's tolerance on the squared residual is (1e-5 |F|)^2 and an
// accepted plane's residual at most 1e-3 of that in norm: efforts beyond the
// capacity N by a fraction x leave the residual x |N| at best, refused from
// x = 1e-8 on. Between 2e-8 and 1e-6, within the tolerance, the search
// stops once the residual has stalled, where run to its last centring it
// took at least 56 evaluations on the plateau and 60 on the rising law for
// these efforts. Far beyond (2e-3) it refuses above the tolerance, as soon.
TEST_F(PotentialSearchTie, EffortsJustBeyondTheCapacityAreRefusedEarly) {
  struct Cas {
    double fu;
    double x;
    std::int64_t evaluations_max;
  };
  const double fu = 1.05 * FY;
  for (const Cas& c : {Cas{FY, 2e-8, 48}, Cas{FY, 1e-7, 48}, Cas{FY, 1e-6, 48}, Cas{fu, 2e-8, 62},
                       Cas{fu, 1e-7, 55}, Cas{fu, 1e-6, 55}, Cas{FY, 2e-3, 25}, Cas{fu, 2e-3, 25}}) {
    const Issue i = Minimiser((1.0 + c.x) * Tirant(c.fu));
    EXPECT_FALSE(i.accepte) << "fu " << c.fu << " x " << c.x;
    EXPECT_LE(i.evaluations, c.evaluations_max) << "fu " << c.fu << " x " << c.x;
  }
}

// Within the capacity the plane is found: every bar at the strain that
// gives n / 4A, on the elastic branch below f_y / E, on the rising branch
// between it and the bound (e = -f_y/E - (σ - f_y)/(f_u - f_y) · (0.01 -
// f_y/E)), anywhere on the plateau when f_u = f_y. Beyond the capacity by
// less than the acceptance allows (x = 5e-9, 0.99e-8, 0.999e-8: the squared
// residual 0.25, 0.98 and 0.998 of the accepted one) the plane at the bound
// is accepted: on the rising law the residual, still falling to that limit,
// stalls a while just above the threshold, which must not refuse it.
TEST_F(PotentialSearchTie, EffortsWithinTheCapacityOrTheAcceptanceAreAccepted) {
  const double ey = FY / MODULE;
  struct Cas {
    double fu;
    double fraction;  // of the capacity
    double deformation;  // expected strain of every bar, NaN: anywhere on the plateau
  };
  const double fu = 1.05 * FY;
  const double sigma = 0.999 * fu;
  for (const Cas& c : {Cas{FY, 0.5, -0.5 * ey}, Cas{FY, 1.0 - 1e-6, -(1.0 - 1e-6) * ey}, Cas{FY, 1.0, NAN},
                       Cas{FY, 1.0 + 5e-9, NAN}, Cas{fu, 0.999, -ey - (sigma - FY) / (fu - FY) * (0.01 - ey)},
                       Cas{fu, 1.0 + 5e-9, -0.01}, Cas{fu, 1.0 + 0.99e-8, -0.01}, Cas{fu, 1.0 + 0.999e-8, -0.01},
                       Cas{FY, 1.0 + 0.999e-8, NAN}}) {
    const double capacite = Tirant(c.fu);
    const Issue i = Minimiser(c.fraction * capacite);
    EXPECT_TRUE(i.accepte) << "fu " << c.fu << " fraction " << c.fraction;
    EXPECT_NEAR(i.plan[1], 0.0, 1e-9);
    EXPECT_NEAR(i.plan[2], 0.0, 1e-9);
    if (std::isnan(c.deformation)) {
      EXPECT_LE(i.plan[0], -ey * (1.0 - 1e-6)) << "fu " << c.fu << " fraction " << c.fraction;
      EXPECT_GT(i.plan[0], -0.01) << "fu " << c.fu << " fraction " << c.fraction;
    } else {
      EXPECT_NEAR(i.plan[0], c.deformation, 1e-9) << "fu " << c.fu << " fraction " << c.fraction;
    }
  }
}

// A concrete rectangle 0.3 x 0.5 (parabola-rectangle, f = 17, bound 3.5
// per mille) under N = 0.51 MN times a scale of 1E-13, 1E-30 and 1E-160: at
// strains that small the law is its slope at the origin, 2 f / 2E-3 = 17000
// MPa, and the plane the uniform strain 0.51 / (17000 x 0.15) = 2E-4 times
// the scale, found in as many evaluations at every scale. The barrier's
// first weight follows the efforts however small: held at the weight of
// 1E-12 MN, it kept the plane of 1E-13 and 1E-30 at the barrier's centre
// through every centring, refused. The minimisation weighs efforts divided
// by their scale: at 1E-160 the slopes along a step, products of a residual
// and a plane of that order, were 0, and no step was made.
TEST_F(PotentialSearchTie, TheSmallestForcesAreFoundInAsManyEvaluations) {
  testing::BetonParaboleRectangle(17.0);
  ASSERT_EQ(testing::ModeleRectangle(0.3, 0.5).code, 0);
  ASSERT_TRUE(EFF_LOIS_MONOTONES());
  std::int64_t premiere = 0;
  for (const double echelle : {1e-13, 1e-30, 1e-160}) {
    const Issue i = Minimiser(0.51 * echelle);
    EXPECT_TRUE(i.accepte) << echelle;
    EXPECT_NEAR(i.plan[0] / echelle, 2e-4, 1e-11) << echelle;
    EXPECT_NEAR(i.plan[1] / echelle, 0.0, 1e-11) << echelle;
    EXPECT_NEAR(i.plan[2] / echelle, 0.0, 1e-11) << echelle;
    if (echelle == 1e-13) premiere = i.evaluations;
    EXPECT_LE(i.evaluations, premiere + 2) << echelle;
  }
}

// A search resumed from the plane another kept decides as one from the
// zero plane: the efforts beside a nearly equal force, within the capacity
// (the plane then the one found from the zero plane), beyond it by a hair
// or far. Resumed after a search of 1 - 1e-5 of the force, the search that
// refuses spends fewer evaluations than from the zero plane.
TEST_F(PotentialSearchTie, AResumedSearchDecidesAsOneFromTheZeroPlane) {
  struct Cas {
    double fu;
    double fraction;  // of the capacity
  };
  const double fu = 1.05 * FY;
  for (const Cas& c : {Cas{FY, 0.5}, Cas{fu, 0.999}, Cas{FY, 1.0 - 1e-6}, Cas{fu, 1.0 + 5e-9}, Cas{FY, 1.0 + 1e-7},
                       Cas{fu, 1.0 + 1e-6}, Cas{FY, 1.0 + 2e-3}, Cas{fu, 1.0 + 2e-3}}) {
    const double n = c.fraction * Tirant(c.fu);
    const Issue depuis_zero = Minimiser(n);
    DepartPotentiel reprise;
    std::array<double, 3> d = {0.0, 0.0, 0.0};
    SC2_STATUT verdict;
    EFF_MINIMISER_POTENTIEL(true, {(1.0 - 1e-5) * n, 0.0, 0.0}, d, verdict, &reprise);
    ASSERT_TRUE(reprise.valide) << "fu " << c.fu << " fraction " << c.fraction;
    EXPECT_GT(reprise.centrages, 0);
    EXPECT_GT(reprise.mu, 0.0);
    equilibrium_counts() = {};
    d = {0.0, 0.0, 0.0};
    const bool accepte = EFF_MINIMISER_POTENTIEL(true, {n, 0.0, 0.0}, d, verdict, &reprise);
    EXPECT_EQ(accepte, depuis_zero.accepte) << "fu " << c.fu << " fraction " << c.fraction;
    if (accepte && c.fu != FY) {
      EXPECT_NEAR(d[0], depuis_zero.plan[0], 1e-9) << "fu " << c.fu;
    }
    if (!accepte) {
      EXPECT_LT(equilibrium_counts().evaluations_secours, depuis_zero.evaluations)
          << "fu " << c.fu << " fraction " << c.fraction;
    }
  }
}

// Planes kept far from the path of the efforts, with the barrier's weight
// already tiny and one centring left: the tie, under 0.9 or -0.5 of its
// capacity, held twisted or bent near its tensile bound. The first centring
// does not centre them, and the search starts again from the zero plane,
// finding every bar at n / 4AE, where the one centring left would refuse.
TEST_F(PotentialSearchTie, AResumptionFarFromThePathStartsAgain) {
  struct Cas {
    double fraction;
    std::array<double, 3> plan;
    double mu;
  };
  for (const Cas& c : {Cas{0.9, {-0.009, 0.0, 0.009}, 1e-18}, Cas{0.9, {-0.009, 0.0, 0.009}, 1e-8},
                       Cas{0.9, {-0.0095, 0.004, 0.0}, 1e-12}, Cas{-0.5, {-0.0095, 0.004, 0.0}, 1e-8}}) {
    const double n = c.fraction * Tirant(FY);
    DepartPotentiel reprise{c.plan, c.mu, 23, true};
    std::array<double, 3> d = {0.0, 0.0, 0.0};
    SC2_STATUT verdict;
    ASSERT_TRUE(EFF_MINIMISER_POTENTIEL(true, {n, 0.0, 0.0}, d, verdict, &reprise)) << c.fraction << " " << c.mu;
    EXPECT_NEAR(d[0], n / (4.0 * AIRE * MODULE), 1e-9) << c.fraction << " " << c.mu;
    EXPECT_NEAR(d[1], 0.0, 1e-9);
    EXPECT_NEAR(d[2], 0.0, 1e-9);
  }
}

// The search reads the efforts alone where it needs no stiffness (its test
// of the wall along the steepest descent): they must be those integrated
// with the stiffness, bit for bit, or its verdicts would move. On curved
// concrete with a void and bars taken off it, rising steel past its yield,
// and a Sargin profile, at planes that crack, yield and crush.
using PotentialSearchEfforts = testing::MechanicsFixture;

TEST_F(PotentialSearchEfforts, TheEffortsAloneAreThoseWithTheStiffness) {
  LoisSectionMixte();
  SectionBuilder sb;
  BetonCourbeEvide(sb)
      .zone(4, ZONE_TYPE_PROFIL, 3, {{-0.5, 0.6}, {0.0, 0.7}, {0.5, 0.55}})
      .parametres(4, 0.02, 0.02);
  ASSERT_EQ(sb.modele(1).code, 0);
  for (const std::array<double, 3>& d : {std::array<double, 3>{0.0004, 0.006, 0.002}, {-0.001, 0.009, -0.004},
                                         {0.0012, 0.0, 0.0013}, {-0.02, -0.03, 0.01}, {0.0, 0.0, 0.0}}) {
    std::array<double, 3> seuls, avec;
    std::array<double, 6> k;
    EFF_EFFORTS_SECTION(d, seuls);
    EFF_EFFORTS_SECTION(d, avec, &k);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(seuls[i], avec[i]) << i << " at " << d[0] << " " << d[1];
  }
}

}  // namespace
}  // namespace kvo

namespace kvo {
namespace {

// Three bars of A = 5 cm2 on the line y = 0, at z = -0.3, 0 and 0.3, each a
// few 1E-9 m off it as the rounding of a wall's points leaves them (a few
// 1E-7 m for a wall some 10 m from the data's origin); E = 200 000 MPa and a
// plateau at 435 MPa. By hand, the plane (D0, D1, D2) = (0.001, 0.01, 0)
// strains them by -2, 1 and 4 per mille: stresses -400, 200 and 435 (the top
// bar yielded, 4 > 2.175 per mille), hence
//   N  = A (-400 + 200 + 435) = 5E-4 x 235 = 0.1175 MN,
//   My = A (-400 x -0.3 + 435 x 0.3) = 5E-4 x 250.5 = 0.12525 MN.m,
// and that plane alone carries them (the two elastic bars fix D0 and D1).
// Its Mz, of the bars' offsets, is some 1E-9 of that (1E-7 at the larger
// offsets), none of the section's: the efforts (N, My, 0) lie on the line.
// The stiffness is singular along the turn about the line but for those
// offsets; the search must not turn the plane about it to the bound on its
// size (|D| = 1), which leaves the curvature no room, nor refuse.
// A fresh engine whose section 1 is bars of AIRE at `barres` on the
// plateau law (MODULE, FY), its model built.
void BarresSurLePalier(const testing::Points& barres) {
  testing::NouveauMoteur();
  SC2_STATUT s;
  SC2_LOI_PASSIF_PALIER(1, 1, MODULE, FY, std::nullopt, std::nullopt, std::nullopt, s);
  ASSERT_EQ(s.code, 0);
  SectionBuilder sb(1);
  sb.zone(1, ZONE_TYPE_NUAGE, 1, barres).parametres(1, AIRE, AIRE);
  ASSERT_EQ(sb.modele(1).code, 0);
}

class PotentialSearchLine : public testing::MechanicsFixture {};

TEST_F(PotentialSearchLine, EffortsOnALineOfBarsAreBalancedWithoutTurningThePlane) {
  constexpr double N = 0.1175;
  constexpr double MY = 0.12525;
  struct Cas {
    double ecart;                   // scale of the bars' offsets off the line (m)
    std::array<double, 3> depart;   // the plane the searches start from
  };
  const Cas cas[] = {{1e-9, {0.0, 0.0, 0.0}},
                     {1e-9, {0.0, 0.0, 0.5}},
                     {1e-7, {0.0, 0.0, 0.0}},
                     {1e-7, {0.001, 0.005, -0.8}}};
  for (const Cas& c : cas) {
    ASSERT_NO_FATAL_FAILURE(BarresSurLePalier({{3.0 * c.ecart, -0.3}, {-2.0 * c.ecart, 0.0}, {4.0 * c.ecart, 0.3}}));
    ASSERT_TRUE(EFF_LOIS_MONOTONES());
    std::ostringstream nom;
    nom << "offsets " << c.ecart << " from (" << c.depart[0] << ", " << c.depart[1] << ", " << c.depart[2] << ")";
    // The whole search (Newton, then the potential where it fails) and the
    // minimisation of the potential alone.
    for (const bool seule : {false, true}) {
      std::array<double, 3> d = c.depart;
      SC2_STATUT statut;
      if (seule) {
        ASSERT_TRUE(EFF_MINIMISER_POTENTIEL(true, {N, MY, 0.0}, d, statut)) << nom.str();
      } else {
        EFF_SOLLICITER_SECTION(true, {N, MY, 0.0}, d, statut);
      }
      ASSERT_EQ(statut.code, 0) << nom.str() << (seule ? ", potential" : ", whole search");
      EXPECT_NEAR(d[0], 0.001, 1e-8) << nom.str();
      EXPECT_NEAR(d[1], 0.01, 1e-7) << nom.str();
      // Not turned to the size bound: well within it.
      EXPECT_LT(std::hypot(d[0], d[1], d[2]), 0.9) << nom.str();
      std::array<double, 3> e;
      EFF_EFFORTS_SECTION(d, e);
      EXPECT_NEAR(e[0], N, 1e-6 * N) << nom.str();
      EXPECT_NEAR(e[1], MY, 1e-6 * MY) << nom.str();
      EXPECT_LE(std::abs(e[2]), 1e-5 * N) << nom.str();
    }
  }
}

// Which moment a section carries none of (EFF_MOMENT_SANS_ECHELLE): bars of
// 5 cm2 on the plateau law above (their capacity 435 x 5E-4 = 0.2175 MN
// each) and a wide rectangle of concrete. On a line along z, exactly or to
// a rounding of 1E-9 m, the bars carry no Mz; along y, no My. The same
// bars bent off the line by 6E-6 m (the middle one 6E-6 m to one side,
// the ends half that to the other) carry no Mz under a uniform plane nor a
// pure curvature, and under a turn about the line only E A D2 (y1^2 + y2^2
// + y3^2) = 100 x 5.4E-11 = 5.4E-9 MN.m, 4E-8 of their My (0.2175 x 0.3 x 2
// = 0.13). Under a plane that yields one half alone they carry
// Mz = A 3E-6 (2 s2 - s1 - s3): with the strains 0.1, 10 and 20 per mille,
// 5E-4 x 3E-6 x (870 - 20 - 435) = 6.2E-7 MN.m, 5E-6 of their My, with
// a lever of 6.2E-7 / 0.445 = 1.4E-6 m: a moment of the section's own,
// which the planes that strain one half unlike the other find. A rectangle 1E6 m
// wide and 0.5 m high carries an My some 5E-7 of its Mz, but with a lever
// of some 0.1 m, a height of matter: it keeps it.
TEST_F(PotentialSearchLine, AMomentCountsAsNoneOnlyOnALineToTheRoundingOfItsPoints) {
  struct Cas {
    const char* nom;
    testing::Points barres;
    std::size_t sans_echelle;
  };
  const Cas cas[] = {
      {"on z", {{0.0, -0.3}, {0.0, 0.0}, {0.0, 0.3}}, 2},
      {"on z to 1E-9", {{3e-9, -0.3}, {-2e-9, 0.0}, {4e-9, 0.3}}, 2},
      {"on y to 1E-9", {{-0.3, 1e-9}, {0.0, -3e-9}, {0.3, 2e-9}}, 1},
      {"bent 6E-6 off z", {{-3e-6, -0.3}, {6e-6, 0.0}, {-3e-6, 0.3}}, 0},
      {"off the origin", {{0.1, -0.3}, {0.1, 0.0}, {0.1, 0.3}}, 0},
  };
  for (const Cas& c : cas) {
    ASSERT_NO_FATAL_FAILURE(BarresSurLePalier(c.barres)) << c.nom;
    EXPECT_EQ(EFF_MOMENT_SANS_ECHELLE(), c.sans_echelle) << c.nom;
  }
  testing::NouveauMoteur();
  testing::BetonParaboleRectangle(17.0);
  ASSERT_EQ(testing::ModeleRectangle(1e6, 0.5).code, 0);
  const std::array<double, 3> echelles = EFF_ECHELLES_SECTION();
  EXPECT_LT(echelles[1], 1e-6 * echelles[2]);
  EXPECT_EQ(EFF_MOMENT_SANS_ECHELLE(), 0u);
}

}  // namespace
}  // namespace kvo
