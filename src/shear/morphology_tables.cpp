// The contour tables of a shear morphology and the determination entry that
// starts from a morphology.
#include <cstddef>
#include <utility>
#include <vector>

#include "core/element_records.h"
#include "core/uef_utilities.h"
#include "shear/thin_wall_determination.h"

namespace kvo {

namespace {

constexpr const char* kCasImpossible = "CIS_Initialisation_Determination_Parois_Minces : Cas impossible";

// The stored record at the position of a morphology list, of its exact type.
template <class X>
const X& a_la_position(const UEF_VECTOR& liste, std::int32_t position) {
  const X* x = records::exact<X>(liste.element(position));
  UEF_ASSERT(x != nullptr, kCasImpossible);
  return *x;
}

// The vertex number (from 0) of a point designated by its contour and its
// rank in that contour, through the first vertex number of each contour.
template <class Point>
std::size_t sommet(const Point& p, const std::vector<std::int32_t>& premier, const std::vector<std::int32_t>& nombre) {
  UEF_ASSERT(p.IX_CONTOUR >= 1 && p.IX_CONTOUR <= static_cast<std::int32_t>(nombre.size()), kCasImpossible);
  const auto c = static_cast<std::size_t>(p.IX_CONTOUR - 1);
  UEF_ASSERT(p.IX_POINT >= 1 && p.IX_POINT <= nombre[c], kCasImpossible);
  return static_cast<std::size_t>(premier[c] + p.IX_POINT - 1);
}

}  // namespace

TablesContours tables_contours_morphologie(const CIS_MORPHOLOGIE_SECTION& morphologie) {
  TablesContours t;
  std::vector<std::int32_t> premier;
  const std::int32_t nb_contours = VECTOR_NOMBRE(morphologie.LES_CONTOURS);
  for (std::int32_t c = 1; c <= nb_contours; ++c) {
    const auto& contour = a_la_position<CIS_CONTOUR>(morphologie.LES_CONTOURS, c);
    const std::int32_t n = VECTOR_NOMBRE(contour.LES_POINTS);
    premier.push_back(static_cast<std::int32_t>(t.Y_SOMMETS_CONTOURS.size()));
    t.NB_SOMMETS_CONTOURS.push_back(n);
    for (std::int32_t j = 1; j <= n; ++j) {
      const auto& point = a_la_position<CIS_POINT_CONTOUR>(contour.LES_POINTS, j);
      t.Y_SOMMETS_CONTOURS.push_back(point.Y);
      t.Z_SOMMETS_CONTOURS.push_back(point.Z);
    }
  }
  t.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR.assign(t.Y_SOMMETS_CONTOURS.size(), 0);
  t.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR.assign(t.Y_SOMMETS_CONTOURS.size(), 0);
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(morphologie.LES_NOEUDS); ++k) {
    const auto& noeud = a_la_position<CIS_NOEUD_MORPHOLOGIE>(morphologie.LES_NOEUDS, k);
    for (std::int32_t r = 1; r <= VECTOR_NOMBRE(noeud.LES_POINTS); ++r) {
      const auto& p = a_la_position<CIS_POINT_NOEUD_MORPHOLOGIE>(noeud.LES_POINTS, r);
      const std::size_t v = sommet(p, premier, t.NB_SOMMETS_CONTOURS);
      t.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[v] = r;
      t.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[v] = k;
    }
  }
  // A tip is rank 1 of no node: only the rank is written.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(morphologie.LES_POINTS_BRANCHES_PENDANTES); ++i) {
    const auto& p = a_la_position<CIS_POINT_BRANCHE_PENDANTE>(morphologie.LES_POINTS_BRANCHES_PENDANTES, i);
    t.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[sommet(p, premier, t.NB_SOMMETS_CONTOURS)] = 1;
  }
  return t;
}

ThinWallState CIS_INITIALISATION_DETERMINATION_PAROIS_MINCES(const CIS_MORPHOLOGIE_SECTION& morphologie) {
  return CIS_INITIALISATION_DETERMINATION_PAROIS_MINCES(tables_contours_morphologie(morphologie));
}

void CIS_DETERMINATION_PAROIS_MINCES(const CIS_MORPHOLOGIE_SECTION& morphologie,
                                     CIS_DEFINITION_SECTION_EN_PAROIS& parois, bool& erreur) {
  CIS_DETERMINATION_PAROIS_MINCES(tables_contours_morphologie(morphologie), parois, erreur);
}

}  // namespace kvo
