// The justification of a reinforced-concrete section under a set of
// loadings given by construction phases: per limit-state entry, a tree of
// construction states built phase after phase, each state solicited on the
// zones of its phase with the strains they carried from the earlier phases,
// then under each variable effort of its phase.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checks/calculation_record.h"
#include "checks/phase_state_tree.h"

#include "protocol/results_summary.h"

namespace kvo {

// A phase opens in the note and the results summary: the level-3 title
// "Phase : <title>" and the phase node.
void ouvrir_phase(std::string_view titre_phase, KVO_RECAPITULATIF& recapitulatif);

// A phase policy of a justification: each phase opens in the note and the
// results summary before its efforts are read.
class PolitiqueJustificationPhases : public PolitiquePhasesEntree {
 public:
  PolitiqueJustificationPhases(const CalculEntree& calcul, bool combinaisons_gp, KVO_RECAPITULATIF& recapitulatif)
      : PolitiquePhasesEntree(calcul, combinaisons_gp), recapitulatif_(recapitulatif) {}

  const std::vector<KVO_EFFORT>& efforts_phase(std::int32_t j, std::string_view titre_phase,
                                               std::vector<std::string>& noms_zones) override {
    ouvrir_phase(titre_phase, recapitulatif_);
    return lire_phase(j, noms_zones);
  }

 protected:
  KVO_RECAPITULATIF& recapitulatif_;
};

// Justifies every limit-state entry of the phased set. An entry ends at its
// first state that is not justified; the next entry starts afresh. An entry
// whose states times engine zones exceed the limit stops the run before any
// output of the entry.
void KVO_JUSTIFIER_SOLLICITATIONS_BA_PHASEES(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
