// The points of a few whole diagrams against those the search gave before
// its speed work (kvo 35a6294), taken again once each point was searched to
// within 2E-5 of its distance from the origin, and for the five-bar
// rectangle and the box girder once a point bracketed by the bisection was
// solved for on its bound from the planes of its inside trials (moved by at
// most 2E-5 of itself, from the last inside trial to the bound), kept in
// interaction_reference_points.h: the reference rectangle in two planes, the
// asymmetric five-bar rectangle, a circle under a fixed axial force and the
// box girder. A faster search must find the same points, to within 1e-9 of
// the diagram's extent per axis: the same verdicts, the same boundary points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/diagram/interaction_diagram.h"
#include "engine/mechanics/section_model.h"
#include "engine/support/diagram_planes.h"
#include "engine/support/reference_sections.h"
#include "engine/diagram/interaction_reference_points.h"

namespace kvo {
namespace {

using testing::Permutation;
using testing::ReferenceSection;

// A concrete disc of radius 0.25 as a 32-gon with eight bars of 3.14 cm2
// on the radius 0.2, the first on the y axis.
GBD_SECT& Cercle() {
  ReferenceSection section;
  SC2_STATUT s;
  std::vector<std::array<double, 2>> contour, barres;
  for (int i = 0; i < 32; ++i) {
    const double a = 2.0 * 3.14159265358979 * i / 32.0;
    contour.push_back({0.25 * std::cos(a), 0.25 * std::sin(a)});
  }
  for (int i = 0; i < 8; ++i) {
    const double a = 2.0 * 3.14159265358979 * i / 8.0;
    barres.push_back({0.2 * std::cos(a), 0.2 * std::sin(a)});
  }
  SC2_CREER_ZONE(1, 1, ZONE_TYPE_CONTOUR, 1, section.points(contour), s);
  section.barres(barres, 3.14e-4);
  return section.activer();
}

struct CasInteractionReference {
  std::string nom;
  GBD_SECT& (*section)();
  DiagramTable plan;
  double valeur_fixe;
  std::span<const DiagramPoint> reference;
};

TEST(InteractionReference, DiagramsKeepTheirPointsToWithinABillionthOfTheirExtent) {
  const CasInteractionReference cas[] = {
      {"rectangle, Mz = 0", testing::RectangleDeReference, Permutation(1, 0, 2), 0.0, RECTANGLE_MZ_FIXE},
      {"rectangle, N = 1 MN", testing::RectangleDeReference, Permutation(1, 2, 0), 1.0, RECTANGLE_N_FIXE},
      {"five bars, Mz = 0", testing::RectangleCinqBarres, Permutation(1, 0, 2), 0.0, CINQ_BARRES_MZ_FIXE},
      {"five bars, My = 0.1 MN.m", testing::RectangleCinqBarres, Permutation(2, 0, 1), 0.1, CINQ_BARRES_MY_FIXE},
      {"circle, N = 0.5 MN", Cercle, Permutation(1, 2, 0), 0.5, CERCLE_N_FIXE},
      {"box girder, Mz = 0", testing::CaissonDeReference, Permutation(1, 0, 2), 0.0, CAISSON_MZ_FIXE},
  };
  for (const CasInteractionReference& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::int32_t n = static_cast<std::int32_t>(c.reference.size());
    DiagramTable xy(2, n);
    SC2_STATUT s;
    DGI_INTERACTION(true, c.section(), 1, c.plan, c.valeur_fixe, xy, s);
    EFF_VIDER();
    ASSERT_EQ(s.code, 0);
    for (std::size_t k = 0; k < 2; ++k) {
      double mini = c.reference[0][k], maxi = mini;
      for (const DiagramPoint& p : c.reference) {
        mini = std::min(mini, p[k]);
        maxi = std::max(maxi, p[k]);
      }
      const double ecart = 1e-9 * (maxi - mini);
      ASSERT_GT(ecart, 0.0);
      for (std::int32_t j = 0; j < n; ++j)
        EXPECT_NEAR(xy(static_cast<std::int32_t>(k), j), c.reference[static_cast<std::size_t>(j)][k], ecart)
            << "point " << j << ", axis " << k;
    }
  }
}

}  // namespace
}  // namespace kvo
