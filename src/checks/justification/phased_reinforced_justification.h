// The justification of a reinforced-concrete section under a set of
// loadings given by construction phases: per limit-state entry, a tree of
// construction states built phase after phase, each state solicited on the
// zones of its phase with the strains they carried from the earlier phases,
// then under each variable effort of its phase.
#pragma once

#include "checks/calculation_record.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies every limit-state entry of the phased set. An entry ends at its
// first state that is not justified; the next entry starts afresh. An entry
// whose states times engine zones exceed the limit stops the run before any
// output of the entry.
void KVO_JUSTIFIER_SOLLICITATIONS_BA_PHASEES(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
