// Areas of the zones of the current calculation model: the net area of a
// zone (its own matter less the holes its daughters make in it). Areas in
// square metres; the weight of a profile is a thickness (metres), that of a
// point cloud an area per point (square metres). A model must have been built.
#pragma once

#include <cstdint>

#include "engine/mechanics/section_model.h"

namespace kvo {

// The net area of the entry of that rank (1 to the number of entries): 0 when
// inactive, otherwise its own matter less what its daughters take off.
double EFF_SURFACE_RANG_ZONE(std::int32_t rang);

// The net area of the entry bearing that engine zone number; 0 when none does.
double EFF_SURFACE_ZONE(std::int32_t num_zone);

}  // namespace kvo
