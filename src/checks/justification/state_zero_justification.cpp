#include "checks/justification/state_zero_justification.h"

#include "checks/justification/prestressed_justification.h"
#include "loadings/loading_sets.h"
#include "materials/material_lookups.h"
#include "protocol/protocol_context.h"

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

  EntreePrecontrainte entree;
  entree.i = i;
  entree.numero_section = preparation.numero_section;
  entree.numero_materiau_principal = KVO_GET_MATERIAU_NUMERO_SC2(preparation.materiau_principal);
  entree.liaison = LiaisonCables::RetourEtatZero;
  entree.mode_retour = protocol().GLO_MODE_RETOUR_ETAT_0;
  entree.couples = couples_retour_etat_zero(nom_section, preparation.materiau_principal,
                                            {e.LABEL_SITUATION, e.LABEL_ETAT_LIMITE, e.numero_etat_limite},
                                            entree.mode_retour, "Justification impossible - ");
  justifier_efforts_precontrainte(nom_section, nom_sollicitations, entree, deformations_bornees, verifier_pivot_c,
                                  recapitulatif);
}

}  // namespace kvo
