// Test support for the thin-wall determination: contour tables built by
// hand, vertex by vertex, and the reading of its console diagnostics.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "shear/thin_wall_determination.h"
#include "shear/thin_wall_geometry.h"

namespace kvo::testing {

// A contour vertex: coordinates, rank in its node (or 1 for a tip), node.
struct Sommet {
  double y;
  double z;
  std::int32_t rang = 0;
  std::int32_t noeud = 0;
};

// Contour tables of the contours given in order (outer contour first).
inline TablesContours tables_contours(std::initializer_list<std::vector<Sommet>> contours) {
  TablesContours t;
  for (const auto& contour : contours) {
    t.NB_SOMMETS_CONTOURS.push_back(static_cast<std::int32_t>(contour.size()));
    for (const Sommet& s : contour) {
      t.Y_SOMMETS_CONTOURS.push_back(s.y);
      t.Z_SOMMETS_CONTOURS.push_back(s.z);
      t.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR.push_back(s.rang);
      t.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR.push_back(s.noeud);
    }
  }
  return t;
}

// The two lines of a branch.
inline LignesBranche lignes(std::initializer_list<PointPlan> l1, std::initializer_list<PointPlan> l2) {
  LignesBranche b;
  for (PointPlan p : l1) b.ajouter(0, p);
  for (PointPlan p : l2) b.ajouter(1, p);
  return b;
}

}  // namespace kvo::testing
