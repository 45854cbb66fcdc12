// The drawing of a section's shear morphology: its contours, nodes and
// hanging-branch points, with the mean line of the equivalent thin walls
// laid over them when their determination succeeded.
#pragma once

#include "sections/morphology.h"
#include "shear/wall_set.h"

namespace kvo {

// Draws the morphology, normal (embedded in the note) or wide (linked), in
// the drawings folder as <section><n>_Morphologie.svg or _Morphologie_D.svg,
// n the next morphology drawing number of the run. The mean line of the
// wall set is drawn only when erreur_parois is false. Writes the outer
// contour's extent into the morphology; an extent without width or height
// stops the run. A file that cannot be opened sets the flag with a command
// error.
void CIS_DESSINER_MORPHOLOGIE_PAROIS(CIS_MORPHOLOGIE_SECTION& morphologie,
                                     const CIS_DEFINITION_SECTION_EN_PAROIS& parois, bool erreur_parois, bool large,
                                     bool& erreur);

}  // namespace kvo
