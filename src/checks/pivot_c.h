// The pivot-C check of a section's concrete contours after a solicitation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kvo {

// For every concrete contour of the section active in the engine, in the
// order of its flat zone list: compares the contour's total strain at the centroid of the active
// section under the plane (load frame) with the pivot-C strain of its
// concrete in the design situation, and writes its paragraph and console
// line. depasse is 1 when one contour exceeds its limit, 0 otherwise.
void KVO_JUSTIFIER_PIVOT_C(std::string_view nom_section, std::int32_t numero_section_sc2,
                           std::string_view label_situation, const std::array<double, 3>& deform_section,
                           std::int32_t& depasse);

// Whether the pivot C is checked under the limit state (ELU_DURABLE and
// ELU_ACCIDENT).
bool etat_limite_ultime(std::string_view label_etat_limite);

}  // namespace kvo
