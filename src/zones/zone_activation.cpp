// Activation and imposed strain plane of the engine zones of a zone and of
// its tree: one engine zone per profile of a steel frame, one per cable of
// a prestressing zone, the zone's own for every other kind.
#include <array>
#include <vector>

#include "engine/engine.h"
#include "zones/zone.h"
#include "zones/zone_tree.h"

namespace kvo {
namespace {

// Deformation type of a plane added to the section's own.
constexpr std::int32_t TYPE_DEFORMEE_AJOUTEE = -1328;

void fixer_deformee(std::int32_t section, std::int32_t zone, const std::array<double, 3>& deform) {
  SC2_STATUT statut;
  SC2_FIXER_DEFORM_ZONE(section, zone, false, TYPE_DEFORMEE_AJOUTEE, deform, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_FIXER_DEFORM_ZONE");
}

}  // namespace

std::vector<std::int32_t> zones_moteur(const KVO_ZONE& zone, bool avec_cables) {
  std::vector<std::int32_t> numeros;
  if (zone.est(ZoneKind::Charpente)) {
    const UEF_VECTOR& profils = static_cast<const KVO_CHARPENTE&>(zone).m_les_profils;
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(profils); ++i)
      numeros.push_back(KVO_CP_PROFIL(*profils.element(i)).m_le_numero_sc2);
  } else if (zone.est(ZoneKind::Precontrainte)) {
    if (!avec_cables) return numeros;
    const UEF_VECTOR& cables = static_cast<const KVO_PRECONTRAINTE&>(zone).m_les_cables;
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(cables); ++i)
      numeros.push_back(KVO_CP_CABLE(*cables.element(i)).m_le_numero_zone_sc2);
  } else {
    numeros.push_back(zone.GET_NUMERO_ZONE_SC2());
  }
  return numeros;
}

void KVO_ZONE::KVO_FIXER_DEFORMEE_ZONE_NON_RECURSIVE(std::int32_t numero_section,
                                                     const std::array<double, 3>& deform) const {
  fixer_deformee(numero_section, GET_NUMERO_ZONE_SC2(), deform);
}

void KVO_ZONE::KVO_FIXER_DEFORMEE_ZONE_RECURSIVE(std::int32_t numero_section,
                                                 const std::array<double, 3>& deform) const {
  for (std::int32_t numero : zones_moteur(*this, true)) fixer_deformee(numero_section, numero, deform);
  pour_chaque_sous_zone_de(*this, [&](const KVO_ZONE& sous_zone) {
    sous_zone.KVO_FIXER_DEFORMEE_ZONE_RECURSIVE(numero_section, deform);
  });
}

void KVO_ZONE::KVO_ACTIVER_ZONE_RECURSIVE(std::int32_t numero_section, const std::array<double, 3>& deform,
                                          std::optional<bool> sans_cables) const {
  for (std::int32_t numero : zones_moteur(*this, !sans_cables.value_or(false))) {
    SC2_STATUT statut;
    SC2_ACTIVER_ZONE(numero_section, numero, true, false, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_ACTIVER_ZONE");
    fixer_deformee(numero_section, numero, deform);
  }
  pour_chaque_sous_zone_de(*this, [&](const KVO_ZONE& sous_zone) {
    sous_zone.KVO_ACTIVER_ZONE_RECURSIVE(numero_section, deform, sans_cables);
  });
}

bool KVO_ZONE::KVO_IS_ZONE_ACTIVEE(std::int32_t numero_section) const {
  // A frame without profiles or a prestressing zone without cables has no
  // engine zone to switch on: it is taken as on, so that no caller tries.
  for (std::int32_t numero : zones_moteur(*this, true)) {
    bool active = false;
    SC2_STATUT statut;
    SC2_ACTIVITE_ZONE(numero_section, numero, active, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_ACTIVITE_ZONE");
    if (!active) return false;
  }
  return true;
}

}  // namespace kvo
