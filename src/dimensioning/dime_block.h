// The DIME block: the design of a section's reinforcement under one or more
// sets of loadings, the envelope of the designed steel over the sets, and
// its write-back into the reinforcement at FIN_DIME.
#pragma once

#include "protocol/results_summary.h"

namespace kvo {

// Reads one DIME block after its keyword, up to FIN_DIME: section name,
// optional ITER n (prestressed sections), then SOLL set items, each
// designed as soon as it is read. A data fault is a command error that
// ends the block at once; a set whose design fails is reported and the
// block goes on, the flag being set as the block returns.
void KVO_TRAITER_DIMENSIONNEMENT(KVO_RECAPITULATIF& recapitulatif, bool& erreur);

}  // namespace kvo
