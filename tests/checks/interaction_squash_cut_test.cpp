// The My-Mz cuts of a beam 0.30 x 0.50 near its squash load, as the INTE
// block computes them, against their boundary found independently of the
// engine: C30/37 (fcd = 30 / 1.5 = 20 MPa, parabola-rectangle at 2 and 3.5
// per mille), three bars of 20 mm at z = -0.2 and two of 12 mm at z = 0.2,
// B500 confined (fyd = 500 / 1.15 = 434.78 MPa on a horizontal plateau, E
// 200000, carrying compression). Its squash load is 0.15 x 20 + 1168.67
// mm2 x 434.78 MPa = 3.50812 MN: under N = 3.50 and 3.45 the cut is a small
// ring left of the Mz axis, whose side facing the origin is the greatest My
// that N leaves. By hand under N = 3.50 at Mz = 0: the top fibre at 3.5 per
// mille, the concrete all but a sliver at the bottom (7 mm, 1.6E-6 MN) on
// its plateau (3.0000 MN at z = 0), the top bars yielded (226.19 mm2 x
// 434.78 = 0.098346 MN at z = 0.2) and the bottom bars carrying the rest,
// 3.5 - 3.0 - 0.098346 = 0.401654 MN, at 0.401654 / 942.48 mm2 = 426.17 MPa
// (2.1308 per mille, below fyd / E = 2.1739): My = 0.2 x 0.098346 - 0.2 x
// 0.401654 = -0.0606616 MN.m (-0.0606617 with the sliver).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/interaction_record.h"
#include "checks/interaction_test_support.h"
#include "engine/engine.h"
#include "engine/support/exact_integration.h"

namespace kvo {
namespace {

using testing::InteractionRun;

constexpr const char* kPoutreEcrasement =
    "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
    "MATE ACIE HA TITR 'B500' FYK 500 CONF OUI FIN_MATE\n"
    "SECT P TITR 'P' CONT B TITR 'B' MATE B30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
    " FERR I TITR 'I' MATE HA DIAM 20 POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN "
    "FIN_FERR\n"
    " FERR S TITR 'S' MATE HA DIAM 12 POIN NUME 4 Y -0.1 Z 0.2 NUME 5 Y 0.1 Z 0.2 FIN_POIN FIN_FERR\n"
    "FIN_CONT FIN_SECT\n"
    "FIN_\n";

// The laws of the data as closed formulas: the concrete's design strength
// fck / 1.5, the steel's fyk / 1.15 (both factors single-precision data).
const double FCD = 30.0 / double(1.5f);
const double FYD = 500.0 / double(1.15f);
constexpr double ES = 200000.0;
constexpr double EPS_C2 = 0.002;
constexpr double EPS_CU2 = 0.0035;

double SigmaBeton(double e) {
  if (e <= 0.0) return 0.0;
  if (e >= EPS_C2) return FCD;
  const double r = 1.0 - e / EPS_C2;
  return FCD * (1.0 - r * r);
}

struct Barre {
  double y, z, aire;
};

const std::vector<Barre>& Barres() {
  static const std::vector<Barre> barres = [] {
    const double a20 = std::numbers::pi * 0.01 * 0.01;
    const double a12 = std::numbers::pi * 0.006 * 0.006;
    return std::vector<Barre>{{-0.1, -0.2, a20}, {0.0, -0.2, a20}, {0.1, -0.2, a20}, {-0.1, 0.2, a12}, {0.1, 0.2, a12}};
  }();
  return barres;
}

// The efforts of the plane d (strain d0 + d1 z - d2 y) by the tests' own
// integration: the concrete rectangle cut into strips along the strain
// gradient, the bars point by point (no hole in the concrete).
testing::Efforts EffortsExacts(const testing::Plan& d) {
  testing::Efforts e = {0.0, 0.0, 0.0};
  testing::AjouterPolygone(testing::RectangleCentre(0.30, 0.50), d, SigmaBeton, {0.0, EPS_C2}, e);
  for (const Barre& b : Barres()) {
    const double s = std::clamp(ES * (d[0] + d[1] * b.z - d[2] * b.y), -FYD, FYD) * b.aire;
    e[0] += s;
    e[1] += s * b.z;
    e[2] -= s * b.y;
  }
  return e;
}

// The plane of direction (cos a, sin a cos phi / 0.25, sin a sin phi /
// 0.15) scaled to the concrete's bound at its most compressed corner.
testing::Plan PlanUltime(double a, double phi) {
  testing::Plan d = {std::cos(a), std::sin(a) * std::cos(phi) / 0.25, std::sin(a) * std::sin(phi) / 0.15};
  double haute = -std::numeric_limits<double>::infinity();
  for (const double y : {-0.15, 0.15})
    for (const double z : {-0.25, 0.25}) haute = std::max(haute, d[0] + d[1] * z - d[2] * y);
  for (double& v : d) v *= EPS_CU2 / haute;
  return d;
}

// The boundary of the cut at N = n0 as (My, Mz) points: for each direction
// phi of the curvature, from phi0 over m steps to phi1, the ultimate plane
// of that direction that carries n0, by bisection on its tilt from the
// uniform compression (N = the squash load) towards the tension.
std::vector<std::array<double, 2>> BordNFixe(double n0, int m, double phi0, double phi1) {
  std::vector<std::array<double, 2>> bord;
  for (int i = 0; i <= m; ++i) {
    const double phi = phi0 + (phi1 - phi0) * i / m;
    double a = 0.0, b = std::numbers::pi / 2.0;
    for (int k = 0; k < 60; ++k) {
      const double c = (a + b) / 2.0;
      (EffortsExacts(PlanUltime(c, phi))[0] > n0 ? a : b) = c;
    }
    const testing::Efforts e = EffortsExacts(PlanUltime((a + b) / 2.0, phi));
    bord.push_back({e[1], e[2]});
  }
  return bord;
}

// Distance from p to the segment [a, b], coordinates divided by the extents.
double DistanceSegment(const std::array<double, 2>& p, const std::array<double, 2>& a, const std::array<double, 2>& b,
                       const std::array<double, 2>& etendue) {
  const double ax = a[0] / etendue[0], ay = a[1] / etendue[1];
  const double vx = b[0] / etendue[0] - ax, vy = b[1] / etendue[1] - ay;
  const double px = p[0] / etendue[0] - ax, py = p[1] / etendue[1] - ay;
  const double l2 = vx * vx + vy * vy;
  const double t = l2 > 0.0 ? std::clamp((px * vx + py * vy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * vx, py - t * vy);
}

// The distance from p to the closed polyline, coordinates divided by the
// extents, negative when p lies inside it.
double DistanceSignee(const std::array<double, 2>& p, const std::vector<std::array<double, 2>>& ligne,
                      const std::array<double, 2>& etendue) {
  double d = std::numeric_limits<double>::infinity();
  bool dedans = false;
  for (std::size_t j = 0; j < ligne.size(); ++j) {
    const std::array<double, 2>& a = ligne[j];
    const std::array<double, 2>& b = ligne[(j + 1) % ligne.size()];
    d = std::min(d, DistanceSegment(p, a, b, etendue));
    if ((a[1] > p[1]) != (b[1] > p[1]) && p[0] < a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
      dedans = !dedans;
  }
  return dedans ? -d : d;
}

class InteractionSquashCut : public testing::NoteFolderTest {
 protected:
  void TearDown() override {
    run_.reset();
    testing::NoteFolderTest::TearDown();
  }
  std::unique_ptr<InteractionRun> run_;
};

// Each point of the cut's 100 lies beyond the boundary swept independently
// by at most 2E-5 of the cut's extent on each axis (the distance to the
// boundary, each axis divided by its extent), and short of it by at most
// 2E-4 of that extent; the side facing the origin stands at the hand value
// under N = 3.50. The justification's judge refuses the data case's A1 (My
// -0.060656, 5.7E-6 beyond that side) and balances A2 on it.
TEST_F(InteractionSquashCut, TheCutStandsOnItsBoundaryAndTheJudgeAgrees) {
  run_ = std::make_unique<InteractionRun>(kPoutreEcrasement);
  ASSERT_FALSE(run_->blocks()) << run_->console();
  const testing::NumerosMoteur numeros = testing::preparer_section("P", "EXPLOITATION_SERVICE", "ELU_DURABLE");
  const auto equilibre = [&](double n, double my, double mz) {
    std::array<double, 3> efforts = {n, my, mz};
    std::array<double, 3> deformee = {0.0, 0.0, 0.0};
    SC2_STATUT verdict;
    SC2_SOLLICITER_SECTION(true, numeros.section, numeros.etat_limite, efforts, deformee, verdict);
    return verdict.code == 0;
  };
  EXPECT_FALSE(equilibre(3.5, -0.060656, 0.0));
  EXPECT_TRUE(equilibre(3.5, -0.0606617, 0.0));

  std::ostringstream bilan;
  for (const double n0 : {3.50, 3.45}) {
    const PlanInteraction plan = KVO_PLAN_INTERACTION("N");
    DiagramTable xy(2, 100);
    SC2_STATUT s;
    SC2_DIAGRAMME_INTERACTION(true, numeros.section, numeros.etat_limite, plan.MAT_PLAN, n0, xy, s);
    ASSERT_EQ(s.code, 0) << n0;
    std::vector<std::array<double, 2>> polygone;
    for (std::int32_t j = 0; j < 100; ++j) polygone.push_back({xy(0, j), xy(1, j)});
    std::array<double, 2> bas = polygone[0], haut = polygone[0];
    for (const auto& p : polygone)
      for (std::size_t k = 0; k < 2; ++k) {
        bas[k] = std::min(bas[k], p[k]);
        haut[k] = std::max(haut[k], p[k]);
      }
    const std::array<double, 2> etendue = {haut[0] - bas[0], haut[1] - bas[1]};
    const int m = 1000;
    const double pas = 2.0 * std::numbers::pi / m;
    const std::vector<std::array<double, 2>> bord = BordNFixe(n0, m - 1, 0.0, 2.0 * std::numbers::pi - pas);
    double au_dela = 0.0, en_deca = 0.0;
    for (std::size_t j = 0; j < polygone.size(); ++j) {
      // Inside or out by the whole swept boundary; how far by that boundary
      // swept again finely between the curvatures about its point nearest
      // (its chords stand inside the boundary by their sagitta).
      std::size_t proche = 0;
      for (std::size_t i = 0; i < bord.size(); ++i)
        if (std::hypot((bord[i][0] - polygone[j][0]) / etendue[0], (bord[i][1] - polygone[j][1]) / etendue[1]) <
            std::hypot((bord[proche][0] - polygone[j][0]) / etendue[0],
                       (bord[proche][1] - polygone[j][1]) / etendue[1]))
          proche = i;
      const double phi = pas * static_cast<double>(proche);
      const std::vector<std::array<double, 2>> fin = BordNFixe(n0, 20, phi - 2.0 * pas, phi + 2.0 * pas);
      double d = std::numeric_limits<double>::infinity();
      for (std::size_t i = 0; i + 1 < fin.size(); ++i) d = std::min(d, DistanceSegment(polygone[j], fin[i], fin[i + 1], etendue));
      if (DistanceSignee(polygone[j], bord, etendue) < 0.0) d = -d;
      au_dela = std::max(au_dela, d);
      en_deca = std::max(en_deca, -d);
      EXPECT_LE(d, 2e-5) << "N = " << n0 << " point " << j << " (" << polygone[j][0] << ", " << polygone[j][1] << ")";
      EXPECT_GE(d, -2e-4) << "N = " << n0 << " point " << j << " (" << polygone[j][0] << ", " << polygone[j][1]
                          << ")";
    }
    bilan << "N = " << n0 << ": extent " << etendue[0] << " x " << etendue[1] << ", farthest beyond " << au_dela
          << ", farthest short " << en_deca << "\n";
    // The side facing the origin where it crosses Mz = 0: the hand value.
    if (n0 == 3.50)
      for (std::size_t j = 0; j < polygone.size(); ++j) {
        const auto& a = polygone[j];
        const auto& b = polygone[(j + 1) % polygone.size()];
        if (a[0] < (bas[0] + haut[0]) / 2.0 || (a[1] > 0.0) == (b[1] > 0.0)) continue;
        const double my = a[0] + (b[0] - a[0]) * (0.0 - a[1]) / (b[1] - a[1]);
        EXPECT_NEAR(my, -0.0606617, 2e-5 * etendue[0]);
        bilan << "N = 3.5: My at Mz = 0 " << my << "\n";
      }
  }
  std::printf("%s", bilan.str().c_str());
}

}  // namespace
}  // namespace kvo
