/*
 * Solicits the loadings of a design one by one under the zones' present fill coefficients and
 * stops at the first that fails. Each loading first needs a calculation model, either built from
 * the recalled section state or had by writing the coefficients into the model that stands. The
 * kept model is tried first and recorded after a build that succeeds, so its marks (state, limit
 * state, generation) describe the shared section model.
 */
#include "engine/optimiser/design_control.h"

#include <algorithm>

#include "core/format.h"
#include "engine/optimiser/design_data.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "engine/store/trace.h"
#include "engine/store/zone.h"

namespace kvo {

void LOC_MODELE_SOLLICITATION(GBD_SECT& section, std::int32_t num_etat, std::int32_t num_etat_lim,
                              SC2_STATUT& statut) {
  GBD_SECT_RAPPELLER_ETAT(section, num_etat, nullptr, statut);
  if (statut.code == 0) EFF_SECTION_CALCUL(section, num_etat_lim, statut);
}

void DIM_MODELE_GARDE::obtenir(GBD_SECT& section, std::int32_t num_etat, std::int32_t num_etat_lim,
                               SC2_STATUT& statut) {
  if (reprendre(num_etat, num_etat_lim)) {
    // Nothing on this path reports a status, so it is cleared here; a code left by an earlier call
    // would otherwise read as a failure.
    statut = {};
    return;
  }
  LOC_MODELE_SOLLICITATION(section, num_etat, num_etat_lim, statut);
  // A failed build records nothing, and `reprendre` has already dropped the old record, so the
  // next call builds again.
  if (statut.code == 0) retenir(num_etat, num_etat_lim);
}

bool DIM_MODELE_GARDE::reprendre(std::int32_t num_etat, std::int32_t num_etat_lim) {
  if (!garde_ || num_etat != etat_ || num_etat_lim != lim_ || section_model().generation != generation_) {
    garde_ = false;
    return false;
  }
  const std::vector<GBD_ZONE*>& zones = dim_contexte().GLOB_PT_ZONES;
  // `retenir` sized both lists alike; the coefficients are read afresh because they may have
  // changed since the build.
  for (std::size_t i = 0; i < rangs_.size(); ++i) valeurs_[i] = GBD_ZONE_C_REMPLISSAGE(*zones[i]);
  // A refusal releases the model: the build that follows records it.
  garde_ = EFF_FIXER_REMPLISSAGES(rangs_, valeurs_);
  return garde_;
}

void DIM_MODELE_GARDE::retenir(std::int32_t num_etat, std::int32_t num_etat_lim) {
  // The entries of the model follow the section's zones, in the order of
  // the design's zones.
  const std::size_t n = std::min(dim_contexte().GLOB_PT_ZONES.size(),
                                 static_cast<std::size_t>(section_model().GLOB_NBRE_ZONES()));
  rangs_.resize(n);
  valeurs_.resize(n);
  for (std::size_t i = 0; i < n; ++i) rangs_[i] = static_cast<std::int32_t>(i + 1);
  garde_ = true;
  etat_ = num_etat;
  lim_ = num_etat_lim;
  // Read after the build, so that a later build, which changes the number, makes `reprendre`
  // refuse.
  generation_ = section_model().generation;
}

void LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                                           std::span<const std::int32_t> TAB_NUM_ETAT,
                                           std::span<const std::array<double, 3>> TAB_EFFORTS,
                                           std::span<std::array<double, 3>> DEFORMS_DEPART, SC2_STATUT& statut,
                                           DIM_MODELE_GARDE* modele) {
  GBD_SECT& section = *dim_contexte().GLOB_SECTION;
  const bool trace = engine().SC2_TRACE_UNITE > 0;
  if (trace) {
    SC2_CANAL_TRACE().line();
    SC2_CANAL_TRACE().list({"                                             Controle  du dimensionnement"});
  }
  statut = {};
  for (std::size_t k = 0; k < TAB_NUM_ETAT.size(); ++k) {
    std::array<double, 3> plan = {0.0, 0.0, 0.0};
    if (modele != nullptr)
      modele->obtenir(section, TAB_NUM_ETAT[k], TAB_NUM_ETAT_LIM[k], statut);
    else
      LOC_MODELE_SOLLICITATION(section, TAB_NUM_ETAT[k], TAB_NUM_ETAT_LIM[k], statut);
    if (statut.code == 0) EFF_SOLLICITER_SECTION(true, TAB_EFFORTS[k], plan, statut);
    if (trace)
      SC2_CANAL_TRACE().list({"               ==> Controle  sous sollicitation  :",
                              fmt::list_int(dim_contexte().rang_sollicitation(k)), statut.code == 0 ? " ok" : " Non OK"});
    // Leaving before the copy keeps the failing loading's start: with three loadings and the
    // second refused, only DEFORMS_DEPART[0] is replaced and the third is not tried.
    if (statut.code != 0) break;
    DEFORMS_DEPART[k] = plan;
  }
  if (trace) SC2_CANAL_TRACE().list({"                                          Fin du Controle  du dimensionnement"});
}

}  // namespace kvo
