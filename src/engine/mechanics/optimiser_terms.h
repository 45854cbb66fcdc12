// What one zone of the current calculation model brings to the section,
// independently of the others, for the design optimiser that varies the fill
// coefficients of designable zones. Zones are named by their rank in the
// model (1 to the number of entries); another rank stops the run.
#pragma once

#include <array>
#include <cstdint>

namespace kvo {

// The six stiffness terms (K11, K12, K22, K13, K23, K33) of the zone at its
// own imposed strain, times its fill coefficient; zeros for an inactive zone.
void EFF_MAT_ZONE(std::array<double, 6>& rigidite, std::int32_t rang);

// The efforts (MN, MN·m) that one unit of the zone's fill coefficient adds to
// the section at the plane: the zone's own matter less its daughters, less the
// matter of its active mother that it displaces. Zeros for an inactive zone.
// The fill coefficient is back to its value on return.
void EFF_MAT_ACIER(std::array<double, 3>& efforts, std::int32_t rang, const std::array<double, 3>& plan);

}  // namespace kvo
