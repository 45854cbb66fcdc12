// The neutral axis of a zone's total strain plane, written in the note in
// the section's geometric frame.
#pragma once

#include <array>
#include <cstdint>

namespace kvo {

// Writes, at the current bullet level, the line on which the sum of the
// zone's plane and the section's plane (both in the load frame) gives no
// strain, as the equation 0 = C + Cz·z + Cy·y of the geometric frame; and
// its ordinate z when the line is parallel to the y axis.
void KVO_EDITER_AXE_NEUTRE(std::int32_t numero_section_sc2, const std::array<double, 3>& deform_zone,
                           const std::array<double, 3>& deform_section);

}  // namespace kvo
