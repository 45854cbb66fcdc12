// Geometry helpers of the zone checks: the climb from a zone to the
// top-level zone of its tree, the even-odd test of a point against an
// outline and the check of a whole section's geometry.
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

// The geometry of the section's zone tree once its block is read: each
// void or duct within its contour, no two holes of one contour nor two
// top-level contours overlapping (a contour cast in a void of another
// apart), and a positive net area left to every contour. Each fault is a
// command error naming the zones.
void KVO_CONTROLE_GEOMETRIE_ZONES(const KVO_ZONE_GENERALISEE& section, bool& erreur);

}  // namespace kvo
