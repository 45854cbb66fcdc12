// The hand-worked sections of the thin-wall determination, as contour
// vertices with their node and tip marks, with the walls worked out by hand,
// and the checks made on a determined wall set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shear/thin_wall_geometry.h"
#include "thin_wall_fixture.h"
#include "wall_fixture.h"

namespace kvo::testing {

// The rectangular tube 1 x 0.6 with walls 0.1 thick: outer contour of 12
// points and void of 4, both counter-clockwise; four corner nodes, each the
// 0.1 x 0.1 corner square listed counter-clockwise.
inline std::vector<Sommet> tube_exterieur() {
  return {{-0.5, -0.3, 1, 1}, {-0.4, -0.3, 2, 1}, {0.4, -0.3, 1, 2}, {0.5, -0.3, 2, 2},
          {0.5, -0.2, 3, 2},  {0.5, 0.2, 1, 3},   {0.5, 0.3, 2, 3},  {0.4, 0.3, 3, 3},
          {-0.4, 0.3, 1, 4},  {-0.5, 0.3, 2, 4},  {-0.5, 0.2, 3, 4}, {-0.5, -0.2, 4, 1}};
}
inline std::vector<Sommet> tube_vide() {
  return {{-0.4, -0.2, 3, 1}, {0.4, -0.2, 4, 2}, {0.4, 0.2, 4, 3}, {-0.4, 0.2, 4, 4}};
}

// The T: flange 1 x 0.1 on top of a web 0.1 wide; one node, the square where
// they meet (points 10, 3, 6, 7), and three hanging branches with tips at
// points 4, 8 and 1.
inline std::vector<Sommet> contour_te() {
  return {{-0.05, -0.5, 1, 0}, {0.05, -0.5, 0, 0}, {0.05, 0.4, 2, 1}, {0.5, 0.4, 1, 0},  {0.5, 0.5, 0, 0},
          {0.05, 0.5, 3, 1},   {-0.05, 0.5, 4, 1}, {-0.5, 0.5, 1, 0}, {-0.5, 0.4, 0, 0}, {-0.05, 0.4, 1, 1}};
}

struct ParoiAttendue {
  PointPlan debut;
  PointPlan fin;
  double epaisseur;
};

// Tolerance: 1e-12 for coordinates given in double precision; walls of
// coordinates read from data, held in single precision, need about 1e-7.
inline void expect_walls(CIS_DEFINITION_SECTION_EN_PAROIS& set, const std::vector<ParoiAttendue>& attendu,
                         const std::string& nom, double tolerance = 1e-12) {
  ASSERT_EQ(VECTOR_NOMBRE(set.M_PAROIS), static_cast<std::int32_t>(attendu.size())) << nom;
  for (std::size_t w = 0; w < attendu.size(); ++w) {
    const CIS_PAROI& p = wall_at(set, static_cast<std::int32_t>(w + 1));
    const auto& a = attendu[w];
    EXPECT_NEAR(p.PT_POINT_DEBUT_PAROI->COORDONNEE_Y, a.debut.y, tolerance) << nom << " wall " << w + 1;
    EXPECT_NEAR(p.PT_POINT_DEBUT_PAROI->COORDONNEE_Z, a.debut.z, tolerance) << nom << " wall " << w + 1;
    EXPECT_NEAR(p.PT_POINT_FIN_PAROI->COORDONNEE_Y, a.fin.y, tolerance) << nom << " wall " << w + 1;
    EXPECT_NEAR(p.PT_POINT_FIN_PAROI->COORDONNEE_Z, a.fin.z, tolerance) << nom << " wall " << w + 1;
    EXPECT_NEAR(p.EPAISSEUR_DEBUT_PAROI, a.epaisseur, tolerance) << nom << " wall " << w + 1;
    EXPECT_NEAR(p.EPAISSEUR_FIN_PAROI, a.epaisseur, tolerance) << nom << " wall " << w + 1;
  }
}

// The area of the walls: each wall's length times its mean thickness.
inline double aire_parois(CIS_DEFINITION_SECTION_EN_PAROIS& set) {
  double aire = 0.0;
  for (std::int32_t w = 1; w <= VECTOR_NOMBRE(set.M_PAROIS); ++w) {
    const CIS_PAROI& p = wall_at(set, w);
    aire += distance_points_jonction(*p.PT_POINT_DEBUT_PAROI, *p.PT_POINT_FIN_PAROI) *
            (p.EPAISSEUR_DEBUT_PAROI + p.EPAISSEUR_FIN_PAROI) / 2;
  }
  return aire;
}

// Node walls of the tube: node area 0.01, two links 0.05 from the centroid
// on walls 0.1 thick: L = 0.05 + 0.1 x 0.05 / 0.1, T = 0.01 / L = 0.1.
inline const std::vector<ParoiAttendue> PAROIS_TUBE = {
    {{-0.4, -0.25}, {0.4, -0.25}, 0.1},  {{0.45, -0.2}, {0.45, 0.2}, 0.1},   {{0.4, 0.25}, {-0.4, 0.25}, 0.1},
    {{-0.45, 0.2}, {-0.45, -0.2}, 0.1},  {{-0.45, -0.25}, {-0.4, -0.25}, 0.1}, {{-0.45, -0.25}, {-0.45, -0.2}, 0.1},
    {{0.45, -0.25}, {0.4, -0.25}, 0.1},  {{0.45, -0.25}, {0.45, -0.2}, 0.1},  {{0.45, 0.25}, {0.45, 0.2}, 0.1},
    {{0.45, 0.25}, {0.4, 0.25}, 0.1},    {{-0.45, 0.25}, {-0.4, 0.25}, 0.1},  {{-0.45, 0.25}, {-0.45, 0.2}, 0.1},
};

// The node walls of the tube by point numbers: each node point (9 to 12)
// to the mean-line ends it links.
inline const std::vector<std::pair<std::int32_t, std::int32_t>> LIAISONS_TUBE = {
    {9, 1}, {9, 8}, {10, 2}, {10, 3}, {11, 4}, {11, 5}, {12, 6}, {12, 7}};

// Node wall of the T: three links 0.05 from (0, 0.45) on walls 0.1 thick:
// L = 0.05 + 2 x 0.1 x 0.05 / 0.1 = 0.15, T = 0.01 / 0.15.
inline const double T_TE = 0.01 / 0.15;
inline const std::vector<ParoiAttendue> PAROIS_TE = {
    {{0.05, 0.45}, {0.5, 0.45}, 0.1}, {{-0.05, 0.45}, {-0.5, 0.45}, 0.1}, {{0, 0.4}, {0, -0.5}, 0.1},
    {{0, 0.45}, {0.05, 0.45}, T_TE},  {{0, 0.45}, {-0.05, 0.45}, T_TE},   {{0, 0.45}, {0, 0.4}, T_TE},
};

}  // namespace kvo::testing
