/*
 * Answers questions about a material of the run known by its name, going through the hashed index
 * of the registry. The two functions that return a number or a code give the not-given value for
 * an unknown name, which callers have to test. The others assert that what they look for exists.
 * References returned here are to the stored objects, so a change made through them changes the
 * registry.
 */
#include "materials/material_lookups.h"

#include "core/command_errors.h"
#include "core/not_given.h"
#include "materials/materials_context.h"

namespace kvo {

namespace {

KVO_MATERIAU* chercher(std::string_view nom_materiau) { return materiau_du_registre(nom_materiau); }

}  // namespace

std::int32_t KVO_GET_MATERIAU_NUMERO_SC2(std::string_view nom_materiau) {
  const KVO_MATERIAU* materiau = chercher(nom_materiau);
  return materiau != nullptr ? materiau->GET_NUMERO_MATERIAU_SC2()
                             : HUGE_NON_RENSEIGNE<std::int32_t>;
}

std::int32_t KVO_TYPE_MATERIAU(std::string_view nom_materiau) {
  const KVO_MATERIAU* materiau = chercher(nom_materiau);
  return materiau != nullptr ? materiau->GET_TYPE_MATERIAU() : HUGE_NON_RENSEIGNE<std::int32_t>;
}

KVO_MATERIAU& KVO_GET_PT_MATERIAU(std::string_view nom_materiau) {
  KVO_MATERIAU* materiau = chercher(nom_materiau);
  KVO_ASSERT(materiau != nullptr, "KVO_Get_pt_materiau: Cas impossible");
  return *materiau;
}

KVO_SITUATION_MATERIAU& KVO_GET_PT_SITUATION_MATERIAU(std::string_view nom_materiau,
                                                      std::string_view label_situation) {
  // Checks the material first, then the label. The situations are read straight from the vector,
  // so a kind that overrides GET_PT_SITUATION_MATERIAU would not be consulted here.
  KVO_MATERIAU& materiau = KVO_GET_PT_MATERIAU(nom_materiau);
  KVO_SITUATION_MATERIAU* situation =
      KVO_PT_SITUATION_MATERIAU_LABEL(materiau.m_les_situations, label_situation);
  KVO_ASSERT(situation != nullptr, "KVO_Get_pt_situation_materiau: Cas impossible 1");
  return *situation;
}

std::int32_t KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU(std::string_view nom_materiau,
                                                 std::string_view label_situation,
                                                 std::string_view label_etat_limite) {
  KVO_MATERIAU* materiau = chercher(nom_materiau);
  KVO_ASSERT(materiau != nullptr, " KVO_Get_no_etat_limite_sc2_materiau : Cas impossible 1");
  // Material and situation are checked in turn under their own message numbers; the search for the
  // limit state is left to the situation.
  const KVO_SITUATION_MATERIAU* situation = materiau->GET_PT_SITUATION_MATERIAU(label_situation);
  KVO_ASSERT(situation != nullptr, " KVO_Get_no_etat_limite_sc2_materiau : Cas impossible 2");
  return situation->GET_NUMERO_ETAT_LIMITE_SC2(label_etat_limite);
}

}  // namespace kvo
