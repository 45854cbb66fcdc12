// The note entries of the three steels (EDIT MATE): reinforcing, structural
// and prestressing steel share one frame. A material entry is a title naming
// the material, the bullets of its data, then each situation's own entry; a
// situation entry is a title with its label, the bullets of its laws,
// coefficients and limits, then for each limit state but the mechanical
// ones a title and the listing of its law one bullet level deeper.
//
// The bullet texts are composed apart from the note so that they can be
// checked as they stand; numbers keep their 15-character fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "materials/prestressing_steel.h"
#include "materials/reinforcing_steel.h"
#include "materials/structural_steel.h"

namespace kvo {

// The bullets of each steel's data, in order.
std::vector<std::string> puces_materiau_acier(const KVO_MATERIAU_ACIER_EC& materiau);
std::vector<std::string> puces_materiau_acier(const KVO_MATERIAU_ACIER_CHARPENTE& materiau);
std::vector<std::string> puces_materiau_acier(const KVO_MATERIAU_PRECONTRAINTE_EC& materiau);

// The bullets of a steel situation's laws, coefficients and limits, in the
// same order for the three steels; each writes the rows of its own kind.
std::vector<std::string> puces_situation_acier(const KVO_SITUATION_ACIER_EC& situation);
std::vector<std::string> puces_situation_acier(const KVO_SITUATION_ACIER_CHARPENTE& situation);
std::vector<std::string> puces_situation_acier(const KVO_SITUATION_PRECONTRAINTE_EC& situation);

}  // namespace kvo
