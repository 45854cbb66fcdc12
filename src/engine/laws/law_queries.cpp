/*
 * Answers one-value questions about a material's stress-strain law. Each routine clears the error
 * stack, sets its result to zero, finds the law by material and limit state, then hands it to an
 * evaluation routine. When the lookup fails, the zero stands and the failure is recorded under the
 * name of the routine that was called.
 */
#include "engine/laws/law_queries.h"
#include "engine/store/routine_names.h"

#include "engine/laws/law.h"
#include "engine/laws/law_evaluation.h"

namespace kvo {

namespace {

// The material's law for the limit state; null when there is none, the
// failure recorded under the asking routine's name.
const GBD_LOI* LOC_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, const char* routine,
                       SC2_STATUT& statut) {
  const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(num_materiau, num_etat_lim, statut);
  if (loi == nullptr) ERR_TRAITER(routine, statut);
  return loi;
}

}  // namespace

void SC2_CONTRAINTE_MATERIAU(std::int32_t num_materiau, std::int32_t num_etat_lim, double epsilon, double& sigma,
                             SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  sigma = 0.0;
  const GBD_LOI* loi = LOC_LOI(num_materiau, num_etat_lim, routine_name::SC2_Contrainte_Materiau, statut);
  // The evaluation takes no status, so once a law is found this query has no failure left to
  // report.
  if (loi != nullptr) sigma = RDM_CONTRAINTE_MATERIAU(*loi, epsilon);
}

void SC2_YOUNG_MATERIAU(std::int32_t num_materiau, std::int32_t num_etat_lim, double epsilon, double& module,
                        SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  module = 0.0;
  const GBD_LOI* loi = LOC_LOI(num_materiau, num_etat_lim, routine_name::SC2_Young_Materiau, statut);
  if (loi != nullptr) module = RDM_YOUNG_MATERIAU(*loi, epsilon);
}

void SC2_DEFORMATION_MATERIAU(std::int32_t num_materiau, std::int32_t num_etat_lim, double sigma, double& epsilon,
                              SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  epsilon = 0.0;
  const GBD_LOI* loi = LOC_LOI(num_materiau, num_etat_lim, routine_name::SC2_Deformation_Materiau, statut);
  if (loi == nullptr) return;
  // Unlike the other two queries, the inversion can fail on a law that exists, so its status needs
  // a test of its own.
  RDM_DEFORMATION_MATERIAU(*loi, sigma, epsilon, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Deformation_Materiau, statut);
}

}  // namespace kvo
