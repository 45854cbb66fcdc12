#include "engine/integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/channel.h"
#include "core/format.h"
#include "engine/curved_law_builders.h"
#include "engine/law_builders.h"
#include "engine/law_interface.h"
#include "mechanics_test_support.h"

namespace kvo {
namespace {

using testing::Boite;
using testing::BruteForce;
using testing::Points;
using testing::RectangleCentre;
using testing::SectionBuilder;

using Efforts = std::array<double, 3>;
using Raideur = std::array<double, 6>;

class Integration : public testing::MechanicsFixture {
 protected:
  // Integrates the entry of rank `rang` with its own law and matter.
  void Integrer(std::int32_t rang, const Efforts& plan, Efforts& e, Raideur& k) {
    const ZONE_CALCUL& entree = eff_contexte().entree(rang);
    LOC_PREPARE_GLOBAL_MERE(entree, plan);
    LOC_EFFORTS(entree, e, &k, true);
  }
  void Lineaire(std::int32_t materiau, double module) {
    SC2_STATUT s;
    SC2_LOI_LIN_BILIN(materiau, 1, LOI_LINEAIRE, module, std::nullopt, std::nullopt, std::nullopt, s);
    ASSERT_EQ(s.code, 0);
  }
};

void ExpectProche(double calcule, double attendu, double echelle, double tolerance, const char* quoi) {
  EXPECT_NEAR(calcule, attendu, tolerance * echelle) << quoi;
}

TEST_F(Integration, ARectangleUnderALinearLaw) {
  const double e_mod = 30000.0, b = 0.3, h = 0.5, e0 = 0.001;
  Lineaire(1, e_mod);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(b, h));
  ASSERT_EQ(sb.modele(1).code, 0);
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
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, s);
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
    const ZONE_CALCUL& entree = eff_contexte().entree(rang);
    LOC_PREPARE_GLOBAL_MERE(entree, plan);
    double y1 = entree.YZ_POINTS[0], z1 = entree.YZ_POINTS[1];
    std::int32_t r = LOC_INTERVALLE(LOC_DEFORMATION_POINT(y1, z1));
    std::int32_t compteur = 1;
    std::vector<std::array<double, 3>> morceaux;  // interval, start strain, change
    while (compteur < 2) {
      double y2 = entree.YZ_POINTS[2], z2 = entree.YZ_POINTS[3];
      std::int32_t rs = 0;
      double e = 0, d = 0, dy = 0, dz = 0;
      LOC_NOUVEAU_POINT(y1, z1, r, compteur, y2, z2, rs, e, d, dy, dz);
      morceaux.push_back({static_cast<double>(r), e, d});
      y1 = y2;
      z1 = z2;
      r = rs;
    }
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
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, s);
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
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, f, 0.002, 0.0035, s);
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

TEST_F(Integration, ATSectionAgainstABruteForceIntegration) {
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, s);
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
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(b, h));
  ASSERT_EQ(sb.modele(1).code, 0);
  const double exact = e_mod * 1e-9 * h * b * b * b / 12;
  Efforts e;
  Raideur k;
  Integrer(1, {0.001, 0.002, 1e-9}, e, k);
  EXPECT_NEAR(e[2], exact, 1e-6 * exact);
  Integrer(1, {0.001, 0.002, 0.5e-9}, e, k);
  EXPECT_NEAR(e[2], 1.5 * exact / 2, 1e-6 * exact);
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
  const ZONE_CALCUL& entree = eff_contexte().entree(1);
  LOC_EFFORTS(entree, e, nullptr, true);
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
}  // namespace kvo
