#include "checks/justification/reinforced_justification.h"

#include <array>
#include <vector>

#include "checks/interaction_display.h"
#include "checks/phase_state_tree.h"
#include "checks/pivot_c.h"
#include "checks/solicitation.h"
#include "core/channel.h"
#include "core/not_given.h"
#include "core/text.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "report/note_text.h"

namespace kvo {
namespace {

std::string sans_blancs(std::string_view s) { return std::string(text::trim_right(s)); }

}  // namespace

void annoncer_etat_limite(const CalculEntree& calcul, bool phasee, KVO_RECAPITULATIF& recapitulatif) {
  const CoupleEtatLimite& propre = calcul.propre;
  const std::string titre = " Etat limite : " + sans_blancs(propre.LABEL_ETAT_LIMITE) +
                            " - situation:" + sans_blancs(propre.LABEL_SITUATION);
  console().line();
  console().list({titre});
  UTL_02_ECRIRE_TITRE(titre, 3);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE(sans_blancs(propre.LABEL_ETAT_LIMITE), sans_blancs(propre.LABEL_SITUATION),
                                    phasee, recapitulatif);
}

void justifier_effort(const CalculEntree& calcul, KVO_EFFORT& effort, KVO_RECAPITULATIF& recapitulatif) {
  std::int32_t numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
  const ResultatSollicitation r = KVO_SOLLICITER_SECTION(calcul, calcul.charge, effort.m_le_titre, composantes(effort),
                                                         {std::nullopt, &numero_sommaire});
  bool justifie = r.equilibre();
  // Here the pivot C is checked whatever the verdict: its paragraph follows
  // every ultimate effort of a set without phases.
  if (calcul.options.verifier_pivot_c && etat_limite_ultime(calcul.charge.LABEL_ETAT_LIMITE)) {
    std::int32_t depasse = 0;
    KVO_JUSTIFIER_PIVOT_C(calcul.nom_section, calcul.numero_section, calcul.charge.LABEL_SITUATION, r.deformee,
                          depasse);
    if (depasse == 1) justifie = false;
  }
  effort.m_non_justifie = justifie ? 0 : 1;
  KVO_RECAPITULATIF_ADD_EFFORT(effort, recapitulatif, numero_sommaire);
}

void afficher_interactions_entree(const CalculEntree& calcul, std::span<const KVO_EFFORT> efforts) {
  if (!calcul.options.interaction.demandee) return;
  KVO_AFFICHER_INTERACTIONS(calcul, efforts);
}

void KVO_JUSTIFIER_SOLLICITATIONS_BA(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif) {
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_entrees; ++i) {
    const CalculEntree calcul = calcul_entree(jeu, i);
    annoncer_etat_limite(calcul, false, recapitulatif);
    // The combinations are justified as they are built; only the diagram of
    // the entry, when asked for, needs them all afterwards.
    const bool diagramme = calcul.options.interaction.demandee;
    std::vector<KVO_EFFORT> efforts;
    pour_chaque_effort_gq(jeu.nom_section, jeu.nom_sollicitations, i, std::nullopt, [&](KVO_EFFORT& effort) {
      justifier_effort(calcul, effort, recapitulatif);
      if (diagramme) efforts.push_back(std::move(effort));
    });
    afficher_interactions_entree(calcul, efforts);
  }
}

}  // namespace kvo
