// The CISA block: reading, the checks of the section and the walls of an
// external steel frame.
#pragma once

#include <string_view>

#include "protocol/block_table.h"
#include "shear/wall_set.h"

namespace kvo {

// Reads one CISA block after its keyword and does the whole request; the
// flag comes back set after any command error or calculation failure.
void KVO_TRAITER_CISAILLEMENT(bool& erreur);

// Empties the wall set and fills it with the points and profiles of the
// section's first top-level steel frame: point k of the frame is junction
// point k, each profile a wall of constant thickness.
void KVO_LIRE_CHARPENTE_EXTERNE(std::string_view nom_section, CIS_DEFINITION_SECTION_EN_PAROIS& parois);

}  // namespace kvo
