#include "engine/optimiser/design_control.h"

#include "core/format.h"
#include "engine/optimiser/design_data.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "engine/store/trace.h"

namespace kvo {

void LOC_MODELE_SOLLICITATION(GBD_SECT& section, std::int32_t num_etat, std::int32_t num_etat_lim,
                              SC2_STATUT& statut) {
  GBD_SECT_RAPPELLER_ETAT(section, num_etat, nullptr, statut);
  if (statut.code == 0) EFF_SECTION_CALCUL(section, num_etat_lim, statut);
}

void LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                                           std::span<const std::int32_t> TAB_NUM_ETAT,
                                           std::span<const std::array<double, 3>> TAB_EFFORTS,
                                           std::span<std::array<double, 3>> DEFORMS_DEPART, SC2_STATUT& statut) {
  GBD_SECT& section = *dim_contexte().GLOB_SECTION;
  const bool trace = engine().SC2_TRACE_UNITE > 0;
  if (trace) {
    SC2_CANAL_TRACE().line();
    SC2_CANAL_TRACE().list({"                                             Controle  du dimensionnement"});
  }
  statut = {};
  for (std::size_t k = 0; k < TAB_NUM_ETAT.size(); ++k) {
    std::array<double, 3> plan = {0.0, 0.0, 0.0};
    LOC_MODELE_SOLLICITATION(section, TAB_NUM_ETAT[k], TAB_NUM_ETAT_LIM[k], statut);
    if (statut.code == 0) EFF_SOLLICITER_SECTION(true, TAB_EFFORTS[k], plan, statut);
    if (trace)
      SC2_CANAL_TRACE().list({"               ==> Controle  sous sollicitation  :",
                              fmt::list_int(dim_contexte().rang_sollicitation(k)), statut.code == 0 ? " ok" : " Non OK"});
    if (statut.code != 0) break;
    DEFORMS_DEPART[k] = plan;
  }
  if (trace) SC2_CANAL_TRACE().list({"                                          Fin du Controle  du dimensionnement"});
}

}  // namespace kvo
