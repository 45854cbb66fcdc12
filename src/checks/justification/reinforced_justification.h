// The justification of a reinforced-concrete section under a set of
// loadings without construction phases: each limit-state entry justified
// effort by effort on the whole section.
#pragma once

#include "checks/calculation_record.h"
#include "protocol/results_summary.h"

namespace kvo {

// The justification of every limit-state entry of the set, effort by
// effort (G+Q combinations), on the whole section: each effort solicited,
// its pivot C checked when the block asks and the effort is ultimate, its
// mark (1 not justified, 0 justified) and its summary row; then the entry's
// interaction diagram when asked.
void KVO_JUSTIFIER_SOLLICITATIONS_BA(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
