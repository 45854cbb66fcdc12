// The section's contours for shear: the copy of the outer contour and its
// voids into the morphology when MORP is read, and the lookups by section
// name that the shear analysis and the interaction display use.
#pragma once

#include <string_view>

#include "sections/morphology.h"
#include "zones/zone.h"

namespace kvo {

// Names the morphology after the section and appends to its LES_CONTOURS
// the first top-level contour of the section, then each void directly in
// it; a section without contour is a command error.
void KVO_LIRE_CONTOURS_POUR_CISAILLEMENT(std::string_view nom_section, CIS_MORPHOLOGIE_SECTION& morphologie,
                                         bool& erreur);

// Whether the named section has a morphology; a missing section stops the
// run.
bool KVO_EXISTE_MORPHOLOGIE_SECTION(std::string_view nom_section);

// The named section's own morphology; a missing section stops the run.
CIS_MORPHOLOGIE_SECTION& KVO_GET_PT_MORPHOLOGIE(std::string_view nom_section);

// The first top-level steel frame of the named section; a missing section
// or a section without frame stops the run.
KVO_CHARPENTE& KVO_GET_PT_CHARPENTE_EXTERNE(std::string_view nom_section);

// The first top-level contour of the named section, null when none; a
// missing section stops the run.
KVO_ZONE* KVO_GET_PT_CONTOUR_EXTERNE(std::string_view nom_section);

}  // namespace kvo
