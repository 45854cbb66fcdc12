/*
 * Runs one limit-state entry of a phased set by the weighted law: the entry checked first feeds
 * the prestress record, and both then go to the walk of the construction phases.
 */
#include "checks/justification/phased_weighted_law_justification.h"

#include "checks/justification/phased_prestressed_justification.h"
#include "checks/justification/prestressed_justification.h"
#include "sections/section_activation.h"

namespace kvo {

void KVO_JUSTIFIER_SOLLICITATIONS_BP_EC_PHASEES(const PreparationJustification& preparation,
                                                std::string_view nom_section, std::string_view nom_sollicitations,
                                                bool deformations_bornees, bool verifier_pivot_c, std::int32_t i,
                                                KVO_RECAPITULATIF& recapitulatif) {
  // Must come first: a refused entry stops the run here, before the section's activation is
  // touched.
  const EntreeJustification e = verifier_etat_limite(preparation, nom_section, nom_sollicitations, i);
  // Clears the activation an earlier entry may have left, before the phases are walked.
  KVO_DESACTIVER_SECTION(nom_section);
  // The bonding is chosen here alone; the return to state zero passes RetourEtatZero to this same
  // call.
  const EntreePrecontrainte entree = entree_precontrainte(preparation, nom_section, e, LiaisonCables::Ponderation);
  justifier_phases_precontrainte(nom_section, nom_sollicitations, e, entree, deformations_bornees, verifier_pivot_c,
                                 recapitulatif);
}

}  // namespace kvo
