// Geometry helpers of the zone checks: the climb from a zone to the
// top-level zone of its tree and the even-odd test of a point against an
// outline.
#pragma once

#include "core/vector.h"
#include "zones/zone.h"

namespace kvo {

// The first zone declared directly in the section met climbing from the
// zone through its mothers (the zone included, at most 10 records); null
// when none is met.
const KVO_ZONE* zone_premier_niveau(const KVO_ZONE& zone);

// Even-odd crossings of the horizontal half-line to the left of (y, z)
// with the closed polygon of the points; false for no point. Lower end of
// an edge included, upper end excluded; no tolerance.
bool point_dans_polygone(const UEF_VECTOR& points, double y, double z);

}  // namespace kvo
