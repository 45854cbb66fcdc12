#include "driver/results_summary.h"

namespace kvo {

// Nothing is kept or printed until the loadings work provides the tree.

void KVO_RECAPITULATIF_INITIALISER(KVO_RECAPITULATIF& /*recapitulatif*/, bool& erreur) { erreur = false; }

void KVO_RECAPITULATIF_ADD_TITRE(std::string_view /*titre*/, KVO_RECAPITULATIF& /*recapitulatif*/, bool& erreur) {
  erreur = false;
}

void KVO_IMPRIMER_RECAPITULATIF(KVO_RECAPITULATIF& /*recapitulatif*/, bool& erreur) { erreur = false; }

void KVO_FINALISER_RECAPITULATIF(KVO_RECAPITULATIF& /*recapitulatif*/) {}

}  // namespace kvo
