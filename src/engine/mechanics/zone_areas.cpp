/*
 * Computes the net area of an entry as its own matter less what its direct daughters take off it.
 * The two public functions, by rank or by zone number, both end in LOC_SURFACE_NETTE, which
 * measures the entry with its matter parameter and the daughters with their hole parameter.
 * Everything is read from the shared section model, and nothing is kept between calls.
 */
#include "engine/mechanics/zone_areas.h"

#include "engine/mechanics/detail.h"

#include <cmath>

namespace kvo {

namespace {

// The areas of the entry's daughters, each measured by its hole parameter.
double LOC_SURFACE_PETITES_FILLES(SectionModel& modele, const ZONE_CALCUL& entree) {
  double s = 0.0;
  for (const std::int32_t k : entree.TAB_RANGS_FILLES) s += LOC_SURFACE_ZONE(modele.entree(k));
  return s;
}

// The matter that the entry's daughters take off it.
double LOC_SURFACE_FILLES(SectionModel& modele, const ZONE_CALCUL& entree) {
  double s = 0.0;
  for (const std::int32_t k : entree.TAB_RANGS_FILLES) {
    const ZONE_CALCUL& fille = modele.entree(k);
    switch (fille.TYPE) {
      case ZONE_TYPE_CONTOUR:
        s += LOC_SURFACE_ZONE(fille);
        break;
      case ZONE_TYPE_CONTOUR_DIMENSIONNABLE: {
        // The daughter's own daughters go in full, the rest of it by its fill.
        const double g = LOC_SURFACE_PETITES_FILLES(modele, fille);
        // With g = 0.01, an area of 0.05 and a fill of 0.5, this takes off 0.01 + 0.5 * 0.04 =
        // 0.03.
        s += g + fille.C_REMPLISSAGE * (LOC_SURFACE_ZONE(fille) - g);
        break;
      }
      case ZONE_TYPE_PROFIL:
      case ZONE_TYPE_NUAGE:
        s += fille.C_REMPLISSAGE * LOC_SURFACE_ZONE(fille);
        break;
      default:
        break;
    }
  }
  return s;
}

}  // namespace

double LOC_SURFACE_ZONE(const ZONE_CALCUL& entree, bool matiere) {
  const double p = LOC_PARAM_SURFACE(entree, matiere);
  // For contours the parameter serves only in this test; the area itself comes from the points
  // alone.
  if (p == 0.0) return 0.0;
  const std::vector<double>& yz = entree.YZ_POINTS;
  const std::size_t m = yz.size() / 2;
  switch (entree.TYPE) {
    case ZONE_TYPE_CONTOUR:
    case ZONE_TYPE_CONTOUR_DIMENSIONNABLE: {
      // Shoelace sum, signed by the direction of travel: the unit square run counterclockwise
      // gives s = 2, hence 1, and clockwise -1.
      double s = 0.0;
      for (std::size_t i = 0; i < m; ++i) {
        const std::size_t j = i + 1 == m ? 0 : i + 1;
        s += (yz[2 * j] + yz[2 * i]) * (yz[2 * j + 1] - yz[2 * i + 1]);
      }
      return 0.5 * s;
    }
    case ZONE_TYPE_PROFIL: {
      double l = 0.0;
      // The line stays open, no segment joining the last point to the first; fewer than two points
      // give 0.
      for (std::size_t i = 0; i + 1 < m; ++i)
        l += std::sqrt((yz[2 * i + 2] - yz[2 * i]) * (yz[2 * i + 2] - yz[2 * i]) +
                       (yz[2 * i + 3] - yz[2 * i + 1]) * (yz[2 * i + 3] - yz[2 * i + 1]));
      return p * l;
    }
    case ZONE_TYPE_NUAGE:
      return p * static_cast<double>(m);
    default:
      return 0.0;
  }
}

double LOC_SURFACE_NETTE(SectionModel& modele, std::int32_t rang) {
  const ZONE_CALCUL& entree = modele.entree(rang);
  if (!entree.EST_ACTIVE) return 0.0;
  return LOC_SURFACE_ZONE(entree, true) - LOC_SURFACE_FILLES(modele, entree);
}

double LOC_SURFACE_NUMERO(SectionModel& modele, std::int32_t num_zone) {
  // Ranks start at 1, and the first entry bearing the number decides: later ones are not added.
  for (std::int32_t r = 1; r <= modele.GLOB_NBRE_ZONES(); ++r)
    if (modele.entree(r).NUM_ZONE == num_zone) return LOC_SURFACE_NETTE(modele, r);
  return 0.0;
}

double EFF_SURFACE_RANG_ZONE(std::int32_t rang) {
  EFF_ENTREE(rang);
  return LOC_SURFACE_NETTE(section_model(), rang);
}

double EFF_SURFACE_ZONE(std::int32_t num_zone) { return LOC_SURFACE_NUMERO(section_model(), num_zone); }

}  // namespace kvo
