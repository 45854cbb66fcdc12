// The note chapter of a shear morphology: the points of the outer contour,
// of each inner contour, of each node and of the hanging branches, each as a
// titled list of points; and the list writers of the shear utilities.
#pragma once

#include <string_view>

#include "core/vector.h"
#include "sections/morphology.h"

namespace kvo {

// Writes the morphology the equivalent thin walls were derived from.
void CIS_EDITER_MORPHOLOGIE_PAROIS(const CIS_MORPHOLOGIE_SECTION& morphologie);

// One titled list of points (of CIS_POINT_CONTOUR; other elements skipped).
void CIS_EDITION_ZONE(std::string_view nom_zone, const UEF_VECTOR& points);

// A bullet list of walls (of CIS_PAROI; other elements skipped), no title.
void CIS_EDITION_PAROIS(const UEF_VECTOR& parois);

}  // namespace kvo
