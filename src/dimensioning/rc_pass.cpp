#include "dimensioning/rc_pass.h"

#include <optional>
#include <string>
#include <vector>

#include "core/command_errors.h"
#include "core/effort_records.h"
#include "core/text.h"
#include "dimensioning/design_step.h"
#include "engine/store/section_interface.h"
#include "engine/store/status.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "materials/material_lookups.h"
#include "report/note_bullets.h"
#include "sections/section_activation.h"
#include "sections/section_calculation.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"

namespace kvo {
namespace {

constexpr std::size_t LONGUEUR_TITRE_LISTE = 240;

}  // namespace

void KVO_DIMENSIONNER_BA(std::string_view nom_section, std::string_view nom_sollicitations, bool premiere_iteration,
                         std::int32_t& statut) {
  UTL_02_ECRIRE_PUCE("Type de dimensionnement : Béton armé");
  const std::int32_t numero_section = KVO_GET_NUMERO_SC2_SECTION(nom_section);
  const std::string materiau = KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION(nom_section);
  KVO_ACTIVER_SECTION(nom_section);
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(nom_section);
  double y0 = 0.0, z0 = 0.0, angle = 0.0;
  KVO_GET_REPERE_CHARGEMENT_SOLLICITATIONS(nom_section, nom_sollicitations, y0, z0, angle);
  SC2_STATUT s;
  SC2_FIXER_REPERE_SOLLICITATION(numero_section, y0, z0, angle, s);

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
    bool erreur = false;
    const std::optional<std::int32_t> etat = limit_state_of_calculation(
        nom_section, materiau, label_situation, label_etat_limite, "Dimensionnement impossible", erreur);
    if (!etat) KVO_ARRET();
    const std::int32_t numero_etat = *etat;
    for (const KVO_EFFORT& effort :
         KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(nom_section, nom_sollicitations, i)) {
      KVO_ASSERT(k < listes.nombre(), " Kvo_Dimensionner_BA : cas impossible 1");
      const auto j = static_cast<std::size_t>(k);
      listes.LES_LABEL_SITUATION[j] = label_situation;
      listes.LES_LABEL_ETAT_LIMITE[j] = label_etat_limite;
      listes.LES_TITRE_EFFORT[j] = text::fixed(effort.m_le_titre, LONGUEUR_TITRE_LISTE);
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
