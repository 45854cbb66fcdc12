// The justification of one limit-state entry of a prestressed section by
// return to state zero, for a set given by construction phases.
#pragma once

#include <cstdint>
#include <string_view>

#include "checks/justification/reinforced_justification.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies entry i of the phased set: the check of its limit state and of
// the prestress and load limit states of the run's mode (else the command
// error and the premature stop, before any output of the entry), then its
// tree of construction states, each built from a prestress combination of
// its phase on the states saved for its parent's chain, solicited under the
// prestress limit state, its cables bonded from that state zero and brought
// to their permanent state, the variable efforts of its phase solicited on
// top under the load limit state, then saved with its prestress plane added
// to every active zone. The entry ends at its first state not justified; no
// saved state of the entry remains afterwards.
void KVO_JUSTIFIER_SOLLICITATIONS_BP_ETAT_0_PHASEES(const PreparationJustification& preparation,
                                                    std::string_view nom_section, std::string_view nom_sollicitations,
                                                    bool deformations_bornees, bool verifier_pivot_c, std::int32_t i,
                                                    KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
