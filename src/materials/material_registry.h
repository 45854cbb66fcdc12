// The MATE block and EDIT MATE: the registry of the run's materials, in the
// order of their blocks, and the listing of one of them or of all.
//
// The folder materials holds this registry, the material and design-situation
// records, the lookups by name and number, the situation codes and default
// load factors (situation_codes.h), and each kind: concrete (BETO),
// reinforcing steel (ACIE), structural steel (CHAR), prestressing steel
// (PREC) and user-defined material (SPEC), with their laws and listings.
#pragma once

namespace kvo {

// The MATE block: reads the kind word and the material name, refuses a name
// already registered, appends a default material of the kind, names and
// numbers it, and hands the rest of the block to the kind's DECODER. The
// first call creates the registry. Errors set the flag.
void KVO_DECODER_CREER_MATERIAU(bool& erreur);

// EDIT MATE: reads a material name, or TOUS, and writes that material, or
// every material in registry order, to the note. Errors set the flag.
void KVO_EDITER_MATERIAUX(bool& erreur);

// Puts the MATE block and the EDIT MATE listing into the block table.
void register_materials_blocks();

}  // namespace kvo
