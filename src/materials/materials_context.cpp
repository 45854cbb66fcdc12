#include "materials/materials_context.h"

#include "core/run_context.h"
#include "materials/concrete.h"
#include "materials/reinforcing_steel.h"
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
}  // namespace

std::vector<MaterialKind> MaterialsContext::default_material_kinds() {
  // Order of the kind words of the MATE block; a kind gets its makers here
  // once it is built.
  return {
      {"BETO", HUGE_NON_RENSEIGNE<std::int32_t>, &make_concrete, &make_concrete_situation},
      {"ACIE", ACIER_PASSIF, &make_reinforcing_steel, &make_reinforcing_steel_situation},
      {"CHAR", ACIER_CHARPENTE, nullptr, nullptr},
      {"PREC", ACIER_PRECONTRAINTE, nullptr, nullptr},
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
