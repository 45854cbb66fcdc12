#include "engine/mechanics/detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/channel.h"
#include "core/format.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/mechanics_fixture.h"

namespace kvo::integration_test {
namespace {

using testing::Boite;
using testing::BruteForce;
using testing::Efforts;
using testing::Points;
using testing::Raideur;
using testing::RectangleCentre;
using testing::SectionBuilder;

class Integration : public testing::MechanicsFixture {
 protected:
  // Integrates the entry of rank `rang` with its own law and matter.
  void Integrer(std::int32_t rang, const Efforts& plan, Efforts& e, Raideur& k) {
    const ZONE_CALCUL& entree = section_model().entree(rang);
    LOC_EFFORTS(LOC_PREPARE_GLOBAL_MERE(entree, plan), entree, e, &k, true);
  }
  // A linear law of the law's own hole type.
  static void Lineaire(std::int32_t materiau, double module) { testing::LoiLineaire(materiau, module, std::nullopt); }
};

void ExpectProche(double calcule, double attendu, double echelle, double tolerance, const char* quoi) {
  EXPECT_NEAR(calcule, attendu, tolerance * echelle) << quoi;
}

TEST_F(Integration, ARectangleUnderALinearLaw) {
  const double e_mod = 30000.0, b = 0.3, h = 0.5, e0 = 0.001;
  Lineaire(1, e_mod);
  ASSERT_EQ(testing::ModeleRectangle(b, h).code, 0);
  Efforts e;
  Raideur k;
  Integrer(1, {e0, 0.0, 0.0}, e, k);
  const double n = e_mod * e0 * b * h;
  EXPECT_NEAR(e[0], n, 1e-12 * n);
  EXPECT_NEAR(e[1], 0.0, 1e-12 * n);
  EXPECT_NEAR(e[2], 0.0, 1e-12 * n);
  EXPECT_NEAR(k[0], e_mod * b * h, 1e-9);
  EXPECT_NEAR(k[2], e_mod * b * h * h * h / 12, 1e-9);
  EXPECT_NEAR(k[5], e_mod * h * b * b * b / 12, 1e-9);
  EXPECT_NEAR(k[1], 0.0, 1e-9);
  EXPECT_NEAR(k[3], 0.0, 1e-9);
  EXPECT_NEAR(k[4], 0.0, 1e-9);
}

// Any plane on an off-centre rectangle under E.strain: the efforts are E
// times the plane applied to the area, first and second moments.
TEST_F(Integration, ALinearLawGivesTheMomentsOfTheAreaForAnyPlane) {
  const double e_mod = 20000.0;
  const double y0 = 0.1, z0 = -0.3, y1 = 0.5, z1 = 0.4;
  Lineaire(1, e_mod);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, testing::Rectangle(y0, z0, y1, z1));
  ASSERT_EQ(sb.modele(1).code, 0);
  const double a = (y1 - y0) * (z1 - z0);
  const double sy = a * (y0 + y1) / 2, sz = a * (z0 + z1) / 2;
  const double iyy = (z1 - z0) * (y1 * y1 * y1 - y0 * y0 * y0) / 3;
  const double izz = (y1 - y0) * (z1 * z1 * z1 - z0 * z0 * z0) / 3;
  const double iyz = (y1 * y1 - y0 * y0) * (z1 * z1 - z0 * z0) / 4;
  const std::vector<Efforts> plans = {{0.001, 0.0, 0.0}, {0.0005, 0.003, 0.0}, {0.0, 0.002, -0.004},
                                      {-0.001, -0.001, 0.006}};
  for (const Efforts& d : plans) {
    Efforts e;
    Raideur k;
    Integrer(1, d, e, k);
    const double n = e_mod * (d[0] * a + d[1] * sz - d[2] * sy);
    const double my = e_mod * (d[0] * sz + d[1] * izz - d[2] * iyz);
    const double mz = -e_mod * (d[0] * sy + d[1] * iyz - d[2] * iyy);
    const double echelle = e_mod * 0.01 * a;
    ExpectProche(e[0], n, echelle, 1e-12, "N");
    ExpectProche(e[1], my, echelle, 1e-12, "My");
    ExpectProche(e[2], mz, echelle, 1e-12, "Mz");
    const Raideur attendu = {e_mod * a, e_mod * sz, e_mod * izz, -e_mod * sy, -e_mod * iyz, e_mod * iyy};
    for (std::size_t i = 0; i < 6; ++i) ExpectProche(k[i], attendu[i], e_mod * a, 1e-12, "K");
  }
}

TEST_F(Integration, AClockwiseContourNegatesEveryResult) {
  testing::BetonParaboleRectangle(20.0);
  Points direct = {{-0.2, -0.3}, {0.25, -0.3}, {0.3, 0.1}, {0.0, 0.4}, {-0.3, 0.2}};
  Points inverse(direct.rbegin(), direct.rend());
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, direct).zone(2, ZONE_TYPE_CONTOUR, 1, inverse);
  ASSERT_EQ(sb.modele(1).code, 0);
  for (const Efforts& d : std::vector<Efforts>{{0.001, 0.004, 0.0}, {0.0005, 0.003, -0.006}, {0.0, 0.0, 0.01}}) {
    Efforts e1, e2;
    Raideur k1, k2;
    Integrer(1, d, e1, k1);
    Integrer(2, d, e2, k2);
    EXPECT_NE(e1[0], 0.0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e2[i], -e1[i], 1e-12 * std::fabs(e1[0]));
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(k2[i], -k1[i], 1e-12 * std::fabs(k1[0]));
  }
}

// A law of four intervals starting at -0.001, 0 and 0.001: an edge whose
// strain runs from -0.0015 to 0.0005 is cut at -0.001 and 0; one that ends
// exactly on 0.001 is not cut there.
TEST_F(Integration, AnEdgeIsCutAtEachIntervalItCrosses) {
  SC2_STATUT s;
  const std::vector<double> eps = {-0.002, -0.001, 0.0, 0.001, 0.002};
  const std::vector<double> sig = {-40.0, -30.0, 0.0, 10.0, 15.0};
  SC2_LOI_MULTI_LIN(1, 1, eps, sig, std::nullopt, std::nullopt, std::nullopt, s);
  ASSERT_EQ(s.code, 0);
  const double t = 0.01;
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_PROFIL, 1, {{0.0, -0.0015}, {0.0, 0.0005}})
      .parametres(1, t, t)
      .zone(2, ZONE_TYPE_PROFIL, 1, {{0.0, -0.0015}, {0.0, 0.001}})
      .parametres(2, t, t);
  ASSERT_EQ(sb.modele(1).code, 0);
  const Efforts plan = {0.0, 1.0, 0.0};  // the strain is z
  const auto pieces = [&](std::int32_t rang) {
    const ZONE_CALCUL& entree = section_model().entree(rang);
    const IntegrationContext ctx = LOC_PREPARE_GLOBAL_MERE(entree, plan);
    std::vector<std::array<double, 3>> morceaux;  // interval, start strain, change
    LOC_PARCOURIR_ARETES(ctx, entree.YZ_POINTS.data(), entree.nbre_points(), 0, 1,
                         [&](double, double, std::int32_t r, double e, double d, double, double) {
                           morceaux.push_back({static_cast<double>(r), e, d});
                         });
    return morceaux;
  };
  const auto m1 = pieces(1);
  ASSERT_EQ(m1.size(), 3u);
  EXPECT_EQ(m1[0][0], 0);
  EXPECT_EQ(m1[1][0], 1);
  EXPECT_EQ(m1[2][0], 2);
  EXPECT_NEAR(m1[0][2], 0.0005, 1e-15);
  EXPECT_NEAR(m1[1][1], -0.001, 1e-15);
  EXPECT_NEAR(m1[1][2], 0.001, 1e-15);
  EXPECT_NEAR(m1[2][2], 0.0005, 1e-15);
  EXPECT_EQ(pieces(2).size(), 3u);

  // The integral along the profile is then exact: t times the area under the
  // piecewise-linear stress from -0.0015 to 0.0005.
  Efforts e;
  Raideur k;
  Integrer(1, plan, e, k);
  const double aire = 0.0005 * (-35.0 - 30.0) / 2 + 0.001 * (-30.0 + 0.0) / 2 + 0.0005 * (0.0 + 5.0) / 2;
  EXPECT_NEAR(e[0], t * aire, 1e-15);
  // Tangent: 10000 on [-0.0015, -0.001], 30000 on [-0.001, 0], 10000 on [0, 0.0005].
  EXPECT_NEAR(k[0], t * (10000.0 * 0.0005 + 30000.0 * 0.001 + 10000.0 * 0.0005), 1e-9);
}

// Turning the section and its plane by the same angle turns the efforts and
// the stiffness with them: N stays, (My, Mz) turn like the plane's gradient.
TEST_F(Integration, RotatingTheSectionRotatesTheResults) {
  testing::BetonParaboleRectangle(20.0);
  const Points te = {{-0.1, 0.0}, {0.1, 0.0}, {0.1, 0.35}, {0.4, 0.35}, {0.4, 0.5}, {-0.4, 0.5}, {-0.4, 0.35}, {-0.1, 0.35}};
  const double phi = 0.7, c = std::cos(phi), sn = std::sin(phi);
  Points tourne;
  for (const auto& p : te) tourne.push_back({c * p[0] - sn * p[1], sn * p[0] + c * p[1]});
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, te).zone(2, ZONE_TYPE_CONTOUR, 1, tourne);
  ASSERT_EQ(sb.modele(1).code, 0);
  // Q maps planes and efforts alike: (D0, c D1 - s D2, s D1 + c D2).
  const auto q = [&](const Efforts& v) { return Efforts{v[0], c * v[1] - sn * v[2], sn * v[1] + c * v[2]}; };
  for (const Efforts& d : std::vector<Efforts>{{-0.0005, 0.008, 0.003}, {0.001, 0.004, 0.0}, {0.0, 0.0, 0.01}}) {
    Efforts e1, e2;
    Raideur k1, k2;
    Integrer(1, d, e1, k1);
    Integrer(2, q(d), e2, k2);
    const Efforts attendu = q(e1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e2[i], attendu[i], 1e-12 * std::fabs(e1[0]) + 1e-14);
    // K' = Q K Q^T.
    const double m[3][3] = {{k1[0], k1[1], k1[3]}, {k1[1], k1[2], k1[4]}, {k1[3], k1[4], k1[5]}};
    const double qm[3][3] = {{1, 0, 0}, {0, c, -sn}, {0, sn, c}};
    double r[3][3] = {};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) r[i][j] += qm[i][a] * m[a][b] * qm[j][b];
    const double rp[6] = {r[0][0], r[0][1], r[1][1], r[0][2], r[1][2], r[2][2]};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(k2[i], rp[i], 1e-11 * std::fabs(k1[0]));
  }
}

// EN 1992-1-1 3.1.7: over a depth x from the neutral axis to a top fibre at
// 3.5 per mille, the parabola-rectangle block has the resultant
// alpha.f.b.x with alpha = 17/21 at beta.x below the top with
// beta = 99/238 (= 0.41597), derived by hand: the parabola covers 4x/7 with a
// mean of 2f/3, the rectangle 3x/7; the moment about the axis is
// f.x^2.(1/2 - (4/7)^2/12).
TEST_F(Integration, TheParabolaRectangleStressBlock) {
  const double f = 20.0, b = 0.3, h = 0.5, x = 0.2;
  testing::BetonParaboleRectangle(f);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(b, h)).zone(2, ZONE_TYPE_CONTOUR, 1, RectangleCentre(h, b));
  ASSERT_EQ(sb.modele(1).code, 0);
  const double alpha = 17.0 / 21.0, beta = 99.0 / 238.0;
  EXPECT_NEAR(beta, 0.41597, 5e-6);
  const double kappa = 0.0035 / x, e0 = 0.0035 - kappa * h / 2;
  const double n = alpha * f * b * x;
  const double bras = h / 2 - beta * x;
  Efforts e;
  Raideur k;
  // Bending about y: the top fibre is z = h/2.
  Integrer(1, {e0, kappa, 0.0}, e, k);
  EXPECT_NEAR(e[0], n, 1e-9 * n);
  EXPECT_NEAR(e[1], n * bras, 1e-9 * n * bras);
  EXPECT_NEAR(e[2], 0.0, 1e-12 * n);
  // Bending about z in turned axes: the top fibre is y = h/2.
  Integrer(2, {e0, 0.0, -kappa}, e, k);
  EXPECT_NEAR(e[0], n, 1e-9 * n);
  EXPECT_NEAR(e[1], 0.0, 1e-12 * n);
  EXPECT_NEAR(e[2], -n * bras, 1e-9 * n * bras);
}

// The same block when the top fibre reaches only 2 per mille: the parabola
// alone, with the mean 2f/3 (alpha = 2/3) and its centroid 3x/8 below the
// top (beta = 3/8); and a section in full compression, top at 3.5 and
// bottom at 1 per mille over h: the plateau over the top 3h/5 and the
// parabola from 1 to 2 per mille below, summed by hand.
TEST_F(Integration, TheParabolicStressBlockAndAFullyCompressedSection) {
  const double f = 20.0, b = 0.3, h = 0.5;
  testing::BetonParaboleRectangle(f);
  ASSERT_EQ(testing::ModeleRectangle(b, h).code, 0);
  Efforts e;
  Raideur k;
  const double x = 0.3;
  const double kappa = 0.002 / x, e0 = 0.002 - kappa * h / 2;
  Integrer(1, {e0, kappa, 0.0}, e, k);
  const double n = 2.0 / 3.0 * f * b * x;
  EXPECT_NEAR(e[0], n, 1e-12 * n);
  EXPECT_NEAR(e[1], n * (h / 2 - 3.0 / 8.0 * x), 1e-12 * n);
  // Full compression: the strain 1 + 2.5 u per mille at the height u h from
  // the bottom reaches 2 per mille at u = 0.4. The parabola part, as a
  // function of the strain e from 0.001 to 0.002, over dz = h de / 0.0025.
  const double kc = 0.0025 / h, ec = 0.00225;  // strain at the centre
  Integrer(1, {ec, kc, 0.0}, e, k);
  const auto parabole = [&](double eps) { return f * (1.0 - (1.0 - eps / 0.002) * (1.0 - eps / 0.002)); };
  // int over [0.001, 0.002] of sigma de and of sigma (e - ec) de, in closed
  // form: sigma = f (2 u - u^2) with u = e / 0.002.
  const auto prim0 = [&](double eps) {
    const double u = eps / 0.002;
    return f * 0.002 * (u * u - u * u * u / 3.0);
  };
  const auto prim1 = [&](double eps) {  // int sigma e de
    const double u = eps / 0.002;
    return f * 0.002 * 0.002 * (2.0 * u * u * u / 3.0 - u * u * u * u / 4.0);
  };
  const double aire_p = (prim0(0.002) - prim0(0.001)) / kc;
  const double moment_p = (prim1(0.002) - prim1(0.001) - ec * (prim0(0.002) - prim0(0.001))) / (kc * kc);
  const double hauteur_plateau = 0.6 * h;
  const double n_attendu = b * (aire_p + f * hauteur_plateau);
  const double my_attendu = b * (moment_p + f * hauteur_plateau * (h / 2 - hauteur_plateau / 2));
  EXPECT_NEAR(e[0], n_attendu, 1e-12 * n_attendu);
  EXPECT_NEAR(e[1], my_attendu, 1e-12 * n_attendu);
  EXPECT_NEAR(parabole(0.002), f, 1e-12);
  // Tangent: the plateau adds nothing; over the parabola the modulus sums to
  // the stress it gains, sigma(0.002) - sigma(0.001) = f / 4, per kc.
  const double k11 = b * 0.25 * f / kc;
  EXPECT_NEAR(k[0], k11, 1e-9 * k11);
}

TEST_F(Integration, ATSectionAgainstABruteForceIntegration) {
  testing::BetonParaboleRectangle(20.0);
  const Points te = {{-0.1, 0.0}, {0.1, 0.0}, {0.1, 0.35}, {0.4, 0.35}, {0.4, 0.5}, {-0.4, 0.5}, {-0.4, 0.35}, {-0.1, 0.35}};
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, te);
  ASSERT_EQ(sb.modele(1).code, 0);
  const GBD_LOI& loi = testing::LoiStockee(1, 1);
  const std::vector<Boite> boites = {{-0.1, 0.0, 0.1, 0.35}, {-0.4, 0.35, 0.4, 0.5}};
  // Tension, parabola and plateau in one plane, bent about both axes.
  for (const Efforts& d : std::vector<Efforts>{{-0.0005, 0.008, 0.003}, {0.0002, 0.006, -0.002}, {0.001, 0.0, 0.0}}) {
    Efforts e;
    Raideur k;
    Integrer(1, d, e, k);
    const Efforts attendu = BruteForce(boites, [&](double eps) { return testing::Sigma(loi, eps); }, d);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e[i], attendu[i], 1e-7 * std::fabs(attendu[0])) << i;
  }
}

// Below |D[2]| = 1e-9 the contour is integrated in the section axes: the
// small gradient along y enters the edge strains but not the axes, which
// gives 1.5 times the exact Mz on a rectangle.
TEST_F(Integration, TheRotationThresholdOfAContour) {
  const double e_mod = 20000.0, b = 0.3, h = 0.5;
  Lineaire(1, e_mod);
  ASSERT_EQ(testing::ModeleRectangle(b, h).code, 0);
  const double exact = e_mod * 1e-9 * h * b * b * b / 12;
  Efforts e;
  Raideur k;
  Integrer(1, {0.001, 0.002, 1e-9}, e, k);
  EXPECT_NEAR(e[2], exact, 1e-6 * exact);
  Integrer(1, {0.001, 0.002, 0.5e-9}, e, k);
  EXPECT_NEAR(e[2], 1.5 * exact / 2, 1e-6 * exact);
}

// A curvature about z below both thresholds of the plane's size is kept
// where the strain at the contour's extreme nearer zero is no larger than
// what it moves across the contour: the face z = 0.25 of the 0.3 x 0.5
// rectangle at a strain of 1e-12 (D0 = -2.5e-4 + 1e-12, D1 = 1e-3), moved
// by D2 y = +-1.5e-12 along it. Under E = 30000 by hand: N = E.D0.b.h =
// -1.125 + 4.5e-9, My = E.D1.b.h^3/12 = 0.09375, Mz = E.D2.h.b^3/12 =
// 30000 x 1e-11 x 0.001125 = 3.375e-10 (in the section axes, 3/4 of it).
TEST_F(Integration, ACurvatureAboutZThatMovesTheStrainAtAFaceNearZeroIsKept) {
  Lineaire(1, 30000.0);
  ASSERT_EQ(testing::ModeleRectangle(0.3, 0.5).code, 0);
  Efforts e;
  Raideur k;
  Integrer(1, {-2.5e-4 + 1e-12, 1e-3, 1e-11}, e, k);
  EXPECT_NEAR(e[0], -1.125 + 4.5e-9, 1e-12);
  EXPECT_NEAR(e[1], 0.09375, 1e-12);
  EXPECT_NEAR(e[2], 3.375e-10, 1e-4 * 3.375e-10);
}

// A linear law makes the efforts linear in the plane: a plane a billion or
// a million million times smaller gives efforts smaller alike, its
// curvature about z counting as much as at full size although below 1e-9.
// By hand, 0.3 x 0.5 under E = 30000 and D = (1e-4, 1e-3, 1e-3):
// N = E.D0.b.h = 0.45, My = E.D1.b.h^3/12 = 30000 x 1e-3 x 0.003125 =
// 0.09375, Mz = E.D2.h.b^3/12 = 30000 x 1e-3 x 0.001125 = 0.03375.
TEST_F(Integration, AContourAtEveryScaleOfThePlane) {
  Lineaire(1, 30000.0);
  ASSERT_EQ(testing::ModeleRectangle(0.3, 0.5).code, 0);
  const Efforts unite = {0.45, 0.09375, 0.03375};
  for (const double echelle : {1.0, 1e-9, 1e-12}) {
    Efforts e;
    Raideur k;
    Integrer(1, {1e-4 * echelle, 1e-3 * echelle, 1e-3 * echelle}, e, k);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e[i], unite[i] * echelle, 1e-9 * echelle) << echelle << " " << i;
  }
}

TEST_F(Integration, ARepeatedClosingPointChangesNothing) {
  SC2_STATUT s;
  SC2_LOI_SARGIN(1, 1, 30.0, 0.0022, 0.0035, 2.2, 0.3, s);
  ASSERT_EQ(s.code, 0);
  Points p = {{-0.2, -0.3}, {0.25, -0.3}, {0.3, 0.1}, {0.0, 0.4}};
  Points q = p;
  q.push_back(p.front());
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, p).zone(2, ZONE_TYPE_CONTOUR, 1, q);
  ASSERT_EQ(sb.modele(1).code, 0);
  Efforts e1, e2;
  Raideur k1, k2;
  Integrer(1, {0.001, 0.003, 0.002}, e1, k1);
  Integrer(2, {0.001, 0.003, 0.002}, e2, k2);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e2[i], e1[i], 1e-13);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(k2[i], k1[i], 1e-9);
}

TEST_F(Integration, ProfilesAndPointClouds) {
  const double e_mod = 200000.0, t = 0.01;
  Lineaire(1, e_mod);
  SectionBuilder sb;
  // An L-shaped profile: legs of 0.4 along y at z = 0 and 0.3 along z at y = 0.
  sb.zone(1, ZONE_TYPE_PROFIL, 1, {{0.4, 0.0}, {0.0, 0.0}, {0.0, 0.3}})
      .parametres(1, t, t)
      .zone(2, ZONE_TYPE_PROFIL, 1, {{0.1, 0.1}})
      .parametres(2, t, t)
      .zone(3, ZONE_TYPE_NUAGE, 1, {{0.1, 0.2}, {-0.3, 0.1}})
      .parametres(3, 0.0, 0.0)
      .zone(4, ZONE_TYPE_NUAGE, 1, {{0.1, 0.2}, {-0.3, 0.1}})
      .parametres(4, 3e-4, 3e-4);
  ASSERT_EQ(sb.modele(1).code, 0);
  const Efforts d = {0.001, 0.002, -0.003};
  Efforts e;
  Raideur k;
  Integrer(1, d, e, k);
  // Linear law: E t times the plane over the line moments of both legs.
  const double l = 0.7, sy = 0.4 * 0.2, sz = 0.3 * 0.15;
  const double iyy = 0.4 * 0.4 * 0.4 / 3, izz = 0.3 * 0.3 * 0.3 / 3, iyz = 0.0;
  EXPECT_NEAR(e[0], e_mod * t * (d[0] * l + d[1] * sz - d[2] * sy), 1e-12);
  EXPECT_NEAR(e[1], e_mod * t * (d[0] * sz + d[1] * izz - d[2] * iyz), 1e-12);
  EXPECT_NEAR(e[2], -e_mod * t * (d[0] * sy + d[1] * iyz - d[2] * iyy), 1e-12);
  const Raideur kl = {l, sz, izz, -sy, -iyz, iyy};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(k[i], e_mod * t * kl[i], 1e-9);
  // A profile of one point and a cloud of zero weight give nothing.
  for (std::int32_t rang : {2, 3}) {
    Integrer(rang, d, e, k);
    for (double v : e) EXPECT_EQ(v, 0.0);
    for (double v : k) EXPECT_EQ(v, 0.0);
  }
  // Bars: E.strain.area at each point.
  Integrer(4, d, e, k);
  const double e1 = d[0] + d[1] * 0.2 - d[2] * 0.1, e2 = d[0] + d[1] * 0.1 - d[2] * -0.3;
  EXPECT_NEAR(e[0], e_mod * 3e-4 * (e1 + e2), 1e-12);
  EXPECT_NEAR(e[1], e_mod * 3e-4 * (e1 * 0.2 + e2 * 0.1), 1e-12);
  EXPECT_NEAR(e[2], -e_mod * 3e-4 * (e1 * 0.1 + e2 * -0.3), 1e-12);
  EXPECT_NEAR(k[5], e_mod * 3e-4 * (0.01 + 0.09), 1e-9);
  EXPECT_NEAR(k[4], -e_mod * 3e-4 * (0.1 * 0.2 + -0.3 * 0.1), 1e-9);
}

// A bar exactly on the start of an interval takes that interval's polynomial;
// strains beyond the outer starts take the outer polynomials.
TEST_F(Integration, APointOnAnIntervalStartBelongsToThatInterval) {
  SC2_STATUT s;
  const std::vector<double> debuts = {0.0, 0.001};
  SC2_CREER_LOI(1, 1, debuts, testing::Table({{1.0, 1000.0}, {2.0, 3000.0}}), s);
  ASSERT_EQ(s.code, 0);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_NUAGE, 1, {{0.0, 0.0}}).parametres(1, 1.0, 1.0);
  ASSERT_EQ(sb.modele(1).code, 0);
  Efforts e;
  Raideur k;
  for (const auto& [eps, sigma, module] : std::vector<std::array<double, 3>>{
           {0.001, 2.0 + 3.0, 3000.0}, {0.0009, 1.0 + 0.9, 1000.0}, {-5.0, 1.0 - 5000.0, 1000.0}, {7.0, 2.0 + 21000.0, 3000.0}}) {
    Integrer(1, {eps, 0.0, 0.0}, e, k);
    EXPECT_DOUBLE_EQ(e[0], sigma) << eps;
    EXPECT_DOUBLE_EQ(k[0], module) << eps;
  }
}

// ------------------------------------------------ exact references by bands
//
// An independent reference for any polygon and any law of degree 3 at most:
// the polygon is clipped into the bands of the plane where the strain lies
// in one law interval (Sutherland-Hodgman against the two bounding lines),
// each band is cut into the signed triangles of a fan, and on a triangle the
// integral of a product of affine functions f1...fm is the sum, over the
// choices of one vertex per factor, of the products of their vertex values
// times the integral of the barycentric monomial: 2 A a! b! c! / (a+b+c+2)!.

struct LoiCubique {
  std::vector<double> debuts;                 // starts of the intervals, the first unused
  std::vector<std::array<double, 4>> poly;    // sigma = sum a_k e^k on each interval
  double sigma(std::size_t i, double e) const {
    return ((poly[i][3] * e + poly[i][2]) * e + poly[i][1]) * e + poly[i][0];
  }
};

using Sommet = std::array<double, 2>;

double Factorielle(int n) { return n <= 1 ? 1.0 : n * Factorielle(n - 1); }

// The integral over a triangle of signed area `aire` of the product of the
// affine functions whose values at the three vertices are given.
double ProduitSurTriangle(const std::vector<std::array<double, 3>>& facteurs, double aire) {
  const int m = static_cast<int>(facteurs.size());
  double somme = 0.0;
  int choix = 1;
  for (int i = 0; i < m; ++i) choix *= 3;
  for (int c = 0; c < choix; ++c) {
    int compte[3] = {0, 0, 0};
    double produit = 1.0;
    for (int i = 0, r = c; i < m; ++i, r /= 3) {
      ++compte[r % 3];
      produit *= facteurs[static_cast<std::size_t>(i)][static_cast<std::size_t>(r % 3)];
    }
    somme += produit * Factorielle(compte[0]) * Factorielle(compte[1]) * Factorielle(compte[2]);
  }
  return 2.0 * aire * somme / Factorielle(m + 2);
}

// The part of the polygon where f >= 0, f affine.
std::vector<Sommet> Decouper(const std::vector<Sommet>& poly, const std::function<double(const Sommet&)>& f) {
  std::vector<Sommet> r;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Sommet& a = poly[i];
    const Sommet& b = poly[(i + 1) % poly.size()];
    const double fa = f(a), fb = f(b);
    if (fa >= 0) r.push_back(a);
    if ((fa >= 0) != (fb >= 0)) {
      const double t = fa / (fa - fb);
      r.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
    }
  }
  return r;
}

// Efforts and stiffness of the law over the polygon by bands and triangles.
void ReferenceBandes(const std::vector<Sommet>& polygone, const LoiCubique& loi, const Efforts& d, Efforts& e,
                     Raideur& k) {
  e = {0, 0, 0};
  k = {0, 0, 0, 0, 0, 0};
  const auto eps = [&](const Sommet& p) { return d[0] + d[1] * p[1] - d[2] * p[0]; };
  for (std::size_t i = 0; i < loi.poly.size(); ++i) {
    std::vector<Sommet> bande = polygone;
    if (i > 0) bande = Decouper(bande, [&](const Sommet& p) { return eps(p) - loi.debuts[i]; });
    if (i + 1 < loi.poly.size() && bande.size() >= 3)
      bande = Decouper(bande, [&](const Sommet& p) { return loi.debuts[i + 1] - eps(p); });
    for (std::size_t j = 1; j + 1 < bande.size(); ++j) {
      const Sommet& p0 = bande[0];
      const Sommet& p1 = bande[j];
      const Sommet& p2 = bande[j + 1];
      const double aire = 0.5 * ((p1[0] - p0[0]) * (p2[1] - p0[1]) - (p2[0] - p0[0]) * (p1[1] - p0[1]));
      const std::array<double, 3> fe = {eps(p0), eps(p1), eps(p2)};
      const std::array<double, 3> fy = {p0[0], p1[0], p2[0]};
      const std::array<double, 3> fz = {p0[1], p1[1], p2[1]};
      // The integral of e^p times the extra factors.
      const auto integrale = [&](int p, std::vector<std::array<double, 3>> autres) {
        for (int q = 0; q < p; ++q) autres.push_back(fe);
        return ProduitSurTriangle(autres, aire);
      };
      for (int p = 0; p <= 3; ++p) {
        const double a = loi.poly[i][static_cast<std::size_t>(p)];
        e[0] += a * integrale(p, {});
        e[1] += a * integrale(p, {fz});
        e[2] -= a * integrale(p, {fy});
        if (p == 0) continue;
        const double b = p * a;  // tangent modulus: sum of p a_p e^(p-1)
        k[0] += b * integrale(p - 1, {});
        k[1] += b * integrale(p - 1, {fz});
        k[2] += b * integrale(p - 1, {fz, fz});
        k[3] -= b * integrale(p - 1, {fy});
        k[4] -= b * integrale(p - 1, {fy, fz});
        k[5] += b * integrale(p - 1, {fy, fy});
      }
    }
  }
}

// A cubic law of three intervals, with jumps at both starts and every power
// present.
LoiCubique LoiEnTroisMorceaux() {
  return {{-1.0, -0.0005, 0.0015},
          {std::array<double, 4>{2.0, 3000.0, 1e5, 2e8}, {1.0, 20000.0, -4e6, 1e9}, {25.0, -100.0, 3e5, -5e7}}};
}

void CreerLoi(std::int32_t materiau, const LoiCubique& loi) {
  std::vector<std::vector<double>> table;
  for (const auto& p : loi.poly) table.push_back({p[0], p[1], p[2], p[3]});
  SC2_STATUT s;
  SC2_CREER_LOI(materiau, 1, loi.debuts, testing::Table(table), s);
  ASSERT_EQ(s.code, 0);
}

const std::vector<Efforts> PLANS_BIAXIAUX = {{0.0004, 0.006, 0.004},   // turned axes, both bounds crossed
                                             {-0.0002, -0.003, 0.007},  // turned, curvature mostly about z
                                             {0.0003, 0.008, 0.0},      // section axes
                                             {0.0005, 0.0, -0.009},     // turned by a right angle
                                             {0.002, 0.0, 0.0}};        // uniform, last interval

void ComparerAvecReference(const Efforts& e, const Raideur& k, const Efforts& er, const Raideur& kr, double echelle_e,
                           double echelle_k, const Efforts& d) {
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(e[i], er[i], 1e-11 * echelle_e) << "effort " << i << " plane " << d[0] << " " << d[1] << " " << d[2];
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(k[i], kr[i], 1e-11 * echelle_k) << "stiffness " << i << " plane " << d[0] << " " << d[1] << " "
                                                 << d[2];
}

// A non-convex L-shaped contour off the origin, bent about both axes, under
// a cubic law of three intervals: efforts and every stiffness term.
TEST_F(Integration, AnLShapeUnderACubicLawAgainstBandsOfTriangles) {
  const LoiCubique loi = LoiEnTroisMorceaux();
  CreerLoi(1, loi);
  const std::vector<Sommet> ele = {{-0.2, -0.2}, {0.4, -0.2}, {0.4, -0.05}, {-0.05, -0.05}, {-0.05, 0.3}, {-0.2, 0.3}};
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, Points(ele.begin(), ele.end()));
  ASSERT_EQ(sb.modele(1).code, 0);
  for (const Efforts& d : PLANS_BIAXIAUX) {
    Efforts e, er;
    Raideur k, kr;
    Integrer(1, d, e, k);
    ReferenceBandes(ele, loi, d, er, kr);
    ComparerAvecReference(e, k, er, kr, 30.0 * 0.1425, 30000.0 * 0.1425, d);
  }
}

// A circle of 96 sides off the origin under the parabola-rectangle law,
// whose tension part is zero, the parabola and the plateau.
TEST_F(Integration, ACircleUnderTheParabolaRectangleLawAgainstBandsOfTriangles) {
  const double f = 25.0, r = 0.3;
  testing::BetonParaboleRectangle(f);
  // Independently: 0 below 0, f (1 - (1 - e / 0.002)^2) up to 0.002, f above.
  const LoiCubique loi = {{-1.0, 0.0, 0.002},
                          {std::array<double, 4>{0, 0, 0, 0}, {0.0, f / 0.001, -f / 4e-6, 0.0}, {f, 0, 0, 0}}};
  std::vector<Sommet> cercle;
  const double pi = std::acos(-1.0);
  for (int i = 0; i < 96; ++i)
    cercle.push_back({0.05 + r * std::cos(2 * pi * i / 96), -0.02 + r * std::sin(2 * pi * i / 96)});
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, Points(cercle.begin(), cercle.end()));
  ASSERT_EQ(sb.modele(1).code, 0);
  for (const Efforts& d : std::vector<Efforts>{{0.001, 0.008, 0.005}, {0.0015, -0.004, 0.0}, {0.0, 0.0, 0.011}}) {
    Efforts e, er;
    Raideur k, kr;
    Integrer(1, d, e, k);
    ReferenceBandes(cercle, loi, d, er, kr);
    ComparerAvecReference(e, k, er, kr, f * pi * r * r, f / 0.001 * pi * r * r, d);
  }
}

// A triangle under sigma = E e: E times the plane over the area, first and
// second moments of the triangle, from the vertex formulas
// int y z dA = A/12 (sum y_i z_i + sum y_i sum z_i).
TEST_F(Integration, ATriangleUnderALinearLaw) {
  const double e_mod = 35000.0;
  Lineaire(1, e_mod);
  const double y[3] = {-0.25, 0.35, 0.05}, z[3] = {-0.1, 0.05, 0.45};
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, {{y[0], z[0]}, {y[1], z[1]}, {y[2], z[2]}});
  ASSERT_EQ(sb.modele(1).code, 0);
  const double a = 0.5 * ((y[1] - y[0]) * (z[2] - z[0]) - (y[2] - y[0]) * (z[1] - z[0]));
  ASSERT_GT(a, 0.0);
  const auto moment = [&](const double* u, const double* v) {
    return a / 12 * (u[0] * v[0] + u[1] * v[1] + u[2] * v[2] + (u[0] + u[1] + u[2]) * (v[0] + v[1] + v[2]));
  };
  const double sy = a * (y[0] + y[1] + y[2]) / 3, sz = a * (z[0] + z[1] + z[2]) / 3;
  const double iyy = moment(y, y), izz = moment(z, z), iyz = moment(y, z);
  for (const Efforts& d : PLANS_BIAXIAUX) {
    Efforts e;
    Raideur k;
    Integrer(1, d, e, k);
    const double echelle = e_mod * 0.01 * a;
    ExpectProche(e[0], e_mod * (d[0] * a + d[1] * sz - d[2] * sy), echelle, 1e-12, "N");
    ExpectProche(e[1], e_mod * (d[0] * sz + d[1] * izz - d[2] * iyz), echelle, 1e-12, "My");
    ExpectProche(e[2], -e_mod * (d[0] * sy + d[1] * iyz - d[2] * iyy), echelle, 1e-12, "Mz");
    const Raideur attendu = {e_mod * a, e_mod * sz, e_mod * izz, -e_mod * sy, -e_mod * iyz, e_mod * iyy};
    for (std::size_t i = 0; i < 6; ++i) ExpectProche(k[i], attendu[i], e_mod * a, 1e-12, "K");
  }
}

// A bent thin profile under the cubic law of three intervals, against the
// pieces cut by hand where the strain crosses a start, each integrated by
// the three-point Gauss rule (exact to degree 5).
TEST_F(Integration, AProfileUnderACubicLawAgainstPiecesCutByHand) {
  const LoiCubique loi = LoiEnTroisMorceaux();
  CreerLoi(1, loi);
  const double t = 0.012;
  const std::vector<Sommet> ligne = {{-0.3, -0.1}, {0.1, 0.25}, {0.4, 0.05}, {0.35, -0.2}};
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_PROFIL, 1, Points(ligne.begin(), ligne.end())).parametres(1, t, t);
  ASSERT_EQ(sb.modele(1).code, 0);
  const double xg[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)};
  const double wg[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  for (const Efforts& d : PLANS_BIAXIAUX) {
    const auto eps = [&](const Sommet& p) { return d[0] + d[1] * p[1] - d[2] * p[0]; };
    Efforts er = {0, 0, 0};
    Raideur kr = {0, 0, 0, 0, 0, 0};
    for (std::size_t j = 0; j + 1 < ligne.size(); ++j) {
      const Sommet a = ligne[j], b = ligne[j + 1];
      const double ea = eps(a), eb = eps(b);
      const double longueur = std::hypot(b[0] - a[0], b[1] - a[1]);
      // Cut parameters: 0, where the strain meets each start, 1.
      std::vector<double> coupes = {0.0, 1.0};
      for (std::size_t i = 1; i < loi.debuts.size(); ++i) {
        const double u = (loi.debuts[i] - ea) / (eb - ea);
        if (u > 0.0 && u < 1.0) coupes.push_back(u);
      }
      std::sort(coupes.begin(), coupes.end());
      for (std::size_t c = 0; c + 1 < coupes.size(); ++c) {
        const double u0 = coupes[c], u1 = coupes[c + 1];
        const double um = 0.5 * (u0 + u1);
        std::size_t i = 0;  // interval of the piece, from its middle
        for (std::size_t q = 1; q < loi.debuts.size(); ++q)
          if (ea + um * (eb - ea) >= loi.debuts[q]) i = q;
        for (int g = 0; g < 3; ++g) {
          const double u = um + 0.5 * (u1 - u0) * xg[g];
          const double w = t * longueur * 0.5 * (u1 - u0) * wg[g];
          const double yy = a[0] + u * (b[0] - a[0]), zz = a[1] + u * (b[1] - a[1]);
          const double e = ea + u * (eb - ea);
          const auto& p = loi.poly[i];
          const double sig = loi.sigma(i, e);
          const double mod = (3 * p[3] * e + 2 * p[2]) * e + p[1];
          er[0] += w * sig;
          er[1] += w * sig * zz;
          er[2] -= w * sig * yy;
          kr[0] += w * mod;
          kr[1] += w * mod * zz;
          kr[2] += w * mod * zz * zz;
          kr[3] -= w * mod * yy;
          kr[4] -= w * mod * yy * zz;
          kr[5] += w * mod * yy * yy;
        }
      }
    }
    Efforts e;
    Raideur k;
    Integrer(1, d, e, k);
    ComparerAvecReference(e, k, er, kr, 30.0 * t, 30000.0 * t, d);
  }
}

TEST_F(Integration, StiffnessLinesInTheDesignTrace) {
  Lineaire(1, 1000.0);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.0))
      .zone(5, ZONE_TYPE_NUAGE, 1, {{0.0, 0.0}, {1.0, 0.0}})
      .parametres(5, 0.5, 0.5)
      .remplissage(5, 0.5)
      .zone(6, ZONE_TYPE_PROFIL, 1, {{0.0, 0.0}, {2.0, 0.0}})
      .parametres(6, 0.25, 0.25);
  ASSERT_EQ(sb.modele(1).code, 0);
  StringChannel& trace = units().open_string(UNIT_TRACE);
  engine().SC2_TRACE_UNITE = UNIT_TRACE;
  engine().SC2_TRACE_ACTIVE = true;
  Efforts e;
  Raideur k[3];
  for (std::int32_t rang = 1; rang <= 3; ++rang) Integrer(rang, {0.0, 0.0, 0.0}, e, k[rang - 1]);
  EXPECT_NEAR(k[0][2], 1000.0 / 12, 1e-12);
  EXPECT_EQ(k[1][0], 1000.0);
  EXPECT_NEAR(k[2][5], 0.25 * 1000.0 * 8.0 / 3.0, 1e-12);
  // Without the stiffness nothing is written.
  const ZONE_CALCUL& entree = section_model().entree(1);
  LOC_EFFORTS(LOC_PREPARE_GLOBAL_MERE(entree, {0.0, 0.0, 0.0}), entree, e, nullptr, true);
  engine().SC2_TRACE_ACTIVE = false;
  Integrer(1, {0.0, 0.0, 0.0}, e, k[0]);
  // The cloud's line shows its terms times its fill coefficient.
  const std::string attendu =
      " " + std::string("          Matrice contour  : ") + fmt::list_double(1000.0) + fmt::list_double(k[0][2]) +
      fmt::list_double(k[0][5]) + "\n" + " " + "          Matrice semis    :" + fmt::list_double(500.0) +
      fmt::list_double(0.0) + fmt::list_double(250.0) + fmt::list_int(5) + fmt::list_int(1004) + "\n" + " " +
      "          Matrice profil   :" + fmt::list_double(500.0) + fmt::list_double(0.0) + fmt::list_double(k[2][5]) +
      fmt::list_int(6) + fmt::list_int(1003) + "\n";
  EXPECT_EQ(trace.text(), attendu);
  units().close(UNIT_TRACE);
}

}  // namespace
}  // namespace kvo::integration_test
