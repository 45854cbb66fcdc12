#include "materials/materials_context.h"

#include "core/run_context.h"
#include "materials/concrete.h"
#include "materials/prestressing_steel.h"
#include "materials/reinforcing_steel.h"
#include "materials/structural_steel.h"
#include "materials/user_material.h"

namespace kvo {

namespace {
std::unique_ptr<KVO_MATERIAU> make_concrete() { return std::make_unique<KVO_MATERIAU_BETON_EC>(); }
std::unique_ptr<KVO_SITUATION_MATERIAU> make_concrete_situation() {
  return std::make_unique<KVO_SITUATION_BETON_EC>();
}
std::unique_ptr<KVO_MATERIAU> make_reinforcing_steel() { return std::make_unique<KVO_MATERIAU_ACIER_EC>(); }
std::unique_ptr<KVO_SITUATION_MATERIAU> make_reinforcing_steel_situation() {
  return std::make_unique<KVO_SITUATION_ACIER_EC>();
}
std::unique_ptr<KVO_MATERIAU> make_user_material() { return std::make_unique<KVO_MATERIAU_GENERIQUE>(); }
std::unique_ptr<KVO_SITUATION_MATERIAU> make_user_material_situation() {
  return std::make_unique<KVO_SITUATION_MATERIAU_GENERIQUE>();
}
std::unique_ptr<KVO_MATERIAU> make_structural_steel() { return std::make_unique<KVO_MATERIAU_ACIER_CHARPENTE>(); }
std::unique_ptr<KVO_SITUATION_MATERIAU> make_structural_steel_situation() {
  return std::make_unique<KVO_SITUATION_ACIER_CHARPENTE>();
}
std::unique_ptr<KVO_MATERIAU> make_prestressing_steel() { return std::make_unique<KVO_MATERIAU_PRECONTRAINTE_EC>(); }
std::unique_ptr<KVO_SITUATION_MATERIAU> make_prestressing_steel_situation() {
  return std::make_unique<KVO_SITUATION_PRECONTRAINTE_EC>();
}
}  // namespace

std::vector<MaterialKind> MaterialsContext::default_material_kinds() {
  // Order of the kind words of the MATE block; a kind gets its makers here
  // once it is built.
  return {
      {"BETO", HUGE_NON_RENSEIGNE<std::int32_t>, &make_concrete, &make_concrete_situation},
      {"ACIE", ACIER_PASSIF, &make_reinforcing_steel, &make_reinforcing_steel_situation},
      {"CHAR", ACIER_CHARPENTE, &make_structural_steel, &make_structural_steel_situation},
      {"PREC", ACIER_PRECONTRAINTE, &make_prestressing_steel, &make_prestressing_steel_situation},
      {"SPEC", MATERIAU_GENERIQUE, &make_user_material, &make_user_material_situation},
  };
}

namespace {
MaterialsContext& state() {
  static MaterialsContext context;
  return context;
}
}  // namespace

MaterialsContext& materials() { return state(); }

void reset_materials() { state() = MaterialsContext{}; }

namespace {
const bool registered = register_run_context("materials", &reset_materials);
}  // namespace

}  // namespace kvo
