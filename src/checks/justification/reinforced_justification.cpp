#include "checks/justification/reinforced_justification.h"

#include <array>
#include <vector>

#include "checks/justification/justification_steps.h"
#include "core/not_given.h"
#include "loadings/combinations.h"

namespace kvo {
namespace {

// Effort step: solicits the section under the effort, checks the pivot C of
// an ultimate effort when the block asks, writes its mark (1 not justified,
// 0 justified) into the effort and adds it to the results summary.
void justifier_effort(const CalculEntree& calcul, KVO_EFFORT& effort, KVO_RECAPITULATIF& recapitulatif) {
  std::int32_t numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
  const ResultatSollicitation r = KVO_SOLLICITER_SECTION(calcul, calcul.charge, effort.m_le_titre, composantes(effort),
                                                         {std::nullopt, &numero_sommaire}, {{&effort.m_les_termes}});
  bool justifie = r.equilibre();
  // Here the pivot C is checked whatever the verdict: its paragraph follows
  // every ultimate effort of a set without phases.
  if (!justifier_pivot_c(calcul, r.deformee)) justifie = false;
  effort.m_non_justifie = justifie ? 0 : 1;
  KVO_RECAPITULATIF_ADD_EFFORT(effort, recapitulatif, numero_sommaire);
}

// Entry i: its record, its announcement, then its G+Q combinations, each
// justified as it is built; only the diagram of the entry, when asked for,
// needs them all afterwards.
void justifier_entree_armee(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  const CalculEntree calcul = calcul_entree(jeu, i);
  annoncer_etat_limite(calcul, false, recapitulatif);
  const bool diagramme = calcul.options.interaction.demandee;
  std::vector<KVO_EFFORT> efforts;
  pour_chaque_effort_gq(jeu.nom_section, jeu.nom_sollicitations, i, std::nullopt, [&](KVO_EFFORT& effort) {
    justifier_effort(calcul, effort, recapitulatif);
    if (diagramme) efforts.push_back(std::move(effort));
  });
  afficher_interactions_entree(calcul, efforts);
}

}  // namespace

void KVO_JUSTIFIER_SOLLICITATIONS_BA(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif) {
  justifier_entrees(jeu, &justifier_entree_armee, false, recapitulatif);
}

}  // namespace kvo
