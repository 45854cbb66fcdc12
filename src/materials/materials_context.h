// The materials' module state: the registry of the run's materials, the
// flag saying it is still to be created, and the table of material kinds.
//
// One object for the whole run, reached through materials();
// reset_materials() gives the state at load (tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/not_given.h"
#include "core/vector.h"
#include "materials/design_situation.h"
#include "materials/material.h"

namespace kvo {

// A material kind of the MATE block: its kind word (compared on 4 letters),
// the kind code the registry gives it (not given for concrete, whose block
// decides) and the makers of its default material and of its default
// situation, the model of the material's situations. A kind whose makers are
// null is not available: its word is refused like an unknown word.
struct MaterialKind {
  std::string_view word;
  std::int32_t code = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::unique_ptr<KVO_MATERIAU> (*make_material)() = nullptr;
  std::unique_ptr<KVO_SITUATION_MATERIAU> (*make_situation)() = nullptr;

  bool available() const { return make_material != nullptr && make_situation != nullptr; }
};

struct MaterialsContext {
  // The run's materials, in the order of their MATE blocks: a material's
  // position is its engine material number. Heterogeneous: every kind.
  UEF_VECTOR MOD_LES_MATERIAUX;
  // True until the first MATE block creates the registry.
  bool registre_a_creer = true;
  // The kinds, compared in this order: BETO, ACIE, CHAR, PREC, SPEC.
  std::vector<MaterialKind> kinds = default_material_kinds();
  // Positions in MOD_LES_MATERIAUX by name (trailing blanks dropped), the
  // first material of a name kept; covers the first materiaux_indexes
  // entries and catches up with the registry at the next lookup.
  std::unordered_map<std::string, std::int32_t> positions_par_nom;
  std::int32_t materiaux_indexes = 0;
  // The error flag of EDIT MATE while its materials are written to the note:
  // a law drawing that cannot be written raises its command error on it.
  bool erreur_edition = false;

  static std::vector<MaterialKind> default_material_kinds();
};

// The run's materials state.
MaterialsContext& materials();
// Back to the state at load (tests).
void reset_materials();

// The registered material of the name (its first 32 letters), as
// GET_PT_MATERIAU_NOM finds it in the registry but through the hashed
// index; null when none.
KVO_MATERIAU* materiau_du_registre(std::string_view nom_materiau);

}  // namespace kvo
