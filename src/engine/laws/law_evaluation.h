// Evaluation of an engine stress-strain law at a strain, and its inversion.
//
// Interval j holds the strains from its start EPSILONS[j] included to the next
// start excluded; the first interval reaches down and the last up without
// limit. The law's strain bounds are not read: evaluating never limits the
// strain. Evaluation is the innermost operation of every calculation: it
// allocates nothing and reports nothing.
#pragma once

#include "engine/laws/law.h"
#include "engine/store/routine_names.h"
#include "engine/store/status.h"

namespace kvo {

// The stress of the law at the strain (0 for a law without intervals).
double RDM_CONTRAINTE_MATERIAU(const GBD_LOI& loi, double epsilon);

// The coefficient of degree 1 of the interval holding the strain: the slope of
// an affine interval, the slope at zero strain of a curved one; 0 for a law of
// degree 0.
double RDM_YOUNG_MATERIAU(const GBD_LOI& loi, double epsilon);

// The strain of smallest magnitude at which the law gives the stress (of two of
// equal magnitude the negative one; a plateau at exactly that stress offers
// its end nearest to zero). Without solution: strain 0 and 48000, recorded
// under "RDM_Deformation_Materiau".
void RDM_DEFORMATION_MATERIAU(const GBD_LOI& loi, double sigma, double& epsilon, SC2_STATUT& statut);

}  // namespace kvo
