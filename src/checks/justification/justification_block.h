// The JUST block: the justification of one cross-section under the sets of
// loadings that the block names, each justified at once with the options as
// they stand when its SOLL word is read.
#pragma once

#include "protocol/results_summary.h"

namespace kvo {

// Reads one JUST block after its keyword, up to FIN_JUST, and justifies
// every set named by a SOLL word: a level-2 title, a request of the results
// summary, the kind of concrete, then the driver's account of every limit
// state and effort. A fault in the data is a command error that sets the
// flag and ends the block; a wrong end word or a fault met inside a
// justification stops the run.
void KVO_TRAITER_JUSTIFICATIONS(KVO_RECAPITULATIF& recapitulatif, bool& erreur);

}  // namespace kvo
