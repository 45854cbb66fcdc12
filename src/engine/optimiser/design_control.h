// The control pass of the design optimisers: every loading solicited again,
// from the zero plane and with strict law bounds, under the current fill
// coefficients.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/store/status.h"

namespace kvo {

// Solicits loadings 1, 2, ... until one is not balanced: status 0 when all
// are, else that loading's status. The plane of every balanced loading
// replaces its column of DEFORMS_DEPART; the failing loading and those after
// it keep theirs. Writes its verdict lines on the design trace; records
// nothing on the error stack.
void LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                                           std::span<const std::int32_t> TAB_NUM_ETAT,
                                           std::span<const std::array<double, 3>> TAB_EFFORTS,
                                           std::span<std::array<double, 3>> DEFORMS_DEPART, SC2_STATUT& statut);

}  // namespace kvo
