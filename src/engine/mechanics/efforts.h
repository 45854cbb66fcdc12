// Efforts and tangent stiffness of a whole section for a strain plane, summed
// over the entries of the current calculation model, with the verdict on the
// laws' admissible strains.
//
// A zone's net contribution is its own law integrated over its own matter,
// less the matter of the zone that each daughter takes away (integrated with
// the zone's law and strain), the whole times the zone's fill coefficient.
// Daughters count again on their own with their own laws. Units: MN, MN·m;
// stiffness packed K11, K12, K22, K13, K23, K33.
#pragma once

#include <array>

#include "engine/mechanics/section_model.h"
#include "engine/store/status.h"

namespace kvo {

// The section's efforts for the plane, its stiffness when asked for, and
// when asked for a status: (0, 0), or (49010, zone number) for the first
// entry in model order whose strains pass its law's admissible bounds (the
// efforts are integrated all the same). Allocates nothing.
void EFF_EFFORTS_SECTION(const std::array<double, 3>& plan, std::array<double, 3>& efforts,
                         std::array<double, 6>* rigidite = nullptr, SC2_STATUT* statut = nullptr);

// The cofactor matrix (3 x 3, by rows) and the determinant of a stiffness
// packed as (k11, k12, k22, k13, k23, k33).
void EFF_COFACTEURS(const std::array<double, 6>& k, std::array<double, 9>& cofacteurs, double& determinant);

}  // namespace kvo

