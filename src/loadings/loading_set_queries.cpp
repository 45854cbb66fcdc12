// The queries of the sets of loadings.
#include <array>
#include <span>
#include <string>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "engine/engine.h"
#include "loadings/frames.h"
#include "loadings/loading_sets.h"
#include "loadings/loadings_context.h"
#include "sections/section_lookups.h"

namespace kvo {

// Goes through the same lookup as the other queries, so a set reported here as existing is also
// found by them.
bool KVO_EXISTE_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations) {
  return KVO_GET_PT_SOLLICITATIONS(nom_section, nom_sollicitations) != nullptr;
}

// The result is null when no set matches both names, and callers must test it;
// sollicitations_existantes is the variant for callers that need the set to exist.
KVO_SOLLICITATIONS* KVO_GET_PT_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations) {
  return GET_PT_NOM_SOLLICITATIONS(loadings().les_sollicitations, nom_section, nom_sollicitations);
}

// The message names the calling query, which is what tells the failures apart. The dereference
// relies on the assertion not letting a null pointer through.
KVO_SOLLICITATIONS& sollicitations_existantes(std::string_view nom_section, std::string_view nom_sollicitations,
                                              std::string_view message) {
  KVO_SOLLICITATIONS* sollicitations = KVO_GET_PT_SOLLICITATIONS(nom_section, nom_sollicitations);
  KVO_ASSERT(sollicitations != nullptr, message);
  return *sollicitations;
}

// The entry number starts at 1 and is passed on unchanged, without a range check here. The result
// refers to the set's own entry, so a change made through it changes the set.
KVO_EFFORTS_ETAT_LIMITE& entree_sollicitations(KVO_SOLLICITATIONS& sollicitations, std::int32_t i) {
  return KVO_PT_EFFORTS_ETAT_LIMITE(VECTOR_POINTER(sollicitations.m_Les_efforts_etat_limite, i));
}

bool KVO_EST_PRECONTRAINTE_ISO_INCLUSE(std::string_view nom_section, std::string_view nom_sollicitations) {
  return sollicitations_existantes(nom_section, nom_sollicitations,
                                   " Kvo_Est_precontrainte_iso_incluse : Cas impossible")
      .m_precontrainte_totale;
}

// Gives the origin and angle of the load frame: asked of the engine for a gross frame, taken from
// the set for a given one, and zero otherwise.
void KVO_GET_REPERE_CHARGEMENT_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations,
                                              double& y, double& z, double& angle) {
  const KVO_SOLLICITATIONS& s = sollicitations_existantes(
      nom_section, nom_sollicitations, "Get_repere_chargement_sollicitations : Cas impossible");
  // These zeros are the answer for a frame that is neither gross nor given, since no branch below
  // then writes to the outputs.
  y = 0.0;
  z = 0.0;
  angle = 0.0;
  if (s.m_le_type_repere == REPERE_BRUT) {
    // The characteristics of the zones active now: nothing is activated.
    double aire = 0.0, inertie_1 = 0.0, inertie_2 = 0.0;
    const std::array<double, 3> etat_nul{0.0, 0.0, 0.0};
    SC2_STATUT statut;
    // The engine fills y, z and angle directly. The area and the two inertias are received only
    // because the call returns them too, and are dropped.
    SC2_CARACTERISTIQUES_MECANIQUES(KVO_GET_NUMERO_SC2_SECTION(nom_section), ENGINE_ETAT_LIM_MECA, y, z, angle, aire,
                                    inertie_1, inertie_2, std::span<const double>(etat_nul), statut);
    // The outputs count only if this status is good, so the check must stay right after the call.
    KVO_VERIFIER_STATUT(statut, "SC2_CARACTERISTIQUES_MECANIQUES");
  } else if (s.m_le_type_repere == REPERE_DONNE) {
    const std::array<double, 3> repere = repere_donne(s);
    y = repere[0];
    z = repere[1];
    angle = repere[2];
  }
}

std::int32_t KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(std::string_view nom_section,
                                                     std::string_view nom_sollicitations) {
  return VECTOR_NOMBRE(sollicitations_existantes(nom_section, nom_sollicitations,
                                                 "Kvo_Get_Nb_etats_limites_sollicitations : Cas impossible")
                           .m_Les_efforts_etat_limite);
}

// Hands back both labels as stored, blank padding included, so callers that print or join them
// must trim them.
void KVO_GET_SITUATION_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations,
                                      std::int32_t i, std::string& label_situation, std::string& label_etat_limite,
                                      std::int32_t* nombre_phases) {
  KVO_SOLLICITATIONS& s = sollicitations_existantes(nom_section, nom_sollicitations,
                                                    "Kvo_Get_situation_sollicitations : Cas impossible 1");
  const KVO_EFFORTS_ETAT_LIMITE& entree = entree_sollicitations(s, i);
  label_situation = entree.m_le_label_situation;
  label_etat_limite = entree.m_le_label_etat_limite;
  // The count is optional: pass null to skip it. An entry decoded for a set that is not phased
  // counts 1, its initial phase; a phased one counts a phase for each PHAS read.
  if (nombre_phases != nullptr) *nombre_phases = VECTOR_NOMBRE(entree.m_les_phases);
}

}  // namespace kvo
