// The run's materials found again by name (32 characters, compared exactly,
// trailing blanks ignored): their engine numbers, kind codes, situations and
// the engine numbers of their laws' limit states.
#pragma once

#include <cstdint>
#include <string_view>

#include "materials/design_situation.h"
#include "materials/material.h"

namespace kvo {

// The engine material number of the named material; not given when there is
// no such material (no message).
std::int32_t KVO_GET_MATERIAU_NUMERO_SC2(std::string_view nom_materiau);

// The kind code of the named material; not given when there is no such
// material (no message).
std::int32_t KVO_TYPE_MATERIAU(std::string_view nom_materiau);

// The named material itself; a missing material stops the run.
KVO_MATERIAU& KVO_GET_PT_MATERIAU(std::string_view nom_materiau);

// The situation of the label of the named material; a missing material or
// situation stops the run.
KVO_SITUATION_MATERIAU& KVO_GET_PT_SITUATION_MATERIAU(std::string_view nom_materiau,
                                                      std::string_view label_situation);

// The engine limit-state number of a limit state of a situation of the named
// material; a missing material, situation or limit state stops the run.
std::int32_t KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU(std::string_view nom_materiau,
                                                 std::string_view label_situation,
                                                 std::string_view label_etat_limite);

}  // namespace kvo
