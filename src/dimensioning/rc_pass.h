// The reinforced-concrete design pass: every G+Q combination of every
// limit-state entry of a set, designed at once.
#pragma once

#include <cstdint>

#include "checks/calculation_record.h"

namespace kvo {

// Designs the record's section under its set in one design step: the
// section activated, its designable reinforcement declared, the set's load
// frame fixed. The status is the design step's (1, 2 or 3). A limit
// state that a material of the section lacks is a command error that stops
// the run.
void KVO_DIMENSIONNER_BA(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut);

}  // namespace kvo
