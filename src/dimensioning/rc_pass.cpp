/*
 * Counts the G+Q efforts of the set, then gathers them into one list handed to a single design
 * step. Each effort is attached to the same engine state, so the pass has no state of its own to
 * save or delete. Both loops must walk the same entries, because the list is built for the count
 * found by the first.
 */
#include "dimensioning/rc_pass.h"

#include <array>
#include <string>

#include "core/command_errors.h"
#include "core/effort_records.h"
#include "core/text.h"
#include "dimensioning/design_step.h"
#include "engine/engine.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "report/note_bullets.h"
#include "sections/section_queries.h"

namespace kvo {

void KVO_DIMENSIONNER_BA(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut) {
  UTL_02_ECRIRE_PUCE("Type de dimensionnement : Béton armé");
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(jeu.nom_section);

  const std::int32_t nombre_etats = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations);
  // Summed in 64 bits so that adding 32-bit counts cannot wrap before the total is checked:
  // entries of 3 and 5 efforts give 8.
  std::int64_t n = 0;
  for (std::int32_t i = 1; i <= nombre_etats; ++i) {
    const std::int32_t nombre =
        KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(jeu.nom_section, jeu.nom_sollicitations, i);
    KVO_ASSERT(nombre > 0, " Kvo_Dimensionner_BA : cas impossible 1");
    n += nombre;
  }
  KVO_ASSERT(n > 0, " Kvo_Dimensionner_BA : cas impossible 2");
  KVO_CONTROLER_NOMBRE_EFFORTS(jeu.nom_section, jeu.numero_section, n);

  EffortsDimensionnementPasse efforts(n, " Kvo_Dimensionner_BA : cas impossible 1");
  for (std::int32_t i = 1; i <= nombre_etats; ++i) {
    // Taken per entry, so that each effort carries its own entry's limit-state pair into the
    // shared list.
    const CalculEntree calcul = calcul_entree(jeu, i);
    for (const KVO_EFFORT& effort :
         KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(jeu.nom_section, jeu.nom_sollicitations, i))
      efforts.ajouter(ENGINE_ETAT_TRAVAIL, calcul.charge,
                      text::fixed(effort.m_le_titre, LONGUEUR_TITRE_DIMENSIONNEMENT), effort.m_le_n, effort.m_le_my,
                      effort.m_le_mz);
  }
  KVO_DIMENSIONNER_SECTION(jeu.nom_section, jeu.nom_sollicitations, efforts.completes(), jeu.numero_section,
                           premiere_iteration, statut);
}

}  // namespace kvo
