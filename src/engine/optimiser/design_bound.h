// A lower bound of the least total area of the designable zones, from the
// loadings in tension: whatever the strain plane, each fibre of a zone
// carries at most the most tensile stress its law gives over its
// admissible strains, so a tension of |N| asks of the designable zones the
// part that the other zones cannot carry, at the most tensile stress any
// designable zone's law reaches (|N| / fyd for a tension carried by steel
// alone). Moments ask more steel, never less: a total that meets the bound
// is the least, and the search stops there.
#pragma once

#include <array>
#include <vector>

#include "engine/laws/law.h"

namespace kvo {

class DIM_JUGE;

// The least stress (the most tensile, negative for tension) of the law
// over the admissible strains [basse, haute] of its own strain, either end
// given or not (open); -infinity where the law falls without end over an
// open side.
double DIM_CONTRAINTE_MINIMALE(const GBD_LOI& loi, double basse, bool avec_basse, double haute, bool avec_haute);

// The bound of the loadings of the judge (m2, 0 where none is in tension
// beyond what the other zones carry, or where a law gives no bound), over
// the designable zones of the design's context (GLOB_SURFACES above 0).
// Each distinct limit state and state is modelled once. False where a model
// could not be built (the judge's status says why).
bool DIM_BORNE_INFERIEURE(DIM_JUGE& juge, double& borne);

}  // namespace kvo
