// The equilibrium's search under efforts and bar areas scaled alike by 1,
// 1E-9 and 1E-12: Newton's search alone balances each, in iterations of the
// same order, and the smallest scales end on the plane whose concrete is a
// sliver at its compressed face.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/channel.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "engine/mechanics/potential_search.h"
#include "engine/store/context.h"

namespace kvo {
namespace {

using testing::SectionBuilder;
using Vecteur = std::array<double, 3>;

double Norme(const Vecteur& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Concrete 0.3 x 0.5 (parabola-rectangle, f = 17) holding four bars of
// elastic steel (E = 200000, no hole) at y = +-0.1, z = +-0.2, of
// 5 cm2 times `echelle` each.
void PoutreALEchelle(double echelle) {
  testing::NouveauMoteur();
  testing::BetonParaboleRectangle(17.0);
  testing::LoiLineaire(2, 200000.0, TYPE_TROU_SANS_TROU);
  SectionBuilder sb;
  testing::BetonArme(sb, 0.3, 0.5, 2, {{0.1, 0.2}, {-0.1, 0.2}, {0.1, -0.2}, {-0.1, -0.2}}, 5e-4 * echelle,
                     5e-4 * echelle);
  ASSERT_EQ(sb.modele(1).code, 0);
}

struct Resultat {
  SC2_STATUT statut;
  bool atteint = false;
  Vecteur plan{};
  Vecteur efforts{};
  std::int64_t evaluations = 0;
};

// Newton's search alone from the zero plane, and the efforts of the plane
// it ends on.
Resultat Newton(const Vecteur& cible) {
  Resultat r;
  const std::int64_t avant = equilibrium_counts().evaluations;
  EFF_SOLLICITER_SECTION_NEWTON(true, cible, r.plan, r.statut, r.atteint);
  r.evaluations = equilibrium_counts().evaluations - avant;
  EFF_EFFORTS_SECTION(r.plan, r.efforts);
  return r;
}

class EquilibriumScale : public testing::MechanicsFixture {};

// Pure bending My = 0.082 times the scale. As the scale falls, the concrete
// carries a force of the bars' order on a sliver at its top face z = 0.25:
// the plane tends to the one whose neutral axis is that face, the concrete
// a force C there. By hand, with D1 the curvature, strains D1 (z - 0.25):
// top bars -0.05 D1, bottom bars -0.45 D1; two bars a row of A E = 100 MN
// a unit of scale: N = C - 2 x 100 (0.05 + 0.45) D1 = 0 gives C = 100 D1;
// My = 0.25 C + 0.2 x 2 x 100 (-0.05 D1) - 0.2 x 2 x 100 (-0.45 D1)
// = (25 - 2 + 18) D1 = 41 D1 = 0.082: D1 = 2E-3, D0 = -0.25 D1 = -5E-4.
// The sliver's depth t: C = 0.2 scale MN on the parabola's modulus at the
// origin (2 x 17 / 0.002 = 17000 MPa), 0.5 x 17000 x D1 x t^2 x 0.3 =
// 5.1 t^2: t = 6.3E-6 m at 1E-9, 2.0E-7 m at 1E-12, which moves the plane
// by some 1E-5 and 1E-6 of its size. At full size t is 0.2 m and the plane
// another one: there the search is only asked to balance.
TEST_F(EquilibriumScale, NewtonBalancesTheSameBendingAtEveryScale) {
  const Vecteur efforts = {0.0, 0.082, 0.0};
  const Vecteur limite = {-5e-4, 2e-3, 0.0};
  std::int64_t evaluations_pleine_taille = 0;
  for (const double echelle : {1.0, 1e-9, 1e-12}) {
    PoutreALEchelle(echelle);
    const Vecteur cible = {efforts[0] * echelle, efforts[1] * echelle, efforts[2] * echelle};
    const Resultat r = Newton(cible);
    EXPECT_EQ(r.statut.code, 0) << echelle;
    EXPECT_TRUE(r.atteint) << echelle;
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(r.efforts[i], cible[i], 1e-5 * Norme(cible)) << echelle << " " << i;
    if (echelle == 1.0) {
      evaluations_pleine_taille = r.evaluations;
      continue;
    }
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(r.plan[i], limite[i], 1e-4 * Norme(limite)) << echelle << " " << i;
    EXPECT_LE(r.evaluations, 4 * evaluations_pleine_taille + 10) << echelle;
  }
}

// A section whose only zone is inactive has no stiffness at all: the
// threshold that follows the efforts' size still judges it too weak at the
// first iteration (not a zero determinant further on), whatever the size,
// zero targets included, without moving the start plane.
TEST_F(EquilibriumScale, ANullStiffnessIsRefusedAtOnceUnderEffortsOfAnySize) {
  testing::BetonParaboleRectangle(17.0);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, testing::RectangleCentre(0.3, 0.5), false);
  ASSERT_EQ(sb.modele(1).code, 0);
  const std::vector<Vecteur> cibles = {{1.0, 0.0, 0.0}, {1e-9, 2e-9, 0.0}, {0.0, 0.0, -1e-12}, {0.0, 0.0, 0.0}};
  for (const Vecteur& cible : cibles) {
    StringChannel& trace = units().open_string(UNIT_TRACE);
    engine().SC2_TRACE_UNITE = UNIT_TRACE;
    engine().SC2_TRACE_ACTIVE = false;
    Vecteur d = {0.001, 0.0, 0.0};
    SC2_STATUT s;
    bool atteint = true;
    const std::int64_t avant = equilibrium_counts().evaluations;
    EFF_SOLLICITER_SECTION_NEWTON(false, cible, d, s, atteint);
    EXPECT_EQ(s.code, ERR_EQUILIBRE) << cible[0] << " " << cible[1] << " " << cible[2];
    EXPECT_FALSE(atteint);
    EXPECT_EQ(d, (Vecteur{0.001, 0.0, 0.0}));
    EXPECT_EQ(equilibrium_counts().evaluations - avant, 1);
    EXPECT_NE(trace.text().find("valeur spectrale minimale trop faible a la premiere iteration"), std::string::npos)
        << trace.text();
    units().close(UNIT_TRACE);
  }
}

// The judge of a residual under efforts of 1E-160, 1E-300 and 1E-310 (a
// denormal), whose squares a double cannot hold: a residual of 1E-7 of the
// efforts passes, one of 1E-3 of them fails, and so does one of 2E-5 on a
// single component (the precision is 1E-5), as under efforts of 1E-3 (each
// below the section's own scales, some 0.1 MN.m and more).
// Squared as they stand, efforts and residuals of 1E-160 both gave 0 and
// every residual passed.
TEST_F(EquilibriumScale, AResidualIsJudgedAgainstEffortsDownToTheDenormals) {
  PoutreALEchelle(1.0);
  const Vecteur unite = {0.6, 0.8, 0.0};  // a norm of 1
  struct Cas {
    Vecteur residu;  // relative to the efforts' norm
    bool admis;
  };
  const Cas cas[] = {{{1e-7, -1e-7, 0.0}, true},
                     {{0.0, 0.0, 8e-6}, true},
                     {{1e-3, 0.0, 0.0}, false},
                     {{0.0, -2e-5, 0.0}, false},
                     {{0.0, 0.0, 2e-5}, false}};
  for (const double echelle : {1e-3, 1e-160, 1e-300, 1e-310}) {
    const Vecteur efforts = {unite[0] * echelle, unite[1] * echelle, unite[2] * echelle};
    for (const Cas& c : cas) {
      const Vecteur residu = {c.residu[0] * echelle, c.residu[1] * echelle, c.residu[2] * echelle};
      EXPECT_EQ(EFF_RESIDU_ADMIS(efforts, residu), c.admis)
          << echelle << " " << c.residu[0] << " " << c.residu[1] << " " << c.residu[2];
    }
  }
  EXPECT_TRUE(std::fpclassify(1e-310) == FP_SUBNORMAL);
  // Near the smallest denormal (4.9E-324) the efforts of a plane are no
  // finer than a thousand of them: the zero plane balances an effort of one
  // (where the search met no plane it could accept); 1E-3 of an effort of
  // 1E-315, some 2E5 of them, is still refused.
  const double plus_petit = std::numeric_limits<double>::denorm_min();
  EXPECT_TRUE(EFF_RESIDU_ADMIS({0.0, plus_petit, 0.0}, {0.0, plus_petit, 0.0}));
  EXPECT_TRUE(EFF_RESIDU_ADMIS({0.0, 0.0, 1000.0 * plus_petit}, {0.0, 0.0, 1000.0 * plus_petit}));
  EXPECT_FALSE(EFF_RESIDU_ADMIS({1e-315, 0.0, 0.0}, {1e-318, 0.0, 0.0}));
  EXPECT_TRUE(EFF_RESIDU_ADMIS({1e-315, 0.0, 0.0}, {1e-321, 0.0, 0.0}));
}

// The smallest stiffness that the searches invert follows the efforts' size
// down to the denormals: the precision times their norm (0.5 of the scale
// here) below a unit, where their squares summed gave 0 and the threshold
// of zero efforts (1E-8) instead.
TEST_F(EquilibriumScale, TheLeastStiffnessFollowsTheEffortsDownToTheDenormals) {
  const double precision = engine().PAR_PRECISION;
  for (const double echelle : {1e-3, 1e-160, 1e-300, 1e-310}) {
    const double attendu = precision * 0.5 * echelle;
    EXPECT_NEAR(EFF_RAIDEUR_MINIMALE({0.3 * echelle, 0.0, -0.4 * echelle}), attendu, 1e-6 * attendu) << echelle;
  }
  EXPECT_EQ(EFF_RAIDEUR_MINIMALE({3.0, 0.0, -4.0}), precision);
}

// Newton's search from the zero plane under the efforts of a known plane of
// the beam (bars of 5 cm2), 1E-3 (0.5, 8, 2) times a scale of 1, 1E-160,
// 1E-300 and 1E-309 (whose efforts are denormals). The plane cracks the
// section over most of its depth, and the search finds it again, each
// component of the efforts within 1E-5 of their norm. At the three smallest
// scales the laws are their slopes at the origin (concrete 17000 MPa in
// compression and nothing in tension, steel 200000 MPa): efforts and plane
// are those of 1E-160 times the ratio of the scales. The plane's curvatures,
// their squares summed as they stood, had a norm of 0 at 1E-300, and the
// efforts of every plane of the search were not numbers; at 1E-160 the
// residual's squares summed to 0 at once.
TEST_F(EquilibriumScale, NewtonBalancesEffortsDownToTheDenormals) {
  PoutreALEchelle(1.0);
  const Vecteur direction = {0.5e-3, 8e-3, 2e-3};
  Vecteur cible_1e160{};
  for (const double echelle : {1.0, 1e-160, 1e-300, 1e-309}) {
    const Vecteur connu = {direction[0] * echelle, direction[1] * echelle, direction[2] * echelle};
    Vecteur cible;
    EFF_EFFORTS_SECTION(connu, cible);
    if (echelle == 1e-160) cible_1e160 = cible;
    if (echelle < 1e-160) {
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(cible[i] / echelle, cible_1e160[i] / 1e-160, 1e-6 * Norme(cible_1e160) / 1e-160) << echelle;
      }
    }
    const Resultat r = Newton(cible);
    EXPECT_EQ(r.statut.code, 0) << echelle;
    EXPECT_TRUE(r.atteint) << echelle;
    const double taille = std::hypot(cible[0], cible[1], cible[2]);
    ASSERT_GT(taille, 0.0) << echelle;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_LE(std::abs(r.efforts[i] - cible[i]), 1e-5 * taille) << echelle << " " << i;
      EXPECT_NEAR(r.plan[i] / echelle, direction[i], 1e-6 * Norme(direction)) << echelle << " " << i;
    }
  }
}

}  // namespace
}  // namespace kvo
