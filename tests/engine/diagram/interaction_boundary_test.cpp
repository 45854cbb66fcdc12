// The interaction diagram against the boundary swept directly: the efforts
// of the ultimate strain planes that bend about y (Mz = 0 on these sections,
// all symmetric about the z axis), integrated independently of the engine.
// Every polygon point lies on that boundary, no part of that boundary is
// farther from the polygon than a chord's sagitta, and the polygon reaches
// both extremes of N.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <limits>

#include "core/channel.h"
#include "engine/diagram/interaction_diagram.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/support/diagram_planes.h"
#include "engine/support/exact_sections.h"
#include "engine/diagram/slender_wall_property.h"
#include "support/sweep_sample.h"

namespace kvo {
namespace {

using testing::Efforts;
using testing::Permutation;
using testing::Plan;
using testing::SectionExacte;

// x = My, y = N, Mz held.
DiagramTable PlanMzFixe() { return Permutation(1, 0, 2); }

// x = My, y = Mz, N held.
DiagramTable PlanNFixe() { return Permutation(1, 2, 0); }

// The boundary of the cut through the moment `composante` (1 My, 2 Mz) and N
// as (M, N) points: ultimate planes with that curvature alone, on a fine
// sweep of the directions of (D[0], D[composante]), held besides by the
// bound `taille` on the plane's size (none by default). On a section
// symmetric about the other axis their other moment is zero.
std::vector<std::array<double, 2>> Balayage(const SectionExacte& s, int n, std::size_t composante = 1,
                                            double taille = std::numeric_limits<double>::infinity()) {
  const double h = s.DemiEtendue()[composante == 1 ? 1 : 0];
  std::vector<std::array<double, 2>> bord;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n;
    Plan d = {0.01 * std::cos(a), 0.0, 0.0};
    d[composante] = 0.01 * std::sin(a) / h;
    const double l = std::min(s.FacteurUltime(d), taille / std::hypot(d[0], d[1], d[2]));
    for (double& v : d) v *= l;
    const Efforts e = s.EffortsExacts(d);
    bord.push_back({e[composante], e[0]});
  }
  return bord;
}

// Distance from p to the segment [a, b], coordinates divided by the extents.
double DistanceSegment(const std::array<double, 2>& p, const std::array<double, 2>& a, const std::array<double, 2>& b,
                       const std::array<double, 2>& etendue) {
  const double ax = a[0] / etendue[0], ay = a[1] / etendue[1];
  const double bx = b[0] / etendue[0], by = b[1] / etendue[1];
  const double px = p[0] / etendue[0], py = p[1] / etendue[1];
  const double vx = bx - ax, vy = by - ay;
  const double l2 = vx * vx + vy * vy;
  const double t = l2 > 0.0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// Largest distance from the points of one closed polyline to the other.
double Ecart(const std::vector<std::array<double, 2>>& points, const std::vector<std::array<double, 2>>& ligne,
             const std::array<double, 2>& etendue) {
  double pire = 0.0;
  for (const auto& p : points) {
    double d = 1e300;
    for (std::size_t j = 0; j < ligne.size(); ++j)
      d = std::min(d, DistanceSegment(p, ligne[j], ligne[(j + 1) % ligne.size()], etendue));
    pire = std::max(pire, d);
  }
  return pire;
}

// The distance from p to the closed polyline, coordinates divided by the
// extents, negative when p lies inside it.
double DistanceSignee(const std::array<double, 2>& p, const std::vector<std::array<double, 2>>& ligne,
                      const std::array<double, 2>& etendue) {
  double d = 1e300;
  bool dedans = false;
  for (std::size_t j = 0; j < ligne.size(); ++j) {
    const std::array<double, 2>& a = ligne[j];
    const std::array<double, 2>& b = ligne[(j + 1) % ligne.size()];
    d = std::min(d, DistanceSegment(p, a, b, etendue));
    // Crossings of the half-line from p towards +x.
    if ((a[1] > p[1]) != (b[1] > p[1]) && p[0] < a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
      dedans = !dedans;
  }
  return dedans ? -d : d;
}

class InteractionBoundary : public testing::MechanicsFixture {};

TEST_F(InteractionBoundary, ThePolygonFollowsTheSweptBoundaryAndReachesTheExtremesOfN) {
  std::ostringstream bilan;
  for (const SectionExacte& section : testing::SectionsDeControle()) {
    engine_reset();
    GBD_SECT& sect = section.Construire();
    const std::vector<std::array<double, 2>> bord = Balayage(section, 4000);
    double n_min = 1e300, n_max = -1e300, my_min = 1e300, my_max = -1e300;
    for (const auto& p : bord) {
      n_min = std::min(n_min, p[1]);
      n_max = std::max(n_max, p[1]);
      my_min = std::min(my_min, p[0]);
      my_max = std::max(my_max, p[0]);
    }
    const std::array<double, 2> etendue = {my_max - my_min, n_max - n_min};

    DiagramSearch r;
    DiagramTable xy(2, 100);
    SC2_STATUT s;
    r.DGI_INTERACTION(true, sect, 1, PlanMzFixe(), 0.0, xy, s);
    ASSERT_EQ(s.code, 0) << section.nom;
    std::vector<std::array<double, 2>> polygone;
    double y_min = 1e300, y_max = -1e300;
    for (std::int32_t j = 0; j < 100; ++j) {
      polygone.push_back({xy(0, j), xy(1, j)});
      y_min = std::min(y_min, xy(1, j));
      y_max = std::max(y_max, xy(1, j));
    }
    const double sur_le_bord = Ecart(polygone, bord, etendue);
    const double bord_couvert = Ecart(bord, polygone, etendue);
    EXPECT_LE(sur_le_bord, 0.003) << section.nom;
    // The other way round only the chords between neighbouring points stand
    // off the boundary, by their sagitta at its sharpest bends.
    EXPECT_LE(bord_couvert, 0.01) << section.nom;
    EXPECT_NEAR(y_max, n_max, 0.001 * etendue[1]) << section.nom;
    EXPECT_NEAR(y_min, n_min, 0.001 * etendue[1]) << section.nom;
    bilan << section.nom << ": points off the boundary " << sur_le_bord << ", boundary off the polygon "
          << bord_couvert << ", N max " << y_max << " (" << n_max << "), N min " << y_min << " (" << n_min
          << "), inside tests " << r.NBRE_TESTS << "\n";
  }
  std::printf("%s", bilan.str().c_str());
}

// Cuts at N fixed near either end of the reference rectangle's range of N
// still have a diagram: 0.9 times the tension and the compression capacity.
TEST_F(InteractionBoundary, CutsNearTheExtremesOfNAreNotEmpty) {
  const SectionExacte section = testing::RectangleExact();
  double aire_acier = 0.0;
  for (const auto& b : section.barres) aire_acier += b.aire;
  // Hand values: all the steel yielded in tension; the concrete block and
  // the steel both at their plateau in compression (no hole for the bars).
  const double traction = -aire_acier * testing::FYD;
  const double compression = testing::FCD * 0.30 * 0.50 + aire_acier * testing::FYD;
  for (const double n : {0.9 * traction, 0.9 * compression}) {
    engine_reset();
    DiagramSearch r;
    DiagramTable xy(2, 100);
    SC2_STATUT s;
    r.DGI_INTERACTION(true, section.Construire(), 1, PlanNFixe(), n, xy, s);
    EXPECT_EQ(s.code, 0) << n;
    double aire = 0.0;
    for (std::int32_t j = 0; j < 100; ++j) {
      const std::int32_t m = (j + 1) % 100;
      aire += xy(0, j) * xy(1, m) - xy(0, m) * xy(1, j);
    }
    EXPECT_GT(aire, 0.0) << n;
  }
}

// The boundary of the cut at N = n0 as (My, Mz) points: for each direction
// of the curvature, on a sweep of `m` of them from `phi0` to `phi1`, the
// ultimate plane of that curvature that carries n0, found by bisection
// along the ultimate planes from the uniform compression to the uniform
// tension, whose N falls along the way.
std::vector<std::array<double, 2>> BalayageNFixe(const SectionExacte& s, double n0, int m, double phi0, double phi1) {
  const std::array<double, 2> h = s.DemiEtendue();
  std::vector<std::array<double, 2>> bord;
  for (int i = 0; i < m; ++i) {
    const double phi = phi0 + (phi1 - phi0) * i / m;
    const auto ultime = [&](double a) {
      Plan d = {0.01 * std::cos(a), 0.01 * std::sin(a) * std::cos(phi) / h[1], 0.01 * std::sin(a) * std::sin(phi) / h[0]};
      const double l = s.FacteurUltime(d);
      for (double& v : d) v *= l;
      return s.EffortsExacts(d);
    };
    double a = 0.0, b = std::numbers::pi;
    for (int k = 0; k < 60; ++k) {
      const double c = (a + b) / 2.0;
      (ultime(c)[0] > n0 ? a : b) = c;
    }
    const Efforts e = ultime((a + b) / 2.0);
    bord.push_back({e[1], e[2]});
  }
  return bord;
}

// Where the line of the multiples s·p of the point p crosses the closed
// polyline nearest to s = 1: that s, the index of the crossed edge, the
// sign of its outward normal along p (the polyline counter-clockwise) and
// the sine of the angle between the edge and the line; s = NaN where the
// line crosses none.
struct Croisement {
  double s = std::numeric_limits<double>::quiet_NaN();
  std::size_t arete = 0;
  double sens = 0.0;
  double sinus = 0.0;
};
Croisement CroiserRayon(const std::array<double, 2>& p, const std::vector<std::array<double, 2>>& ligne, bool fermee) {
  Croisement c;
  const std::size_t n = fermee ? ligne.size() : ligne.size() - 1;
  for (std::size_t j = 0; j < n; ++j) {
    const auto& a = ligne[j];
    const auto& b = ligne[(j + 1) % ligne.size()];
    const double ux = b[0] - a[0], uy = b[1] - a[1];
    const double den = ux * p[1] - uy * p[0];
    if (den == 0.0) continue;
    const double t = -(a[0] * p[1] - a[1] * p[0]) / den;
    if (t < 0.0 || t > 1.0) continue;
    const double s = ((a[0] + t * ux) * p[0] + (a[1] + t * uy) * p[1]) / (p[0] * p[0] + p[1] * p[1]);
    if (std::isnan(c.s) || std::abs(s - 1.0) < std::abs(c.s - 1.0)) {
      c.s = s;
      c.arete = j;
      // Outward normal of a counter-clockwise edge: (uy, -ux).
      c.sens = uy * p[0] - ux * p[1] > 0.0 ? 1.0 : -1.0;
      c.sinus = std::abs(den) / std::hypot(ux, uy) / std::hypot(p[0], p[1]);
    }
  }
  return c;
}

// Cuts at N held near a capacity of the section, whose diagram leaves the
// origin of the cut outside: part of their boundary faces the origin, and
// scaling a point of that part up moves it into the diagram. The beam with
// all its bars on one side, as the data case of the beam's extremes, and
// the reference rectangle: under 0.9 times their tension capacity, where
// the bars are all yielded, and under 0.995 times their squash load, where
// the concrete is on its plateau too. Each polygon goes round once a point
// inside, and the justification's search from the zero plane balances each
// point moved into the diagram along the polygon's normal by 1E-4 of
// itself and refuses it moved out by 2E-4: a point that the check of the
// justification carried 0.25 % into the diagram (scaled about the origin,
// balanced at 1.00008 of itself and at every widening step up to 1.00248,
// where scaling up moves into the diagram) was no boundary point.
// Under tension the boundary is swept directly (the ultimate planes that
// carry N, refined about the edge that the point's ray from the origin
// crosses): every point lies beyond it by at most 2E-5 of itself across it
// and short of it by at most 2E-4 along that ray. By hand, the beam's cut
// at Mz = 0: with all the bars yielded in tension (As fyd = 3 x 4.9087e-4
// x 434.78 = 0.64027 MN) the concrete carries C = 0.1 As fyd = 0.064027
// MN. My is least with that block at the bottom fibre at 3.5 per mille
// (depth x = C / (17/21 x 17 x 0.30) = 0.015508, centroid 99/238 x =
// 0.0064509 above the fibre, the bars then at -7.8 per mille): My = 0.2 As
// fyd - C (0.25 - 0.0064509) = 0.128054 - 0.015594 = 0.112460 MN.m, the
// point of the polygon on the side facing the origin.
TEST_F(InteractionBoundary, CutsThatLeaveTheOriginOutsideHaveTheirPointsOnTheBoundary) {
  SectionExacte poutre;
  poutre.nom = "poutre, barres d'un cote";
  poutre.contour = testing::RectangleCentre(0.30, 0.50);
  poutre.polygones = {poutre.contour};
  for (const double y : {-0.1, 0.0, 0.1}) poutre.barres.push_back({y, -0.20, testing::AireBarre(25.0)});
  const auto aire = [](const SectionExacte& s) {
    double a = 0.0;
    for (const auto& b : s.barres) a += b.aire;
    return a;
  };
  const SectionExacte rectangle = testing::RectangleExact();
  struct Coupe {
    SectionExacte section;
    double n0;
    bool balayee;
  };
  std::vector<Coupe> toutes;
  for (const SectionExacte& s : {poutre, rectangle}) {
    toutes.push_back({s, -0.9 * aire(s) * testing::FYD, true});
    toutes.push_back({s, 0.995 * (testing::FCD * 0.15 + aire(s) * testing::FYD), false});
  }
  // The sanitizer build checks one cut of each section, the beam's in
  // tension and the rectangle's in compression; the program of the sweeps
  // all four.
  const std::vector<Coupe> coupes =
      testing::echantillon<Coupe>(toutes, 2, [](const Coupe& c) { return c.section.nom; });
  testing::dire_echantillon("cuts leaving the origin outside", coupes.size(), toutes.size());
  std::ostringstream bilan;
  for (const Coupe& c : coupes) {
    engine_reset();
    GBD_SECT& sect = c.section.Construire();
    const std::string nom = c.section.nom + " sous N = " + std::to_string(c.n0);
    DiagramSearch r;
    DiagramTable xy(2, 100);
    SC2_STATUT s;
    r.DGI_INTERACTION(true, sect, 1, PlanNFixe(), c.n0, xy, s);
    ASSERT_EQ(s.code, 0) << nom;
    std::vector<std::array<double, 2>> polygone;
    for (std::int32_t j = 0; j < 100; ++j) polygone.push_back({xy(0, j), xy(1, j)});
    const auto [bas, haut] = testing::Bornes(polygone);
    // Both sections are symmetric about the z axis: the middle of the
    // extent in My at Mz = 0 lies inside.
    EXPECT_NEAR(testing::Tours(polygone, {(bas[0] + haut[0]) / 2.0, 0.0}), 1.0, 1e-9) << nom;
    EXPECT_GT(bas[0], 0.0 > c.n0 ? 0.0 : -1e300) << nom;
    EXPECT_LT(haut[0], 0.0 > c.n0 ? 1e300 : 0.0) << nom;
    const auto equilibre = [&](const std::array<double, 2>& p) {
      const std::array<double, 3> efforts = {c.n0, p[0], p[1]};
      std::array<double, 3> plan = {0.0, 0.0, 0.0};
      SC2_STATUT verdict;
      EFF_SOLLICITER_SECTION(true, efforts, plan, verdict);
      return verdict.code == 0;
    };
    const int m = 720;
    const std::vector<std::array<double, 2>> bord =
        c.balayee ? BalayageNFixe(c.section, c.n0, m, 0.0, 2.0 * std::numbers::pi) : std::vector<std::array<double, 2>>{};
    double au_dela = 0.0, en_deca = 0.0;
    std::size_t face_origine = 0;
    for (std::size_t j = 0; j < polygone.size(); ++j) {
      const auto& p = polygone[j];
      const std::string point = nom + " point " + std::to_string(j) + " (" + std::to_string(p[0]) + ", " +
                                std::to_string(p[1]) + ")";
      // The outward normal at the point: that of the chord between its
      // neighbours on the counter-clockwise polygon, at the scale of the
      // point's distance from the origin.
      const auto& a = polygone[(j + polygone.size() - 1) % polygone.size()];
      const auto& b = polygone[(j + 1) % polygone.size()];
      const double l = std::hypot(b[0] - a[0], b[1] - a[1]) / std::hypot(p[0], p[1]);
      const std::array<double, 2> n = {(b[1] - a[1]) / l, -(b[0] - a[0]) / l};
      face_origine += n[0] * p[0] + n[1] * p[1] < 0.0;
      EXPECT_TRUE(equilibre({p[0] - 1e-4 * n[0], p[1] - 1e-4 * n[1]})) << point;
      EXPECT_FALSE(equilibre({p[0] + 2e-4 * n[0], p[1] + 2e-4 * n[1]})) << point;
      if (!c.balayee) continue;
      Croisement x = CroiserRayon(p, bord, true);
      ASSERT_FALSE(std::isnan(x.s)) << point;
      // The sweep refined between the curvatures about the edge crossed.
      const double pas = 2.0 * std::numbers::pi / m;
      const double phi0 = (static_cast<double>(x.arete) - 1.0) * pas;
      const Croisement fin = CroiserRayon(p, BalayageNFixe(c.section, c.n0, 200, phi0, phi0 + 3.0 * pas), false);
      if (!std::isnan(fin.s)) x = {fin.s, x.arete, fin.sens, fin.sinus};
      // Beyond the boundary along the ray: s < 1 where the boundary faces
      // away from the origin, s > 1 where it faces it.
      const double ecart = (1.0 - x.s) * x.sens;
      au_dela = std::max(au_dela, ecart * x.sinus);
      en_deca = std::max(en_deca, -ecart);
      EXPECT_LE(ecart * x.sinus, 2e-5) << point;
      EXPECT_GE(ecart, -2e-4) << point;
    }
    EXPECT_GT(face_origine, 10u) << nom;
    bilan << nom << ": points facing the origin " << face_origine << ", inside tests " << r.NBRE_TESTS;
    if (c.balayee) bilan << ", farthest beyond " << au_dela << ", farthest short " << en_deca;
    bilan << "\n";
  }
  std::printf("%s", bilan.str().c_str());
}

// The trace never moves a point. The reference rectangle's cut at 0.9 times
// its tension capacity has points whose rays meet the boundary of the
// strain bounds where the laws plateau, checked against the justification's
// search from the zero plane: the same polygon to the bit with the trace
// written and without it, and the trace holds the inside tests' searches
// while the checks write nothing, not even their failures (every failure line
// follows a search the trace opened).
TEST_F(InteractionBoundary, TheTraceMovesNoPointAndHoldsNoLineOfTheChecks) {
  const SectionExacte section = testing::RectangleExact();
  double aire_acier = 0.0;
  for (const auto& b : section.barres) aire_acier += b.aire;
  const double n = -0.9 * aire_acier * testing::FYD;
  std::vector<double> sans_trace;
  std::string texte;
  for (const bool tracer : {false, true}) {
    engine_reset();
    GBD_SECT& sect = section.Construire();
    StringChannel* trace = nullptr;
    if (tracer) {
      trace = &units().open_string(UNIT_TRACE);
      engine().SC2_TRACE_UNITE = UNIT_TRACE;
      engine().SC2_TRACE_ACTIVE = true;
    }
    DiagramSearch r;
    DiagramTable xy(2, 100);
    SC2_STATUT s;
    r.DGI_INTERACTION(true, sect, 1, PlanNFixe(), n, xy, s);
    ASSERT_EQ(s.code, 0) << tracer;
    for (std::int32_t j = 0; j < 100; ++j)
      for (std::int32_t k = 0; k < 2; ++k) {
        if (!tracer) {
          sans_trace.push_back(xy(k, j));
          continue;
        }
        EXPECT_EQ(std::bit_cast<std::uint64_t>(xy(k, j)),
                  std::bit_cast<std::uint64_t>(sans_trace[static_cast<std::size_t>(2 * j + k)]))
            << j << " " << k;
      }
    if (tracer) {
      texte = trace->text();
      units().close(UNIT_TRACE);
      engine().SC2_TRACE_UNITE = 0;
    }
  }
  // Each search opens with its header and ends with one verdict: reached, or
  // failed by Newton's search and then by the minimisation of the potential.
  ASSERT_NE(texte.find("Recherche equilibre"), std::string::npos);
  std::size_t ouvertes = 0, fermees = 0;
  for (std::size_t i = 0; (i = texte.find("Recherche equilibre", i)) != std::string::npos; ++i) ++ouvertes;
  for (std::size_t i = 0; (i = texte.find("==> Echec_equilibre", i)) != std::string::npos; ++i) ++fermees;
  EXPECT_LE(fermees, 2 * ouvertes);
  std::size_t debut = texte.find("Recherche equilibre");
  EXPECT_EQ(texte.substr(0, debut).find("Echec_equilibre"), std::string::npos);
}

// A section whose only matter is concrete without tension resistance has a
// diagram whose lowest point is a tip at the origin: N = 0 balances only
// My = 0. The interior point found there must not drift off that tip while
// the diagram is traced. By hand, with the block of the parabola-rectangle
// law at 3.5 per mille (alpha = 17/21, beta = 99/238): M = alpha fcd b x
// (h/2 - beta x) is greatest at x = h / (4 beta) = 0.30049, where M =
// alpha fcd b h^2 / (16 beta) = 0.15508 MN.m under N = alpha fcd b x =
// 1.2407 MN; the squash load is fcd b h = 2.55 MN.
TEST_F(InteractionBoundary, ConcreteWithoutTensionHasItsTipAtTheOrigin) {
  SectionExacte beton;
  beton.nom = "beton seul";
  beton.contour = testing::RectangleCentre(0.30, 0.50);
  beton.polygones = {beton.contour};
  const double alpha = 17.0 / 21.0, beta = 99.0 / 238.0;
  const double m_max = alpha * testing::FCD * 0.30 * 0.25 / (16.0 * beta);
  const double n_m_max = alpha * testing::FCD * 0.30 * 0.50 / (4.0 * beta);
  const double n_max = testing::FCD * 0.30 * 0.50;
  ASSERT_NEAR(m_max, 0.15508, 5e-6);
  ASSERT_NEAR(n_m_max, 1.2407, 5e-5);

  DiagramSearch r;
  DiagramTable xy(2, 100);
  SC2_STATUT s;
  r.DGI_INTERACTION(true, beton.Construire(), 1, PlanMzFixe(), 0.0, xy, s);
  ASSERT_EQ(s.code, 0);
  double my_min = 1e300, my_max = -1e300, n_min = 1e300, n_haut = -1e300;
  std::int32_t j_min = 0;
  for (std::int32_t j = 0; j < 100; ++j) {
    my_min = std::min(my_min, xy(0, j));
    my_max = std::max(my_max, xy(0, j));
    n_haut = std::max(n_haut, xy(1, j));
    if (xy(1, j) < n_min) {
      n_min = xy(1, j);
      j_min = j;
    }
  }
  // Radial tolerance of the comparisons: 0.3 % of the diagram's extent.
  const double tol_m = 0.003 * 2.0 * m_max;
  const double tol_n = 0.003 * n_max;
  EXPECT_NEAR(my_max, m_max, tol_m);
  EXPECT_NEAR(my_min, -m_max, tol_m);
  EXPECT_NEAR(n_haut, n_max, 0.001 * n_max);
  EXPECT_NEAR(n_min, 0.0, tol_n);
  EXPECT_NEAR(xy(0, j_min), 0.0, tol_m);
}

// No point of a 100-point diagram lies beyond the boundary swept directly:
// outside it by at most 0.02 % of the extent (the sweep's chords cut its
// bends by less), inside by at most 0.3 %. The control sections in their
// N-My cut, the column with its two bars on one line in both cuts through
// N, the circle and the I frame in their N-Mz cut too, the pile with its
// single ring of bars in its N-My cut, the circle with its bars on one
// diameter in both cuts: each symmetric about the axis of the other moment,
// which the sweep checks.
TEST_F(InteractionBoundary, NoPointLiesBeyondTheSweptBoundary) {
  struct Coupe {
    SectionExacte section;
    std::size_t composante;
  };
  std::vector<Coupe> coupes;
  for (const SectionExacte& s : testing::SectionsDeControle()) coupes.push_back({s, 1});
  coupes.push_back({testing::Cercle(), 2});
  coupes.push_back({testing::ProfilEnI(), 2});
  for (const bool sur_z : {false, true})
    for (const std::size_t composante : {1, 2}) coupes.push_back({testing::PoteauBarresAlignees(sur_z), composante});
  coupes.push_back({testing::Pieu(), 1});
  for (const std::size_t composante : {1, 2}) coupes.push_back({testing::CercleBarresSurUnDiametre(), composante});
  std::ostringstream bilan;
  for (const Coupe& c : coupes) {
    engine_reset();
    GBD_SECT& sect = c.section.Construire();
    const std::vector<std::array<double, 2>> bord = Balayage(c.section, 4000, c.composante);
    const auto [bas, haut] = testing::Bornes(bord);
    const std::array<double, 2> etendue = {haut[0] - bas[0], haut[1] - bas[1]};
    // The sweep's planes carry no moment out of the cut.
    const std::size_t autre = 3 - c.composante;
    for (const Plan& u : testing::PlansUltimes(c.section, 24)) {
      Plan d = u;
      d[autre] = 0.0;
      const double l = c.section.FacteurUltime(d);
      for (double& v : d) v *= l;
      ASSERT_NEAR(c.section.EffortsExacts(d)[autre], 0.0, 1e-12) << c.section.nom;
    }

    DiagramSearch r;
    DiagramTable xy(2, 100);
    SC2_STATUT s;
    const DiagramTable plan =
        c.composante == 1 ? PlanMzFixe() : Permutation(2, 0, 1);  // x = Mz, y = N, My held
    r.DGI_INTERACTION(true, sect, 1, plan, 0.0, xy, s);
    ASSERT_EQ(s.code, 0) << c.section.nom;
    double dehors = 0.0, dedans = 0.0;
    for (std::int32_t j = 0; j < 100; ++j) {
      const double d = DistanceSignee({xy(0, j), xy(1, j)}, bord, etendue);
      dehors = std::max(dehors, d);
      dedans = std::max(dedans, -d);
      EXPECT_LE(d, 0.0002) << c.section.nom << " M" << (c.composante == 1 ? "y" : "z") << " point " << j << " ("
                           << xy(0, j) << ", " << xy(1, j) << ")";
      EXPECT_GE(d, -0.003) << c.section.nom << " M" << (c.composante == 1 ? "y" : "z") << " point " << j << " ("
                           << xy(0, j) << ", " << xy(1, j) << ")";
    }
    bilan << c.section.nom << " N-M" << (c.composante == 1 ? "y" : "z") << ": farthest outside " << dehors
          << ", farthest inside " << dedans << ", inside tests " << r.NBRE_TESTS << "\n";
  }
  std::printf("%s", bilan.str().c_str());
}

// The slender walls' diagrams (see VerifierVoileMince): walls 0.02 to 0.10
// thick with 2 to 30 pairs of bars, in both cuts. The sanitizer build checks
// a quarter of them, every thickness with two of the eight walls of bars
// and cuts, turning from thickness to thickness so that each count of bars
// is checked in each cut; the program of the sweeps checks them all.
TEST_F(InteractionBoundary, SlenderWallsGoRoundOnceWithBoundaryPointsOnly) {
  struct Voile {
    double t;
    int n;
    std::size_t composante;
  };
  std::vector<Voile> tous;
  for (const double t : {0.02, 0.035, 0.05, 0.07, 0.10})
    for (const int n : {2, 5, 13, 30})
      for (const std::size_t composante : {2, 1}) tous.push_back({t, n, composante});
  const std::vector<Voile> voiles =
      testing::echantillon<Voile>(tous, 4, [](const Voile& v) { return std::to_string(v.t); });
  testing::dire_echantillon("slender walls", voiles.size(), tous.size());
  std::ostringstream bilan;
  for (const Voile& v : voiles) {
    const testing::BilanVoile b = testing::VerifierVoileMince(testing::VoileMince(v.t, v.n), v.composante);
    bilan << "t " << v.t << ", " << v.n << " pairs, M" << (v.composante == 2 ? "z" : "y") << ": accepted "
          << b.acceptes << ", refused at 1.0001 " << b.refus_1_0001 << ", refused " << b.refus << ", inside tests "
          << b.tests << "\n";
  }
  std::printf("%s", bilan.str().c_str());
}

// The boundary of the cut through the moment `composante` (1 My, 2 Mz) and N
// of a section symmetric about the other axis, as (M, N) points: the
// ultimate planes of that curvature alone, held by the strain bounds and by
// the bound on the plane's size (1), on a sweep of `n` directions of
// (D[0], D[composante]), counter-clockwise.
std::vector<std::array<double, 2>> BalayageBorne(const SectionExacte& s, int n, std::size_t composante) {
  std::vector<std::array<double, 2>> bord = Balayage(s, n, composante, 1.0);
  // From the uniform compression towards the positive moment first: turned
  // counter-clockwise.
  std::reverse(bord.begin(), bord.end());
  return bord;
}

// Sections on one line or nearly: a steel strip 1.2 m long and 10 mm thick
// along z, as the inclined wall of the data case set in its own principal
// frame (two profiles from its middle), bent in its plane, also turned off
// the axis by the rounding of its size (its ends 6E-17 off it), as that
// frame leaves an inclined wall, and bent off it by the rounding of the
// single-precision points of such a wall at the origin, 10 m and 1,000 m
// away (1E-9, 2E-7 and 1E-5 m), whose moment about the line is that
// rounding alone; and a blade of
// concrete 3 m wide and 2 mm high, bent along its width and across its
// height, where the bound of 1 on the plane's size, not the concrete's
// 3.5 per mille, holds the curvature. Every point of each 100-point diagram
// is checked against the boundary swept from the ultimate planes integrated
// here: beyond it by at most 2E-5 of itself across it, short of it by at
// most 2E-4 of itself along its ray from the origin (across it where that
// ray runs along the boundary). By hand: the strip's
// squash load is 235 x 1.2 x 0.01 = 2.82 MN and its plastic moment at N = 0
// 235 x 0.01 x 1.2^2 / 4 = 0.846 MN.m less the elastic core's share
// (strains of 45 per mille at the ends, the core 1.2 x 1.119 / 45 = 0.029841
// m deep: 235 x 0.01 x 0.029841^2 / 12 = 0.000174), 0.84583 MN.m; the blade's
// squash load is 17 x 3 x 0.002 = 0.102 MN.
TEST_F(InteractionBoundary, SectionsOnOneLineHaveTheirPointsOnTheirBoundary) {
  SectionExacte bande;
  bande.nom = "bande d'acier";
  bande.profils = {{{0.0, -0.6}, {0.0, 0.0}, 0.01}, {{0.0, 0.0}, {0.0, 0.6}, 0.01}};
  SectionExacte bande_tournee;
  bande_tournee.nom = "bande d'acier tournee d'un arrondi";
  bande_tournee.profils = {{{-6e-17, -0.6}, {0.0, 0.0}, 0.01}, {{0.0, 0.0}, {6e-17, 0.6}, 0.01}};
  // The same strip bent off its line as the single-precision points of an
  // inclined wall leave it in the wall's principal frame (its centre of
  // gravity on the line, no product of inertia): its ends some 1E-9 m to
  // one side, its middle as much to the other at the origin, 2E-7 m at
  // 10 m, 1E-5 m at 1,000 m (the rounding of a coordinate grows with it),
  // where its moment about the line is no longer the equilibrium's noise.
  const auto bande_pliee = [](const std::string& nom, double pli) {
    SectionExacte s;
    s.nom = nom;
    s.profils = {{{pli, -0.6}, {-pli, 0.0}, 0.01}, {{-pli, 0.0}, {pli, 0.6}, 0.01}};
    return s;
  };
  const SectionExacte bande_inclinee = bande_pliee("bande d'acier d'une paroi inclinee", 1e-9);
  const SectionExacte bande_a_10_m = bande_pliee("bande d'acier d'une paroi inclinee a 10 m", 2e-7);
  const SectionExacte bande_a_1000_m = bande_pliee("bande d'acier d'une paroi inclinee a 1000 m", 1e-5);
  SectionExacte lame;
  lame.nom = "lame de beton";
  lame.contour = testing::RectangleCentre(3.0, 0.002);
  lame.polygones = {lame.contour};
  struct Coupe {
    SectionExacte section;
    std::size_t composante;
    double n_max;
    double m_max;  // the greatest moment, or 0 where not checked
    // Bent off its line by more than the equilibrium's precision can leave
    // aside (the rounding at 1,000 m, 1E-5 of its length, gives a moment
    // about the line of some 2E-5 of the other): the diagram is refused,
    // no interior point found, rather than traced short of its boundary.
    bool refuse = false;
  };
  const double ey = testing::FY_CHARPENTE / testing::E_CHARPENTE;
  const double noyau = 1.2 * ey / testing::EPS_UD;
  const double m_bande = testing::FY_CHARPENTE * 0.01 * (1.44 / 4.0 - noyau * noyau / 12.0);
  ASSERT_NEAR(m_bande, 0.84583, 5e-6);
  const std::vector<Coupe> coupes = {
      {bande, 1, 2.82, m_bande},          {bande_tournee, 1, 2.82, m_bande}, {bande_inclinee, 1, 2.82, m_bande},
      {bande_a_10_m, 1, 2.82, m_bande},   {bande_a_1000_m, 1, 2.82, m_bande, true}, {lame, 2, 0.102, 0.0},
      {lame, 1, 0.102, 0.0}};
  std::ostringstream bilan;
  for (const Coupe& c : coupes) {
    engine_reset();
    GBD_SECT& sect = c.section.Construire();
    const std::string nom = c.section.nom + " N-M" + (c.composante == 1 ? "y" : "z");
    const int m = 20000;
    const std::vector<std::array<double, 2>> bord = BalayageBorne(c.section, m, c.composante);
    DiagramSearch r;
    DiagramTable xy(2, 100);
    SC2_STATUT s;
    r.DGI_INTERACTION(true, sect, 1, c.composante == 1 ? PlanMzFixe() : Permutation(2, 0, 1), 0.0, xy, s);
    if (c.refuse) {
      EXPECT_EQ(s.code, ERR_NON_POINT_INT) << nom;
      bilan << nom << ": refused\n";
      continue;
    }
    ASSERT_EQ(s.code, 0) << nom;
    const auto [bas, haut] = testing::Bornes(bord);
    const std::array<double, 2> etendue = {haut[0] - bas[0], haut[1] - bas[1]};
    std::vector<std::array<double, 2>> bord_cadre;
    for (const auto& q : bord) bord_cadre.push_back({q[0] / etendue[0], q[1] / etendue[1]});
    double au_dela = 0.0, en_deca = 0.0, n_haut = -1e300, m_haut = 0.0;
    for (std::int32_t j = 0; j < 100; ++j) {
      const std::array<double, 2> p = {xy(0, j), xy(1, j)};
      n_haut = std::max(n_haut, p[1]);
      m_haut = std::max(m_haut, p[0]);
      const std::string point = nom + " point " + std::to_string(j) + " (" + std::to_string(p[0]) + ", " +
                                std::to_string(p[1]) + ")";
      // A point within a hundredth of the extent of the origin (the tip of
      // the concrete's diagram, whose boundary passes through it) is held to
      // that scale: its distance from the boundary, frame-scaled, within
      // 2E-5 (beyond) and 2E-4 (short) of a hundredth of the extent.
      if (std::hypot(p[0] / etendue[0], p[1] / etendue[1]) < 0.01) {
        const double d = DistanceSignee(p, bord, etendue);
        EXPECT_LE(d, 2e-7) << point;
        EXPECT_GE(d, -2e-6) << point;
        continue;
      }
      const Croisement x = CroiserRayon({p[0] / etendue[0], p[1] / etendue[1]}, bord_cadre, true);
      ASSERT_FALSE(std::isnan(x.s)) << point;
      // Frame-scaled, the ray crosses the boundary at the angle whose sine
      // is x.sinus; the point stands beyond it by (1 - s) of itself along
      // that ray, across it by that times the sine. Short of it, along the
      // ray, where that ray crosses the boundary at more than half a
      // degree; where it runs along the boundary a point short along its
      // ray by 2E-4 stands short across it by a hundred times less, and is
      // held across it. The sides of the blade's tip across its height,
      // crossed at a degree or two, stood short by 3E-4 of themselves when
      // the tolerance of a point was held to 1E-3 of the frame's.
      const double ecart = (1.0 - x.s) * x.sens;
      au_dela = std::max(au_dela, ecart * x.sinus);
      EXPECT_LE(ecart * x.sinus, 2e-5) << point;
      const double court = x.sinus > 0.01 ? -ecart : -ecart * x.sinus;
      en_deca = std::max(en_deca, court);
      EXPECT_LE(court, 2e-4) << point;
    }
    EXPECT_NEAR(n_haut, c.n_max, 2e-5 * c.n_max) << nom;
    // The strip's greatest moment, at N = 0 by symmetry, is reached within
    // the chords' reach of that point.
    if (c.m_max > 0.0) {
      EXPECT_LE(m_haut, (1.0 + 2e-5) * c.m_max) << nom;
      EXPECT_GE(m_haut, (1.0 - 1e-3) * c.m_max) << nom;
    }
    bilan << nom << ": farthest beyond " << au_dela << ", farthest short " << en_deca << ", N max " << n_haut
          << ", inside tests " << r.NBRE_TESTS << "\n";
  }
  std::printf("%s", bilan.str().c_str());
}

}  // namespace
}  // namespace kvo
