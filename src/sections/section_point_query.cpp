// The contours of a section around a point.
#include "core/not_given.h"
#include "sections/section.h"
#include "sections/section_queries.h"
#include "zones/zone.h"

namespace kvo {

void KVO_LISTE_ZONES_CONTOURS_SECTION_AUTOUR_PT(std::vector<std::int32_t>& liste_contours,
                                                std::string_view nom_section, double y, double z) {
  // Drops whatever the caller's list held and leaves the end marker alone in it. Positions are
  // inserted before it, so it stays last: contours 2 and 5 around the point give 5, 2, marker.
  liste_contours.assign(1, HUGE_NON_RENSEIGNE<std::int32_t>);
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  if (section == nullptr) return;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section->TOUTES_LES_ZONES); ++i) {
    // An entry that zone_de gives as null is skipped but still counts in the positions.
    const KVO_ZONE* zone = zone_de(section->TOUTES_LES_ZONES.element(i));
    // The last contour found comes first.
    if (zone != nullptr && zone->est(ZoneKind::Contour) && zone->KVO_POINT_INTERIEUR_ZONE(y, z))
      liste_contours.insert(liste_contours.begin(), i);
  }
}

}  // namespace kvo
