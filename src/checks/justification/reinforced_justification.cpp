#include "checks/justification/reinforced_justification.h"

#include <array>
#include <vector>

#include "checks/checks_settings.h"
#include "checks/interaction_display.h"
#include "checks/pivot_c.h"
#include "checks/solicitation.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/store/section_interface.h"
#include "loadings/combinations.h"
#include "loadings/frames.h"
#include "loadings/loading_sets.h"
#include "materials/material_lookups.h"
#include "report/note_text.h"
#include "sections/section_activation.h"
#include "sections/section_calculation.h"
#include "sections/section_lookups.h"

namespace kvo {
namespace {

std::string sans_blancs(std::string_view s) { return std::string(text::trim_right(s)); }

}  // namespace

PreparationJustification preparer_justification(std::string_view nom_section, std::string_view nom_sollicitations) {
  PreparationJustification p;
  p.numero_section = KVO_GET_NUMERO_SC2_SECTION(nom_section);
  p.materiau_principal = KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION(nom_section);
  const KVO_SOLLICITATIONS* sollicitations = KVO_GET_PT_SOLLICITATIONS(nom_section, nom_sollicitations);
  KVO_ASSERT(sollicitations != nullptr, "Get_repere_chargement_sollicitations : Cas impossible");
  if (sollicitations->m_le_type_repere != REPERE_BRUT) {
    std::array<double, 3> repere{0.0, 0.0, 0.0};
    KVO_GET_REPERE_CHARGEMENT_SOLLICITATIONS(nom_section, nom_sollicitations, repere[0], repere[1], repere[2]);
    p.repere = repere;
  }
  p.nombre_etats_limites = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(nom_section, nom_sollicitations);
  return p;
}

std::int32_t controler_etat_limite(const PreparationJustification& preparation, std::string_view nom_section,
                                   std::string_view label_situation, std::string_view label_etat_limite) {
  return prepare_section_calculation_or_stop(nom_section, label_situation, label_etat_limite, true,
                                             "Justification impossible", preparation.repere)
      .limit_state_number;
}

EntreeJustification verifier_etat_limite(const PreparationJustification& preparation, std::string_view nom_section,
                                         std::string_view nom_sollicitations, std::int32_t i) {
  EntreeJustification e;
  e.i = i;
  KVO_GET_SITUATION_SOLLICITATIONS(nom_section, nom_sollicitations, i, e.LABEL_SITUATION, e.LABEL_ETAT_LIMITE,
                                   &e.nombre_phases);
  e.numero_etat_limite = controler_etat_limite(preparation, nom_section, e.LABEL_SITUATION, e.LABEL_ETAT_LIMITE);
  return e;
}

void annoncer_etat_limite(const EntreeJustification& entree, bool phasee, KVO_RECAPITULATIF& recapitulatif) {
  const std::string titre =
      " Etat limite : " + sans_blancs(entree.LABEL_ETAT_LIMITE) + " - situation:" + sans_blancs(entree.LABEL_SITUATION);
  console().line();
  console().list({titre});
  UTL_02_ECRIRE_TITRE(titre, 3);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE(sans_blancs(entree.LABEL_ETAT_LIMITE), sans_blancs(entree.LABEL_SITUATION), phasee,
                                    recapitulatif);
}

bool etat_limite_ultime(std::string_view label_etat_limite) {
  return text::same(label_etat_limite, "ELU_DURABLE") || text::same(label_etat_limite, "ELU_ACCIDENT");
}

void justifier_effort(const PreparationJustification& preparation, const EntreeJustification& entree,
                      std::string_view nom_section, KVO_EFFORT& effort, bool deformations_bornees,
                      bool verifier_pivot_c, KVO_RECAPITULATIF& recapitulatif) {
  const std::array<double, 3> efforts{effort.m_le_n, effort.m_le_my, effort.m_le_mz};
  std::array<double, 3> deformee{0.0, 0.0, 0.0};
  bool justifie = false;
  std::int32_t numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
  KVO_SOLLICITER_SECTION(nom_section, entree.LABEL_SITUATION, entree.LABEL_ETAT_LIMITE, effort.m_le_titre,
                         deformations_bornees, preparation.numero_section, entree.numero_etat_limite, efforts, true,
                         deformee, justifie, std::nullopt, &numero_sommaire);
  if (verifier_pivot_c && etat_limite_ultime(entree.LABEL_ETAT_LIMITE)) {
    std::int32_t depasse = 0;
    KVO_JUSTIFIER_PIVOT_C(nom_section, preparation.numero_section, entree.LABEL_SITUATION, deformee, depasse);
    if (depasse == 1) justifie = false;
  }
  effort.m_non_justifie = justifie ? 0 : 1;
  KVO_RECAPITULATIF_ADD_EFFORT(effort, recapitulatif, numero_sommaire);
}

void afficher_interactions_entree(const PreparationJustification& preparation, const EntreeJustification& entree,
                                  std::string_view nom_section, std::span<const KVO_EFFORT> efforts) {
  if (!checks_settings().OPTION_INTERACTION) return;
  KVO_AFFICHER_INTERACTIONS(true, nom_section, entree.LABEL_SITUATION, entree.LABEL_ETAT_LIMITE,
                            preparation.numero_section, entree.numero_etat_limite, efforts);
}

void KVO_JUSTIFIER_SOLLICITATIONS_BA(std::string_view nom_section, std::string_view nom_sollicitations,
                                     bool deformations_bornees, bool verifier_pivot_c,
                                     KVO_RECAPITULATIF& recapitulatif) {
  const PreparationJustification preparation = preparer_justification(nom_section, nom_sollicitations);
  for (std::int32_t i = 1; i <= preparation.nombre_etats_limites; ++i) {
    const EntreeJustification entree = verifier_etat_limite(preparation, nom_section, nom_sollicitations, i);
    annoncer_etat_limite(entree, false, recapitulatif);
    // The combinations are justified as they are built; only the diagram of
    // the entry, when asked for, needs them all afterwards.
    const bool diagramme = checks_settings().OPTION_INTERACTION;
    std::vector<KVO_EFFORT> efforts;
    pour_chaque_effort_gq(nom_section, nom_sollicitations, i, std::nullopt, [&](KVO_EFFORT& effort) {
      justifier_effort(preparation, entree, nom_section, effort, deformations_bornees, verifier_pivot_c,
                       recapitulatif);
      if (diagramme) efforts.push_back(std::move(effort));
    });
    afficher_interactions_entree(preparation, entree, nom_section, efforts);
  }
}

}  // namespace kvo
