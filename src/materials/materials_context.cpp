/*
 * Owns the single state object of the materials, the table that links each kind word to its
 * makers, and the lookup of a material by name. The name index is filled on demand: a lookup first
 * adds the materials appended since the previous one, then checks the material it finds against
 * the stored name. A reset replaces the whole state, index and registry together.
 */
#include "materials/materials_context.h"

#include "core/run_context.h"
#include "core/text.h"
#include "materials/concrete.h"
#include "materials/prestressing_steel.h"
#include "materials/reinforcing_steel.h"
#include "materials/structural_steel.h"
#include "materials/user_material.h"

namespace kvo {

namespace {
// The makers are plain functions returning the base types, so that one table row type fits every
// kind. Each pair joins a material with the situation its vector takes as model.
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

// Called by the initializer of the kinds member, so a reset context gets its table again.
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
  // Built on the first call, so code running while the program loads can use it whatever the order
  // of initialization.
  static MaterialsContext context;
  return context;
}
}  // namespace

MaterialsContext& materials() { return state(); }

// The object stays in place and its content is replaced: the reference from materials() remains
// good, but pointers to materials taken earlier must be dropped.
void reset_materials() { state() = MaterialsContext{}; }

namespace {

// Cut first, then trimmed, so a padded stored name and a short typed one give the same key.
std::string cle_de_nom(std::string_view nom) { return std::string(text::trim_right(text::cut(nom, LONGUEUR_NOM))); }

std::int32_t chercher_position(MaterialsContext& m, const std::string& cle) {
  const std::int32_t n = VECTOR_NOMBRE(m.MOD_LES_MATERIAUX);
  // Fewer materials than indexed entries means the registry was replaced or shortened, so the
  // index starts again from nothing.
  if (m.materiaux_indexes > n) {
    m.positions_par_nom.clear();
    m.materiaux_indexes = 0;
  }
  // With 3 entries indexed and 5 registered, only 4 and 5 are added. A material is indexed under
  // the name it has at this moment, so it must be named before the next lookup. emplace leaves an
  // existing key alone, which keeps the first material of a name.
  for (std::int32_t i = m.materiaux_indexes + 1; i <= n; ++i)
    m.positions_par_nom.emplace(cle_de_nom(KVO_PT_MATERIAU(VECTOR_POINTER(m.MOD_LES_MATERIAUX, i)).GET_NOM_MATERIAU()),
                                i);
  m.materiaux_indexes = n;
  const auto trouve = m.positions_par_nom.find(cle);
  return trouve == m.positions_par_nom.end() ? 0 : trouve->second;
}

}  // namespace

KVO_MATERIAU* materiau_du_registre(std::string_view nom_materiau) {
  MaterialsContext& m = materials();
  const std::string cle = cle_de_nom(nom_materiau);
  const std::int32_t position = chercher_position(m, cle);
  if (position == 0) return nullptr;
  KVO_MATERIAU& materiau = KVO_PT_MATERIAU(VECTOR_POINTER(m.MOD_LES_MATERIAUX, position));
  // A material renamed since it was indexed fails this test.
  if (text::same(materiau.GET_NOM_MATERIAU(), cle)) return &materiau;
  // The registry changed under the index: search it as it stands.
  m.positions_par_nom.clear();
  m.materiaux_indexes = 0;
  return GET_PT_MATERIAU_NOM(m.MOD_LES_MATERIAUX, nom_materiau);
}

namespace {
// Its initializer does the work: it registers the reset when the program loads.
const bool registered = register_run_context("materials", &reset_materials);
}  // namespace

}  // namespace kvo
