// The justification of one limit-state entry of a prestressed section by
// return to state zero, for a set without construction phases: each
// prestress effort fixes the state zero; its cables are then bonded and
// brought to their permanent state under the load laws, and the added
// efforts solicit the section from zero strain.
#pragma once

#include <cstdint>
#include <string_view>

#include "checks/justification/reinforced_justification.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies entry i of the set: its console lines, title and summary node,
// then the check that every material defines its limit state (else the
// command error and the premature stop), the prestress and load limit
// states of the run's mode, then its prestress efforts and their
// combinations.
void KVO_JUSTIFIER_SOLLICITATIONS_BP_ETAT_0(const PreparationJustification& preparation, std::string_view nom_section,
                                            std::string_view nom_sollicitations, bool deformations_bornees,
                                            bool verifier_pivot_c, std::int32_t i, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
