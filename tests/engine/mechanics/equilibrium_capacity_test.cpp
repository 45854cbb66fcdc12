// The equilibrium search's verdict at the capacity of slender plates and
// walls bent about their weak axis, against a capacity found here
// independently: the greatest Mz the section carries at a given N, from the
// test's own integration of the laws (exact_sections.h) over the planes at
// the strain bounds. Under a large N the tolerance on the norm of the
// efforts' residual is far above the moment: the search must still carry
// the moment within the precision of its own scale, so that no effort beyond
// the capacity is balanced in any band of N, and every effort just within
// it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/diagram/interaction_diagram.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/support/diagram_planes.h"
#include "engine/support/exact_sections.h"

namespace kvo {
namespace {

using testing::Plan;
using testing::SectionExacte;

// A plate t thick (along y) and 1 m long (along z), five pairs of bars of
// `diametre` mm at y = +-position, spread along z at -0.45 to 0.45.
SectionExacte PlaqueCapacite(double t, double position, double diametre) {
  SectionExacte s;
  s.nom = "plaque " + std::to_string(t) + " x 1";
  s.contour = testing::RectangleCentre(t, 1.0);
  s.polygones = {s.contour};
  for (int i = 0; i < 5; ++i)
    for (const double y : {-position, position}) s.barres.push_back({y, -0.45 + 0.225 * i, testing::AireBarre(diametre)});
  return s;
}

// A wall t thick (along y) and 3 m long (along z), n pairs of HA8 at
// y = +-t/4, spread along z at -1.45 to 1.45.
SectionExacte VoileCapacite(double t, int n) {
  SectionExacte s;
  s.nom = "voile " + std::to_string(t) + " x 3";
  s.contour = testing::RectangleCentre(t, 3.0);
  s.polygones = {s.contour};
  for (int i = 0; i < n; ++i)
    for (const double y : {-t / 4.0, t / 4.0}) s.barres.push_back({y, -1.45 + 2.9 * i / (n - 1), testing::AireBarre(8.0)});
  return s;
}

// The plane at the strain bounds (and within the bound of 1 on the plane's
// size, the engine's) along the direction of angle a in the plane of
// (uniform strain, curvature about z times the half thickness): a = 0 is
// the uniform compression, a = pi the uniform tension; between them the
// face y > 0 is the more compressed one.
Plan PlanAuxBornes(const SectionExacte& s, double a, double demi_epaisseur) {
  const Plan d = {std::cos(a), 0.0, -std::sin(a) / demi_epaisseur};
  const double taille = std::hypot(d[0], d[2]);
  const double l = std::min(s.FacteurUltime(d), 1.0 / taille);
  return {l * d[0], 0.0, l * d[2]};
}

// The greatest moment the section carries at N (its magnitude, the face
// y > 0 compressed): the plane at the bounds whose N is the one given, by
// bisection on the angle (N falls from the uniform compression to the
// uniform tension along them).
double CapaciteMzIndependante(const SectionExacte& s, double n) {
  const double h = s.DemiEtendue()[0];
  double a = 0.0, b = std::numbers::pi;
  for (int k = 0; k < 200 && b - a > 0.0; ++k) {
    const double m = 0.5 * (a + b);
    if (m == a || m == b) break;
    (s.EffortsExacts(PlanAuxBornes(s, m, h))[0] > n ? a : b) = m;
  }
  return -s.EffortsExacts(PlanAuxBornes(s, 0.5 * (a + b), h))[2];
}

// Whether the equilibrium search from the zero plane balances (N, 0, Mz),
// as a justification judges it.
bool JugeEquilibre(double n, double mz) {
  std::array<double, 3> plan = {0.0, 0.0, 0.0};
  SC2_STATUT verdict;
  EFF_SOLLICITER_SECTION(true, {n, 0.0, mz}, plan, verdict);
  return verdict.code == 0;
}

// The capacity found here, checked by hand on one plane: the plate 0.03 x 1
// with 10 HA20 at y = +-0.006, the face y = 0.015 at 3.5 per mille and the
// face y = -0.015 at 0 (the plane 3.5E-3 (y + 0.015) / 0.03).
//   Concrete, fully compressed over x = 0.03: the parabola up to 2 per mille
//   over a = 2 / 3.5 = 4/7 of the depth, the rectangle beyond: the force
//   (1 - a/3) fcd b x = 17/21 x 17 x 1 x 0.03 = 0.412857 MN, its moment about
//   the neutral axis (1/2 - a^2/12) fcd b x^2, at 0.584034 x from it:
//   y = -0.015 + 0.584034 x 0.03 = 0.0025210.
//   Bars, 5 x pi 0.01^2 = 1.570796E-3 m2 a face: at y = 0.006 the strain
//   3.5E-3 x 0.021 / 0.03 = 2.45E-3, yielded, 434.78 MPa: 0.682951 MN; at
//   y = -0.006, 1.05E-3, 210 MPa: 0.329867 MN.
//   N = 0.412857 + 0.682951 + 0.329867 = 1.425675 MN;
//   Mz = -(0.412857 x 0.0025210 + (0.682951 - 0.329867) x 0.006)
//      = -3.159318E-3 MN.m.
// That plane is the one at the bounds of this N: the capacity at N 1.425675
// is 3.159318E-3.
TEST(EquilibriumCapacity, TheIndependentCapacityIsTheHandOneOnAPlaneAtTheBounds) {
  const SectionExacte s = PlaqueCapacite(0.03, 0.006, 20.0);
  const Plan d = {3.5e-3 / 2.0, 0.0, -3.5e-3 / 0.03};
  const testing::Efforts e = s.EffortsExacts(d);
  EXPECT_NEAR(e[0], 1.4256752, 1e-6);
  EXPECT_NEAR(e[2], -3.1593179e-3, 1e-9);
  EXPECT_NEAR(CapaciteMzIndependante(s, 1.4256751984479563), 3.159317916552353e-3, 1e-12);
}

// Each section, over N from near the uniform tension to near the uniform
// compression: the effort at 0.9999 of the capacity is balanced, the effort
// at 1.0001 of it refused, and so is the one beyond by 2E-5 of the greatest
// capacity over N where that is more (near the ends of N, where the moment
// carried vanishes, the moment is judged within the precision of its
// scale, the section's capacity in Mz, and no finer).
TEST(EquilibriumCapacity, NoMomentBeyondTheCapacityIsBalancedInAnyBandOfN) {
  struct Cas {
    SectionExacte section;
    std::vector<double> n_choisis;  // besides the sweep
  };
  std::vector<Cas> cas;
  cas.push_back({PlaqueCapacite(0.03, 0.006, 20.0), {1.0, 1.02, 1.04}});
  cas.push_back({PlaqueCapacite(0.02, 0.004, 16.0), {}});
  cas.push_back({VoileCapacite(0.07, 13), {2.0}});
  cas.push_back({VoileCapacite(0.05, 30), {}});
  std::ostringstream bilan;
  for (const Cas& c : cas) {
    const SectionExacte& s = c.section;
    engine_reset();
    s.Construire();
    const double h = s.DemiEtendue()[0];
    const double n_max = s.EffortsExacts(PlanAuxBornes(s, 0.0, h))[0];
    const double n_min = s.EffortsExacts(PlanAuxBornes(s, std::numbers::pi, h))[0];
    std::vector<double> ns = c.n_choisis;
    constexpr int PAS = 60;
    for (int k = 1; k < PAS; ++k) ns.push_back(n_min + (n_max - n_min) * k / PAS);
    std::vector<double> capacites;
    for (const double n : ns) capacites.push_back(CapaciteMzIndependante(s, n));
    const double mz_max = *std::max_element(capacites.begin(), capacites.end());
    int refus_stricts = 0;
    for (std::size_t k = 0; k < ns.size(); ++k) {
      const double n = ns[k], m = capacites[k];
      const double au_dela = m + std::max(1e-4 * m, 2e-5 * mz_max);
      EXPECT_TRUE(JugeEquilibre(n, 0.9999 * m)) << s.nom << ": N " << n << ", Mz " << 0.9999 * m;
      EXPECT_FALSE(JugeEquilibre(n, au_dela)) << s.nom << ": N " << n << ", Mz " << au_dela << " (capacity " << m << ")";
      EXPECT_FALSE(JugeEquilibre(n, -au_dela)) << s.nom << ": N " << n << ", Mz " << -au_dela;
      refus_stricts += !JugeEquilibre(n, 1.0001 * m);
    }
    bilan << s.nom << ": N " << n_min << " to " << n_max << ", greatest Mz " << mz_max << ", refused at 1.0001 "
          << refus_stricts << " of " << ns.size() << "\n";
  }
  std::printf("%s", bilan.str().c_str());
}

// Each point of the N-Mz diagrams of those sections, and of thinner and
// thicker walls, against the boundary found here: along the point's ray
// from the origin, the plane at the bounds whose efforts lie on that ray
// (by bisection on the angle of the planes: seen from the origin, inside
// the diagram, their efforts turn one way from the uniform compression to
// the uniform tension). No point stands more than 2E-5 of itself beyond
// that boundary, nor more than 1E-4 within it.
TEST(EquilibriumCapacity, DiagramPointsLieOnTheIndependentBoundary) {
  std::vector<SectionExacte> sections = {PlaqueCapacite(0.03, 0.006, 20.0), PlaqueCapacite(0.02, 0.004, 16.0), VoileCapacite(0.07, 13),
                                         VoileCapacite(0.05, 30), VoileCapacite(0.035, 5), VoileCapacite(0.10, 2)};
  std::ostringstream bilan;
  for (const SectionExacte& s : sections) {
    engine_reset();
    GBD_SECT& sect = s.Construire();
    DiagramSearch r;
    DiagramTable xy(2, 100);
    SC2_STATUT statut;
    r.DGI_INTERACTION(true, sect, 1, testing::Permutation(2, 0, 1), 0.0, xy, statut);
    ASSERT_EQ(statut.code, 0) << s.nom;
    const double h = s.DemiEtendue()[0];
    const auto bord = [&](double a) {
      const testing::Efforts e = s.EffortsExacts(PlanAuxBornes(s, a, h));
      return std::array<double, 2>{-e[2], e[0]};
    };
    double au_dela_max = -1.0, en_deca_max = -1.0;
    for (std::int32_t j = 0; j < xy.colonnes(); ++j) {
      const double mz = std::abs(xy(0, j)), n = xy(1, j);
      const double beta = std::atan2(n, mz);
      double a = 0.0, b = std::numbers::pi;
      for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (a + b);
        if (m == a || m == b) break;
        const std::array<double, 2> p = bord(m);
        (std::atan2(p[1], p[0]) > beta ? a : b) = m;
      }
      const std::array<double, 2> p = bord(0.5 * (a + b));
      const double ecart = std::hypot(mz, n) / std::hypot(p[0], p[1]) - 1.0;
      au_dela_max = std::max(au_dela_max, ecart);
      en_deca_max = std::max(en_deca_max, -ecart);
      EXPECT_LE(ecart, 2e-5) << s.nom << " point " << j << " (Mz " << xy(0, j) << ", N " << n << ")";
      EXPECT_GE(ecart, -1e-4) << s.nom << " point " << j << " (Mz " << xy(0, j) << ", N " << n << ")";
    }
    bilan << s.nom << ": beyond the boundary at most " << au_dela_max << ", within it at most " << en_deca_max
          << ", inside tests " << r.NBRE_TESTS << "\n";
  }
  std::printf("%s", bilan.str().c_str());
}

}  // namespace
}  // namespace kvo
