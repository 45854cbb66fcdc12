// Activation of a zone and of all its descendants through the mother links.

#include <algorithm>
#include <vector>

#include "engine/store/context.h"
#include "engine/store/routine_names.h"
#include "engine/store/section.h"

namespace kvo {

namespace {

// Labels of the positions while the descendants are sought.
constexpr int INDECIS = 1;      // not decided yet
constexpr int DESCENDANT = 2;   // the target zone or one of its descendants
constexpr int AUTRE_ARBRE = 3;  // its chain of mothers ends at a zone without mother

void LOC_REFUSER_ACTIVATION(SC2_STATUT& statut, std::int32_t code, std::int32_t detail) {
  statut = {code, detail};
  ERR_TRAITER(routine_name::GBD_SECT_Fixer_Activ_Totale, statut);
}

}  // namespace

void GBD_SECT_FIXER_ACTIV_TOTALE(GBD_SECT& section, std::int32_t num_zone, bool active, SC2_STATUT& statut) {
  // Position 0 stands for "no mother"; positions 1 to n are the zones in
  // ascending zone number.
  const auto n = static_cast<std::size_t>(GBD_SECT_NBRE_ZONES(section));
  std::vector<std::int32_t> num_zones(n + 1);
  std::vector<std::int32_t> num_meres(n + 1, ENGINE_SANS_MERE);
  num_zones[0] = ENGINE_SANS_MERE;
  std::size_t cible = 0;
  std::size_t i = 1;
  for (const GBD_ZONE& zone : elements(section.ZONES)) {
    if (i > n) break;
    num_zones[i] = GBD_ZONE_NUM_ZONE(zone);
    num_meres[i] = GBD_ZONE_NUM_MERE(zone);
    if (num_zones[i] == num_zone && cible == 0) cible = i;
    ++i;
  }
  if (cible == 0) {
    LOC_REFUSER_ACTIVATION(statut, ERR_NON_ZONE, num_zone);
    return;
  }

  // Position of each zone's mother: "no mother" first, then the zones, whose
  // numbers ascend.
  std::vector<std::size_t> rangs_meres(n + 1, 0);
  for (std::size_t k = 1; k <= n; ++k) {
    if (num_meres[k] == num_zones[0]) continue;
    const auto it = std::lower_bound(num_zones.begin() + 1, num_zones.end(), num_meres[k]);
    if (it == num_zones.end() || *it != num_meres[k]) {
      LOC_REFUSER_ACTIVATION(statut, ERR_NON_MERE, num_meres[k]);
      return;
    }
    rangs_meres[k] = static_cast<std::size_t>(it - num_zones.begin());
  }

  // Labels move down one generation per sweep; a label only ever changes
  // from undecided, so the sweeps end, loops or not.
  std::vector<int> etat(n + 1);
  for (std::size_t k = 0; k <= n; ++k) etat[k] = rangs_meres[k] == 0 ? AUTRE_ARBRE : INDECIS;
  etat[cible] = DESCENDANT;
  std::vector<int> suivant(n + 1);
  for (bool change = true; change;) {
    change = false;
    for (std::size_t k = 0; k <= n; ++k) {
      suivant[k] = etat[k] == INDECIS ? etat[rangs_meres[k]] : etat[k];
      change = change || suivant[k] != etat[k];
    }
    etat.swap(suivant);
  }
  if (std::find(etat.begin(), etat.end(), INDECIS) != etat.end()) {
    LOC_REFUSER_ACTIVATION(statut, ERR_HERITAGE, 0);
    return;
  }

  i = 1;
  for (GBD_ZONE& zone : elements(section.ZONES)) {
    if (i > n) break;
    if (etat[i] == DESCENDANT) GBD_ZONE_FIXER_ACTIVATION(zone, active);
    ++i;
  }
  statut = {};
}

}  // namespace kvo
