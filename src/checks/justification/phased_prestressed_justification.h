// The justification of a prestressed section under a set of loadings given
// by construction phases, by either bonding of the cables (weighted law or
// return to state zero): per limit-state entry, a tree of construction
// states, each built from one prestress combination of its phase on the
// engine states saved for its parent's chain, its cables tensioned and,
// once justified, bonded; the variable efforts of the phase solicited on
// top; the state saved in the engine for its children. The tree deletes
// every saved state when the entry ends, whatever the way out.
#pragma once

#include "checks/calculation_record.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies every limit-state entry of the phased set, each after its
// method line: the check of its limit state (and, for the return to state
// zero, of the prestress and load limit states of the run's mode), else the
// command error and the premature stop before any output of the entry; the
// count of its states (the entry is refused when states times engine zones
// exceed the limit), its console lines, title and phased summary node, then
// the walk of its phases. The tree's engine states are numbered from 1.
void KVO_JUSTIFIER_SOLLICITATIONS_BP_PHASEES(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
