// The property of the interaction diagrams of slender walls, shared by the
// engine's tests and the program of the large sweeps: a wall t thick with n
// pairs of bars, its N-Mz (weak axis) and N-My cuts, each checked point by
// point against the equilibrium search from the zero plane, the judge of a
// justification.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/diagram/interaction_diagram.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/support/diagram_planes.h"
#include "engine/support/exact_sections.h"

namespace kvo::testing {

// The number of times the closed polygon goes round the point c: its
// turning angle seen from c over a whole turn.
inline double Tours(const std::vector<std::array<double, 2>>& polygone, const std::array<double, 2>& c) {
  double angle = 0.0;
  for (std::size_t j = 0; j < polygone.size(); ++j) {
    const auto& a = polygone[j];
    const auto& b = polygone[(j + 1) % polygone.size()];
    const double ax = a[0] - c[0], ay = a[1] - c[1], bx = b[0] - c[0], by = b[1] - c[1];
    angle += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  }
  return angle / (2.0 * std::numbers::pi);
}

// The bounding box of a list of points: its lowest and highest coordinate
// along each axis.
struct Bornes2D {
  std::array<double, 2> bas, haut;
};
inline Bornes2D Bornes(const std::vector<std::array<double, 2>>& points) {
  Bornes2D b = {{1e300, 1e300}, {-1e300, -1e300}};
  for (const auto& p : points)
    for (std::size_t k = 0; k < 2; ++k) {
      b.bas[k] = std::min(b.bas[k], p[k]);
      b.haut[k] = std::max(b.haut[k], p[k]);
    }
  return b;
}

// A wall t thick (along y) and 3 m long (along z) with n pairs of bars of
// 8 mm, one bar of each pair on either face at `position` times the
// thickness from the middle (a quarter by default), spread evenly along the
// length from 0.05 m of its ends.
inline SectionExacte VoileMince(double t, int n, double position = 0.25) {
  SectionExacte s;
  s.nom = "voile " + std::to_string(t) + " x 3, " + std::to_string(n) + " paires a " + std::to_string(position);
  s.contour = RectangleCentre(t, 3.0);
  s.polygones = {s.contour};
  for (int i = 0; i < n; ++i) {
    const double z = -1.45 + 2.9 * i / (n - 1);
    for (const double y : {-t * position, t * position}) s.barres.push_back({y, z, AireBarre(8.0)});
  }
  return s;
}

// What the check of one diagram found: points balanced at 0.9999, refused
// at 1.0001, refused moved out along the normal, balanced at 1.0001 though
// refused at 1.00007, and the inside tests of the diagram's search.
struct BilanVoile {
  std::size_t acceptes = 0;
  std::size_t refus_1_0001 = 0;
  std::size_t refus = 0;
  std::size_t non_monotones = 0;
  std::int64_t tests = 0;
};

// Slender walls bent about their weak axis need curvatures that the bound on
// the size of the strain plane (1) cuts off: 45 per mille of steel and 3.5
// of concrete over 3/4 of a thickness of 0.05 m is a curvature of 1.3. Their
// N-Mz diagram (composante 2), and their N-My one (1), must still go round
// once the origin, which the zero plane balances inside (steel on both faces
// carries tension and compression), with no point at it (nearer than a
// hundredth of the extent). And each point is a boundary point: the
// equilibrium search from the zero plane balances it scaled by 0.9999 about
// the origin and refuses it scaled by 1.0001 (a point stands within 1E-4 of
// itself from the boundary that search balances), and refuses it moved out
// along the polygon's normal by 0.3 % of the extent. The engine is reset
// first. The judge's verdict along a ray is not always monotone: a few
// points in tens of thousands that it refuses at 1.00007 of themselves it
// balances again at 1.0001 (its precision on the efforts and its hold on the
// plane's size depend on the path of its iterations). Where `non_monotones`
// allows them, those points are counted instead of failing, each checked to
// be refused at 1.00007.
inline BilanVoile VerifierVoileMince(const SectionExacte& section, std::size_t composante,
                                     bool non_monotones = false) {
  BilanVoile bilan;
  engine_reset();
  GBD_SECT& sect = section.Construire();
  DiagramSearch r;
  DiagramTable xy(2, 100);
  SC2_STATUT s;
  r.DGI_INTERACTION(true, sect, 1, composante == 2 ? Permutation(2, 0, 1) : Permutation(1, 0, 2), 0.0, xy, s);
  const std::string nom = section.nom + (composante == 2 ? " N-Mz" : " N-My");
  EXPECT_EQ(s.code, 0) << nom;
  if (s.code != 0) return bilan;
  bilan.tests = r.NBRE_TESTS;
  std::vector<std::array<double, 2>> polygone;
  for (std::int32_t j = 0; j < 100; ++j) polygone.push_back({xy(0, j), xy(1, j)});
  const auto [bas, haut] = Bornes(polygone);
  const std::array<double, 2> etendue = {haut[0] - bas[0], haut[1] - bas[1]};
  EXPECT_NEAR(Tours(polygone, {0.0, 0.0}), 1.0, 1e-9) << nom;
  // The judge: whether the equilibrium search from the zero plane balances
  // the plane point (x, y).
  const auto equilibre = [&](double x, double y) {
    const std::array<double, 3> efforts =
        composante == 2 ? std::array<double, 3>{y, 0.0, x} : std::array<double, 3>{y, x, 0.0};
    std::array<double, 3> plan = {0.0, 0.0, 0.0};
    SC2_STATUT verdict;
    EFF_SOLLICITER_SECTION(true, efforts, plan, verdict);
    return verdict.code == 0;
  };
  for (std::size_t j = 0; j < polygone.size(); ++j) {
    const auto& p = polygone[j];
    EXPECT_GT(std::hypot(p[0] / etendue[0], p[1] / etendue[1]), 0.01) << nom << " point " << j;
    // The outward normal at the point, frame-scaled: the sum of those of its
    // two edges on a counter-clockwise polygon.
    const auto& a = polygone[(j + polygone.size() - 1) % polygone.size()];
    const auto& b = polygone[(j + 1) % polygone.size()];
    const double ux = (b[0] - a[0]) / etendue[0], uy = (b[1] - a[1]) / etendue[1];
    const double l = std::hypot(ux, uy);
    const bool dedans = equilibre(0.9999 * p[0], 0.9999 * p[1]);
    const bool au_dela = !equilibre(1.0001 * p[0], 1.0001 * p[1]);
    const bool dehors = !equilibre(p[0] + 0.003 * uy / l * etendue[0], p[1] - 0.003 * ux / l * etendue[1]);
    bilan.acceptes += dedans;
    bilan.refus_1_0001 += au_dela;
    bilan.refus += dehors;
    EXPECT_TRUE(dedans) << nom << " point " << j << " (" << p[0] << ", " << p[1] << ")";
    if (!au_dela && non_monotones) {
      ++bilan.non_monotones;
      EXPECT_FALSE(equilibre(1.00007 * p[0], 1.00007 * p[1])) << nom << " point " << j << " (" << p[0] << ", " << p[1] << ")";
    } else {
      EXPECT_TRUE(au_dela) << nom << " point " << j << " (" << p[0] << ", " << p[1] << ")";
    }
    EXPECT_TRUE(dehors) << nom << " point " << j << " (" << p[0] << ", " << p[1] << ")";
  }
  return bilan;
}

}  // namespace kvo::testing
