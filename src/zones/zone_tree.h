// The walk over the direct sub-zones of a zone, in creation order.
#pragma once

#include <cstdint>
#include <vector>

#include "core/vector.h"
#include "zones/zone.h"

namespace kvo {

// Calls visit on each direct sub-zone that is a zone until visit returns
// true; true when one did.
template <class Visit>
bool sous_zone_qui(const KVO_ZONE_GENERALISEE& zone, Visit&& visit) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_sous_zones); ++i)
    if (const KVO_ZONE* sous_zone = zone_de(zone.m_les_sous_zones.element(i)))
      if (visit(*sous_zone)) return true;
  return false;
}

// Calls visit on each direct sub-zone that is a zone.
template <class Visit>
void pour_chaque_sous_zone_de(const KVO_ZONE_GENERALISEE& zone, Visit&& visit) {
  sous_zone_qui(zone, [&](const KVO_ZONE& sous_zone) {
    visit(sous_zone);
    return false;
  });
}

// The engine zone numbers of the zone itself: one per profile of a steel
// frame, one per cable of a prestressing zone (only when avec_cables), the
// zone's own for every other kind.
std::vector<std::int32_t> zones_moteur(const KVO_ZONE& zone, bool avec_cables);

}  // namespace kvo
