// The strain and stress tables of a section's zones under a strain plane:
// the walk over the zones, and the chapter of one contour or reinforcement
// zone.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "input/study_as_written.h"
#include "zones/zone.h"

namespace kvo {

// Writes one chapter per zone of the section's flat zone list, in its order:
// steel frames and prestressing zones by their own writers, active contours
// and reinforcement zones by KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE; ducts,
// voids and inactive zones get none.
void KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(std::string_view nom_section, std::int32_t numero_section_sc2,
                                                 std::int32_t numero_etat_limite_sc2,
                                                 const std::array<double, 3>& deform_section);
// The same, with the section as written handed by the caller (none for a
// section never noted) rather than found by its name.
void KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(std::string_view nom_section, std::int32_t numero_section_sc2,
                                                 std::int32_t numero_etat_limite_sc2,
                                                 const std::array<double, 3>& deform_section,
                                                 const SectionEcrite* ecrite);

// The chapter of one contour or reinforcement zone: its material's limits,
// for a contour its total strain plane and neutral axis, and the strain and
// stress (MPa) at each of its points. With the section as written (ecrite,
// given for a section single precision carried whole), a point is printed
// at its place as written: the point the data give, not its reading.
void KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE(std::string_view nom_zone, const KVO_ZONE& zone,
                                              std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2,
                                              std::int32_t numero_etat_limite_sc2,
                                              const std::array<double, 3>& deform_section,
                                              const SectionEcrite* ecrite = nullptr);

}  // namespace kvo
