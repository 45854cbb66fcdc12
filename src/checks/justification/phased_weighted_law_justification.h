// The justification of one limit-state entry of a prestressed section by
// weighted laws, for a set given by construction phases.
#pragma once

#include <cstdint>
#include <string_view>

#include "checks/justification/reinforced_justification.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies entry i of the phased set: the check that every material
// defines its limit state (else the command error and the premature stop,
// before any output of the entry), then its tree of construction states,
// each built from a prestress combination of its phase on the states saved
// for its parent's chain, its cables bonded by the weighted law once
// justified, the variable efforts of its phase solicited on top, then saved
// with its plane added to every active zone. The entry ends at its first
// state not justified; no saved state of the entry remains afterwards.
void KVO_JUSTIFIER_SOLLICITATIONS_BP_EC_PHASEES(const PreparationJustification& preparation,
                                                std::string_view nom_section, std::string_view nom_sollicitations,
                                                bool deformations_bornees, bool verifier_pivot_c, std::int32_t i,
                                                KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
