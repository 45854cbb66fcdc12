// Numbering of the points that a typed shape generates.
#pragma once

#include "core/generalised_zone.h"
#include "core/vector.h"
#include "zones/shape_geometry.h"

namespace kvo {

// Appends the outline's points to the points of a zone, in order, after any
// point already there: each takes the next generated number of the section
// and the section's next engine point number. No duplicate check: a typed
// shape's points are new by construction.
void number_shape_points(KVO_ZONE_GENERALISEE& section, const ShapeOutline& contour, UEF_VECTOR& points);

}  // namespace kvo
