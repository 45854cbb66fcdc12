#include "protocol/results_summary.h"

namespace kvo {

void KVO_RECAPITULATIF::initialise(bool& erreur) { erreur = false; }

void KVO_RECAPITULATIF::add_title(std::string_view /*titre*/, bool& erreur) { erreur = false; }

void KVO_RECAPITULATIF::print(bool& erreur) { erreur = false; }

void KVO_RECAPITULATIF::release() {}

namespace {

std::unique_ptr<KVO_RECAPITULATIF> make_default_summary() { return std::make_unique<KVO_RECAPITULATIF>(); }

// Installed by the program before the run, like the block table (see
// block_table.h), and put back to the default with it between tests.
ResultsSummaryMaker& installed_maker() {
  static ResultsSummaryMaker maker = &make_default_summary;
  return maker;
}

}  // namespace

void install_results_summary(ResultsSummaryMaker maker) {
  installed_maker() = maker != nullptr ? maker : &make_default_summary;
}

std::unique_ptr<KVO_RECAPITULATIF> make_results_summary() { return installed_maker()(); }

void KVO_RECAPITULATIF_INITIALISER(KVO_RECAPITULATIF& recapitulatif, bool& erreur) {
  recapitulatif.initialise(erreur);
}

void KVO_RECAPITULATIF_ADD_TITRE(std::string_view titre, KVO_RECAPITULATIF& recapitulatif, bool& erreur) {
  recapitulatif.add_title(titre, erreur);
}

void KVO_IMPRIMER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif, bool& erreur) { recapitulatif.print(erreur); }

void KVO_FINALISER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif) { recapitulatif.release(); }

}  // namespace kvo
