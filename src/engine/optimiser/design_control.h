// The control pass of the design optimisers: every loading solicited again,
// from the zero plane and with strict law bounds, under the current fill
// coefficients.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/store/section.h"
#include "engine/store/status.h"

namespace kvo {

// The calculation model of one loading: the section's state recalled, then
// the model built for the limit state. One rule for both judges of the
// design (this pass and the least-area search): the recall's status when
// it fails (the model is then not built), else the build's.
void LOC_MODELE_SOLLICITATION(GBD_SECT& section, std::int32_t num_etat, std::int32_t num_etat_lim,
                              SC2_STATUT& statut);

// Solicits loadings 1, 2, ... until one is not balanced: status 0 when all
// are, else that loading's status (its model's, see
// LOC_MODELE_SOLLICITATION, when that could not be built). The plane of every balanced loading
// replaces its column of DEFORMS_DEPART; the failing loading and those after
// it keep theirs. Writes its verdict lines on the design trace; records
// nothing on the error stack.
void LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                                           std::span<const std::int32_t> TAB_NUM_ETAT,
                                           std::span<const std::array<double, 3>> TAB_EFFORTS,
                                           std::span<std::array<double, 3>> DEFORMS_DEPART, SC2_STATUT& statut);

}  // namespace kvo
