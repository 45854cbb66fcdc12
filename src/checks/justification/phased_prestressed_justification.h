// The course of one limit-state entry of a prestressed section under a set
// given by construction phases, shared by the weighted-law and the
// return-to-state-zero methods: a tree of construction states, each built
// from one prestress combination of its phase on the engine states saved
// for its parent's chain, its cables tensioned and, once justified, bonded;
// the variable efforts of the phase solicited on top; the state saved in
// the engine for its children. The tree deletes every saved state when the
// entry ends, whatever the way out.
#pragma once

#include "checks/calculation_record.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies the entry once its record is built: the count of its states
// (the entry is refused when states times engine zones exceed the limit),
// its console lines, title and phased summary node, then the walk of its
// phases. The tree's engine states are numbered from 1.
void justifier_phases_precontrainte(const CalculEntree& calcul, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
