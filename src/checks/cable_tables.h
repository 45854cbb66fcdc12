// The strain and stress table of the cables of a prestressing zone.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "zones/zone.h"

namespace kvo {

// The chapter of a prestressing zone: the limits of its steel's law (taken
// from the cable of its last point), then one row per active cable, in the
// order of the zone's points, with its strain and stress increments and its
// final strain and stress (MPa), and two footnotes. A zone without active
// cable gets its heading alone.
void KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE_PRECONTRAINTE(std::string_view nom_zone, const KVO_PRECONTRAINTE& zone,
                                                            std::int32_t numero_section_sc2,
                                                            std::int32_t numero_etat_limite_sc2,
                                                            const std::array<double, 3>& deform_section);

}  // namespace kvo
