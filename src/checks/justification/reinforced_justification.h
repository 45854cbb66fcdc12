// The justification of a reinforced-concrete section under a set of
// loadings without construction phases, and the steps that the other
// justifications share: the limit-state announcement of an entry, the
// effort step and the interaction step.
#pragma once

#include <span>

#include "checks/calculation_record.h"
#include "core/effort_records.h"
#include "protocol/results_summary.h"

namespace kvo {

// The announcement of an entry: the console lines, the level-3 title
// " Etat limite : " and the limit-state node of the results summary.
void annoncer_etat_limite(const CalculEntree& calcul, bool phasee, KVO_RECAPITULATIF& recapitulatif);

// Effort step: solicits the section under the effort, checks the pivot C of
// an ultimate effort when the block asks, writes its mark (1 not justified,
// 0 justified) into the effort and adds it to the results summary.
void justifier_effort(const CalculEntree& calcul, KVO_EFFORT& effort, KVO_RECAPITULATIF& recapitulatif);

// Interaction step: when the block asked for it, the interaction diagram of
// the entry (bounded strains) with the efforts placed on it.
void afficher_interactions_entree(const CalculEntree& calcul, std::span<const KVO_EFFORT> efforts);

// The justification of every limit-state entry of the set, effort by
// effort (G+Q combinations), on the whole section.
void KVO_JUSTIFIER_SOLLICITATIONS_BA(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
