#include "dimensioning/rc_pass.h"

#include <array>
#include <string>

#include "core/command_errors.h"
#include "core/effort_records.h"
#include "core/text.h"
#include "dimensioning/design_step.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "report/note_bullets.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"

namespace kvo {

void KVO_DIMENSIONNER_BA(std::string_view nom_section, std::string_view nom_sollicitations, bool premiere_iteration,
                         std::int32_t& statut) {
  UTL_02_ECRIRE_PUCE("Type de dimensionnement : Béton armé");
  const std::int32_t numero_section = KVO_GET_NUMERO_SC2_SECTION(nom_section);
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(nom_section);
  const std::array<double, 3> repere = KVO_REPERE_DIMENSIONNEMENT(nom_section, nom_sollicitations);

  const std::int32_t nombre_etats = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(nom_section, nom_sollicitations);
  std::int64_t n = 0;
  for (std::int32_t i = 1; i <= nombre_etats; ++i) {
    const std::int32_t nombre = KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(nom_section, nom_sollicitations, i);
    KVO_ASSERT(nombre > 0, " Kvo_Dimensionner_BA : cas impossible 1");
    n += nombre;
  }
  KVO_ASSERT(n > 0, " Kvo_Dimensionner_BA : cas impossible 2");
  KVO_CONTROLER_NOMBRE_EFFORTS(nom_section, numero_section, n);

  ListesDimensionnement listes(static_cast<std::int32_t>(n));
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= nombre_etats; ++i) {
    std::string label_situation, label_etat_limite;
    KVO_GET_SITUATION_SOLLICITATIONS(nom_section, nom_sollicitations, i, label_situation, label_etat_limite);
    const std::int32_t numero_etat =
        KVO_PREPARER_CALCUL_DIMENSIONNEMENT(nom_section, label_situation, label_etat_limite, true, repere)
            .limit_state_number;
    for (const KVO_EFFORT& effort :
         KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(nom_section, nom_sollicitations, i)) {
      KVO_ASSERT(k < listes.nombre(), " Kvo_Dimensionner_BA : cas impossible 1");
      const auto j = static_cast<std::size_t>(k);
      listes.LES_LABEL_SITUATION[j] = label_situation;
      listes.LES_LABEL_ETAT_LIMITE[j] = label_etat_limite;
      listes.LES_TITRE_EFFORT[j] = text::fixed(effort.m_le_titre, LONGUEUR_TITRE_DIMENSIONNEMENT);
      listes.LES_NUM_ETAT_LIM_SC2[j] = numero_etat;
      listes.LES_EFFORTS_SECTION(0, k) = effort.m_le_n;
      listes.LES_EFFORTS_SECTION(1, k) = effort.m_le_my;
      listes.LES_EFFORTS_SECTION(2, k) = effort.m_le_mz;
      ++k;
    }
  }
  KVO_DIMENSIONNER_SECTION(nom_section, nom_sollicitations, listes, numero_section, premiere_iteration, statut);
}

}  // namespace kvo
