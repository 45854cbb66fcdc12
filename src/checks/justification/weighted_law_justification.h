// The justification of one limit-state entry of a prestressed section by
// weighted laws, for a set without construction phases: each injected cable
// follows the strain changes of its concrete in the proportion of its rho.
#pragma once

#include <cstdint>
#include <string_view>

#include "checks/justification/reinforced_justification.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies entry i of the set: the check that every material defines its
// limit state (else the command error and the premature stop, before any
// output of the entry), its console lines, title and summary node, then its
// prestress efforts, each bonded by the weighted law once justified, and
// their combinations.
void KVO_JUSTIFIER_SOLLICITATIONS_BP_EC(const PreparationJustification& preparation, std::string_view nom_section,
                                        std::string_view nom_sollicitations, bool deformations_bornees,
                                        bool verifier_pivot_c, std::int32_t i, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
