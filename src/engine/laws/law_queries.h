// The engine's interface routines that ask a material's law for one value:
// the stress at a strain, the modulus at a strain, and a strain at which the
// law gives a stress. Stresses and strains are in the law's own units.
#pragma once

#include <cstdint>

#include "engine/store/status.h"

namespace kvo {

// The stress of the law of the pair at the strain (the bounds are not tested);
// 0 and 43060 without law.
void SC2_CONTRAINTE_MATERIAU(std::int32_t num_materiau, std::int32_t num_etat_lim, double epsilon, double& sigma,
                             SC2_STATUT& statut);

// The coefficient of degree 1 of the interval holding the strain (the slope of
// a piecewise-linear law); 0 and 43060 without law.
void SC2_YOUNG_MATERIAU(std::int32_t num_materiau, std::int32_t num_etat_lim, double epsilon, double& module,
                        SC2_STATUT& statut);

// The strain nearest to zero at which the law gives the stress; 0 and 43060
// without law, 0 and 48000 when no strain gives it.
void SC2_DEFORMATION_MATERIAU(std::int32_t num_materiau, std::int32_t num_etat_lim, double sigma, double& epsilon,
                              SC2_STATUT& statut);

}  // namespace kvo
