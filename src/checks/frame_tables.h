// The strain and stress table of a steel frame zone.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "zones/zone.h"

namespace kvo {

// The chapter of a steel frame zone: the limits of its first profile's
// steel, the total strain plane of that profile, and one row per point of
// the zone, in list order, with its strain and stress (MPa) in the first
// profile that uses the point (the first profile for a point that none
// uses). A frame whose first profile is inactive gets its heading alone.
void KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE_CHARPENTE(std::string_view nom_zone, const KVO_CHARPENTE& zone,
                                                        std::int32_t numero_section_sc2,
                                                        std::int32_t numero_etat_limite_sc2,
                                                        const std::array<double, 3>& deform_section);

}  // namespace kvo
