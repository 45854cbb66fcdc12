#include "checks/justification/state_zero_justification.h"

#include "checks/justification/prestressed_justification.h"
#include "loadings/loading_sets.h"

namespace kvo {

void KVO_JUSTIFIER_SOLLICITATIONS_BP_ETAT_0(const PreparationJustification& preparation, std::string_view nom_section,
                                            std::string_view nom_sollicitations, bool deformations_bornees,
                                            bool verifier_pivot_c, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  // The title and the summary node come before the check of the limit
  // state: an entry refused leaves both before the run stops.
  EntreeJustification e;
  e.i = i;
  KVO_GET_SITUATION_SOLLICITATIONS(nom_section, nom_sollicitations, i, e.LABEL_SITUATION, e.LABEL_ETAT_LIMITE);
  annoncer_etat_limite(e, false, recapitulatif);
  e.numero_etat_limite = controler_etat_limite(preparation, nom_section, e.LABEL_SITUATION, e.LABEL_ETAT_LIMITE);
  const EntreePrecontrainte entree = entree_precontrainte(preparation, nom_section, e, LiaisonCables::RetourEtatZero);
  justifier_efforts_precontrainte(nom_section, nom_sollicitations, entree, deformations_bornees, verifier_pivot_c,
                                  recapitulatif);
}

}  // namespace kvo
