// The services of calculations by construction phases: the chain of saved
// engine states, the completion of a phase's zones and the cumulated strain
// planes of the zones.
#include "core/command_errors.h"
#include "core/text.h"
#include "engine/engine.h"
#include "sections/section.h"
#include "sections/section_activation.h"

namespace kvo {
namespace {

// Both names are brought to 32 letters before comparison, so a difference in trailing blanks does
// not matter. An empty list matches no zone.
bool dans_phase(const KVO_ZONE& zone, std::span<const std::string> noms) {
  for (const std::string& nom : noms)
    if (text::fixed(zone.GET_NOM_ZONE(), 32) == text::fixed(nom, 32)) return true;
  return false;
}

}  // namespace

// Climbs from the state to its father, found at index state - 1, until a father of 0 or less, then
// returns the chain oldest first. With fathers {0, 1, 2} and state 3 it collects 3, 2, 1 and
// returns {1, 2, 3}.
std::vector<std::int32_t> KVO_SUITE_ETATS(std::span<const std::int32_t> numeros_etats_peres,
                                          std::int32_t numero_etat) {
  const auto n = static_cast<std::int64_t>(numeros_etats_peres.size());
  const auto valide = [&](std::int32_t etat) { return etat >= 1 && etat <= n; };
  std::vector<std::int32_t> peres{numero_etat};
  std::int32_t courant = numero_etat;
  for (;;) {
    // A chain longer than n states holds a cycle.
    KVO_ASSERT(valide(courant) && static_cast<std::int64_t>(peres.size()) <= n, "KVO_Suite_etats : Cas impossible");
    courant = numeros_etats_peres[static_cast<std::size_t>(courant - 1)];
    if (courant <= 0) break;
    peres.push_back(courant);
  }
  return {peres.rbegin(), peres.rend()};
}

void KVO_COMPLETER_ETATS_ZONES_PHASE(std::string_view nom_section, std::span<const std::string> noms_zones_phase,
                                     std::span<const std::int32_t> suite_etats) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  if (section == nullptr) return;
  const std::int32_t n = section->GET_NUMERO_SECTION_SC2();
  for (std::size_t i = 0; i < suite_etats.size(); ++i) {
    std::array<double, 3> plan{0.0, 0.0, 0.0};
    SC2_STATUT statut;
    // The chain must come oldest first, as KVO_SUITE_ETATS returns it: its first state is
    // recalled, and the following ones complete it in turn. The plane given back by these calls is
    // not used.
    if (i == 0) {
      SC2_RAPPELLER_ETAT(n, suite_etats[i], plan, statut);
      KVO_VERIFIER_STATUT(statut, "SC2_RAPPELLER_ETAT");
    } else {
      SC2_COMPLETER_ETAT(n, suite_etats[i], plan, statut);
      KVO_VERIFIER_STATUT(statut, "SC2_COMPLETER_ETAT");
    }
  }
  const std::array<double, 3> zero{0.0, 0.0, 0.0};
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section->TOUTES_LES_ZONES); ++i) {
    const KVO_ZONE* zone = zone_de(section->TOUTES_LES_ZONES.element(i));
    // Tested after the states are back, so a phase zone they left active is not activated again
    // with a zero plane.
    if (zone != nullptr && dans_phase(*zone, noms_zones_phase) && !zone->KVO_IS_ZONE_ACTIVEE(n))
      zone->KVO_ACTIVER_ZONE_RECURSIVE(n, zero, true);
  }
}

void KVO_CUMUL_DEFORMEES_ZONES_PHASE(std::string_view nom_section, std::span<const std::string> noms_zones_phase,
                                     const std::array<double, 3>& delta_deform_section,
                                     DeformeesZones& deformees_zones) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  if (section == nullptr) return;
  const std::int32_t nombre = VECTOR_NOMBRE(section->TOUTES_LES_ZONES);
  // Entry i - 1 belongs to the zone at position i of TOUTES_LES_ZONES, so the array must cover the
  // whole list and follow its order. Zones outside the phase keep their entry unchanged.
  KVO_ASSERT(deformees_zones.size() >= static_cast<std::size_t>(nombre),
             "KVO_Cumul_deformees_zones_phase : Cas impossible");
  for (std::int32_t i = 1; i <= nombre; ++i) {
    const KVO_ZONE* zone = zone_de(section->TOUTES_LES_ZONES.element(i));
    if (zone == nullptr || !dans_phase(*zone, noms_zones_phase)) continue;
    // Adds to what is there: an entry of 0.002 with an increment of 0.001 becomes 0.003. A zone
    // named twice in the phase still receives the increment once.
    for (std::size_t k = 0; k < 3; ++k) deformees_zones[static_cast<std::size_t>(i - 1)][k] += delta_deform_section[k];
  }
}

void KVO_CUMUL_DEFORMEES_ZONES_PHASE_DANS_ETAT(std::string_view nom_section,
                                               const std::array<double, 3>& delta_deform_section) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  if (section == nullptr) return;
  const std::int32_t n = section->GET_NUMERO_SECTION_SC2();
  pour_chaque_zone_moteur_active(
      nom_section, [&](const KVO_ZONE&, std::int32_t numero, std::int32_t type, std::array<double, 3>& plan) {
        // No phase names are taken here: the increment goes to every zone the walk visits, and the
        // summed plane is then set in the engine under that zone's number and type.
        for (std::size_t k = 0; k < 3; ++k) plan[k] += delta_deform_section[k];
        SC2_STATUT statut;
        SC2_FIXER_DEFORM_ZONE(n, numero, false, type, plan, statut);
        KVO_VERIFIER_STATUT(statut, "SC2_FIXER_DEFORM_ZONE");
      });
}

}  // namespace kvo
